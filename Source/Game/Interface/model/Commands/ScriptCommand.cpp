#include "model/Commands/ScriptCommand.h"

#include "Engine/KernelState.h"

bool ScriptCommand::LoadFromFile(const char* name, const char*) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !name || !*name) return false;
  state->scriptsLoaded.emplace_back(name);
  return true;
}

bool ScriptCommand::LoadMotionScript(int game, int player) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->FindPlayer(game, player)) return false;
  mGame = game;
  mPlayer = player;
  mMotionScript = true;
  return true;
}

void ScriptCommand::MotionEvent(const char* name, int value, bool moves) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !mMotionScript || !state->FindPlayer(mGame, mPlayer)) return;
  state->scriptEvents.push_back({name, mGame, mPlayer, value});
  if (Engine::RoundGame* round = moves ? state->FindRound(mGame) : nullptr)
    round->MoveBody(mPlayer, Engine::RoundGame::kMotionMs);
}

void ScriptCommand::GolferAddressBall() { MotionEvent("GolferAddressBall", 0, true); }
void ScriptCommand::GolferUnaddressBall() { MotionEvent("GolferUnaddressBall", 0, true); }
void ScriptCommand::GolferStanceChange() { MotionEvent("GolferStanceChange", 0, true); }
void ScriptCommand::GolferPreshot() { MotionEvent("GolferPreshot", 0, true); }
void ScriptCommand::GolferAmbientMotion(bool addressed) { MotionEvent("GolferAmbientMotion", addressed ? 1 : 0, true); }
void ScriptCommand::GolferWaitTurnMotion() { MotionEvent("GolferWaitTurnMotion", 0, true); }
void ScriptCommand::BallInFlight() { MotionEvent("BallInFlight", 0, false); }
void ScriptCommand::BallAtRest() { MotionEvent("BallAtRest", 0, false); }

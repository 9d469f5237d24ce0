#include "model/Commands/PlayerCommand.h"

#include "Engine/KernelState.h"

bool PlayerCommand::Select(int gameId, int playerId) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->FindPlayer(gameId, playerId)) return false;
  mGameId = gameId;
  mPlayerId = playerId;
  return true;
}

CPlayer* PlayerCommand::GetPlayer() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? state->FindPlayer(mGameId, mPlayerId) : nullptr;
}

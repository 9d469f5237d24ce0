#include "model/Commands/GameCommand.h"

#include "Engine/KernelState.h"

CGameCommand::CGameCommand(int gameId) : mGameId(-1) { Select(gameId); }

bool CGameCommand::Select(int gameId) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->FindGame(gameId)) return false;
  mGameId = gameId;
  return true;
}

int CGameCommand::Create(unsigned long owner) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? state->CreateGame(owner) : -1;
}

CPlayer* CGameCommand::GetPlayer(int index) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? state->FindPlayer(mGameId, index) : nullptr;
}

int CGameCommand::GetNumPlayers() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  const Engine::GameRecord* game = state ? state->FindGame(mGameId) : nullptr;
  return game ? static_cast<int>(game->players.size()) : 0;
}

const CGameSettings* CGameCommand::GetSettings() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  const Engine::GameRecord* game = state ? state->FindGame(mGameId) : nullptr;
  return game ? &game->settings : nullptr;
}

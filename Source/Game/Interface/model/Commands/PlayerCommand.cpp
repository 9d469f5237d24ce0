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

bool PlayerCommand::SelectRemotePlayer(int networkId) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  int gameId = -1;
  int index = -1;
  if (!state || !state->FindNetPlayer(networkId, gameId, index)) return false;
  mGameId = gameId;
  mPlayerId = index;
  return true;
}

bool PlayerCommand::IsGone() {
  const CPlayer* player = GetPlayer();
  return player && player->IsGone();
}

bool PlayerCommand::LeaveGame() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  CPlayer* player = GetPlayer();
  if (!state || !player || player->IsGone()) return false;
  const int networkId = player->GetRemoteID();
  if (!player->IsRemote() && state->network.IsGameInProgress()) state->network.SendLeaving(networkId);
  player->SetGone();
  if (networkId >= 256) state->MarkNetPlayerGone(networkId);
  return true;
}

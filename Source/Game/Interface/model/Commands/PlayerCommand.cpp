#include "model/Commands/PlayerCommand.h"

#include <algorithm>

#include "Engine/KernelState.h"
#include "model/Team.h"

namespace {

bool IsHumanPlayer(const CPlayer& player) {
  return player.IsLocalHuman() || (player.IsRemote() && !player.IsRemoteAIGolfer() && !player.IsRemoteAIGroup());
}

}  // namespace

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

Engine::RoundGame* PlayerCommand::Round() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && GetPlayer() ? state->FindRound(mGameId) : nullptr;
}

const char* PlayerCommand::GetName() {
  const CPlayer* player = GetPlayer();
  return player ? player->GetName() : "";
}

const char* PlayerCommand::GetAlias() {
  const CPlayer* player = GetPlayer();
  return player ? player->GetAlias() : "";
}

bool PlayerCommand::IsLocalHuman() {
  const CPlayer* player = GetPlayer();
  return player && player->IsLocalHuman();
}

bool PlayerCommand::IsHuman() {
  const CPlayer* player = GetPlayer();
  return player && IsHumanPlayer(*player);
}

bool PlayerCommand::IsHumanTeam() {
  const CPlayer* player = GetPlayer();
  if (!player) return false;
  if (!player->GetTeam()) return IsHumanPlayer(*player);
  for (CPlayer* const* member = player->GetTeam()->GetPlayers(); *member; ++member)
    if (IsHumanPlayer(**member)) return true;
  return false;
}

bool PlayerCommand::IsViewed() {
  const CPlayer* player = GetPlayer();
  return player && player->IsViewed();
}

void PlayerCommand::ViewPlayer(int viewed) {
  if (CPlayer* player = GetPlayer()) player->ViewPlayer(viewed);
}

bool PlayerCommand::IsGone() {
  const CPlayer* player = GetPlayer();
  return player && player->GoneFromGame();
}

bool PlayerCommand::IsOverallLeader() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  const CPlayer* player = GetPlayer();
  if (!player || player->IsQuitter()) return false;
  for (auto& [id, game] : state->games) {
    for (int index = 0; index < static_cast<int>(game.players.size()); ++index) {
      const CPlayer* other = state->FindPlayer(id, index);
      if (other && !other->IsQuitter() && other->TotalScore() < player->TotalScore()) return false;
    }
  }
  return true;
}

bool PlayerCommand::StartTurn() {
  Engine::RoundGame* round = Round();
  return round && round->StartTurn(mPlayerId);
}

bool PlayerCommand::EndTurn() {
  Engine::RoundGame* round = Round();
  return round && round->EndTurn(mPlayerId);
}

bool PlayerCommand::FinishTurn() {
  Engine::RoundGame* round = Round();
  return round && round->FinishTurn(mPlayerId);
}

bool PlayerCommand::IsTurnFinished() {
  const CPlayer* player = GetPlayer();
  return player && player->FinishedTurn();
}

void PlayerCommand::SetPreshot() {
  if (CPlayer* player = GetPlayer()) player->SetPreshot();
}

void PlayerCommand::SetPostshot() {
  if (CPlayer* player = GetPlayer()) player->SetPostshot();
}

bool PlayerCommand::IsPostshot() {
  const CPlayer* player = GetPlayer();
  return player && player->Postshot();
}

bool PlayerCommand::WaitTurn() {
  Engine::RoundGame* round = Round();
  return round && round->WaitTurn(mPlayerId);
}

bool PlayerCommand::IsNextToPlay() {
  Engine::RoundGame* round = Round();
  return round && round->NextToPlay() == mPlayerId;
}

bool PlayerCommand::IsShotSelected() {
  const CPlayer* player = GetPlayer();
  return player && (!player->GetTeam() || player->GetTeam()->IsShotSelected());
}

void PlayerCommand::CaddyConsultation() {
  if (CPlayer* player = GetPlayer()) {
    // A ball in the cup has nothing under it to read.
    if (!player->GetBallPosition()->InTheHole()) player->GetBallPosition()->UpdatePosition();
  }
}

bool PlayerCommand::PickupBall() {
  Engine::RoundGame* round = Round();
  return round && round->PickupBall(mPlayerId);
}

bool PlayerCommand::RemovePlayerFromKernel(int key) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || state->players.count(key) == 0) return false;
  for (const auto& [id, game] : state->games)
    if (std::find(game.players.begin(), game.players.end(), key) != game.players.end()) return false;
  state->selectedPlayers.erase(key);
  state->players.erase(key);
  return true;
}

bool PlayerCommand::LeaveGame() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  CPlayer* player = GetPlayer();
  if (!state || !player || player->GoneFromGame()) return false;
  const int networkId = player->GetRemoteID();
  if (!player->IsRemote() && state->network.IsGameInProgress()) state->network.SendLeaving(networkId);
  player->SetGoneFromGame(true);
  if (networkId >= 256) state->MarkNetPlayerGone(networkId);
  return true;
}

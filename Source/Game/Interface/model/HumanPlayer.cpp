/*
 * Adds club statistics and queued swings to the common player. After a stroke the distance is
 * booked in yards under the club used; a swing takes the front entry of the kernel's queue and
 * plays it in the round this player belongs to.
 */
#include "model/HumanPlayer.h"

#include <algorithm>
#include <optional>

#include "Engine/BallPhysics.h"
#include "Engine/KernelState.h"

void HumanPlayer::Initialize() {
  CPlayer::Initialize();
  mMagnetSwingPower = 0.0f;
}

void HumanPlayer::AfterStrokeStats() {
  CPlayer::AfterStrokeStats();
  const int club = GetLastClub();
  // The base class has already counted the stroke; a club outside the table is only left out of
  // the club statistics.
  if (club < 0 || club >= ClubStats::kClubs) return;
  const float yards = GetDistanceHit() / Engine::kInchesPerYard;
  ++mClubStats.shots[club];
  mClubStats.totalDistance[club] += yards;
  mClubStats.longestDistance[club] = std::max(mClubStats.longestDistance[club], yards);
}

bool HumanPlayer::Swing() {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  int index = -1;
  Engine::RoundGame* round = state ? state->FindRoundOf(this, index) : nullptr;
  if (!round || state->swingInputs.empty()) return false;
  const std::optional<Engine::SwingInput> queued = state->swingInputs.front();
  // The entry is removed before it is played, so a swing that the round turns down is not tried
  // again.
  state->swingInputs.pop_front();
  return queued && round->PlaySwing(index, *queued, state->gameSettings.ControlMethod());
}

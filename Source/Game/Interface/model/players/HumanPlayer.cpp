/*
 * Adds to the common golfer what a person's play needs: counts by club, the round's most memorable
 * swing and swings taken from the kernel's queue. After a stroke the base statistics run first,
 * then the club's counts, then the test for a memorable moment.
 */
#include "model/players/HumanPlayer.h"

#include <algorithm>
#include <optional>

#include "Engine/BallPhysics.h"
#include "Engine/KernelState.h"

void HumanPlayer::Initialize() {
  CPlayer::Initialize();
  mMagnetSwingPower = 0.0f;
  mMemorableMoment.reset();
  mMemorableYards = 0.0f;
}

void HumanPlayer::CalculateMemorableMomentBallFlight() {
  constexpr float kMemorablePuttYards = 20.0f / 3.0f;
  constexpr float kMemorableDriveYards = 300.0f;
  const SWINGINFO_MSG* swing = GetLastSwing();
  if (!swing) return;
  const Position& from = *GetLastSpot();
  const Position& rest = *GetBallPosition();
  const float yards = GetDistanceHit() / Engine::kInchesPerYard;
  const bool holed = rest.InTheHole();
  const bool memorable = (holed && !from.OnGreen()) || (holed && from.OnGreen() && yards >= kMemorablePuttYards) ||
                         (from.OnTheTee() && yards >= kMemorableDriveYards && !rest.OutOfBounds() && !rest.InWater());
  // A stroke must be strictly longer than the kept one, so on a tie the earlier swing stays.
  if (!memorable || yards <= mMemorableYards) return;
  mMemorableMoment = *swing;
  mMemorableYards = yards;
}

void HumanPlayer::AfterStrokeStats() {
  CPlayer::AfterStrokeStats();
  const int club = GetLastClub();
  // Without a club in this range the stroke is left out of the club counts but is still tested as
  // a memorable moment.
  if (club >= 0 && club < ClubStats::kClubs) {
    const float yards = GetDistanceHit() / Engine::kInchesPerYard;
    ++mClubStats.shots[club];
    mClubStats.totalDistance[club] += yards;
    mClubStats.longestDistance[club] = std::max(mClubStats.longestDistance[club], yards);
  }
  CalculateMemorableMomentBallFlight();
}

bool HumanPlayer::Swing() {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  int index = -1;
  Engine::RoundGame* round = state ? state->FindRoundOf(this, index) : nullptr;
  if (!round || state->swingInputs.empty()) return false;
  // The entry leaves the queue before it is played, so an empty one, or one that PlaySwing turns
  // down, is used up too.
  const std::optional<Engine::SwingInput> queued = state->swingInputs.front();
  state->swingInputs.pop_front();
  return queued && round->PlaySwing(index, *queued, state->gameSettings.ControlMethod());
}

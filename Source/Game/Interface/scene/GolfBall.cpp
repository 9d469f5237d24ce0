#include "scene/GolfBall.h"

#include <algorithm>

namespace {

// The nominal carry of club 0 and what each further club carries less, in yards.
constexpr float kLongestCarry = 250.0f;
constexpr float kCarryStep = 12.0f;
constexpr float kShortestCarry = 10.0f;

}  // namespace

CGolfBall::CGolfBall(CPlayer* player, bool testBall, bool tournament) : mPlayer(player), mTestBall(testBall) {
  mFlight.SetTournament(tournament);
  SetFlight(&mFlight);
}

CGolfBall::~CGolfBall() = default;

void CGolfBall::BallAtImpact(int sample) {
  if (sample >= 0 && sample <= mFlight.GetLastValidIndex()) mLastRequestedPosition = sample;
  BallAnimate::BallAtImpact(sample);
}

void CGolfBall::Strike() {
  const APosition end = mFlight.PositionAt(mFlight.Duration());
  mEndPosition = Position(&end);
  SetFlight(&mFlight);
  BallAtImpact(0);
}

float CGolfBall::ClubDistanceTest(int club, int percent) {
  const float carry = std::max(kShortestCarry, kLongestCarry - kCarryStep * static_cast<float>(std::max(club, 0)));
  return carry * static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
}

Position CGolfBall::GetPosition() { return GetBallPosition(); }

void CGolfBall::WaitForBall() {
  if (BallInFlight()) ForceDone(true);
}

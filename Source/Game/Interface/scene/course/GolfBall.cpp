/*
 * Joins a ball's recorded flight to its drawing and to the round. Strike points the animation at
 * mFlight and starts it from sample 0, so the flight must be filled before; WaitForBall ends it
 * early and tells the player's round. ClubDistanceTest works apart from both and leaves the ball's
 * flight untouched.
 */
#include "scene/course/GolfBall.h"

#include <algorithm>

#include "Engine/BallPhysics.h"
#include "Engine/Clubs.h"
#include "Engine/KernelState.h"
#include "Engine/ShotGround.h"
#include "Engine/SwingFinder.h"
#include "scene/course/CoursePictures.h"

GolfBallPictures::GolfBallPictures(bool shown) {
  if (!shown) return;
  ballPicture.Adopt(GetCoursePicture(CoursePicture::Ball));
  shadowPicture.Adopt(GetCoursePicture(CoursePicture::BallShadow));
}

CGolfBall::CGolfBall(CPlayer* player, bool testBall, bool tournament)
    : GolfBallPictures(!testBall),
      BallAnimate(testBall ? nullptr : &ballPicture, testBall ? nullptr : &shadowPicture),
      mPlayer(player),
      mTestBall(testBall) {
  mFlight.SetTournament(tournament);
  SetFlight(&mFlight);
}

CGolfBall::~CGolfBall() = default;

void CGolfBall::BallAtImpact(int sample) {
  // A sample outside the flight is still passed on, but leaves the last good one recorded.
  if (sample >= 0 && sample <= mFlight.GetLastValidIndex()) mLastRequestedPosition = sample;
  BallAnimate::BallAtImpact(sample);
}

void CGolfBall::Strike() {
  const APosition end = mFlight.PositionAt(mFlight.Duration());
  mEndPosition = Position(&end);
  SetFlight(&mFlight);
  BallAtImpact(0);
  mLaunchMs = 0;
}

void CGolfBall::Strike(std::uint64_t launchMs) {
  Strike();
  LaunchAt(launchMs);
  // Set last, since the plain Strike resets mLaunchMs to 0.
  mLaunchMs = launchMs;
}

float CGolfBall::ClubDistanceTest(int club, int percent) {
  if (Engine::BaseClub(club) < 0) return 0.0f;
  // The swing the golfer would make: the club in the form named (a chipping form's stroke is
  // short), his own skills and his own clubs, shaft, head and ball, as the round shapes his swings.
  Engine::SwingInput swing;
  swing.club = club;
  swing.power = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
  swing = Engine::AsPlayed(swing);
  const Engine::GolferSkill skill = mPlayer ? Engine::SkillOf(*mPlayer) : Engine::GolferSkill{};
  swing.strength = skill.strength;
  // Whether it is a putt is judged on the club AsPlayed gave back, not the one asked for.
  return Engine::ReachOf(swing, skill, LIE_FAIRWAY, swing.club == Engine::CLUB_PUTTER);
}

Position CGolfBall::GetPosition() { return GetBallPosition(); }

void CGolfBall::WaitForBall() {
  if (BallInFlight()) ForceDone(true);
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  int index = -1;
  // A test ball or one without a player has no round to tell.
  if (Engine::RoundGame* round = state && mPlayer && !mTestBall ? state->FindRoundOf(mPlayer, index) : nullptr)
    round->WaitForBall(index);
}

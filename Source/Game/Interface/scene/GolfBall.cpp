/*
 * Ties a ball's computed flight to its animation and to the round its player is in. The
 * constructor and Strike hand mFlight to BallAnimate, and the flight must be filled before Strike
 * reads its end and starts at sample 0. A test ball goes without pictures and is kept out of the
 * round. ClubDistanceTest stands apart: it simulates a shot without touching the ball's own
 * flight.
 */
#include "scene/GolfBall.h"

#include <algorithm>

#include "Engine/BallPhysics.h"
#include "Engine/Clubs.h"
#include "Engine/KernelState.h"
#include "Engine/ShotGround.h"
#include "Engine/SwingFinder.h"
#include "scene/CoursePictures.h"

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
  // An out-of-range sample leaves the last request as it was but is still passed on.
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
  // A club's other forms are the same club in the bag and send the ball as far.
  club = Engine::BaseClub(club);
  if (club < 0) return 0.0f;
  Engine::SwingInput swing;
  swing.club = club;
  // A percent of 50 gives a power of 0.5, and 150 is clamped to 1.0.
  swing.power = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
  swing.strength = mPlayer ? Engine::SkillOf(*mPlayer).strength : 1.0f;
  const Engine::FlatGround ground(club == Engine::CLUB_PUTTER ? LIE_GREEN : LIE_FAIRWAY);
  // Played from a default position in no wind, so the z of the resulting position serves as the
  // distance.
  return Engine::PlayBall(APosition(), Engine::LaunchOf(swing, LIE_FAIRWAY), Engine::WindVector{}, ground, nullptr,
                          nullptr)
      .position.z;
}

Position CGolfBall::GetPosition() { return GetBallPosition(); }

void CGolfBall::WaitForBall() {
  if (BallInFlight()) ForceDone(true);
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  int index = -1;
  if (Engine::RoundGame* round = state && mPlayer && !mTestBall ? state->FindRoundOf(mPlayer, index) : nullptr)
    round->WaitForBall(index);
}

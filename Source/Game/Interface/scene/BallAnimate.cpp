/*
 * Moves a golf ball and the shadow it owns along a flight that is read by the clock. SetFlight
 * puts the ball at the flight's start, BallAtImpact starts the clock, and NextFrame turns the time
 * gone into a position until Rest ends the flight. Each of these places the ball through MoveTo,
 * which also feeds the trail and the shadow.
 */
#include "scene/BallAnimate.h"

#include "Animator/GlobalClock.h"
#include "model/BallFlight.h"
#include "scene/GolfBallShadow.h"

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(Anim::GlobalTime()); }

// A shadow of its own for a copied ball, alike in everything but its owner.
GolfBallShadowAnimate* CopyShadow(const GolfBallShadowAnimate& source) {
  auto* shadow = new GolfBallShadowAnimate(source.GetShadowFrame()->GetTexture());
  *shadow->GetShadowFrame() = *source.GetShadowFrame();
  shadow->SetSortOrder(source.GetSortOrder());
  if (source.IsHidden()) shadow->Hide();
  return shadow;
}

}  // namespace

GolfBallFrame::GolfBallFrame(CachableTextureC* texture) : TextureFrame3D(texture) { SetupPoints(); }

GolfBallFrame::~GolfBallFrame() = default;

void GolfBallFrame::SetupPoints() { SetSquare(GolfBallShadowFrame::kBallSize); }

BallAnimate::BallAnimate(CachableTextureC* ballTexture, CachableTextureC* shadowTexture)
    : Animate(new GolfBallFrame(ballTexture), kBallLayer), mShadow(new GolfBallShadowAnimate(shadowTexture)) {}

BallAnimate::BallAnimate(const BallAnimate& other) : Animate(other), mShadow(CopyShadow(*other.mShadow)) {
  CopyState(other);
}

BallAnimate& BallAnimate::operator=(const BallAnimate& other) {
  if (this == &other) return *this;
  // The ball stays on its animator; its new shadow joins it there.
  Animator* animator = GetAnimator();
  Animate::operator=(other);
  delete mShadow;
  mShadow = CopyShadow(*other.mShadow);
  // The old shadow is gone, so the new one must be added here or the ball would be drawn without
  // one.
  if (animator != nullptr) mShadow->AddTo(animator);
  CopyState(other);
  return *this;
}

BallAnimate::~BallAnimate() { delete mShadow; }

void BallAnimate::CopyState(const BallAnimate& other) {
  const AnimFrame* frame = other.GetFrame();
  SetFirstFrame(new GolfBallFrame(*static_cast<const GolfBallFrame*>(frame)), frame->SFrame());
  mPosition = other.mPosition;
  mInFlight = other.mInFlight;
  mInPlay = other.mInPlay;
  mDone = other.mDone;
  mOnTee = other.mOnTee;
  // The flight is shared with the source, while the picture frame and the shadow are the copy's
  // own.
  mFlight = other.mFlight;
  mStrikeTime = other.mStrikeTime;
  for (int i = 0; i < kTrailSize; ++i) mTrail[i] = other.mTrail[i];
  mTrailCount = other.mTrailCount;
  mMarked = other.mMarked;
  mRotation = other.mRotation;
}

void BallAnimate::AddTo(Animator* animator) {
  Animate::AddTo(animator);
  mShadow->AddTo(animator);
}

void BallAnimate::RemoveFrom(Animator* animator) {
  Animate::RemoveFrom(animator);
  mShadow->RemoveFrom(animator);
}

bool BallAnimate::InUse() { return Animate::InUse(); }

bool BallAnimate::ForceDone(bool done) {
  const bool changed = mDone != done;
  // A ball forced to be done in the air is put at its landing point first. Rest sets mDone itself,
  // which is why the change was worked out before.
  if (done && mInFlight && mFlight != nullptr) Rest(mFlight->PositionAt(mFlight->Duration()));
  mDone = done;
  return changed;
}

void BallAnimate::ForceAutoDelete() {
  Animate::RemoveFrom(GetAnimator());
  mShadow->RemoveFrom(mShadow->GetAnimator());
}

void BallAnimate::BallMove(const Position* position) {
  if (position == nullptr) return;
  Rest(*position);
  // MoveTo copied just x, y and z; this takes over the whole Position.
  mPosition = *position;
  mInPlay = true;
}

void BallAnimate::BallRotate(float x, float y, float z) {
  mRotation = APosition(x, y, z);
  // Only y turns the picture; x and z are merely kept. The cast holds because the constructor and
  // CopyState install a GolfBallFrame.
  static_cast<TextureFrame3D*>(mFrame)->SetYaw(y);
  Touch(true);
}

void BallAnimate::BallAtImpact(int sample) {
  if (mFlight == nullptr || sample < 0 || sample > mFlight->GetLastValidIndex()) return;
  const DWORD from = mFlight->SampleTime(sample);
  // The strike is dated back by the sample's time: at clock 10000 a sample at 400 gives 9600, so
  // NextFrame goes on from 400.
  mStrikeTime = Now() - static_cast<std::int64_t>(from);
  mInFlight = true;
  mInPlay = true;
  mDone = false;
  mTrailCount = 0;
  mShadow->BallFlight(true);
  MoveTo(mFlight->PositionAt(from));
}

void BallAnimate::SetFlight(const CBallFlight* flight) {
  mFlight = flight;
  // Rest clears the in-flight flag, so the ball waits at the start until BallAtImpact.
  if (flight != nullptr) Rest(flight->PositionAt(0));
}

void BallAnimate::PickupBall() {
  mInPlay = false;
  Hide();
  mShadow->Hide();
}

void BallAnimate::PlaceBall() {
  mInPlay = true;
  Show();
  mShadow->Show();
}

bool BallAnimate::NextFrame(float) {
  if (!mInFlight || mFlight == nullptr) return false;
  const std::int64_t gone = Now() - mStrikeTime;
  const DWORD end = mFlight->Duration();
  if (gone >= static_cast<std::int64_t>(end)) {
    Rest(mFlight->PositionAt(end));
    return true;
  }
  // A clock reading before the strike counts as 0, since a negative time would wrap to a huge
  // DWORD.
  MoveTo(mFlight->PositionAt(gone > 0 ? static_cast<DWORD>(gone) : 0));
  return true;
}

void BallAnimate::MoveTo(const APosition& point) {
  mPosition.x = point.x;
  mPosition.y = point.y;
  mPosition.z = point.z;
  MoveAnim(point);
  if (mInFlight) AddTrailPoint(point);
  // Without course ground a flying ball's shadow lies where the flight comes down.
  const float ground = mInFlight && mFlight != nullptr ? mFlight->PositionAt(mFlight->Duration()).y : point.y;
  mShadow->FollowBall(point, ground);
}

void BallAnimate::Rest(const APosition& point) {
  // The flag must fall before MoveTo, which then adds no trail point and lays the shadow at the
  // ball's own height.
  mInFlight = false;
  mDone = true;
  mShadow->BallFlight(false);
  MoveTo(point);
}

void BallAnimate::AddTrailPoint(const APosition& point) {
  // A full trail drops its oldest point and shifts the rest down, so index 0 stays the oldest.
  if (mTrailCount == kTrailSize) {
    for (int i = 1; i < kTrailSize; ++i) mTrail[i - 1] = mTrail[i];
    --mTrailCount;
  }
  mTrail[mTrailCount++] = point;
}

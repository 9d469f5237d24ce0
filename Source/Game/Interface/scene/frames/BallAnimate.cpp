#include "scene/frames/BallAnimate.h"

#include <algorithm>
#include <cmath>

#include "Animator/DrawDispatch.h"
#include "Animator/GlobalClock.h"
#include "Engine/Ground.h"
#include "Engine/ScreenProjection.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/device/Render3D.h"
#include "model/math/SaturateCast.h"
#include "model/players/BallFlight.h"
#include "model/settings/MachineSettings.h"
#include "scene/course/GolfBallShadow.h"
#include "scene/course/Particle1Manager.h"
#include "scene/frames/Animator.h"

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

int GolfBallFrame::LeastPixelsFor(unsigned ballSize) {
  return ballSize == 0 ? 0 : static_cast<int>(std::min(ballSize, kLargestBallSize)) + 1;
}

void GolfBallFrame::SetTrail(const APosition* points, int count) {
  mTrailCount = std::clamp(count, 0, kTrailSize);
  std::copy(points, points + mTrailCount, mTrail);
}

CRect& GolfBallFrame::Draw(Animator* animator) {
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  if (machine != nullptr && machine->BallTracer()) DrawTracer(GetFade());
  ScopedDrawLabel label("ball");
  // Grown about its middle, for this drawing only, until it spans the least pixels the machine
  // asks for.
  const int least = machine != nullptr ? LeastPixelsFor(machine->BallSize()) : 0;
  const float scaleX = GetScaleX();
  const float scaleZ = GetScaleZ();
  const float across = GolfBallShadowFrame::kBallSize * scaleX * Engine::PixelsPerUnitAt(CPos());
  if (least == 0 || !(across > 0.0f) || across >= static_cast<float>(least)) return TextureFrame3D::Draw(animator);
  const float grow = static_cast<float>(least) / across;
  ScaleXZ(scaleX * grow, scaleZ * grow);
  CRect& drawn = TextureFrame3D::Draw(animator);
  ScaleXZ(scaleX, scaleZ);
  return drawn;
}

void GolfBallFrame::DrawTracer(float opacity) {
  if (mTrailCount < 2 || opacity <= 0.0f) return;
  ScopedDrawLabel label("ball tracer");
  // From the trail's start to the ball, the last piece ending where the ball is drawn.
  APosition points[kTrailSize + 1];
  std::copy(mTrail, mTrail + mTrailCount, points);
  int count = mTrailCount;
  const APosition ball = CPos();
  const APosition& last = points[count - 1];
  if (ball.x != last.x || ball.y != last.y || ball.z != last.z) points[count++] = ball;
  for (int i = 1; i < count; ++i) {
    POINT from;
    POINT to;
    if (!Engine::ProjectToScreen(points[i - 1], &from) || !Engine::ProjectToScreen(points[i], &to)) continue;
    const float nearness = static_cast<float>(i) / static_cast<float>(count - 1);
    const float alpha = kTracerFarAlpha + (kTracerNearAlpha - kTracerFarAlpha) * nearness;
    const APosition& a = points[i - 1];
    const APosition& b = points[i];
    Anim::DrawWorldLine(from, to, CVector3(a.x, a.y, a.z), CVector3(b.x, b.y, b.z), kTracerColor, alpha * opacity);
  }
}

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
  if (animator != nullptr) mShadow->AddTo(animator);
  CopyState(other);
  return *this;
}

BallAnimate::~BallAnimate() { delete mShadow; }

unsigned BallAnimate::BurstSeed(const APosition& point) {
  // Mixed in unsigned arithmetic: a point some way out (tens of thousands of inches) overflowed an
  // int. A ball thrown off every course (not a number, or past the int's range) still seeds one.
  return static_cast<unsigned>(TruncateToInt(point.x)) * 7919u +
         static_cast<unsigned>(TruncateToInt(point.z)) * 104729u;
}

void BallAnimate::Splash(const APosition& point) {
  // Bursts that are over go first.
  std::erase_if(mBursts, [](const std::unique_ptr<Particle1Manager>& burst) { return burst->Done(); });
  const CCourse* course = Engine::LoadedCourse();
  if (course == nullptr || GetAnimator() == nullptr) return;
  const DWORD lie = course->GetTerrainLie(point.x, point.z);
  if ((lie & (LIE_BUNKER | LIE_WATER)) == 0) return;
  auto burst = std::make_unique<Particle1Manager>(point, BurstSeed(point), kBurstParticles, kBurstMs);
  burst->SetKind((lie & LIE_WATER) != 0 ? Particle1Manager::Kind::Water : Particle1Manager::Kind::Sand);
  burst->AutoDelete(false);
  burst->SetSortOrder(kBallLayer + 1);
  GetAnimator()->AddAnimation(burst.get());
  mBursts.push_back(std::move(burst));
}

void BallAnimate::CopyState(const BallAnimate& other) {
  const AnimFrame* frame = other.GetFrame();
  SetFirstFrame(new GolfBallFrame(*static_cast<const GolfBallFrame*>(frame)), frame->SFrame());
  mPosition = other.mPosition;
  mInFlight = other.mInFlight;
  mInPlay = other.mInPlay;
  mDone = other.mDone;
  mOnTee = other.mOnTee;
  mFlight = other.mFlight;
  mStrikeTime = other.mStrikeTime;
  for (int i = 0; i < kTrailSize; ++i) mTrail[i] = other.mTrail[i];
  mTrailCount = other.mTrailCount;
  mTrailStride = other.mTrailStride;
  mTrailSkipped = other.mTrailSkipped;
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
  // Placed anywhere but where its flight ended (a drop, the next tee), the ball leaves its trail.
  if (mTrailCount > 0 && std::hypot(position->x - mPosition.x, position->z - mPosition.z) > kTouchHeight) ClearTrail();
  Rest(*position);
  mPosition = *position;
  mInPlay = true;
}

void BallAnimate::BallRotate(float x, float y, float z) {
  mRotation = APosition(x, y, z);
  static_cast<TextureFrame3D*>(mFrame)->SetYaw(y);
  Touch(true);
}

void BallAnimate::BallAtImpact(int sample) {
  if (mFlight == nullptr || sample < 0 || sample > mFlight->GetLastValidIndex()) return;
  const DWORD from = mFlight->SampleTime(sample);
  mStrikeTime = Now() - static_cast<std::int64_t>(from);
  mInFlight = true;
  mInPlay = true;
  mDone = false;
  ClearTrail();
  mShadow->BallFlight(true);
  mAirborne = false;
  mLanded = false;
  MoveTo(mFlight->PositionAt(from));
  // Struck from a bunker or the shallows, the ball throws up what it lay in.
  if (sample == 0) Splash(mFlight->PositionAt(0));
}

void BallAnimate::SetFlight(const CBallFlight* flight) {
  mFlight = flight;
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
  // Not launched yet: it waits on its place.
  if (gone < 0) return false;
  const DWORD end = mFlight->Duration();
  if (gone >= static_cast<std::int64_t>(end)) {
    const APosition rest = mFlight->PositionAt(end);
    Rest(rest);
    // Frames too far apart to see it land: it is seen where it stops.
    if (mAirborne && !mLanded) {
      mLanded = true;
      Splash(rest);
    }
    return true;
  }
  const APosition point = mFlight->PositionAt(gone > 0 ? static_cast<DWORD>(gone) : 0);
  MoveTo(point);
  // The first time it comes down after leaving the ground, it lands.
  float ground = 0.0f;
  if (!mLanded && Engine::GroundHeightAt(point.x, point.z, &ground)) {
    if (point.y > ground + kTouchHeight) {
      mAirborne = true;
    } else if (mAirborne) {
      mLanded = true;
      Splash(point);
    }
  }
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
  mInFlight = false;
  mDone = true;
  mShadow->BallFlight(false);
  MoveTo(point);
}

void BallAnimate::AddTrailPoint(const APosition& point) {
  // The strike and every frame of the flight, until the trail is full: it then keeps every other
  // point and takes points half as often, so it always runs from the strike to the ball.
  if (mTrailCount > 0 && ++mTrailSkipped < mTrailStride) return;
  mTrailSkipped = 0;
  if (mTrailCount == kTrailSize) {
    int kept = 0;
    for (int i = 0; i < kTrailSize; i += 2) mTrail[kept++] = mTrail[i];
    mTrailCount = kept;
    mTrailStride *= 2;
  }
  mTrail[mTrailCount++] = point;
  static_cast<GolfBallFrame*>(mFrame)->SetTrail(mTrail, mTrailCount);
}

void BallAnimate::ClearTrail() {
  mTrailCount = 0;
  mTrailStride = 1;
  mTrailSkipped = 0;
  static_cast<GolfBallFrame*>(mFrame)->SetTrail(mTrail, 0);
}

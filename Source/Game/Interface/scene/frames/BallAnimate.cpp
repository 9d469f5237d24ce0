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
#include "model/math/ColorPacking.h"
#include "model/math/SaturateCast.h"
#include "model/players/BallFlight.h"
#include "model/settings/MachineSettings.h"
#include "scene/course/CRManager.h"
#include "scene/course/GolfBallShadow.h"
#include "scene/course/Particle1Manager.h"
#include "scene/frames/Animator.h"

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(Anim::GlobalTime()); }

// The course's light as the ball takes it: its colour, never its dimness, so the white ball does not
// grey into the grass or the dull sky it is to be followed against.
D3DCOLOR BallLight(D3DCOLOR light) {
  const float brightest =
      static_cast<float>(std::max({(light >> 16) & 0xFFu, (light >> 8) & 0xFFu, light & 0xFFu, 1u}));
  return ScaledColor(light, 255.0f / brightest);
}

// A colour's relative luminance (sRGB, 0 black to 1 white).
float Luminance(D3DCOLOR color) {
  const auto linear = [&](int shift) {
    const float c = static_cast<float>((color >> shift) & 0xFFu) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(16) + 0.7152f * linear(8) + 0.0722f * linear(0);
}

// The dark rim is wanted only where the sky is so bright that the ball in its light would not stand
// at 3:1 against it; under a dull sky the ball stands out as it is, and a rim would only outweigh
// its few bright pixels against the dark ground.
bool SkyWantsRim(D3DCOLOR ballLight) {
  const CRManager* render = GetCourseRender();
  if (render == nullptr || !render->IsReady()) return true;
  const SkyLook look = render->CurrentSky();
  const float sky = std::max({Luminance(look.zenith), Luminance(look.horizon), Luminance(look.cloud)});
  return Luminance(ballLight) + 0.05f < 3.0f * (sky + 0.05f);
}

// The colour with its alpha times the opacity.
DWORD ScaledAlpha(DWORD color, float opacity) {
  return (color & 0x00FFFFFFu) |
         static_cast<DWORD>(SaturateColorByte(static_cast<float>(color >> 24) * std::clamp(opacity, 0.0f, 1.0f))) << 24;
}

// A render state set for a scope, then put back.
class ScopedRenderState {
 public:
  ScopedRenderState(D3DRENDERSTATETYPE state, DWORD value) : mState(state) {
    if (gpRenderer == nullptr) return;
    gpRenderer->GetRenderState(state, &mBefore);
    gpRenderer->SetRenderState(state, value);
  }
  ~ScopedRenderState() {
    if (gpRenderer != nullptr) gpRenderer->SetRenderState(mState, mBefore);
  }
  ScopedRenderState(const ScopedRenderState&) = delete;
  ScopedRenderState& operator=(const ScopedRenderState&) = delete;

 private:
  D3DRENDERSTATETYPE mState;
  DWORD mBefore = 0;
};

constexpr int kSoftEdgePixels = 2;

// A ball drawn at its least size (a few pixels) moved by under a pixel onto the screen's grid:
// straddling it, each of its pixels was a blend, the ball lost in what lies behind it.
APosition OnPixelGrid(const APosition& centre, int pixels) {
  if (gpRenderer == nullptr || pixels <= 0) return centre;
  const CMatrix4& m = gpRenderer->GetViewProjScreenMatrix();
  const float w = centre.x * m._14 + centre.y * m._24 + centre.z * m._34 + m._44;
  const float perUnit = Engine::PixelsPerUnitAt(centre);
  if (!(w > 0.0f) || !(perUnit > 0.0f)) return centre;
  const float sx = (centre.x * m._11 + centre.y * m._21 + centre.z * m._31 + m._41) / w;
  const float sy = (centre.x * m._12 + centre.y * m._22 + centre.z * m._32 + m._42) / w;
  // An odd number of pixels is centred on a pixel's middle, an even one between two.
  const float middle = pixels % 2 != 0 ? 0.5f : 0.0f;
  const float dx = (std::floor(sx - middle + 0.5f) + middle - sx) / perUnit;
  const float dy = -(std::floor(sy - middle + 0.5f) + middle - sy) / perUnit;
  const CMatrix4& view = gpRenderer->GetViewMatrix();
  return APosition(centre.x + view._11 * dx + view._12 * dy, centre.y + view._21 * dx + view._22 * dy,
                   centre.z + view._31 * dx + view._32 * dy);
}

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
  // Neither the ball nor its tracer fades into the haze: each is there to be followed.
  const ScopedRenderState clearAir(D3DRS_FOGENABLE, FALSE);
  if (machine != nullptr && machine->BallTracer()) DrawTracer(GetFade() * TracerOpacity(Now()));
  ScopedDrawLabel label("ball");
  // Grown about its middle, for this drawing only, until it spans the least pixels the machine
  // asks for.
  const int least = machine != nullptr ? LeastPixelsFor(machine->BallSize()) : 0;
  const float scaleX = GetScaleX();
  const float scaleZ = GetScaleZ();
  const float perUnit = Engine::PixelsPerUnitAt(CPos());
  const float across = GolfBallShadowFrame::kBallSize * scaleX * perUnit;
  // The picture's soft edge takes about a pixel each side: the square grows that much beyond the
  // least, so its solid middle spans the least pixels.
  const float square = static_cast<float>(least + (least > 0 ? kSoftEdgePixels : 0));
  const float grow = least == 0 || !(across > 0.0f) || across >= static_cast<float>(least) ? 1.0f : square / across;
  ScaleXZ(scaleX * grow, scaleZ * grow);
  // It sits on the ground (its place is the ground under it), not half in it.
  const APosition at = CPos();
  const APosition raised(at.x, at.y + GolfBallShadowFrame::kBallSize * scaleX * grow / 2.0f, at.z);
  Move(grow > 1.0f ? OnPixelGrid(raised, least + kSoftEdgePixels) : raised);
  const D3DCOLOR light = BallLight(LightOnTheCourse());
  if (perUnit > 0.0f && SkyWantsRim(light))
    DrawRim(animator, kRimPixels / (GolfBallShadowFrame::kBallSize * scaleX * grow * perUnit));
  CRect& drawn = DrawWithOpacity(GetFade(), ColorrefOf(light));
  Move(at);
  ScaleXZ(scaleX, scaleZ);
  return drawn;
}

float GolfBallFrame::TracerOpacity(std::int64_t now) const {
  if (!mTracerShown || mTrailCount < 2) return 0.0f;
  if (mTracerRestTime < 0) return 1.0f;
  const std::int64_t fading = now - mTracerRestTime - static_cast<std::int64_t>(kTracerHoldMs);
  if (fading <= 0) return 1.0f;
  return std::max(0.0f, 1.0f - static_cast<float>(fading) / static_cast<float>(kTracerFadeMs));
}

void GolfBallFrame::DrawRim(Animator*, float share) {
  // A rim round the ball: its square grown by that share of its width each side, in the rim's colour.
  const float scaleX = GetScaleX();
  const float scaleZ = GetScaleZ();
  ScaleXZ(scaleX * (1.0f + 2.0f * share), scaleZ * (1.0f + 2.0f * share));
  DrawWithOpacity(GetFade() * kBallRimAlpha, kBallRimColor);
  ScaleXZ(scaleX, scaleZ);
}

void GolfBallFrame::DrawTracer(float opacity) {
  if (mTrailCount < 2 || opacity <= 0.0f || gpRenderer == nullptr) return;
  ScopedDrawLabel label("ball tracer");
  // From the trail's start to the ball while it flies; after it lands, to where it first came down.
  APosition points[kTrailSize + 1];
  std::copy(mTrail, mTrail + mTrailCount, points);
  int count = mTrailCount;
  const APosition ball = CPos();
  const APosition& last = points[count - 1];
  if (mTracerToBall && (ball.x != last.x || ball.y != last.y || ball.z != last.z)) points[count++] = ball;
  const CVector3 eye = gpRenderer->GetPosition();
  // A band across the way at each point, a constant width on the screen: its edge under its core.
  const auto band = [&](float pixels, DWORD color) {
    std::vector<SceneVertex> strip;
    strip.reserve(static_cast<std::size_t>(count - 1) * 6);
    const auto side = [&](int i) {
      const APosition& p = points[i];
      const APosition& a = points[std::max(i - 1, 0)];
      const APosition& b = points[std::min(i + 1, count - 1)];
      const CVector3 along(b.x - a.x, b.y - a.y, b.z - a.z);
      const CVector3 toEye(eye.x - p.x, eye.y - p.y, eye.z - p.z);
      CVector3 across(along.y * toEye.z - along.z * toEye.y, along.z * toEye.x - along.x * toEye.z,
                      along.x * toEye.y - along.y * toEye.x);
      const float length = std::sqrt(across.LengthSq());
      const float perUnit = Engine::PixelsPerUnitAt(p);
      if (!(length > 0.0f) || !(perUnit > 0.0f)) return CVector3(0.0f, 0.0f, 0.0f);
      return across * (pixels / 2.0f / perUnit / length);
    };
    const DWORD shown = ScaledAlpha(color, opacity);
    for (int i = 1; i < count; ++i) {
      const APosition& a = points[i - 1];
      const APosition& b = points[i];
      const CVector3 from(a.x, a.y, a.z), to(b.x, b.y, b.z), sideFrom = side(i - 1), sideTo = side(i);
      const CVector3 corners[4] = {from - sideFrom, from + sideFrom, to + sideTo, to - sideTo};
      for (int k : {0, 1, 2, 0, 2, 3}) strip.push_back(ColoredVertex(corners[k].x, corners[k].y, corners[k].z, shown));
    }
    if (!strip.empty())
      gpRenderer->DrawOnCourseUP(D3DPT_TRIANGLELIST, static_cast<UINT>(strip.size() / 3), strip.data());
  };
  band(kTracerEdgeWidth, kTracerEdge);
  band(kTracerCoreWidth, kTracerCore);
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
  mAirborne = other.mAirborne;
  mLanded = other.mLanded;
  mRestTime = other.mRestTime;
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
  // The first time it comes down after leaving the ground, it lands. Without course ground, the
  // ground is where the flight comes to rest.
  float ground = 0.0f;
  if (!Engine::GroundHeightAt(point.x, point.z, &ground)) ground = mFlight->PositionAt(end).y;
  if (!mLanded) {
    if (point.y > ground + kTouchHeight) {
      mAirborne = true;
    } else if (mAirborne) {
      mLanded = true;
      Splash(point);
    }
  }
  UpdateTracer();
  return true;
}

void BallAnimate::UpdateTracer() {
  static_cast<GolfBallFrame*>(mFrame)->SetTracer(mAirborne, mInFlight && !mLanded, mInFlight ? -1 : mRestTime);
}

bool BallAnimate::HasTracer() const { return static_cast<const GolfBallFrame*>(mFrame)->TracerOpacity(Now()) > 0.0f; }

void BallAnimate::MoveTo(const APosition& point) {
  mPosition.x = point.x;
  mPosition.y = point.y;
  mPosition.z = point.z;
  MoveAnim(point);
  // The way through the air only: not the bounces and roll after it first comes down.
  if (mInFlight && !mLanded) AddTrailPoint(point);
  // Without course ground a flying ball's shadow lies where the flight comes down.
  const float ground = mInFlight && mFlight != nullptr ? mFlight->PositionAt(mFlight->Duration()).y : point.y;
  mShadow->FollowBall(point, ground);
}

void BallAnimate::Rest(const APosition& point) {
  if (mInFlight) mRestTime = Now();
  mInFlight = false;
  mDone = true;
  mShadow->BallFlight(false);
  MoveTo(point);
  UpdateTracer();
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
  mAirborne = false;
  static_cast<GolfBallFrame*>(mFrame)->SetTrail(mTrail, 0);
  UpdateTracer();
}

/*
 * Works out a flag's cloth as a grid of points in course coordinates and draws it with its pole
 * and shadow. Shape is the one place that fills the grid and the fallback shadow outline, from the
 * position, scale, wind, last hit and the flag's own elapsed time. The setters and NextFrame
 * change that state first and then call Shape, while Draw, DrawCloth and CastShadow just read the
 * result. Code that changes the position, scale or wind must therefore call Shape again, or the
 * cloth stays where it was while the pole moves.
 */
#include "scene/course/WavingFlag2.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Animator/GlobalClock.h"
#include "model/device/Render3D.h"
#include "model/math/ColorPacking.h"
#include "scene/course/CRManager.h"
#include "scene/course/WorldLines.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr COLORREF kPoleColor = 0xFFFFFF;
// A COLORREF holds red in its low byte, so this is red 250, green 215, blue 30. The face's floats
// below repeat those numbers, so change both together.
constexpr COLORREF kClothColor = 0x1ED7FA;  // yellow (blue, green, red)
constexpr COLORREF kShadowColor = 0x303030;
// The cloth's face, the yellow of its outline.
constexpr float kClothRed = 250.0f;
constexpr float kClothGreen = 215.0f;
constexpr float kClothBlue = 30.0f;

}  // namespace

// Shape writes into the shadow's outline, so the shadow has to be allocated before it runs.
WavingFlag2::WavingFlag2() : mShadow(new Flag1Shadow) { Shape(0); }

// Each flag owns its shadow and deletes it, so a copy allocates one of its own instead of sharing
// the pointer.
WavingFlag2::WavingFlag2(const WavingFlag2& other)
    : Animation(other),
      CollidableObjectC(other),
      mPosition(other.mPosition),
      mScale(other.mScale),
      mScaledTo(other.mScaledTo),
      mScaledAt(other.mScaledAt),
      mWindDirection(other.mWindDirection),
      mWindSpeed(other.mWindSpeed),
      mHitAt(other.mHitAt),
      mPinOut(other.mPinOut),
      mShadow(new Flag1Shadow(*other.mShadow)) {
  std::copy(&other.mCloth[0][0], &other.mCloth[0][0] + kColumns * kRows, &mCloth[0][0]);
}

WavingFlag2& WavingFlag2::operator=(const WavingFlag2& other) {
  if (this == &other) return *this;
  Animation::operator=(other);
  CollidableObjectC::operator=(other);
  mPosition = other.mPosition;
  mScale = other.mScale;
  mScaledTo = other.mScaledTo;
  mScaledAt = other.mScaledAt;
  mWindDirection = other.mWindDirection;
  mWindSpeed = other.mWindSpeed;
  mHitAt = other.mHitAt;
  mPinOut = other.mPinOut;
  std::copy(&other.mCloth[0][0], &other.mCloth[0][0] + kColumns * kRows, &mCloth[0][0]);
  *mShadow = *other.mShadow;
  return *this;
}

WavingFlag2::~WavingFlag2() { delete mShadow; }

bool WavingFlag2::Move(const APosition& position) {
  SetPos(&position);
  return true;
}

void WavingFlag2::SetPos(const APosition* position) {
  if (position == nullptr) return;
  mPosition = *position;
  Shape(Elapsed());
  Touch(true);
}

// The comparison is negated so that NaN is refused too. The scale is also set here, so the new
// size shows before the next NextFrame.
void WavingFlag2::ScaleUpAndDown(float scale) {
  if (!(scale > 0.0f) || !std::isfinite(scale)) return;
  mScaledTo = scale;
  mScaledAt = Anim::GlobalTime();
  mScale = scale;
  Shape(Elapsed());
  Touch(true);
}

void WavingFlag2::SetWind(float direction, float speed) {
  if (!std::isfinite(direction) || !std::isfinite(speed)) return;
  mWindDirection = direction;
  // A negative speed would give a negative lift in Shape and push the cloth upwind and above the
  // pole's top.
  mWindSpeed = std::max(speed, 0.0f);
  Shape(Elapsed());
  Touch(true);
}

// Indices outside the grid give the nearest edge point, so column 12 reads column 8. The reference
// is to the live grid, which the next Shape overwrites.
const APosition& WavingFlag2::GetClothPoint(int column, int row) const {
  return mCloth[std::clamp(column, 0, kColumns - 1)][std::clamp(row, 0, kRows - 1)];
}

APosition WavingFlag2::GetPoleTop() const {
  return APosition(mPosition.x, mPosition.y + kPoleHeight * mScale, mPosition.z);
}

void WavingFlag2::DetectObjectCollision(CollisionInfoS& info) {
  info.hit = false;
  info.sample = -1;
  if (!IsPinInHole()) return;
  const float dx = info.point.x - mPosition.x;
  const float dz = info.point.z - mPosition.z;
  // The ball's radius widens the pole: radius 1 against a pole of 0.5 at scale 1 hits within 1.5
  // of the axis. Both sides are compared squared, which saves a root.
  const float reach = info.radius + kPoleRadius * mScale;
  info.hit = dx * dx + dz * dz <= reach * reach && info.point.y >= mPosition.y - info.radius &&
             info.point.y <= GetPoleTop().y + info.radius;
}

void WavingFlag2::HandleObjectCollision(CollisionInfoS& info) {
  // Stored on the same clock as the time passed to Shape, which subtracts the two to fade the
  // shake.
  if (info.hit) mHitAt = Elapsed();
}

bool WavingFlag2::NextFrame(float) {
  // The scale comes first because Shape sizes the cloth and finds the pole's top from it.
  mScale = ScaleAt(Anim::GlobalTime());
  Shape(Elapsed());
  return true;
}

float WavingFlag2::ScaleAt(std::uint64_t now) const {
  // The times are unsigned, so a clock behind the start counts as 0 rather than wrapping to a huge
  // value.
  const std::uint64_t gone = now > mScaledAt ? now - mScaledAt : 0;
  if (gone >= static_cast<std::uint64_t>(kScaleBackMs)) return 1.0f;
  const float left = 1.0f - static_cast<float>(gone) / static_cast<float>(kScaleBackMs);
  // The square makes the return slow down near its end: from size 3, halfway at 600 ms, left is
  // 0.5 and the size is 1.5.
  return 1.0f + (mScaledTo - 1.0f) * left * left;
}

std::int64_t WavingFlag2::Elapsed() const {
  const std::int64_t gone = static_cast<std::int64_t>(Anim::GlobalTime()) - mTimer.GetStart();
  return gone > 0 ? gone : 0;
}

void WavingFlag2::Shape(std::int64_t ms) {
  const float seconds = static_cast<float>(ms) / 1000.0f;
  // How far the cloth stands out from hanging down (0) to straight downwind (1).
  const float lift = std::min(mWindSpeed / kFullWind, 1.0f);
  const float frequency = 0.5f + mWindSpeed / 10.0f;
  // Calm air still leaves a ripple of 0.48, and full wind gives 2.08. A hit adds up to 4, falling
  // evenly to nothing over kShakeMs.
  float amplitude = kClothWidth * 0.08f * (0.3f + lift);
  if (mHitAt >= 0 && ms - mHitAt < static_cast<std::int64_t>(kShakeMs))
    amplitude += kClothWidth * 0.2f * (1.0f - static_cast<float>(ms - mHitAt) / static_cast<float>(kShakeMs));
  const float downwindX = std::sin(mWindDirection);
  const float downwindZ = std::cos(mWindDirection);
  const APosition top = GetPoleTop();
  const float width = kClothWidth * mScale;
  const float height = kClothHeight * mScale;
  for (int c = 0; c < kColumns; ++c) {
    const float u = static_cast<float>(c) / static_cast<float>(kColumns - 1);
    // One and a half waves run outward from the pole. The last factor u is 0 at the pole, which
    // keeps that edge fastened, and 1 at the free edge.
    const float wave = std::sin(kTwoPi * (u * 1.5f - seconds * frequency)) * amplitude * mScale * u;
    const float out = u * width * lift;
    // What the wind does not carry outward hangs down: at scale 1 without wind, the outer top
    // corner lies 20 below the pole's top.
    const float down = u * width * (1.0f - lift);
    for (int r = 0; r < kRows; ++r) {
      const float v = static_cast<float>(r) / static_cast<float>(kRows - 1);
      // Across the wind the cloth swings to either side.
      mCloth[c][r] = APosition(top.x + downwindX * out + downwindZ * wave, top.y - v * height - down,
                               top.z + downwindZ * out - downwindX * wave);
    }
  }
  // The corners go round the cloth in order, since Draw joins each to the next and the last to the
  // first.
  const APosition corners[Flag1Shadow::kPoints] = {mCloth[0][0], mCloth[kColumns - 1][0],
                                                   mCloth[kColumns - 1][kRows - 1], mCloth[0][kRows - 1]};
  for (int i = 0; i < Flag1Shadow::kPoints; ++i)
    mShadow->outline[i] = APosition(corners[i].x, mPosition.y, corners[i].z);
}

CRect& WavingFlag2::Draw(Animator*) {
  ScopedDrawLabel label("flag");
  // The flag stands in the course's light, as the green under it does.
  WorldLines lines(GetFade(), ColorrefOf(LightOnTheCourse()));
  if (IsPinInHole()) {
    // The course's shadow map takes the pole and the cloth; without it the cloth's outline lies
    // on the ground.
    if (!CastShadow())
      for (int i = 0; i < Flag1Shadow::kPoints; ++i)
        lines.Add(mShadow->outline[i], mShadow->outline[(i + 1) % Flag1Shadow::kPoints], kShadowColor);
    lines.Add(mPosition, GetPoleTop(), kPoleColor);
    DrawCloth(lines);
  }
  // The rectangle comes from the lines alone; the cloth's triangles add nothing to it.
  mRect = lines.Bounds();
  if (lines.Any()) MarkDrawn();
  return mRect;
}

bool WavingFlag2::CastShadow() const {
  CRManager* course = GetCourseRender();
  if (course == nullptr || GetFade() <= 0.0f) return false;
  std::vector<SceneVertex> shape;
  const auto corner = [](const APosition& p) { return ColoredVertex(p.x, p.y, p.z, 0xFF000000u); };
  // The pole as two crossed strips, so it shows whichever way the sun falls.
  const APosition top = GetPoleTop();
  // At scale 1 the pole's half width of 0.5 is widened to 1.
  const float half = std::max(kPoleRadius * mScale, 1.0f);
  for (const auto& [dx, dz] : {std::pair{half, 0.0f}, std::pair{0.0f, half}}) {
    const APosition a(mPosition.x - dx, mPosition.y, mPosition.z - dz),
        b(mPosition.x + dx, mPosition.y, mPosition.z + dz);
    const APosition c(top.x - dx, top.y, top.z - dz), d(top.x + dx, top.y, top.z + dz);
    shape.insert(shape.end(), {corner(a), corner(b), corner(c), corner(c), corner(b), corner(d)});
  }
  for (int c = 0; c + 1 < kColumns; ++c)
    for (int r = 0; r + 1 < kRows; ++r)
      shape.insert(shape.end(), {corner(mCloth[c][r]), corner(mCloth[c + 1][r]), corner(mCloth[c][r + 1]),
                                 corner(mCloth[c][r + 1]), corner(mCloth[c + 1][r]), corner(mCloth[c + 1][r + 1])});
  // Takes the number of vertices, not triangles: 12 for the pole and 192 for the 32 cloth cells.
  return course->GetCRShadowMap()->CastShadow(shape.data(), shape.size());
}

void WavingFlag2::DrawCloth(WorldLines& lines) const {
  // The cloth's outline keeps it seen from afar, where its face is thinner than a pixel.
  for (int c = 0; c + 1 < kColumns; ++c) {
    lines.Add(mCloth[c][0], mCloth[c + 1][0], kClothColor);
    lines.Add(mCloth[c][kRows - 1], mCloth[c + 1][kRows - 1], kClothColor);
  }
  // The edge at the pole gets no line.
  lines.Add(mCloth[kColumns - 1][0], mCloth[kColumns - 1][kRows - 1], kClothColor);
  if (gpRenderer == nullptr) return;
  // Each cell of the cloth as two triangles, lit by how it faces the light from above.
  const BYTE alpha = SaturateColorByte(GetFade() * 255.0f);
  const D3DCOLOR light = LightOnTheCourse();
  std::vector<SceneVertex> face;
  for (int c = 0; c + 1 < kColumns; ++c)
    for (int r = 0; r + 1 < kRows; ++r) {
      const APosition& a = mCloth[c][r];
      const APosition& b = mCloth[c + 1][r];
      const APosition& d = mCloth[c][r + 1];
      const CVector3 along(b.x - a.x, b.y - a.y, b.z - a.z), down(d.x - a.x, d.y - a.y, d.z - a.z);
      CVector3 normal(along.y * down.z - along.z * down.y, along.z * down.x - along.x * down.z,
                      along.x * down.y - along.y * down.x);
      const float length = std::sqrt(normal.LengthSq());
      // The absolute value lights both sides alike. A cell folded flat has no normal and counts as
      // fully facing, which avoids dividing by zero.
      const float facing =
          length > 0.0f ? std::fabs(normal.x * 0.4f + normal.y * 0.5f + normal.z * 0.77f) / length : 1.0f;
      // Shade runs from 0.55 edge-on to about 1 facing the light, so red goes from about 137 to
      // 250.
      const float shade = 0.55f + 0.45f * facing;
      const D3DCOLOR color =
          ModulatedColor(PackColorARGB(alpha, SaturateColorByte(kClothRed * shade),
                                       SaturateColorByte(kClothGreen * shade), SaturateColorByte(kClothBlue * shade)),
                         light);
      const auto corner = [&](const APosition& p) { return ColoredVertex(p.x, p.y, p.z, color); };
      const APosition& e = mCloth[c + 1][r + 1];
      face.insert(face.end(), {corner(a), corner(b), corner(d), corner(d), corner(b), corner(e)});
    }
  gpRenderer->DrawOnCourseUP(D3DPT_TRIANGLELIST, static_cast<UINT>(face.size() / 3), face.data());
}

/*
 * Throws up a burst whose flight is settled when it is built: the constructor draws one starting
 * velocity per particle from the seed. Places are then computed from the time gone, not stepped,
 * so a skipped frame does not bend a path. NextFrame stores the share of the time gone; Draw turns
 * it into seconds, asks ParticleAt for each place and fades the puffs, and Done ends the burst at
 * a share of 1.
 */
#include "scene/course/Particle1Manager.h"

#include <algorithm>
#include <vector>

#include "Engine/ScreenProjection.h"
#include "model/device/CachableTexture.h"
#include "model/device/Render3D.h"
#include "model/math/ColorPacking.h"
#include "model/math/Random.h"
#include "scene/course/CoursePictures.h"

namespace {

// The puffs' colours (red, green, blue): lighter than the ground they fly from.
constexpr BYTE kSand[3] = {246, 238, 214};
constexpr BYTE kWater[3] = {214, 234, 255};

// A value from -1 to 1.
float Spread(Random& random) { return static_cast<float>(random.GeneratePositive() % 2001 - 1000) / 1000.0f; }

}  // namespace

Particle1Manager::Particle1Manager(const APosition& origin, unsigned seed, int count, DWORD milliseconds)
    : mOrigin(origin), mMilliseconds(std::max<DWORD>(milliseconds, 1)) {
  ChangeInterval(mMilliseconds);
  Random random(seed);
  // At least one particle is made, which ParticleAt relies on when it holds its index to the last
  // one.
  const int particles = std::clamp(count, 1, kMaxParticles);
  for (int i = 0; i < particles; ++i) {
    // The order of the draws (x, z, then up) is part of what a seed means; changing it changes
    // every burst.
    const float x = Spread(random);
    const float z = Spread(random);
    // Spread's -1 to 1 becomes 0.5 to 1, so each particle starts upwards at 30 to 60 units a
    // second.
    const float up = 0.5f + 0.25f * (Spread(random) + 1.0f);
    mVelocities.emplace_back(x * kSpeed, up * kSpeed, z * kSpeed);
  }
}

Particle1Manager::~Particle1Manager() = default;

bool Particle1Manager::Done() { return mShare >= 1.0f || Animate::Done(); }

bool Particle1Manager::Move(const APosition& position) {
  mOrigin = position;
  Touch(true);
  return true;
}

APosition Particle1Manager::ParticleAt(int index, float seconds) const {
  const APosition& v = mVelocities[static_cast<std::size_t>(std::clamp(index, 0, GetCount() - 1))];
  // A particle thrown up at 60 peaks 15 units above the origin after half a second and is level
  // with it again after one.
  return APosition(mOrigin.x + v.x * seconds, mOrigin.y + v.y * seconds - 0.5f * kGravity * seconds * seconds,
                   mOrigin.z + v.z * seconds);
}

bool Particle1Manager::NextFrame(float t) {
  mShare = std::min(t, 1.0f);
  return true;
}

CRect& Particle1Manager::Draw(Animator*) {
  const bool sand = mKind == Kind::Sand;
  ScopedDrawLabel label(sand ? "sand burst" : "water burst");
  mRect = CRect();
  if (mShare >= 1.0f || gpRenderer == nullptr) return mRect;
  const float seconds = mShare * static_cast<float>(mMilliseconds) / 1000.0f;
  const BYTE* rgb = sand ? kSand : kWater;
  const D3DCOLOR color = PackColorARGB(SaturateColorByte(255.0f * GetFade() * (1.0f - mShare)), rgb[0], rgb[1], rgb[2]);
  std::vector<Billboard> puffs;
  bool any = false;
  for (int i = 0; i < GetCount(); ++i) {
    const APosition at = ParticleAt(i, seconds);
    POINT screen{};
    if (!Engine::ProjectToScreen(at, &screen)) continue;
    const CRect point(screen.x, screen.y, screen.x + 1, screen.y + 1);
    // The first point replaces the empty rectangle instead of being joined to it. The result
    // bounds the puffs' centres, not their full width.
    mRect = any ? (mRect | point) : point;
    any = true;
    puffs.push_back(Billboard{CVector3(at.x, at.y, at.z), sand ? kSandPuff : kWaterPuff, color});
  }
  CachableTextureC puff;
  puff.Adopt(GetCoursePicture(CoursePicture::Puff));
  if (!puffs.empty() &&
      SUCCEEDED(gpRenderer->DrawBillboards(puffs.data(), static_cast<UINT>(puffs.size()), &puff, false)))
    MarkDrawn();
  return mRect;
}

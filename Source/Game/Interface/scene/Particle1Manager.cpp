/*
 * Throws a burst of streaks up from one point in the world and lets them fall under gravity. The
 * constructor fixes every velocity from the seed, NextFrame stores only the share of the duration
 * passed, and Draw works out each position from that share, so no error builds up between frames.
 */
#include "scene/Particle1Manager.h"

#include <algorithm>

#include "model/Random.h"
#include "scene/WorldLines.h"

namespace {

constexpr COLORREF kParticleColor = 0xB0D8E8;

// A value from -1 to 1.
float Spread(Random& random) { return static_cast<float>(random.GeneratePositive() % 2001 - 1000) / 1000.0f; }

}  // namespace

Particle1Manager::Particle1Manager(const APosition& origin, unsigned seed, int count, DWORD milliseconds)
    : mOrigin(origin), mMilliseconds(std::max<DWORD>(milliseconds, 1)) {
  ChangeInterval(mMilliseconds);
  Random random(seed);
  const int particles = std::clamp(count, 1, kMaxParticles);
  for (int i = 0; i < particles; ++i) {
    const float x = Spread(random);
    const float z = Spread(random);
    // Spread + 1 runs from 0 to 2, so this runs from 0.5 to 1: a particle leaves with at least
    // half of kSpeed upward.
    const float up = 0.5f + 0.25f * (Spread(random) + 1.0f);
    mVelocities.emplace_back(x * kSpeed, up * kSpeed, z * kSpeed);
  }
}

Particle1Manager::~Particle1Manager() = default;

bool Particle1Manager::Done() { return mShare >= 1.0f || Animate::Done(); }

bool Particle1Manager::Move(const APosition& position) {
  // Positions are taken from mOrigin at each draw, so streaks already in flight shift with it.
  mOrigin = position;
  Touch(true);
  return true;
}

APosition Particle1Manager::ParticleAt(int index, float seconds) const {
  const APosition& v = mVelocities[static_cast<std::size_t>(std::clamp(index, 0, GetCount() - 1))];
  return APosition(mOrigin.x + v.x * seconds, mOrigin.y + v.y * seconds - 0.5f * kGravity * seconds * seconds,
                   mOrigin.z + v.z * seconds);
}

bool Particle1Manager::NextFrame(float t) {
  mShare = std::min(t, 1.0f);
  return true;
}

CRect& Particle1Manager::Draw(Animator*) {
  WorldLines lines(GetFade() * (1.0f - mShare));
  const float seconds = mShare * static_cast<float>(mMilliseconds) / 1000.0f;
  // The tail is where the particle stood kStreakSeconds earlier, held at the origin while the
  // burst is younger than that.
  const float before = std::max(seconds - kStreakSeconds, 0.0f);
  if (mShare < 1.0f)
    for (int i = 0; i < GetCount(); ++i) lines.Add(ParticleAt(i, before), ParticleAt(i, seconds), kParticleColor);
  mRect = lines.Bounds();
  if (lines.Any()) MarkDrawn();
  return mRect;
}

#include "Engine/Wind.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Engine {

namespace {

constexpr float kTwoPi = 6.2831853f;

// The speed bands of the strength settings, miles per hour.
constexpr float kBands[][2] = {{0.0f, 0.0f}, {1.0f, 6.0f}, {5.0f, 12.0f}, {11.0f, 20.0f}, {18.0f, 30.0f}};

// A value from -1 to 1.
float Signed(Random& random) { return static_cast<float>(random.GeneratePositive()) / 1073741823.5f - 1.0f; }
float Unit(Random& random) { return static_cast<float>(random.GeneratePositive()) / 2147483647.0f; }

}  // namespace

void WindModel::Seed(std::uint32_t seed, int strength, std::uint64_t nowMs) {
  mRandom = Random(seed);
  const int band = std::clamp(strength, 0, static_cast<int>(std::size(kBands)) - 1);
  mLow = kBands[band][0];
  mHigh = kBands[band][1];
  mAngle = Unit(mRandom) * kTwoPi;
  mSpeed = mLow + (mHigh - mLow) * Unit(mRandom);
  mLastStep = nowMs;
  Point();
}

void WindModel::Update(std::uint64_t nowMs) {
  if (nowMs < mLastStep) return;
  // A long pause drifts at most a few steps: the wind never jumps.
  const std::uint64_t steps = std::min<std::uint64_t>((nowMs - mLastStep) / kStepMs, 10);
  for (std::uint64_t i = 0; i < steps; ++i) {
    mAngle = std::fmod(mAngle + kMaxTurnRadians * Signed(mRandom) + kTwoPi, kTwoPi);
    mSpeed = std::clamp(mSpeed + kMaxSpeedStep * Signed(mRandom), mLow, mHigh);
  }
  mLastStep += ((nowMs - mLastStep) / kStepMs) * kStepMs;
  Point();
}

bool WindModel::Set(float x, float z, float speed) {
  if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(speed) || speed < 0.0f) return false;
  mX = x;
  mZ = z;
  mSpeed = speed;
  mAngle = std::atan2(z, x);
  // Drifting goes on from the peer's wind.
  mLow = std::min(mLow, speed);
  mHigh = std::max(mHigh, speed);
  return true;
}

void WindModel::Point() {
  if (mSpeed <= 0.0f) {
    mX = mZ = 0.0f;
    return;
  }
  mX = std::cos(mAngle);
  mZ = std::sin(mAngle);
}

}  // namespace Engine

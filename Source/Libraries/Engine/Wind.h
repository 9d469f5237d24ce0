#pragma once
// The wind over a game: seeded from the settings' wind strength, it turns and
// changes strength slowly, measured on the one clock, so the same seed and the
// same times give the same wind.
#include <cstdint>

#include "model/math/Random.h"

namespace Engine {

class WindModel {
 public:
  // How often the wind may change, and by how much at most each time.
  static constexpr std::uint64_t kStepMs = 1000;
  static constexpr float kMaxTurnRadians = 0.05f;
  static constexpr float kMaxSpeedStep = 0.25f;

  // A calm wind until seeded.
  WindModel() : mRandom(1) {}

  // A new wind for a strength setting (0 calm, 1 light, 2 moderate, 3 strong,
  // 4 and above very strong): a direction and a speed in miles per hour within
  // the strength's band.
  void Seed(std::uint32_t seed, int strength, std::uint64_t nowMs);
  // Lets the wind drift for every whole step since the last change.
  void Update(std::uint64_t nowMs);
  // The direction the wind blows to, as a unit vector on the ground (x, z), and
  // its speed; a calm wind has no direction.
  float X() const { return mX; }
  float Z() const { return mZ; }
  float Speed() const { return mSpeed; }
  // A peer's wind: taken as it is when every value is finite and the speed is
  // not negative (false, nothing changed, otherwise).
  bool Set(float x, float z, float speed);

 private:
  void Point();

  Random mRandom;
  float mAngle = 0.0f;
  float mSpeed = 0.0f;
  float mLow = 0.0f;
  float mHigh = 0.0f;
  float mX = 0.0f;
  float mZ = 0.0f;
  std::uint64_t mLastStep = 0;
};

}  // namespace Engine

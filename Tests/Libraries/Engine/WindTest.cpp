/*
 * Checks that the wind is a repeatable function of its seed and the times it is updated with,
 * since two models fed alike must agree at every step. It also bounds how far one step may turn or
 * strengthen the wind, and checks which values can be set directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Wind.h"

namespace {

TEST(WindTest, TheSameSeedBlowsTheSameWindAndItDriftsOnlySlowly) {
  Engine::WindModel a;
  Engine::WindModel b;
  a.Seed(42, 2, 1000);
  b.Seed(42, 2, 1000);
  EXPECT_FLOAT_EQ(a.X(), b.X());
  EXPECT_FLOAT_EQ(a.Speed(), b.Speed());
  EXPECT_GE(a.Speed(), 5.0f);
  EXPECT_LE(a.Speed(), 12.0f);
  EXPECT_NEAR(std::hypot(a.X(), a.Z()), 1.0f, 1e-5f);

  // Less than a step: nothing moves.
  const float x = a.X();
  // Seeded at 1000, the model is only 999 into its first step of 1000.
  a.Update(1999);
  EXPECT_FLOAT_EQ(a.X(), x);

  // A minute in steps of a second: the same on both, always in the band, never a jump.
  float angle = std::atan2(a.Z(), a.X());
  for (std::uint64_t now = 2000; now <= 61000; now += 1000) {
    a.Update(now);
    b.Update(now);
    EXPECT_FLOAT_EQ(a.Z(), b.Z());
    EXPECT_GE(a.Speed(), 5.0f);
    EXPECT_LE(a.Speed(), 12.0f);
    // The remainder wraps the difference into half a turn either way, so crossing from pi to minus
    // pi does not count as a jump.
    const float turned = std::remainder(std::atan2(a.Z(), a.X()) - angle, 6.2831853f);
    EXPECT_LE(std::fabs(turned), Engine::WindModel::kMaxTurnRadians + 1e-4f);
    angle = std::atan2(a.Z(), a.X());
  }
  // A long pause drifts a few steps at most.
  const float before = a.Speed();
  // The clock leaps over some 9,939 steps, yet the speed may change by ten steps' worth at most.
  a.Update(10'000'000);
  EXPECT_LE(std::fabs(a.Speed() - before), 10 * Engine::WindModel::kMaxSpeedStep + 1e-4f);

  Engine::WindModel other;
  other.Seed(43, 2, 1000);
  EXPECT_NE(other.X(), b.X());
}

TEST(WindTest, CalmHasNoDirectionAndAPeersWindMustBeNumbers) {
  Engine::WindModel wind;
  wind.Seed(7, 0, 0);
  EXPECT_EQ(wind.Speed(), 0.0f);
  EXPECT_EQ(wind.X(), 0.0f);
  EXPECT_EQ(wind.Z(), 0.0f);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(wind.Set(nan, 0.0f, 3.0f));
  EXPECT_FALSE(wind.Set(0.0f, inf, 3.0f));
  EXPECT_FALSE(wind.Set(0.0f, 1.0f, -1.0f));
  // The refused calls, all carrying a nonzero speed, left the calm as it was.
  EXPECT_EQ(wind.Speed(), 0.0f);
  EXPECT_TRUE(wind.Set(0.6f, 0.8f, 9.5f));
  EXPECT_FLOAT_EQ(wind.X(), 0.6f);
  EXPECT_FLOAT_EQ(wind.Z(), 0.8f);
  EXPECT_FLOAT_EQ(wind.Speed(), 9.5f);
}

}  // namespace

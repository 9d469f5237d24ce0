#include <gtest/gtest.h>

#include <cstdint>

#include "Host/Clock.h"
#include "model/kernel/ClockC.h"
#include "model/math/Random.h"

namespace {

TEST(ClockCTest, StartsOnceStartedAndRunsAtItsRate) {
  Platform::ScopedFakeClock clock(0);
  ClockC plain;
  EXPECT_FALSE(plain.HasStarted());
  EXPECT_EQ(plain.GetAbsoluteTime(), 0);
  plain.Start();  // at time 0
  EXPECT_TRUE(plain.HasStarted());

  ClockC fast(1.0f);
  fast.Speedup(2.0f);
  fast.Speedup(2.0f);
  EXPECT_FLOAT_EQ(fast.GetRate(), 4.0f);
  fast.Start();
  clock->Advance(250);
  EXPECT_EQ(plain.GetAbsoluteTime(), 250);
  EXPECT_EQ(fast.GetAbsoluteTime(), 1000);
}

TEST(ClockCTest, AStartStampWithOnlyItsHighHalfSetCountsAsStarted) {
  // Started one millisecond before 2^32, the stamp is exactly 2^32.
  Platform::ScopedFakeClock clock((std::uint64_t{1} << 32) - 1);
  ClockC late;
  late.Start();
  EXPECT_TRUE(late.HasStarted());

  // A rate far beyond int saturates instead of overflowing.
  ClockC runaway(1e9f);
  runaway.Start();
  clock->Advance(1000);
  EXPECT_EQ(runaway.GetAbsoluteTime(), std::numeric_limits<int>::max());
}

TEST(RandomTest, ACopyContinuesTheSameSequenceAndPositiveValuesLoseOnlyTheTopBit) {
  Random random(2024);
  Random copy = random;
  for (int i = 0; i < 600; ++i) ASSERT_EQ(random.Generate(), copy.Generate()) << i;

  // Find a raw value with the top bit set; its positive form keeps the rest.
  int tries = 0;
  for (;; ++tries) {
    ASSERT_LT(tries, 64);
    Random peek = random;
    const std::uint32_t raw = peek.Generate();
    if (raw & 0x80000000u) {
      const int positive = random.GeneratePositive();
      EXPECT_GE(positive, 0);
      EXPECT_EQ(static_cast<std::uint32_t>(positive), raw & 0x7fffffffu);
      break;
    }
    random.Generate();
  }

  // Different seeds give different sequences; the same seed the same one.
  EXPECT_NE(Random(1).Generate(), Random(2).Generate());
  EXPECT_EQ(Random(7).Generate(), Random(7).Generate());
}

}  // namespace

/*
 * Drives StampClock on a fake clock: stamping a channel records the current time and adds to its
 * count, and LastStamp answers the time passed since then. Channels do not affect each other, and
 * neither do copies of the object.
 */
#include <gtest/gtest.h>

#include "Host/Clock.h"
#include "model/kernel/StampClock.h"

namespace {

TEST(StampClockTest, ChannelsTimeWaitsOnTheProgramClock) {
  Platform::ScopedFakeClock clock(10000);
  StampClock stamps;
  stamps.Stamp(0);
  clock->Advance(400);
  stamps.Stamp(16);
  clock->Advance(101);
  EXPECT_EQ(stamps.LastStamp(0), 501u);
  EXPECT_EQ(stamps.LastStamp(16), 101u);

  // A later stamp restarts the wait and counts.
  stamps.Stamp(0);
  EXPECT_EQ(stamps.LastStamp(0), 0u);
  EXPECT_EQ(stamps.NumStamps(0), 2u);
  EXPECT_EQ(stamps.NumStamps(16), 1u);

  stamps.ClearStamps(0);
  EXPECT_EQ(stamps.NumStamps(0), 0u);
  EXPECT_EQ(stamps.LastStamp(0), 10501u);  // an unstamped channel counts from time 0
}

TEST(StampClockTest, SetTimeAndCopiesAreIndependent) {
  Platform::ScopedFakeClock clock(5000);
  StampClock a;
  a.SetTime(3, 4000);
  StampClock b = a;
  EXPECT_EQ(b.LastStamp(3), 1000u);
  b.Stamp(3);
  EXPECT_EQ(a.LastStamp(3), 1000u);
  EXPECT_EQ(b.LastStamp(3), 0u);
}

TEST(StampClockTest, WaitsSpanTheTickCountWrap) {
  Platform::ScopedFakeClock clock(0xFFFFFF00ull);
  StampClock stamps;
  stamps.Stamp(1);
  // The low 32 bits of the clock go from 0xFFFFFF00 to 0x100, and unsigned subtraction of the two
  // still gives 0x200.
  clock->Advance(0x200);
  EXPECT_EQ(stamps.LastStamp(1), 0x200u);
}

TEST(StampClockTest, ChannelsOutOfRangeAreIgnored) {
  Platform::ScopedFakeClock clock(700);
  StampClock stamps;
  // kChannels is the first index past the end. An unstamped channel inside the range would answer
  // 700 here, not 0.
  stamps.Stamp(StampClock::kChannels);
  stamps.SetTime(60000, 1);
  EXPECT_EQ(stamps.NumStamps(StampClock::kChannels), 0u);
  EXPECT_EQ(stamps.LastStamp(60000), 0u);
}

}  // namespace

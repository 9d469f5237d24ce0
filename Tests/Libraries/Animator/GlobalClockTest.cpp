/*
 * Checks that the animator's clock repeats its last sampled time, so moving the fake clock shows
 * only after the next UpdateGlobalClock.
 */
#include <gtest/gtest.h>

#include "Animator/GlobalClock.h"
#include "Host/Clock.h"

TEST(GlobalClockTest, EveryReadOfAFrameSeesTheTimeOfItsSample) {
  Platform::ScopedFakeClock clock(5000);
  Anim::ResetGlobalClock();
  EXPECT_EQ(Anim::GlobalFrameCount(), 0u);
  // The first read before any sample takes one.
  EXPECT_EQ(Anim::GlobalTime(), 5000u);
  clock->Advance(40);
  EXPECT_EQ(Anim::GlobalTime(), 5000u);
  UpdateGlobalClock();
  EXPECT_EQ(Anim::GlobalTime(), 5040u);
  // The sample taken by the first read did not count as a frame; the update did.
  EXPECT_EQ(Anim::GlobalFrameCount(), 1u);
  clock->Advance(10);
  EXPECT_EQ(Anim::GlobalTime(), 5040u);
  UpdateGlobalClock();
  EXPECT_EQ(Anim::GlobalTime(), 5050u);
  Anim::ResetGlobalClock();
  EXPECT_EQ(Anim::GlobalFrameCount(), 0u);
}

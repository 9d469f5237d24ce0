/*
 * Checks a 32-bit flag word: 0x5 with the top bit set and bit 0 cleared reads 0x80000004, Set
 * replaces the whole word, and a copy changes without its source.
 */
#include <gtest/gtest.h>

#include "model/settings/FlagHandler.h"

namespace {

TEST(FlagHandlerTest, BitsSetClearAndMask) {
  FlagHandler flags(0x5);
  EXPECT_TRUE(flags.GetFlag(0x1));
  EXPECT_FALSE(flags.GetFlag(0x2));
  flags.SetFlag(0x80000000u, true);
  flags.SetFlag(0x1, false);
  EXPECT_EQ(flags.GetMask(0xFFFFFFFFu), 0x80000004u);
  EXPECT_EQ(flags.GetMask(0x6), 0x4u);
  flags.Set(0x30);
  EXPECT_EQ(flags.GetMask(0xFFFFFFFFu), 0x30u);
  FlagHandler copy = flags;
  copy.SetFlag(0x10, false);
  EXPECT_TRUE(flags.GetFlag(0x10));
}

}  // namespace

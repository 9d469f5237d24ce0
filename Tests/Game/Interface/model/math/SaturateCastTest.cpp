/*
 * Feeds TruncateToInt values inside and outside the int range and checks that it drops the
 * fraction, holds to INT_MIN and INT_MAX, and turns NaN into 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "model/math/SaturateCast.h"

TEST(TruncateToIntTest, TruncatesTowardZeroAndHoldsToTheIntRange) {
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {0.0, 0},
      {1e12, INT_MAX},
      {-1e12, INT_MIN},
      {std::numeric_limits<double>::infinity(), INT_MAX},
      {-std::numeric_limits<double>::infinity(), INT_MIN},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncateToInt(c.value), c.expected) << c.value;
}

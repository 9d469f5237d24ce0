// The shot record the shot setup tunes: neutral at first, set or added to,
// and never left holding a number the swing cannot fly with.
#include <limits>

#include <gtest/gtest.h>

#include "model/GolfShot.h"

namespace {

TEST(GolfShotTest, ANewShotIsNeutralFactorsOneOffsetsZero) {
  const GolfShotC shot;
  for (int type = 0; type < GolfShotC::kSetupTypes; ++type)
    EXPECT_FLOAT_EQ(shot.GetAdjust(type), type >= 5 && type <= 7 ? 1.0f : 0.0f) << type;
}

// A relative adjustment is a sum even for the types that start at one: type 6 is set to 0.75, then
// 0.5 is added, giving 1.25 and not the product 0.375.
TEST(GolfShotTest, AnAdjustmentSetsOrAddsAndIsReadBack) {
  GolfShotC shot;
  EXPECT_TRUE(shot.Adjust(6, 0.75f, false));
  EXPECT_FLOAT_EQ(shot.GetAdjust(6), 0.75f);
  EXPECT_TRUE(shot.Adjust(6, 0.5f, true));
  EXPECT_FLOAT_EQ(shot.GetAdjust(6), 1.25f);
  EXPECT_FLOAT_EQ(shot.GetAdjust(5), 1.0f) << "the others are left alone";
  shot.Reset();
  EXPECT_FLOAT_EQ(shot.GetAdjust(6), 1.0f);
}

TEST(GolfShotTest, BadTypesAndNumbersChangeNothing) {
  GolfShotC shot;
  shot.Adjust(0, 0.25f, false);
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int type;
    float value;
    bool relative;
  };
  for (const Case& c : {Case{-1, 1.0f, false}, Case{9, 1.0f, false}, Case{0, std::numeric_limits<float>::quiet_NaN(), false},
                        Case{0, inf, false}, Case{0, std::numeric_limits<float>::max(), true}}) {
    // The relative case needs a huge finite start: the largest float is stored first, so adding it
    // again overflows to infinity and must be refused.
    if (c.relative) shot.Adjust(0, std::numeric_limits<float>::max(), false);
    // Type 0 is watched even when the bad type is -1 or 9, so a refused call may not spill into
    // it.
    const float before = shot.GetAdjust(0);
    EXPECT_FALSE(shot.Adjust(c.type, c.value, c.relative)) << c.type << " " << c.value;
    EXPECT_FLOAT_EQ(shot.GetAdjust(0), before);
  }
  // Reading an unknown type answers zero.
  EXPECT_FLOAT_EQ(shot.GetAdjust(9), 0.0f);
  EXPECT_FLOAT_EQ(shot.GetAdjust(-1), 0.0f);
}

}  // namespace

// The shot record the shot setup tunes: neutral at first, set or added to,
// and never left holding a number the swing cannot fly with.
#include <gtest/gtest.h>

#include <limits>

#include "model/players/GolfShot.h"
#include "model/players/Golfer.h"

namespace {

TEST(GolfShotTest, ANewShotIsNeutralFactorsOneOffsetsZero) {
  const GolfShotC shot;
  for (int type = 0; type < GolfShotC::kSetupTypes; ++type)
    EXPECT_FLOAT_EQ(shot.GetAdjust(type), type >= 5 && type <= 7 ? 1.0f : 0.0f) << type;
}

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
  for (const Case& c :
       {Case{-1, 1.0f, false}, Case{9, 1.0f, false}, Case{0, std::numeric_limits<float>::quiet_NaN(), false},
        Case{0, inf, false}, Case{0, std::numeric_limits<float>::max(), true}}) {
    if (c.relative) shot.Adjust(0, std::numeric_limits<float>::max(), false);
    const float before = shot.GetAdjust(0);
    EXPECT_FALSE(shot.Adjust(c.type, c.value, c.relative)) << c.type << " " << c.value;
    EXPECT_FLOAT_EQ(shot.GetAdjust(0), before);
  }
  EXPECT_FLOAT_EQ(shot.GetAdjust(9), 0.0f);
  EXPECT_FLOAT_EQ(shot.GetAdjust(-1), 0.0f);
}

TEST(GolfShotTest, APlayableShotKeepsOffsetsWithinOneAndFactorsWithinAQuarterAndFour) {
  EXPECT_TRUE(GolfShotC().IsPlayable());
  const struct {
    int type;
    float value;
    bool playable;
  } cases[] = {{0, 1.0f, true}, {0, -1.0f, true}, {0, 1.01f, false}, {4, -1.5f, false}, {6, 0.25f, true},
               {6, 4.0f, true}, {6, 0.2f, false}, {7, 4.5f, false},  {5, 0.0f, false}};
  for (const auto& c : cases) {
    GolfShotC shot;
    shot.Adjust(c.type, c.value, false);
    EXPECT_EQ(shot.IsPlayable(), c.playable) << c.type << " " << c.value;
  }
}

// The body holds the shot for the club it was set up with, whatever form of
// the club is swung; a new body holds none.
TEST(GolfShotTest, TheBodyHoldsTheShotForItsClubInAnyForm) {
  Golfer body;
  for (int club : {-1, 0, 8, 13}) EXPECT_EQ(body.ShotFor(club), nullptr) << club;
  GolfShotC shot;
  shot.Adjust(6, 0.75f, false);
  body.SetShot(shot, 8);
  for (int club : {8, 8 + 13, 8 + 25}) {
    ASSERT_NE(body.ShotFor(club), nullptr) << club;
    EXPECT_FLOAT_EQ(body.ShotFor(club)->GetAdjust(6), 0.75f);
  }
  for (int club : {-1, 7, 9, 99}) EXPECT_EQ(body.ShotFor(club), nullptr) << club;
}

}  // namespace

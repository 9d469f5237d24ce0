/*
 * Checks how distances in inches and speeds in miles per hour become text in imperial and metric
 * units. The printers follow a process-wide setting that SetMetric changes, whereas
 * ConvertDistance and GetLongUnits are told the units by argument. The cases pin the change from
 * feet to yards, the rounding, the singular unit names and the zero shown for NaN. Reset makes the
 * setting imperial again, so the fixture calls it around each of its tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Language/Language.h"

namespace {

class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { Language::Reset(); }
  void TearDown() override { Language::Reset(); }

  static std::string Distance(float inches, bool longUnits = false) {
    CString text;
    PrintDistance(text, inches, longUnits);
    return text.GetString();
  }
  static std::string Speed(float mph) {
    CString text;
    PrintSpeed(text, mph);
    return text.GetString();
  }
};

TEST_F(UnitsTest, DistancesReadInFeetOrYardsUntilMetricIsChosen) {
  EXPECT_FALSE(InMetric());
  struct Case {
    float inches;
    bool longUnits;
    const char* text;
  };
  // The unrounded size picks the unit, with yards from 720 inches up: 719 / 12 = 59.9 reads 60 ft,
  // while 720 / 36 reads 20 yds. The sign plays no part in that, so -1080 is -30 yds. A value that
  // rounds to zero loses its minus, and 1e30 is held to a limit, since 27777778 yds is what 1e9
  // inches would give.
  const Case cases[] = {
      {0.0f, false, "0 ft"},
      {-0.4f, false, "0 ft"},
      {180.0f, false, "15 ft"},
      {12.0f, true, "1 foot"},
      {-36.0f, false, "-3 ft"},
      {719.0f, false, "60 ft"},
      {720.0f, false, "20 yds"},
      {7200.0f, true, "200 yards"},
      {-1080.0f, false, "-30 yds"},
      {std::nanf(""), false, "0 ft"},
      {std::numeric_limits<float>::infinity(), false, "0 ft"},
      {1e30f, false, "27777778 yds"},
  };
  for (const Case& c : cases) EXPECT_EQ(Distance(c.inches, c.longUnits), c.text) << c.inches;
}

TEST_F(UnitsTest, MetricDistancesHaveTenthsBelowTenMetres) {
  SetMetric(true);
  EXPECT_TRUE(InMetric());
  struct Case {
    float inches;
    bool longUnits;
    const char* text;
  };
  // An inch is 0.0254 m, so 100 inches is 2.54 and reads 2.5 m, while 400 is 10.16 and reads 10 m
  // without tenths. -1 inch rounds to zero and must not read -0.0 m.
  const Case cases[] = {
      {0.0f, false, "0.0 m"},        {39.3701f, true, "1.0 metre"}, {100.0f, false, "2.5 m"},
      {-100.0f, false, "-2.5 m"},    {-1.0f, false, "0.0 m"},       {400.0f, false, "10 m"},
      {7200.0f, true, "183 metres"}, {-7200.0f, false, "-183 m"},
  };
  for (const Case& c : cases) EXPECT_EQ(Distance(c.inches, c.longUnits), c.text) << c.inches;
  // A fresh process is imperial again.
  Language::Reset();
  EXPECT_FALSE(InMetric());
}

TEST_F(UnitsTest, LongDistancesAreWholeYardsOrMetresHoweverShort) {
  const auto longDistance = [](float inches, bool longUnits) {
    CString text;
    PrintLongDistance(text, inches, longUnits);
    return std::string(text.GetString());
  };
  // PrintDistance gives these 180 inches as 15 ft; here they are 180 / 36 = 5 yds, as short
  // lengths don't switch to feet.
  EXPECT_EQ(longDistance(180.0f, false), "5 yds");
  EXPECT_EQ(longDistance(36.0f, true), "1 yard");
  EXPECT_EQ(longDistance(7200.0f, false), "200 yds");
  EXPECT_EQ(longDistance(std::nanf(""), false), "0 yds");
  SetMetric(true);
  // 100 inches is 2.54 m and rounds to a whole 3 m, where PrintDistance would keep the tenth.
  EXPECT_EQ(longDistance(100.0f, false), "3 m");
  EXPECT_EQ(longDistance(7200.0f, true), "183 metres");
}

TEST_F(UnitsTest, SpeedsReadInMilesOrKilometresAnHour) {
  // Halves round up: 12.4 gives 12, but 12.5 gives 13.
  EXPECT_EQ(Speed(12.4f), "12 mph");
  EXPECT_EQ(Speed(12.5f), "13 mph");
  EXPECT_EQ(Speed(std::nanf("")), "0 mph");
  SetMetric(true);
  // The argument stays in miles per hour whatever the setting: 10 * 1.609 = 16.09 reads 16 km/h.
  EXPECT_EQ(Speed(10.0f), "16 km/h");
  EXPECT_EQ(Speed(0.0f), "0 km/h");
  SetMetric(false);
  EXPECT_EQ(Speed(10.0f), "10 mph");
}

}  // namespace

namespace {

std::string Short(float inches, bool heightDifference) {
  CString text;
  PrintShortDistance(text, inches, heightDifference);
  return text.GetString();
}

TEST_F(UnitsTest, ShortDistancesAbbreviateAndHeightDifferencesKeepTheirSign) {
  struct Case {
    bool metric;
    float inches;
    bool height;
    const char* text;
  };
  // A height carries + or - unless it rounds to zero: 5 inches is 0.42 ft and reads a bare 0 ft.
  // Imperial heights also stay in feet, so 900 inches is +75 ft, a length at which PrintDistance
  // has gone over to yards.
  const Case cases[] = {
      {false, 7200.0f, false, "200 yds"},   {false, 180.0f, false, "15 ft"}, {false, 144.0f, true, "+12 ft"},
      {false, -36.0f, true, "-3 ft"},       {false, 5.0f, true, "0 ft"},     {false, 900.0f, true, "+75 ft"},
      {false, std::nanf(""), true, "0 ft"}, {true, 59.0f, true, "+1.5 m"},   {true, -59.0f, true, "-1.5 m"},
      {true, 1.0f, true, "0.0 m"},          {true, 7200.0f, false, "183 m"},
  };
  for (const Case& c : cases) {
    SetMetric(c.metric);
    EXPECT_EQ(Short(c.inches, c.height), c.text) << c.inches << (c.metric ? " metric" : "");
  }
}

}  // namespace

namespace {

TEST(DistanceParts, TheNumberAndTheSpeltOutUnitFollowTheGivenUnitsNotTheSetting) {
  // This test has no fixture to reset the setting, and its last check needs an imperial start.
  Language::Reset();
  // 39.37 inches is 0.999998 m, yet the unit is the singular metre because the number shown is
  // 1.0. Setting tenths adds a decimal where there would be none, 200.0 for 200; short metric
  // lengths have one without it.
  struct Case {
    float inches;
    bool metric, tenths;
    const char* number;
    const char* units;
  } const cases[] = {
      {180.0f, false, false, "15", "feet"},          {12.0f, false, false, "1", "foot"},
      {7200.0f, false, false, "200", "yards"},       {7200.0f, false, true, "200.0", "yards"},
      {39.37f, true, false, "1.0", "metre"},         {7200.0f, true, false, "183", "metres"},
      {std::nanf(""), true, false, "0.0", "metres"},
  };
  for (const Case& c : cases) {
    CString number;
    ConvertDistance(number, c.inches, c.metric, c.tenths);
    EXPECT_STREQ(number.GetString(), c.number) << c.inches << (c.metric ? " metric" : "");
    EXPECT_STREQ(GetLongUnits(c.inches, c.metric), c.units) << c.inches;
  }
  // Some cases asked for metric by argument, which must leave the process-wide setting as it was.
  EXPECT_FALSE(InMetric());
}

}  // namespace

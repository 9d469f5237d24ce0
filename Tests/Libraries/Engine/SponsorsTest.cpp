/*
 * Checks that a sponsor's name is copied whole or not at all, with the return value telling which,
 * and that an id without a name leaves an empty string.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Engine/Sponsors.h"

namespace {

TEST(SponsorsTest, ANameIsCopiedOnlyWhenItFitsAndNeverPastTheBuffer) {
  char name[64];
  ASSERT_TRUE(FE_CrAP_GetSponsorName(0, name, sizeof name));
  const std::string first = name;
  ASSERT_FALSE(first.empty());

  struct Case {
    std::size_t size;
    // The terminator needs room too: a name of 10 characters fits in 11 bytes but not in 10.
    bool fits;
  } cases[] = {{first.size() + 1, true}, {first.size(), false}, {1, false}};
  for (const Case& c : cases) {
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(FE_CrAP_GetSponsorName(0, buffer, c.size), c.fits) << c.size;
    EXPECT_STREQ(buffer, c.fits ? first.c_str() : "") << c.size;
    for (std::size_t i = c.size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << c.size;
  }
  char untouched = '#';
  EXPECT_FALSE(FE_CrAP_GetSponsorName(0, &untouched, 0));
  EXPECT_EQ(untouched, '#');
  EXPECT_FALSE(FE_CrAP_GetSponsorName(0, nullptr, 10));
}

TEST(SponsorsTest, EverySponsorIdButTwelveHasAName) {
  for (int id = -1; id <= 23; ++id) {
    // Starting from "x" shows that a refused id clears the buffer. The range runs one past both
    // ends.
    char name[64] = "x";
    const bool named = id >= 0 && id <= 22 && id != 12;
    EXPECT_EQ(FE_CrAP_GetSponsorName(id, name, sizeof name), named) << id;
    EXPECT_EQ(name[0] != '\0', named) << id;
  }
}

}  // namespace

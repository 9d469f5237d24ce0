#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "Host/TextFormat.h"

namespace {

using Platform::FillPlaceholders;

TEST(TextFormatTest, FillsPrintfConversionsWithTheirValues) {
  const std::int32_t failure = static_cast<std::int32_t>(0x8876086Cu);  // an HRESULT as the program holds it
  struct Case {
    std::string got;
    const char* expected;
  };
  const Case cases[] = {
      {FillPlaceholders("%d holes", {18}), "18 holes"},
      {FillPlaceholders("%i/%u", {-3, 7u}), "-3/7"},
      {FillPlaceholders("error 0x%08X", {failure}), "error 0x8876086C"},
      {FillPlaceholders("%x", {static_cast<std::int16_t>(-1)}), "ffff"},  // the value's own width
      {FillPlaceholders("%lu and %I64d", {5u, -9LL}), "5 and -9"},        // length modifiers are read and ignored
      {FillPlaceholders("%-5d|%05d|%+d", {1, 2, 3}), "1    |00002|+3"},
      {FillPlaceholders("%.1f%%", {61.25}), "61.2%"},
      {FillPlaceholders("%s %s", {"Quick", std::string("Save")}), "Quick Save"},
      {FillPlaceholders("%.3s", {"abcdef"}), "abc"},
      {FillPlaceholders("%c%c", {'O', "K"}), "OK"},
      {FillPlaceholders("%s yards", {250}), "250 yards"},  // a number for %s: its plain text
      {FillPlaceholders("%d", {"text"}), "text"},          // a text for %d stays text
      {FillPlaceholders("%.0f", {7}), "7"},                // an integer for %f
      {FillPlaceholders("%d", {2.9}), "2"},
      {FillPlaceholders("%u", {UINT_MAX}), "4294967295"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TextFormatTest, FillsNumberedPlaceholders) {
  EXPECT_EQ(FillPlaceholders("%2 beats %1", {"Ann", "Bo"}), "Bo beats Ann");
  EXPECT_EQ(FillPlaceholders("%1 holes, %d over", {3}), "3 holes, 3 over");
  EXPECT_EQ(FillPlaceholders("%1 and %3", {"a"}), "a and %3");
}

// Text from a data file must never reach printf as its format: what we do
// not fill stays as written, whatever it is.
TEST(TextFormatTest, LeavesWhatItDoesNotFillAsWritten) {
  EXPECT_EQ(FillPlaceholders("%d and %s", {1}), "1 and %s");  // no value left
  EXPECT_EQ(FillPlaceholders("%n%p%*d", {1, 2}), "%n%p%*d");
  EXPECT_EQ(FillPlaceholders("%s", {}), "%s");
  EXPECT_EQ(FillPlaceholders("100%", {}), "100%");
  EXPECT_EQ(FillPlaceholders("%%d", {5}), "%d");
  EXPECT_EQ(FillPlaceholders("%99999d", {5}), "%99999d");  // width beyond the limit
  EXPECT_EQ(FillPlaceholders("%d", {1, 2, 3}), "1");       // extra values are ignored
  const char* none = nullptr;
  EXPECT_EQ(FillPlaceholders("[%s]", {none}), "[(null)]");
}

}  // namespace

/*
 * Runs the score, hole and number printers over tables of cases and compares the text that each
 * leaves in a CString. The single-value printers share one signature, so one loop drives them
 * through function pointers; the hole and float printers take more arguments and have loops of
 * their own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "Language/Language.h"

namespace {

using Printer = void (*)(CString&, int);

// Returns a copy, because the characters that GetString points at go away with the local CString.
std::string Printed(Printer print, int value) {
  CString text;
  print(text, value);
  return text.GetString();
}

TEST(ScorePrintersTest, EachTypeOfPlayReadsItsOwnWay) {
  struct Case {
    Printer print;
    int score;
    const char* text;
  };
  // INT_MIN has no positive int counterpart, so its margin can't be had by negating an int: it
  // must read 2147483648 DN. Skins are singular for 1 alone, and PrintPositiveNumber shows a
  // negative value as 0.
  const Case cases[] = {{PrintStrokeScore, 0, "E"},
                        {PrintStrokeScore, 3, "+3"},
                        {PrintStrokeScore, -12, "-12"},
                        {PrintMatchScore, 0, "AS"},
                        {PrintMatchScore, 2, "2 UP"},
                        {PrintMatchScore, -1, "1 DN"},
                        {PrintMatchScore, INT_MIN, "2147483648 DN"},
                        {PrintStablefordScore, 36, "36 pts"},
                        {PrintStablefordScore, -2, "-2 pts"},
                        {PrintSkinsScore, 1, "1 skin"},
                        {PrintSkinsScore, 0, "0 skins"},
                        {PrintSkinsScore, 4, "4 skins"},
                        {PrintPositiveNumber, 1234567, "1,234,567"},
                        {PrintPositiveNumber, -5, "0"}};
  for (const Case& c : cases) EXPECT_EQ(Printed(c.print, c.score), c.text) << c.score;
}

TEST(ScorePrintersTest, TheLastHoleCompletedReadsAsARoundOfHolesFirstToLast) {
  struct Case {
    int hole, first, last;
    const char* text;
  };
  // F stands from the last hole on, so 19 of 1-18 reads F too. A hole before the first gives a
  // dash: 9 in a round of 10-18 means none is completed. A negative hole is a dash even inside the
  // range, as -3 is in -5 to 18.
  const Case cases[] = {{0, 1, 18, "-"},  {1, 1, 18, "1"},    {17, 1, 18, "17"}, {18, 1, 18, "F"}, {19, 1, 18, "F"},
                        {9, 10, 18, "-"}, {12, 10, 18, "12"}, {-3, -5, 18, "-"}, {4, 1, 4, "F"}};
  for (const Case& c : cases) {
    CString text;
    PrintHoleNumber(text, c.hole, c.first, c.last);
    EXPECT_STREQ(text, c.text) << c.hole << " of " << c.first << "-" << c.last;
  }
}

TEST(ScorePrintersTest, FloatsTakeTheCallersFormatAndNeverShowNonsense) {
  struct Case {
    const char* format;
    float value;
    const char* text;
  };
  // NaN and infinity print as zero in the caller's own format. A %n would make printf write
  // through a pointer that nobody passed, so it must come out as plain text.
  const Case cases[] = {{"%.1f", 4.5f, "4.5"},          {"%.1f%%", 62.3f, "62.3%"}, {"%.2f", 1.0f / 3, "0.33"},
                        {"%.1f", std::nanf(""), "0.0"}, {"%.1f", INFINITY, "0.0"},  {"%.1f %n", 1.0f, "1.0 %n"}};
  for (const Case& c : cases) {
    CString text;
    PrintFloat(text, c.format, c.value);
    EXPECT_EQ(std::string(text.GetString()), c.text) << c.format;
  }
}

}  // namespace

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Animator/FontMetric.h"
#include "Animator/TextInput.h"
#include "Animator/TextLayout.h"
#include "Win32/DrawTextFlags.h"

namespace {

// At size 10: lower-case letters are 5 pixels, spaces 3, digits and capitals 6, 'i' 2; a line is
// 13 high.
const Anim::FontDesc kTen{10, Anim::FontFace::Sans};

}  // namespace

TEST(FontMetricTest, WidthsAndLineHeightsAreTheSameWhateverTheFaceAskedFor) {
  EXPECT_EQ(Anim::MapFontFace("Myriad Pro"), Anim::MapFontFace("Arial"));
  EXPECT_EQ(Anim::CharAdvance(kTen, 'a'), 5);
  EXPECT_EQ(Anim::CharAdvance(kTen, ' '), 3);
  EXPECT_EQ(Anim::CharAdvance(kTen, 'A'), 6);
  EXPECT_EQ(Anim::CharAdvance(kTen, '7'), 6);
  EXPECT_EQ(Anim::CharAdvance(kTen, 'i'), 2);
  EXPECT_EQ(Anim::CharAdvance(kTen, '\n'), 0);
  EXPECT_EQ(Anim::RunWidth(kTen, "Tee 9"), 6 + 5 + 5 + 3 + 6);
  EXPECT_EQ(Anim::LineHeight(kTen), 13);
  EXPECT_EQ(Anim::LineHeight(Anim::FontDesc{12, Anim::FontFace::Sans}), 15);
  EXPECT_EQ(Anim::LineHeight(Anim::FontDesc{28, Anim::FontFace::Sans}), 35);
  // Even the smallest visible size gives every printable character a pixel.
  EXPECT_EQ(Anim::CharAdvance(Anim::FontDesc{1, Anim::FontFace::Sans}, 'i'), 1);
}

TEST(TextLayoutTest, LinesBreakAsTheFormatAsks) {
  struct Case {
    const char* text;
    UINT format;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"aaa bbb ccc", 0, 40, {"aaa bbb ccc"}},
      {"aaa bbb ccc", DT_WORDBREAK, 40, {"aaa bbb", "ccc"}},  // 33 pixels fit, 51 do not
      {"aaa bbb ccc", DT_WORDBREAK, 10, {"aaa", "bbb", "ccc"}},  // a wide word stands alone
      {"aaa   bbb", DT_WORDBREAK, 16, {"aaa", "bbb"}},  // the spaces at the break go
      {"one\r\ntwo\n", 0, 100, {"one", "two", ""}},
      {"one\ntwo", DT_SINGLELINE | DT_WORDBREAK, 10, {"onetwo"}},
      {"", DT_WORDBREAK, 40, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Anim::BreakLines(kTen, c.text, c.format, c.width, {}), c.lines)
        << '"' << c.text << "\" format " << c.format;
  }
}

TEST(TextLayoutTest, TabsGoToTheirColumnsAndNeverBack) {
  // The tree list's stops for one level at scale 1: icon + gap twice, then a gap; one level is 26.
  const Anim::TabStops tree{12, 12, 2, 12, 12, 2};
  struct Case {
    const char* line;
    Anim::TabStops stops;
    std::vector<int> runX;
  };
  const Case cases[] = {
      {"\tTop", tree, {12}},
      {"\t\t\t\tChild", tree, {38}},  // one level deeper: 12 + 26
      {"a\tb\tc", {20, 30}, {0, 20, 50}},
      {"aaaaaaaaa\tb", {20}, {0, 45}},  // 45 pixels of text are past the column
      {"\t\tb", {20}, {44}},            // past the stops a column is eight spaces (24)
      {"\t", {20}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> xs;
    for (const Anim::TextRun& run : Anim::SplitRuns(kTen, c.line, c.stops)) xs.push_back(run.x);
    EXPECT_EQ(xs, c.runX) << '"' << c.line << '"';
  }
  EXPECT_EQ(Anim::LineWidth(kTen, "a\tb", {20}), 25);
}

TEST(TextLayoutTest, FittingAndHittingCharacters) {
  EXPECT_EQ(Anim::FitCount(kTen, "abcdef", 0, {}), 0);
  EXPECT_EQ(Anim::FitCount(kTen, "abcdef", 14, {}), 2);
  EXPECT_EQ(Anim::FitCount(kTen, "abcdef", 15, {}), 3);
  EXPECT_EQ(Anim::FitCount(kTen, "abcdef", 1000, {}), 6);
  EXPECT_EQ(Anim::IndexAtX(kTen, "abc", -7, {}), 0);
  EXPECT_EQ(Anim::IndexAtX(kTen, "abc", 7, {}), 1);  // 5 is nearer than 10
  EXPECT_EQ(Anim::IndexAtX(kTen, "abc", 8, {}), 2);
  EXPECT_EQ(Anim::IndexAtX(kTen, "abc", 400, {}), 3);
}

TEST(TextInputTest, FiltersDecideWhichCharactersMayBeTyped) {
  struct Case {
    DWORD filters;
    char c;
    bool accepted;
  };
  const Case cases[] = {
      {0, 'a', true},
      {0, ' ', true},
      {0, '\x03', false},  // Ctrl+C is a key, not text
      {0, '\t', false},
      {0, '\x7f', false},
      {Anim::kFilterNumbers, '7', true},
      {Anim::kFilterNumbers, 'a', false},
      {Anim::kFilterNumbers, '-', false},
      {Anim::kFilterAlphaNumeric, 'Z', true},
      {Anim::kFilterAlphaNumeric, '4', true},
      {Anim::kFilterAlphaNumeric, ' ', true},
      {Anim::kFilterAlphaNumeric, '.', false},
      {Anim::kFilterFileName, '.', true},
      {Anim::kFilterFileName, '\\', false},
      {Anim::kFilterFileName, ':', false},
      {Anim::kFilterFileName, '?', false},
      {Anim::kFilterFileName, '|', false},
      {Anim::kFilterDirName, '.', false},
      {Anim::kFilterDirName, '/', false},
      {Anim::kFilterDirName, '_', true},
      {Anim::kFilterNumbers | Anim::kFilterAlphaNumeric, 'a', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Anim::AcceptsChar(c.filters, c.c), c.accepted)
        << "filters " << c.filters << " char " << static_cast<int>(c.c);
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animator/FontFaces.h"
#include "Animator/FontMetric.h"
#include "Animator/TextInput.h"
#include "Animator/TextLayout.h"
#include "Win32/DrawTextFlags.h"

namespace {

// Widths come from the bundled font; the layouts are checked against its metric.
const Anim::FontDesc kTen{10, Anim::FontFace::Sans};

int Adv(char c) { return Anim::CharAdvance(kTen, static_cast<unsigned char>(c)); }
int Width(const std::string& run) { return Anim::RunWidth(kTen, run); }

}  // namespace

TEST(FontMetricTest, TheBundledFontsAdvancesAtTwoSizesWhateverTheFaceAskedFor) {
  EXPECT_EQ(Anim::MapFontFace("Myriad Pro"), Anim::MapFontFace("Arial"));
  EXPECT_EQ(Anim::MapFontFace("Arial", true), Anim::FontFace::SansBold);
  struct Pinned {
    int size;
    unsigned char c;
    int advance;
  };
  // DejaVu Sans: unhinted advances in font units (2048 to the em), scaled and rounded half up.
  for (const Pinned& p : {Pinned{10, 'a', 6}, Pinned{10, ' ', 3}, Pinned{10, 'A', 7}, Pinned{10, '7', 6},
                          Pinned{10, 'i', 3}, Pinned{10, 'W', 10}, Pinned{20, 'a', 12}, Pinned{20, ' ', 6},
                          Pinned{20, 'A', 14}, Pinned{20, 'i', 6}, Pinned{20, 'm', 19}}) {
    EXPECT_EQ(Anim::CharAdvance(Anim::FontDesc{p.size, Anim::FontFace::Sans}, p.c), p.advance)
        << p.c << " at " << p.size;
  }
  EXPECT_EQ(Anim::LineHeight(kTen), 12);
  EXPECT_EQ(Anim::LineHeight(Anim::FontDesc{20, Anim::FontFace::Sans}), 23);
  EXPECT_EQ(Anim::CharAdvance(kTen, '\n'), 0);
  EXPECT_EQ(Anim::RunWidth(kTen, "Tee 9"), Adv('T') + 2 * Adv('e') + Adv(' ') + Adv('9'));
  // The bold cut is wider, and the code page's high characters have their own letters.
  EXPECT_GT(Anim::RunWidth(Anim::FontDesc{20, Anim::FontFace::SansBold}, "Fairway"),
            Anim::RunWidth(Anim::FontDesc{20, Anim::FontFace::Sans}, "Fairway"));
  EXPECT_GT(Adv('\x80'), Adv('.'));  // the euro sign
  // Even the smallest visible size gives every printable character a pixel.
  EXPECT_EQ(Anim::CharAdvance(Anim::FontDesc{1, Anim::FontFace::Sans}, 'i'), 1);
}

// A missing font file is reported once with its path, and texts are laid out in boxes of the
// nominal advance rather than not at all.
TEST(FontMetricTest, WithoutTheFontFileTextsAreBoxesOfTheNominalAdvance) {
  Anim::SetFontFolder("C:\\no such folder");
  testing::internal::CaptureStderr();
  const int a = Anim::CharAdvance(kTen, 'a');
  const int w = Anim::CharAdvance(kTen, 'W');
  Anim::LineHeight(kTen);
  const std::string reported = testing::internal::GetCapturedStderr();
  Anim::ResetFonts();
  EXPECT_EQ(a, Anim::NominalAdvance(kTen));
  EXPECT_EQ(w, a);
  EXPECT_GT(a, 0);
  EXPECT_NE(reported.find("DejaVuSans.ttf"), std::string::npos) << reported;
  EXPECT_EQ(reported.find("DejaVuSans.ttf"), reported.rfind("DejaVuSans.ttf")) << reported;  // once
  EXPECT_EQ(Anim::CharAdvance(kTen, 'W'), 10);                                               // the font is back
}

TEST(TextLayoutTest, LinesBreakAsTheFormatAsks) {
  const int twoWords = Width("aaa aaa");
  struct Case {
    const char* text;
    UINT format;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"aaa bbb ccc", 0, 40, {"aaa bbb ccc"}},
      {"aaa aaa aaa", DT_WORDBREAK, twoWords, {"aaa aaa", "aaa"}},  // exactly fits
      {"aaa aaa aaa", DT_WORDBREAK, twoWords - 1, {"aaa", "aaa", "aaa"}},
      {"aaa bbb ccc", DT_WORDBREAK, 1, {"aaa", "bbb", "ccc"}},       // a wide word stands alone
      {"aaa   bbb", DT_WORDBREAK, Width("aaa  b"), {"aaa", "bbb"}},  // the spaces at the break go
      {"one\r\ntwo\n", 0, 100, {"one", "two", ""}},
      {"one\ntwo", DT_SINGLELINE | DT_WORDBREAK, 10, {"onetwo"}},
      {"", DT_WORDBREAK, 40, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Anim::BreakLines(kTen, c.text, c.format, c.width, {}), c.lines)
        << '"' << c.text << "\" format " << c.format;
  }
}

// Whatever the width: no line is wider than its box unless it is one word, and each line breaks
// after the last word that fits (the next line's first word would not).
TEST(TextLayoutTest, WrappedLinesFitAndBreakAfterTheLastWordThatFits) {
  const std::string text = "The wind picks up on the back nine as the leaders reach the sixteenth tee";
  for (int width = 20; width <= 260; width += 7) {
    SCOPED_TRACE(width);
    const std::vector<std::string> lines = Anim::BreakLines(kTen, text, DT_WORDBREAK, width, {});
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      joined += (i ? " " : "") + line;
      if (line.find(' ') != std::string::npos) {
        EXPECT_LE(Width(line), width) << line;
      }
      if (i + 1 < lines.size()) {
        const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GT(Width(line + " " + next), width) << line << " | " << next;
      }
    }
    EXPECT_EQ(joined, text);
  }
}

TEST(TextLayoutTest, TabsGoToTheirColumnsAndNeverBack) {
  // The tree list's stops for one level at scale 1: icon + gap twice, then a gap; one level is 26.
  const Anim::TabStops tree{12, 12, 2, 12, 12, 2};
  const int nine = 9 * Adv('a');
  ASSERT_GT(nine, 20);
  struct Case {
    const char* line;
    Anim::TabStops stops;
    std::vector<int> runX;
  };
  const Case cases[] = {
      {"\tTop", tree, {12}},
      {"\t\t\t\tChild", tree, {38}},  // one level deeper: 12 + 26
      {"a\tb\tc", {20, 30}, {0, 20, 50}},
      {"aaaaaaaaa\tb", {20}, {0, nine}},     // the text is past the column
      {"\t\tb", {20}, {20 + 8 * Adv(' ')}},  // past the stops a column is eight spaces
      {"\t", {20}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> xs;
    for (const Anim::TextRun& run : Anim::SplitRuns(kTen, c.line, c.stops)) xs.push_back(run.x);
    EXPECT_EQ(xs, c.runX) << '"' << c.line << '"';
  }
  EXPECT_EQ(Anim::LineWidth(kTen, "a\tb", {20}), 20 + Adv('b'));
}

TEST(TextLayoutTest, FittingAndHittingCharacters) {
  const int ab = Width("ab");
  EXPECT_EQ(Anim::FitCount(kTen, "abcdef", 0, {}), 0);
  EXPECT_EQ(Anim::FitCount(kTen, "abcdef", ab, {}), 2);
  EXPECT_EQ(Anim::FitCount(kTen, "abcdef", Width("abc") - 1, {}), 2);
  EXPECT_EQ(Anim::FitCount(kTen, "abcdef", Width("abc"), {}), 3);
  EXPECT_EQ(Anim::FitCount(kTen, "abcdef", 1000, {}), 6);
  // The caret goes to the nearest boundary.
  const int a = Width("a");
  EXPECT_EQ(Anim::IndexAtX(kTen, "abc", -7, {}), 0);
  EXPECT_EQ(Anim::IndexAtX(kTen, "abc", a + (ab - a) / 2 - 1, {}), 1);
  EXPECT_EQ(Anim::IndexAtX(kTen, "abc", ab - 1, {}), 2);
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

/*
 * Checks how a TextInfo lays out, colours, edits and scrolls its text, by its getters and by what
 * the renderer records when it draws. Draw runs one scene around DrawTextA and turns the records
 * into DrawnRun values that compare directly with expected ones. Expected places are mostly
 * computed through W and LineH from the font metric, not written as pixel counts. The renderer and
 * its record of the last scene are shared, so results must be copied or checked before the next
 * draw replaces them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../SceneFixture.h"
#include "Language/Language.h"
#include "scene/frames/TextInfo.h"

// At font size 10 lower-case letters are 5 pixels wide, spaces 3, and a line is 13 high.

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
// Colours here are COLORREFs, with red in the lowest byte: 0x0A0ADC is red 0xDC, green 0x0A, blue
// 0x0A. That is why kBlue below has its value in the highest of the three bytes.
constexpr DWORD kRed = 0x0A0ADC;

// Places follow from the bundled font's metric at size 10.
int W(const char* run) { return Anim::RunWidth(Anim::FontDesc{10, Anim::FontFace::Sans}, run); }
int LineH() { return Anim::LineHeight(Anim::FontDesc{10, Anim::FontFace::Sans}); }
constexpr DWORD kGreen = 0x00C000;
constexpr DWORD kBlue = 0xC00000;

struct DrawnRun {
  std::string text;
  int x;
  int y;
  friend bool operator==(const DrawnRun&, const DrawnRun&) = default;
};

// Found by argument-dependent lookup when GoogleTest prints a failed comparison; without it a
// mismatch would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const DrawnRun& run) {
  return out << '"' << run.text << "\" at " << run.x << ',' << run.y;
}

class TextInfoTest : public Support::SceneTest {
 protected:
  // Draws the text in a scene of its own and answers the runs the renderer recorded.
  static std::vector<DrawnRun> Draw(TextInfo& text) {
    // EXPECT, because the ASSERT macros return without a value and so compile only in void
    // functions.
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    text.DrawTextA();
    gpRenderer->EndScene();
    std::vector<DrawnRun> runs;
    // The kind of a record is not looked at, so an unexpected fill or picture also becomes a run
    // and fails the comparison.
    for (const DrawRecord& draw : LastDraws())
      runs.push_back(DrawnRun{draw.text, static_cast<int>(draw.area.left), static_cast<int>(draw.area.top)});
    return runs;
  }
};

}  // namespace

TEST_F(TextInfoTest, FormatsPlaceTheLinesInTheRectangle) {
  struct Case {
    const char* text;
    unsigned format;
    std::vector<DrawnRun> runs;
  };
  const char* wrapped = "aaaa bbbb cccc dddd eeee";
  const int four = W("aaaa bbbb cccc dddd");
  // The two spare pixels make centring visible: the four-word line, centred, starts at x 1.
  const int box = four + 2;  // four words fit, the last wraps
  const int h = LineH();
  // The numeric formats are sums of DT_ flags: 37 is DT_SINGLELINE (32) + DT_VCENTER (4) +
  // DT_CENTER (1), and 21 is DT_WORDBREAK (16) + 4 + 1. With 21 the wrapped lines are centred
  // vertically as one block but horizontally one by one. Without DT_WORDBREAK a long line stays
  // one run past the right edge, and DT_SINGLELINE drops a newline without putting a space in its
  // place.
  const Case cases[] = {
      {"abc", 0, {{"abc", 0, 0}}},
      {"abc", DT_CENTER | DT_SINGLELINE, {{"abc", (box - W("abc")) / 2, 0}}},
      {"abc", 36, {{"abc", 0, (40 - h) / 2}}},                     // single line, vertically centred; left
      {"abc", 37, {{"abc", (box - W("abc")) / 2, (40 - h) / 2}}},  // centred
      {"abc", 38, {{"abc", box - W("abc"), (40 - h) / 2}}},        // right
      {"abc", DT_BOTTOM | DT_SINGLELINE, {{"abc", 0, 40 - h}}},
      {wrapped, 0, {{wrapped, 0, 0}}},
      {wrapped, DT_WORDBREAK, {{"aaaa bbbb cccc dddd", 0, 0}, {"eeee", 0, h}}},
      {wrapped,
       21,
       {{"aaaa bbbb cccc dddd", 1, (40 - 2 * h) / 2}, {"eeee", (box - W("eeee")) / 2, (40 - 2 * h) / 2 + h}}},
      {"ab\ncd", 0, {{"ab", 0, 0}, {"cd", 0, h}}},
      {"ab\ncd", DT_SINGLELINE, {{"abcd", 0, 0}}},
      {"", 37, {}},
  };
  for (const Case& c : cases) {
    TextInfo text(c.text, CRect(0, 0, box, 40), 10, c.format, kWhite, CLR_NONE, true);
    EXPECT_EQ(Draw(text), c.runs) << '"' << c.text << "\" format " << c.format;
  }
}

TEST_F(TextInfoTest, TabStopsAreAppendedInOrderAndSplitTheLineIntoColumns) {
  TextInfo text("Name\t72\t+1", CRect(10, 0, 300, 20), 10, 0, kWhite, CLR_NONE, true);
  EXPECT_EQ(text.GetTabStops().GetSize(), 0);
  text.AddTabStop(80);
  EXPECT_EQ(text.GetTabStops().GetSize(), 1);
  // Smaller than the stop before it, so a list that sorted its stops would fail the checks below.
  text.AddTabStop(40);
  text.AddTabStop(7);
  ASSERT_EQ(text.GetTabStops().GetSize(), 3);
  EXPECT_EQ(text.GetTabStops()[0], 80u);
  EXPECT_EQ(text.GetTabStops()[1], 40u);
  EXPECT_EQ(text.GetTabStops()[2], 7u);
  // A stop is a column's width, not a place in the rectangle: the columns start at 10, 10 + 80 =
  // 90 and 90 + 40 = 130. The text has two tabs, so the third stop goes unused.
  EXPECT_EQ(Draw(text), (std::vector<DrawnRun>{{"Name", 10, 0}, {"72", 90, 0}, {"+1", 130, 0}}));
}

// A text keeps its layout between draws: every change made after a draw, through a setter or
// straight into its rectangle, shows in the next draw as in a text made with it.
TEST_F(TextInfoTest, EachChangeAfterADrawShowsInTheNextDraw) {
  // Mirrors what the kept text should hold by now; each step must change both alike, or the fresh
  // text built from it is no valid reference.
  struct State {
    std::string text = "ab cd ef";
    CRect rect{0, 0, 100, 40};
    unsigned format = 0;
    int size = 10;
    bool bold = false;
    std::vector<unsigned> stops;
  } state;
  TextInfo kept(state.text.c_str(), state.rect, state.size, state.format, kWhite, CLR_NONE, true);
  // Gives the kept text a layout that the steps can make stale; its runs are not needed.
  Draw(kept);
  // The steps build on each other, so their order matters: bold reuses the size 20 set just before
  // it. Lambdas without captures convert to plain function pointers, which is why the state and
  // the text come in as arguments.
  const struct Step {
    const char* what;
    void (*change)(State&, TextInfo&);
  } steps[] = {
      {"rectangle moved in place", [](State& s, TextInfo& t) { t.GetRect() = s.rect = CRect(20, 5, 200, 45); }},
      {"format", [](State& s, TextInfo& t) { t.SetFormat(s.format = DT_CENTER | DT_VCENTER | DT_SINGLELINE); }},
      {"text", [](State& s, TextInfo& t) { t.SetText((s.text = "ab\tcd ef gh").c_str()); }},
      {"tab stop",
       [](State& s, TextInfo& t) {
         t.AddTabStop(60);
         s.stops.push_back(60);
       }},
      {"font size", [](State& s, TextInfo& t) { t.SetFont(s.size = 20, "Arial", false, true, -1); }},
      {"bold", [](State& s, TextInfo& t) { t.SetFont(s.size, "Arial", s.bold = true, true, -1); }},
      {"narrowed and wrapped",
       [](State& s, TextInfo& t) {
         t.GetRect().right = s.rect.right = 90;
         t.SetFormat(s.format = DT_WORDBREAK);
       }},
      {"typed",
       [](State& s, TextInfo& t) {
         // The caret still stands at the end, where SetText left it, so the typed character
         // matches the append to the mirrored string.
         t.AddChar('x');
         s.text += 'x';
       }},
  };
  for (const Step& step : steps) {
    step.change(state, kept);
    TextInfo fresh(state.text.c_str(), state.rect, state.size, state.format, kWhite, CLR_NONE, true);
    fresh.SetFont(state.size, "Arial", state.bold, true, -1);
    for (unsigned stop : state.stops) fresh.AddTabStop(stop);
    // Draw returns copies, so these runs outlive the scene drawn for the kept text on the next
    // line.
    const std::vector<DrawnRun> expected = Draw(fresh);
    EXPECT_EQ(Draw(kept), expected) << step.what;
    EXPECT_EQ(kept.GetCursorRect(), fresh.GetCursorRect()) << step.what;
  }
}

TEST_F(TextInfoTest, CenterTextMakesOneLineWithTheGivenCentring) {
  TextInfo text("t", CRect(0, 0, 10, 10), 10, DT_WORDBREAK, kWhite, CLR_NONE, true);
  text.CenterText(DT_CENTER, DT_VCENTER);
  // 0x25 is DT_SINGLELINE (0x20) + DT_VCENTER (4) + DT_CENTER (1). The earlier DT_WORDBREAK (0x10)
  // is gone: the format is replaced, not added to.
  EXPECT_EQ(text.GetFormat(), 0x25u);
  text.CenterText(0, 0);
  EXPECT_EQ(text.GetFormat(), 0x20u);
  text.SetFormat(16);
  EXPECT_EQ(text.GetFormat(), 16u);
}

TEST_F(TextInfoTest, TheColourFollowsTheLitAndHighlightedStates) {
  struct Case {
    bool lit;
    bool highlighted;
    // Each pair holds the normal colour, then the highlighted one; CLR_NONE marks a colour that is
    // not set.
    DWORD on[2];
    DWORD off[2];
    DWORD color;
  };
  // A missing highlight colour falls back to the normal colour of the same pair, so an unlit,
  // highlighted text with only green set stays green and does not take the lit pair's red. The
  // unlit pair gives way to the lit one when neither of its colours is set. A lit text does not
  // borrow from the unlit pair, as the last row shows.
  const Case cases[] = {
      {true, false, {kWhite, CLR_NONE}, {CLR_NONE, CLR_NONE}, kWhite},
      {true, true, {kWhite, CLR_NONE}, {CLR_NONE, CLR_NONE}, kWhite},  // nothing to highlight in
      {true, true, {kWhite, kRed}, {CLR_NONE, CLR_NONE}, kRed},
      {false, false, {kWhite, kRed}, {CLR_NONE, CLR_NONE}, kWhite},  // unlit uses the lit pair
      {false, true, {kWhite, kRed}, {CLR_NONE, CLR_NONE}, kRed},
      {false, false, {kWhite, kRed}, {kGreen, CLR_NONE}, kGreen},
      {false, true, {kWhite, kRed}, {kGreen, CLR_NONE}, kGreen},
      {false, true, {kWhite, kRed}, {kGreen, kBlue}, kBlue},
      {true, false, {CLR_NONE, kRed}, {kGreen, kBlue}, CLR_NONE},
  };
  for (const Case& c : cases) {
    // Starts in the opposite state, so the first TurnOn is a real change and returns true, while
    // the repeat returns false.
    TextInfo text("t", CRect(0, 0, 10, 10), 10, 0, kWhite, CLR_NONE, !c.lit);
    text.SetTextColorOn(c.on[0], c.on[1]);
    text.SetTextColorOff(c.off[0], c.off[1]);
    EXPECT_TRUE(text.TurnOn(c.lit));
    EXPECT_FALSE(text.TurnOn(c.lit));
    text.Highlight(c.highlighted);
    EXPECT_EQ(text.CurrentColor(), c.color) << "lit " << c.lit << " highlighted " << c.highlighted << " on " << c.on[0];
  }
}

TEST_F(TextInfoTest, DisabledAndFadedTextsDrawLighterAndShadowsFirst) {
  TextInfo text("ab", CRect(0, 0, 100, 20), 10, 0, kRed, CLR_NONE, true);
  text.SetShadowColor(0x000000, CLR_NONE, 2, 1);
  EXPECT_TRUE(text.Disable(true));
  EXPECT_FALSE(text.Disable(true));
  text.SetFade(0.5f);
  EXPECT_FALSE(text.HasDrawnOnce());
  Draw(text);
  EXPECT_TRUE(text.HasDrawnOnce());
  ASSERT_EQ(LastDraws().size(), 2u);
  // The shadow is the first record, moved 2 right and 1 down from the text's own place.
  EXPECT_EQ(CRect(LastDraws()[0].area), CRect(2, 1, W("ab") + 2, LineH() + 1));
  // The alpha 0x3F is 63, about a quarter of 255: the fade of 0.5 halves it and the disabled state
  // halves it again.
  EXPECT_EQ(LastDraws()[0].color, 0x3F000000u);  // black at a quarter
  EXPECT_EQ(LastDraws()[1].color, 0x3FDC0A0Au);  // the COLORREF's red, green and blue as ARGB
  EXPECT_EQ(LastDraws()[1].fontSize, 10);

  // A fade below zero counts as fully faded, and then neither the text nor its shadow is recorded.
  text.SetFade(-3.0f);
  Draw(text);
  EXPECT_TRUE(LastDraws().empty());
}

TEST_F(TextInfoTest, TypingHonoursTheFiltersAndTheMaximumLength) {
  struct Case {
    const char* filter;
    // Zero means no limit. With 3, "ab" still takes a character and "abc" refuses one.
    int maxLength;
    const char* before;
    char typed;
    bool taken;
  };
  const Case cases[] = {
      {"", 0, "ab", 'c', true},
      {"", 0, "ab", '\x16', false},  // Ctrl+V reaching the text
      {"", 3, "ab", 'c', true},
      {"", 3, "abc", 'd', false},
      {"", 9, "", ' ', true},
      {"numbers", 0, "12", '3', true},
      {"numbers", 0, "12", 'x', false},
      {"alphanumeric", 0, "Jo", ' ', true},
      {"alphanumeric", 0, "Jo", '!', false},
      {"file", 0, "round", '.', true},
      {"file", 0, "round", '\\', false},
      {"dir", 0, "save", '.', false},
      {"dir", 0, "save", '-', true},
  };
  for (const Case& c : cases) {
    TextInfo text(c.before, CRect(0, 0, 100, 20), 10, 0, kWhite, CLR_NONE, true);
    const std::string filter = c.filter;
    // The filter's name matches at most one of these four calls, so the others are switched off;
    // an empty name leaves the text unfiltered.
    text.NumbersOnly(filter == "numbers");
    text.AlphaNumericOnly(filter == "alphanumeric");
    text.FileNamesOnly(filter == "file");
    text.DirNamesOnly(filter == "dir");
    text.SetMaxLength(c.maxLength);
    EXPECT_EQ(text.AddChar(c.typed), c.taken) << c.filter << " '" << c.typed << "' after " << c.before;
    const std::string expected = c.taken ? std::string(c.before) + c.typed : c.before;
    EXPECT_EQ(std::string(text.Text().GetString()), expected);
  }
}

TEST_F(TextInfoTest, TheCursorMovesOverTheTextAndEditsAtItsPlace) {
  const int h = LineH();
  TextInfo text("abcd", CRect(100, 50, 200, 63), 10, 0, kWhite, CLR_NONE, true);
  EXPECT_EQ(text.GetCursorIndex(), 4);
  // The caret is a rectangle one pixel wide and one line high, standing where the next character
  // would begin.
  EXPECT_EQ(text.GetCursorRect(), CRect(100 + W("abcd"), 50, 101 + W("abcd"), 50 + h));
  text.CursorForward();
  EXPECT_EQ(text.GetCursorIndex(), 4);
  text.CursorBack();
  EXPECT_EQ(text.GetCursorRect(), CRect(100 + W("abc"), 50, 101 + W("abc"), 50 + h));
  // Indexes outside the text are clamped to its ends, here -3 to 0 and below INT_MAX to 4.
  // RemoveChar takes the character before the caret and DeleteChar the one after it, so each
  // returns false at its own end.
  text.SetCursorIndex(-3);
  EXPECT_EQ(text.GetCursorIndex(), 0);
  EXPECT_FALSE(text.RemoveChar());
  text.SetCursorIndex(INT_MAX);
  EXPECT_EQ(text.GetCursorIndex(), 4);
  EXPECT_FALSE(text.DeleteChar());
  // The caret goes to the nearest boundary: one pixel past the first is nearer than the second.
  ASSERT_GT(W("ab") - W("a"), 2);
  text.SetCursorIndex(CPoint(101 + W("a"), 55));
  EXPECT_EQ(text.GetCursorIndex(), 1);
  EXPECT_EQ(text.GetCursorRect().left, 100 + W("a"));
  text.SetCursorIndex(CPoint(99 + W("ab"), 55));
  EXPECT_EQ(text.GetCursorIndex(), 2);
  text.SetCursorIndex(CPoint(101 + W("a"), 55));

  // From caret 1, typing z gives "azbcd" with the caret at 2. RemoveChar takes the z back and
  // returns the caret to 1; DeleteChar then takes the b and leaves the caret there.
  EXPECT_TRUE(text.AddChar('z'));
  EXPECT_STREQ(text.Text().GetString(), "azbcd");
  EXPECT_EQ(text.GetCursorIndex(), 2);
  EXPECT_TRUE(text.RemoveChar());
  EXPECT_TRUE(text.DeleteChar());
  EXPECT_STREQ(text.Text().GetString(), "acd");
  EXPECT_EQ(text.GetCursorIndex(), 1);

  // Moving the text moves its cursor; a new text puts it at the end.
  text.Move(0, 0);
  EXPECT_EQ(text.GetRect(), CRect(0, 0, 100, 13));
  EXPECT_EQ(text.GetCursorRect(), CRect(W("a"), 0, W("a") + 1, h));
  text.SetText("xy");
  EXPECT_EQ(text.GetCursorIndex(), 2);
}

TEST_F(TextInfoTest, AScrollingTextKeepsItsCursorInside) {
  const int wide = W("abcdeabcde");
  // Makes sure that index 1 lies left of the scrolled view, so that moving back to it later has to
  // scroll.
  ASSERT_GT(wide - 29, W("a"));
  TextInfo text("abcdeabcde", CRect(100, 0, 130, 13), 10, 0, kWhite, CLR_NONE, true);  // wider than 30
  // Not scrolling, the text runs past the field; its caret stays on the field's last pixel.
  EXPECT_EQ(text.GetScrollOffset(), 0);
  EXPECT_EQ(text.GetCursorRect().left, 129);
  text.SetCursorIndex(1);
  EXPECT_EQ(text.GetCursorRect().left, 100 + W("a"));
  text.SetCursorIndex(INT_MAX);
  text.ScrollText(true);
  // The offset leaves the caret one pixel column inside the field: 100 + wide - (wide - 29) = 129.
  EXPECT_EQ(text.GetScrollOffset(), wide - 29);
  EXPECT_EQ(text.GetCursorRect().left, 129);
  // Only the characters wholly inside the field are drawn: those whose pens stand from 100 on.
  const std::vector<int> pens = Anim::PenPositions(Anim::FontDesc{10, Anim::FontFace::Sans}, "abcdeabcde", {});
  const int origin = 100 - (wide - 29);
  std::size_t first = 0;
  while (origin + pens[first] < 100) ++first;
  // At least one character must be cut off on the left, or the draw below would not show the
  // clipping.
  ASSERT_GT(first, 0u);
  EXPECT_EQ(Draw(text),
            (std::vector<DrawnRun>{DrawnRun{std::string("abcdeabcde").substr(first), origin + pens[first], 0}}));
  for (int i = 0; i < 9; ++i) text.CursorBack();
  // Nine steps lead from index 10 to 1. The view scrolls back only far enough to put the caret on
  // the left edge: 100 + W("a") - W("a") = 100.
  EXPECT_EQ(text.GetScrollOffset(), W("a"));
  EXPECT_EQ(text.GetCursorRect().left, 100);
  text.SetText("ab");
  EXPECT_EQ(text.GetScrollOffset(), 0);
}

TEST_F(TextInfoTest, ClampingCutsTheBufferToTheWidth) {
  TextInfo text("", CRect(0, 0, 100, 13), 10, 0, kWhite, CLR_NONE, true);
  // A writable array, not a literal, because the cut is made in the buffer itself; the result is
  // the number of characters kept.
  char buffer[] = "abcdef";
  // One pixel short of "abc" drops the whole c. At exactly its width, as below, the c stays.
  EXPECT_EQ(text.ClampToPixWidth(buffer, W("abc") - 1), 2);
  EXPECT_STREQ(buffer, "ab");
  char exact[] = "abcdef";
  EXPECT_EQ(text.ClampToPixWidth(exact, W("abc")), 3);
  char wide[] = "abc";
  EXPECT_EQ(text.ClampToPixWidth(wide, 500), 3);
  EXPECT_STREQ(wide, "abc");
  EXPECT_EQ(text.ClampToPixWidth(nullptr, 10), 0);
}

TEST_F(TextInfoTest, TheFontIsTheOneAskedForMappedToOurFace) {
  TextInfo text("ab", CRect(0, 0, 100, 40), 18, 0, kWhite, CLR_NONE, true);
  EXPECT_EQ(text.GetLineHeight(), 21);
  text.SetFont(14, "Myriad Pro", false, true, -1);
  EXPECT_EQ(text.GetFontSize(), 14);
  EXPECT_STREQ(text.GetRequestedFace().GetString(), "Myriad Pro");
  EXPECT_STREQ(Anim::FontFaceName(text.GetFace()), "DejaVu Sans");
  EXPECT_EQ(text.GetLineHeight(), 16);
  Draw(text);
  EXPECT_EQ(LastDraws()[0].fontSize, 14);
  // A bold request takes the bold cut, which measures wider.
  const int regular = text.GetCursorRect().left;
  text.SetFont(14, "Myriad Pro", true, true, -1);
  EXPECT_STREQ(Anim::FontFaceName(text.GetFace()), "DejaVu Sans Bold");
  EXPECT_GT(text.GetCursorRect().left, regular);
}

TEST_F(TextInfoTest, TextsComeFromTextIdsAndAddStringAppendsLines) {
  ASSERT_TRUE(Language::LoadTextTableFromText("31194\tPlease wait\n", "test").ok());
  TextInfo byId(static_cast<DWORD>(31194), CRect(0, 0, 10, 10), 10, 0, kWhite, CLR_NONE, true);
  EXPECT_STREQ(byId.Text().GetString(), "Please wait");
  // An id that is not in the table gives an empty text, not an error.
  TextInfo missing(static_cast<DWORD>(5), CRect(0, 0, 10, 10), 10, 0, kWhite, CLR_NONE, true);
  EXPECT_TRUE(missing.Text().IsEmpty());
  // The text table is shared by the whole program, so it is reset before the test goes on.
  Language::Reset();

  TextInfo status("", CRect(0, 0, 10, 10), 10, 0, kWhite, CLR_NONE, true);
  EXPECT_EQ(status.AddString("Loading"), 0);
  // The result is the index of the added line. The newline goes between lines only: none before
  // the first and none after the last.
  EXPECT_EQ(status.AddString("Course"), 1);
  CString out;
  EXPECT_STREQ(status.GetText(out), "Loading\nCourse");
}

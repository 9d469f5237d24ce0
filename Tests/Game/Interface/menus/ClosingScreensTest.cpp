/*
 * Opens the closing screens under a parent shell, on a clock the tests control, and checks when
 * each one closes and with which exit code. A test feeds a screen time, keys, clicks or posted
 * commands, then ticks the parent until the screen has gone and takes the last code reported. Time
 * limits are probed from both sides: the exact limit changes nothing, one millisecond more does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParentedScreenFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Win32/Windows.h"
#include "menus/ClosingScreens.h"
#include "menus/CreditShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace {

class ClosingTest : public MenuTests::ParentedScreenTest {
 protected:
  ClosingTest() : ParentedScreenTest("Closing Test") {}

  // Ticks until the screen closes (a few ticks at most); answers its exit code.
  int CloseCode() {
    // Ticking stops once the parent has no child left, or after three ticks. SHELL_IDLE is the
    // answer both for a screen still open and for one that went without reporting an id, so after
    // it a caller may still have a screen to remove.
    std::vector<int> seen;
    for (int tick = 0; tick < 3 && parent.GetChildCount() > 0; ++tick)
      for (int id : Tick()) seen.push_back(id);
    return parent.GetChildCount() == 0 && !seen.empty() ? seen.back() : static_cast<int>(SHELL_IDLE);
  }

  static std::string Text(AnimatedText* element) {
    CString text;
    element->GetTextInfo()->GetText(text);
    return text.GetString();
  }
  static std::string TextOf(DWORD id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
  }
};

// Role, name and blank lines of a column, by their colour and text.
struct Counts {
  int roles = 0;
  int names = 0;
  int blanks = 0;
  // Lets a single EXPECT_EQ compare all three counts of a column.
  bool operator==(const Counts&) const = default;
};

}  // namespace

// ---------------------------------------------------------------------------
// Credits

TEST_F(ClosingTest, TheCreditsTurnAPageOnlyAfterMoreThanFiveSecondsAndEndWithTheLegalPages) {
  auto* credits = Open(new CCreditShell(&root));
  EXPECT_EQ(credits->GetPageCounter(), CCreditShell::kFirstPage);
  const std::string first = Text(credits->GetHeading());
  EXPECT_FALSE(first.empty());
  // Exactly 5000 ms leave page 101 up; the first Tick(1) of the loop makes it 5001 and turns to
  // 102.
  Tick(5000);
  EXPECT_EQ(credits->GetPageCounter(), 101);
  // headings[n] belongs to page 101 + n, so page 101 has to be stored before the loop begins at
  // 102.
  std::vector<std::string> headings{first};
  for (int page = 102; page <= 121; ++page) {
    Tick(1);
    ASSERT_EQ(credits->GetPageCounter(), page);
    headings.push_back(Text(credits->GetHeading()));
    const unsigned leftFormat = credits->GetLine(0, CCreditShell::kLeftColumn)->GetTextInfo()->GetFormat();
    EXPECT_EQ((leftFormat & DT_CENTER) == 0, page >= CCreditShell::kLeftAlignedPage) << page;
    // Pages 117 to 121 use kLegalTexts 0 to 4. Their right column must be blank in every row,
    // which catches text left over from an earlier page.
    if (page >= 117) {
      EXPECT_EQ(Text(credits->GetLegalText()), TextOf(CCreditShell::kLegalTexts[page - 117])) << page;
      for (int row = 0; row < CCreditShell::kRows; ++row)
        EXPECT_EQ(Text(credits->GetLine(row, CCreditShell::kRightColumn)), "");
    }
    // The wait starts anew with each page: another 5000 ms must not turn it, and the next Tick(1)
    // must.
    Tick(5000);
    EXPECT_EQ(credits->GetPageCounter(), page);
  }
  // The heading changes at 102, 104 and 117 only.
  for (int page = 102; page <= 121; ++page) {
    // Compares a page with the one before it: for page 104 these are entries 3 and 2.
    const bool changes = page == 102 || page == 104 || page == 117;
    EXPECT_EQ(headings[page - 101] != headings[page - 102], changes) << page;
  }
  EXPECT_EQ(headings[1], TextOf(30300));
  // This tick passes the limit of the last page but reports no id yet; the exit code comes with
  // the ticks inside CloseCode.
  EXPECT_EQ(Tick(1), std::vector<int>{});
  EXPECT_EQ(CloseCode(), APPSHELL_MAIN_MENU);
}

TEST_F(ClosingTest, EveryCreditsPageFillsBothColumnsWithItsRolesNamesAndBlanks) {
  // Pages are listed in rising order because one credits screen serves them all and is only moved
  // forward. Each triple is roles, names and blanks and adds up to 19, as 3 + 3 + 13 does; text in
  // a third colour would go uncounted and fail the comparison.
  const struct {
    int page;
    Counts left;
    Counts right;
  } pages[] = {{101, {3, 3, 13}, {3, 3, 13}},
               {103, {3, 4, 12}, {1, 12, 6}},
               {106, {1, 18, 0}, {1, 7, 11}},
               {113, {4, 9, 6}, {5, 8, 6}},
               {116, {2, 13, 4}, {0, 0, 19}}};
  auto* credits = Open(new CCreditShell(&root));
  for (const auto& expected : pages) {
    while (credits->GetPageCounter() < expected.page) Tick(5001);
    for (int column : {CCreditShell::kLeftColumn, CCreditShell::kRightColumn}) {
      Counts counts;
      for (int row = 0; row < CCreditShell::kRows; ++row) {
        AnimatedText* line = credits->GetLine(row, column);
        const DWORD colour = line->GetTextInfo()->GetColorOn();
        // Blank lines are sorted out before the colour is looked at, since an element without text
        // still has a colour and could pass for a role or a name.
        if (Text(line).empty())
          ++counts.blanks;
        else if (colour == CCreditShell::kRoleColour)
          ++counts.roles;
        else if (colour == CCreditShell::kNameColour)
          ++counts.names;
      }
      EXPECT_EQ(counts, column == CCreditShell::kLeftColumn ? expected.left : expected.right) << expected.page;
    }
  }
}

TEST_F(ClosingTest, AnyKeyOrLeftClickEndsTheCreditsAtTheNextTick) {
  const struct {
    bool key;
    UINT message;
    bool ends;
  } cases[] = {{true, WM_KEYDOWN, true},        {true, WM_KEYUP, false},        {false, WM_LBUTTONDOWN, true},
               {false, WM_LBUTTONDBLCLK, true}, {false, WM_RBUTTONDOWN, false}, {false, WM_MOUSEMOVE, false}};
  for (const auto& c : cases) {
    auto* credits = Open(new CCreditShell(&root));
    const bool taken = c.key ? credits->OnKey(ShellKeyEvent{c.message, 0, 'Q'})
                             : credits->OnMouse(ShellMouseEvent{c.message, 0, 0, POINT{738, 575}});
    EXPECT_EQ(taken, c.ends) << c.message;
    EXPECT_EQ(CloseCode(), c.ends ? static_cast<int>(APPSHELL_MAIN_MENU) : static_cast<int>(SHELL_IDLE)) << c.message;
    // A screen that ended has already left the parent. One that stayed must be removed here, and
    // the queue emptied, so that neither affects the next case.
    if (!c.ends) parent.RemoveChild(credits);
    Support::DrainQueue(parent);
  }
}

// ---------------------------------------------------------------------------
// The promotional menu and the other titles

TEST_F(ClosingTest, TheOtherTitlesFollowTheUsersLanguage) {
  const struct {
    const char* lang;
    std::size_t buttons;
  } cases[] = {{"en_US.UTF-8", 6}, {"en_CA", 6}, {"es_MX", 6}, {"en", 6},    {"C", 6},     {"fr_FR", 3},
               {"fr_BE", 3},       {"fr_CA", 3}, {"fr_CH", 3}, {"fr_LU", 3}, {"de_DE", 3}, {"ja_JP", 3}};
  // LC_ALL and LC_MESSAGES outrank LANG under POSIX rules, so a value set on the machine running
  // the test would hide the LANG of each case.
  Support::ScopedEnv all("LC_ALL", nullptr);
  Support::ScopedEnv messages("LC_MESSAGES", nullptr);
  for (const auto& c : cases) {
    Support::ScopedEnv lang("LANG", c.lang);
    auto* screen = Open(new CrossSellShell(&root));
    EXPECT_EQ(screen->GetButtons().size(), c.buttons) << c.lang;
    parent.RemoveChild(screen);
  }
}

TEST_F(ClosingTest, EachOtherTitlesButtonNamesItsMovieAndCancelOrBackTheMainMenu) {
  const struct {
    long language;
    int command;
    int exit;
  } cases[] = {{0x409, 29110, 198}, {0x409, 29112, 199}, {0x409, 29111, 200}, {0x409, 29114, 231}, {0x409, 29113, 235},
               {0x409, 29115, 232}, {0x40C, 29116, 233}, {0x40C, 29117, 234}, {0x40C, 29118, 236}};
  // The button table is asked directly by Windows language id, 0x409 for US English and 0x40C for
  // French, so both sets are covered whatever the environment says.
  for (const auto& c : cases) {
    bool listed = false;
    for (const MenuScreenButton& button : CrossSellShell::ButtonsForLanguage(c.language))
      listed = listed || (button.caption == c.command && button.exitCode == c.exit);
    EXPECT_TRUE(listed) << c.command;
  }
  Support::ScopedEnv all("LC_ALL", "en_US.UTF-8");
  for (int command : {29110, 29115, static_cast<int>(DIALOG_CANCEL), static_cast<int>(DIALOG_BACK)}) {
    auto* screen = Open(new CrossSellShell(&root));
    screen->PostCommand(command);
    const int expected = command == 29110 ? 198 : command == 29115 ? 232 : APPSHELL_MAIN_MENU;
    EXPECT_EQ(CloseCode(), expected) << command;
  }
}

TEST_F(ClosingTest, ThePromotionalMenuLeadsToTheOtherTitlesOrTheCredits) {
  for (int command : {29070, 29071, static_cast<int>(DIALOG_CANCEL), static_cast<int>(DIALOG_BACK)}) {
    auto* screen = Open(new CInsideHvShell(&root));
    ASSERT_EQ(screen->GetButtons().size(), 2u);
    EXPECT_EQ(screen->GetDialogControls().size(), 3u);
    screen->PostCommand(command);
    const int expected = command == 29070   ? APPSHELL_CROSS_SELL
                         : command == 29071 ? APPSHELL_CREDITS
                                            : APPSHELL_MAIN_MENU;
    EXPECT_EQ(CloseCode(), expected) << command;
  }
}

// ---------------------------------------------------------------------------
// The exit splash

TEST_F(ClosingTest, AKeyOnTheExitSplashIsHeldUntilFiveSecondsHavePassed) {
  auto* splash = Open(new CDemoExitShell(&root));
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 520);
  EXPECT_EQ(cursor.y, 180);
  // The waits add up to the limit: 1000 ms before the key and 4000 after it make 5000, at which
  // DIALOG_BACK is still queued.
  Tick(1000);
  EXPECT_TRUE(splash->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_RETURN}));
  EXPECT_FALSE(splash->OnKey(ShellKeyEvent{WM_KEYUP, 0, VK_RETURN}));
  EXPECT_TRUE(Tick().empty());
  EXPECT_TRUE(Tick(4000).empty());
  EXPECT_EQ(Support::PeekQueue(*splash), std::vector<int>{DIALOG_BACK});
  // Moves the clock without a tick, so that the closing happens inside CloseCode, which collects
  // the code.
  clock->Advance(1);
  EXPECT_EQ(CloseCode(), SHELL_CLOSE);
}

TEST_F(ClosingTest, TheExitSplashClosesTheProgramAfterTwentySecondsOrAtAClick) {
  auto* splash = Open(new CDemoExitShell(&root));
  EXPECT_TRUE(Tick(20000).empty());
  EXPECT_EQ(parent.GetChildCount(), 1);
  clock->Advance(1);
  EXPECT_EQ(CloseCode(), SHELL_CLOSE);

  splash = Open(new CDemoExitShell(&root));
  // Six seconds are past the five-second hold, so this click takes effect at once instead of
  // waiting in the queue.
  Tick(6000);
  EXPECT_TRUE(splash->OnMouse(ShellMouseEvent{WM_LBUTTONDBLCLK, 0, 0, POINT{10, 10}}));
  EXPECT_EQ(CloseCode(), SHELL_CLOSE);
}

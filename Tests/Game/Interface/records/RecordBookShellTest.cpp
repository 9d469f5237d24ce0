/*
 * Opens a record book for a chosen set of golfers and checks its tab buttons, pages, messages and
 * the way it closes. The settings' selected players are filled first, because the book reads them
 * as it opens; then the book is hung under root and driven with the command ids its buttons send.
 * Results are read back from the book itself, from the shared lists and flags in Settings(), and
 * from the message boxes gathered in Boxes(). A test that opens several books takes the earlier
 * one off root before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "controls/ButtonShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "records/OverallTab.h"
#include "records/RecordBookShell.h"
#include "records/SavedTabs.h"
#include "records/SummaryTab.h"
#include "records/TrophyCaseTab.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {
namespace {

class RecordBookShellTest : public MenuTest {
 protected:
  // Whatever MenuTest selected is dropped, so the book sees just the golfers a test adds.
  RecordBookShellTest() { Settings().GetSelectedPlayers()->RemoveAll(); }
  // This body runs before MenuTest's destructor, so an open book goes while the fixture's own
  // state is still there.
  ~RecordBookShellTest() override { root.RemoveAllChildren(); }

  // The book hangs under root and no test deletes it; the returned pointer must not be used once
  // root has dropped the child. The next argument is the exit code the book reports when it closes
  // back.
  CRecordBookShell* Open(int tab, int next = APPSHELL_MAIN_MENU) {
    auto* book = new CRecordBookShell(&root, next, tab);
    root.AddChild(book);
    return book;
  }
  // Pat, the profile's career golfer, selected and shown by the kernel.
  CareerPlayer* SelectPat() {
    CareerPlayer* pat = AddGolfer("Pat", true);
    // Comes after the golfer is selected, since the kernel needs Pat in the settings to take him
    // up.
    CSystemCommand().InitUnivGolfer();
    return pat;
  }
  // Null entries and references without a player both read "(empty)", so the result keeps the
  // list's length and order.
  std::vector<std::string> SelectedNames() {
    std::vector<std::string> names;
    const PlayerRefArray& selected = *Settings().GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
      names.push_back(selected[i] && selected[i]->GetPlayer() ? selected[i]->GetPlayer()->GetName() : "(empty)");
    return names;
  }
};

TEST_F(RecordBookShellTest, EachTabButtonStandsInItsRowAndShowsItsPage) {
  SelectPat();
  CRecordBookShell* book = Open(RBTAB_SUMMARY);
  ASSERT_NE(book->GetCareerPlayer(), nullptr);
  // Indexed by tab and written out as numbers rather than taken from kTabRows, so a slip in that
  // table is noticed here.
  const struct {
    int caption;
    int help;
  } rows[CRecordBookShell::kTabs] = {{26520, 20137}, {26519, 20139}, {26524, 20132}, {26526, 20134}, {26525, 20133},
                                     {26528, 20138}, {26527, 20136}, {29452, 20130}, {26523, 20131}};
  for (int tab = 0; tab < CRecordBookShell::kTabs; ++tab) {
    SCOPED_TRACE(tab);
    CRadioButtonShell* button = book->GetTabButton(tab);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), rows[tab].caption);
    EXPECT_EQ(button->GetHelpTextId(), rows[tab].help);
    EXPECT_EQ(button->GetRect()->left, 5);
    // Rows are 47 apart: tab 0 stands at 68, tab 8 at 68 + 376 = 444.
    EXPECT_EQ(button->GetRect()->top, 68 + 47 * tab);
    EXPECT_EQ(button->GetRect()->right - button->GetRect()->left, 214);
    // The caption id doubles as the button's command, and TabOfCommand must lead back to the same
    // tab.
    EXPECT_EQ(CRecordBookShell::TabOfCommand(rows[tab].caption), tab);
    EXPECT_EQ(book->GetPage(tab)->GetParent(), book);
  }
  // Pressed in a jumbled order, each button shows its own page and only it.
  for (int tab : {5, 2, 8, 0, 7, 1, 6, 3, 4}) {
    SCOPED_TRACE(tab);
    // The order starts away from the opening tab and repeats none, so each press is a real change
    // of page.
    book->ExecuteCommand(rows[tab].caption);
    EXPECT_EQ(book->GetCurrentTab(), tab);
    EXPECT_EQ(book->GetCurrentPage(), book->GetPage(tab));
    for (int other = 0; other < CRecordBookShell::kTabs; ++other)
      EXPECT_EQ(book->GetPage(other)->IsShown(), other == tab) << other;
  }
  EXPECT_EQ(CRecordBookShell::TabOfCommand(DIALOG_BACK), -1);
}

TEST_F(RecordBookShellTest, TheBookOpensOnItsTabWithBackAtTheRightAndAWideHelpLine) {
  SelectPat();
  CRecordBookShell* book = Open(RBTAB_SUMMARY);
  EXPECT_EQ(book->GetCurrentTab(), RBTAB_SUMMARY);
  EXPECT_TRUE(book->GetPage(RBTAB_SUMMARY)->IsShown());
  EXPECT_EQ(book->GetTabButton(RBTAB_SUMMARY)->IsChecked(), true);
  EXPECT_EQ(book->GetHelpLine()->GetTextInfo()->GetRect().right, 686);
  // Asserted, not expected, because the next lines index the first control.
  ASSERT_EQ(book->GetDialogControls().size(), 1u);
  EXPECT_EQ(book->GetDialogControls()[0]->GetId(), DIALOG_BACK);
  EXPECT_EQ(book->GetDialogControls()[0]->GetRect()->left, 679);
  EXPECT_EQ(book->GetDialogControls()[0]->GetRect()->top, 562);
  // The overall page is named after the golfer.
  EXPECT_EQ(static_cast<OverallTab*>(book->GetPage(RBTAB_OVERALL))->GetGolferName(), "Pat");

  // Pressing the shown tab again changes nothing: a page hidden behind the
  // book's back stays hidden.
  book->GetPage(RBTAB_SUMMARY)->Hide();
  // 26520 is the summary's caption and so its button's command. Had the press shown the page
  // again, the Hide above would be undone.
  book->ExecuteCommand(26520);
  EXPECT_FALSE(book->GetPage(RBTAB_SUMMARY)->IsShown());

  // Back closes to the screen the book was opened for.
  book->ExecuteCommand(DIALOG_BACK);
  EXPECT_TRUE(book->IsClosedBack());
  EXPECT_EQ(book->GetExitCode(), APPSHELL_MAIN_MENU);
}

TEST_F(RecordBookShellTest, OpenedOnTheOverallTabTheSavedTabsStayHidden) {
  SelectPat();
  CRecordBookShell* book = Open(RBTAB_OVERALL, APPSHELL_GOLFER_SETUP);
  EXPECT_FALSE(book->ShowsSavedTabs());
  EXPECT_TRUE(book->GetPage(RBTAB_OVERALL)->IsShown());
  EXPECT_TRUE(book->GetTabButton(RBTAB_OVERALL)->IsChecked());
  EXPECT_FALSE(book->GetTabButton(RBTAB_SUMMARY)->IsChecked());
  for (int tab = 0; tab < CRecordBookShell::kTabs; ++tab) {
    // All nine commands are sent, those of the two saved tabs included, because changing pages
    // must not bring the hidden buttons back.
    book->ExecuteCommand(CRecordBookShell::kTabRows[tab].caption);
    EXPECT_FALSE(book->GetTabButton(RBTAB_SAVED_GAMES)->IsShown()) << tab;
    EXPECT_FALSE(book->GetTabButton(RBTAB_REPLAYS)->IsShown()) << tab;
    EXPECT_TRUE(book->GetTabButton(RBTAB_TROPHY_BALLS)->IsShown()) << tab;
  }
  EXPECT_EQ(book->GetExitCode(), APPSHELL_GOLFER_SETUP);
}

TEST_F(RecordBookShellTest, TheSavedGamesPageIsCurrentBeforeTheFirstSelectionAndHidingItDoesNothing) {
  SelectPat();
  // Opened on it, the page shows: the hide before the first selection did not count.
  CRecordBookShell* book = Open(RBTAB_SAVED_GAMES);
  EXPECT_TRUE(book->GetPage(RBTAB_SAVED_GAMES)->IsShown());
  EXPECT_TRUE(book->ShowsSavedTabs());
  // The first book has to go before the second opens; from here the old pointer is dead until Open
  // assigns it again.
  root.RemoveAllChildren();
  book = Open(RBTAB_TROPHY_BALLS);
  // Opened on another tab, the saved games page must not be left showing just because it was
  // current at the start.
  EXPECT_FALSE(book->GetPage(RBTAB_SAVED_GAMES)->IsShown());
  EXPECT_TRUE(book->GetPage(RBTAB_TROPHY_BALLS)->IsShown());
}

TEST_F(RecordBookShellTest, OnlyEmptyEntriesAndTheProfilesCareerGolferStaySelected) {
  PlayerRefArray& selected = *Settings().GetSelectedPlayers();
  auto fill = [&](bool withEmpty) {
    // Both lists are emptied so the second call does not count golfers left from the first.
    static_cast<PlayerList&>(selected).Flush();
    static_cast<PlayerList*>(Settings().GetAvailablePlayers())->Flush();
    if (withEmpty) selected.Add(new PlayerReference);
    SelectPat();
    // Shares Pat's name but is an AI golfer, so matching the name alone would wrongly keep it.
    AddGolfer<AIGolfer>("Pat", true);
    AddGolfer("Kim", true);
    // Differs from Pat in case alone, and is dropped as well.
    AddGolfer("pat", true);
  };
  fill(true);
  CRecordBookShell* book = Open(RBTAB_SUMMARY);
  // Five entries went in: the empty one, Pat, the AI Pat, Kim and pat. Two stay, and the other
  // three make up the available list checked below.
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"(empty)", "Pat"}));
  // The others are available again, not lost.
  EXPECT_EQ(Settings().GetAvailablePlayers()->GetSize(), 3);
  // Two entries are not one golfer: the message, then the book closes back
  // without a page or a tab button.
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), 31457u);
  EXPECT_EQ(book->GetState(), SHELL_CLOSE);
  EXPECT_TRUE(book->IsClosedBack());
  EXPECT_EQ(book->GetExitCode(), APPSHELL_MAIN_MENU);
  for (int tab = 0; tab < CRecordBookShell::kTabs; ++tab) {
    // A book that refused to open answers null for its pages and buttons, so callers must check
    // before using them.
    EXPECT_EQ(book->GetPage(tab), nullptr);
    EXPECT_EQ(book->GetTabButton(tab), nullptr);
  }
  root.RemoveAllChildren();

  fill(false);
  // The message of the first book is still in the list, so the count is compared instead of
  // expecting it to be empty.
  const std::size_t boxes = Boxes().size();
  book = Open(RBTAB_SUMMARY);
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Pat"}));
  EXPECT_EQ(Boxes().size(), boxes);
  ASSERT_NE(book->GetCareerPlayer(), nullptr);
  EXPECT_STREQ(book->GetCareerPlayer()->GetName(), "Pat");
  EXPECT_NE(book->GetState(), SHELL_CLOSE);
}

TEST_F(RecordBookShellTest, OneEntryWithoutAGolferClosesTheBookBack) {
  // A single entry passes a count of one, yet it names no golfer, so the book must look inside it.
  Settings().GetSelectedPlayers()->Add(new PlayerReference);
  CRecordBookShell* book = Open(RBTAB_OVERALL, APPSHELL_GOLFER_SETUP);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), 31457u);
  EXPECT_EQ(book->GetPage(RBTAB_OVERALL), nullptr);
  EXPECT_TRUE(book->IsClosedBack());
  EXPECT_EQ(book->GetExitCode(), APPSHELL_GOLFER_SETUP);
}

TEST_F(RecordBookShellTest, NextClearsJustLoadedAndClosesForward) {
  SelectPat();
  CRecordBookShell* book = Open(RBTAB_SUMMARY);
  // Set after opening, so that the cleared flag can be put down to the Next command.
  Settings().SetGameJustLoaded(true);
  // Differs from the code the book was opened with, which shows that closing forward keeps the
  // code set last.
  book->SetExitCode(APPSHELL_LOAD_GAME);
  book->ExecuteCommand(DIALOG_NEXT);
  EXPECT_FALSE(Settings().IsGameJustLoaded());
  EXPECT_TRUE(book->IsClosedForward());
  EXPECT_EQ(book->GetExitCode(), APPSHELL_LOAD_GAME);
}

// Each control is freed once whichever page was shown (the sanitizers watch):
// the trophy case's places belong to the page until it first shows, and to
// the book after.
TEST_F(RecordBookShellTest, ABookClosedOnAnyTabFreesEachControlOnce) {
  CareerPlayer* pat = SelectPat();
  // One trophy won gives the case both a filled place and empty ones to free.
  pat->WonTrophy(static_cast<TROPHIES>(0), true);
  for (int tab = 0; tab < CRecordBookShell::kTabs; ++tab) {
    SCOPED_TRACE(tab);
    CRecordBookShell* book = Open(tab);
    // Leaving the trophy case first covers controls that were shown and then hidden; on the other
    // tabs its places were never shown at all.
    if (tab == RBTAB_TROPHY_CASE) book->ExecuteCommand(CRecordBookShell::kTabRows[RBTAB_SUMMARY].caption);
    // Removing the child is what frees the book, and a control owned twice would be freed twice
    // here.
    root.RemoveChild(book);
    EXPECT_TRUE(Children<CRecordBookShell>().empty());
  }
}

}  // namespace
}  // namespace MenuTests

// The record book in the booted program: the default profile's career golfer
// opens it from the main menu's id on the summary page, and Back, clicked,
// returns to the main menu; a saved game of the profile, clicked and loaded,
// goes to the kernel and the book closes to load it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppShell.h"
#include "Engine/PlayerFile.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/ClubProsRound.h"
#include "Support/GolferSelection.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "career/SaveShotShell.h"
#include "controls/ButtonShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "menus/MainMenuShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "records/RecordBookShell.h"
#include "records/SavedTabs.h"
#include "records/SummaryTab.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"

namespace {

class RecordBookBootTest : public Support::BootedRoundTest {};

using Support::ClickOn;

TEST_F(RecordBookBootTest, TheBookOpensOnTheSummaryAndBackReturnsToTheMainMenu) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  auto* guest = Support::SelectOnlyCareerGuest();
  ASSERT_NE(guest, nullptr);
  // The guest is the very object the book works on, so this sum must come back on the summary page
  // as $2,500.
  guest->AddToWinnings(2500);
  // Commands left over from the start are dropped, so the record book is the next thing the root
  // is asked for.
  root.ClearCommands();
  root.PostCommand(APPSHELL_RECORD_BOOK);
  // This result is not asserted, unlike that of the run after the click. Finding exactly one book
  // among the root's children shows that the command was carried out.
  program.RunRootUntil(SHELL_CLOSE, 20);
  const std::vector<CRecordBookShell*> books = Support::ChildrenOf<CRecordBookShell>(root);
  ASSERT_EQ(books.size(), 1u);
  CRecordBookShell& book = *books[0];
  EXPECT_EQ(book.GetCareerPlayer(), guest);
  EXPECT_EQ(book.GetCurrentTab(), RBTAB_SUMMARY);
  auto* summary = static_cast<SummaryTab*>(book.GetPage(RBTAB_SUMMARY));
  ASSERT_TRUE(summary->IsShown());
  CString name;
  summary->GetNameText()->GetTextInfo()->GetText(name);
  EXPECT_STREQ(name.GetString(), "Guest");
  CString winnings;
  summary->GetWinningsValue()->GetTextInfo()->GetText(winnings);
  EXPECT_STREQ(winnings.GetString(), "$2,500");

  // The summary page offers a single dialog control, the Back button. The click goes to the middle
  // of its rectangle, through the scripted mouse and not by a direct call.
  ASSERT_EQ(book.GetDialogControls().size(), 1u);
  const RECT back = *book.GetDialogControls()[0]->GetRect();
  Support::DeliverScript("mouse click left " + std::to_string((back.left + back.right) / 2) + " " +
                             std::to_string((back.top + back.bottom) / 2) + "\n",
                         false);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_MAIN_MENU, 20));
  // The main menu's command has only been reached at this point. One more step carries it out, and
  // then the book is gone and the menu stands in its place.
  program.Step();
  EXPECT_TRUE(Support::ChildrenOf<CRecordBookShell>(root).empty());
  EXPECT_EQ(Support::ChildrenOf<CMainMenuShell>(root).size(), 1u);
}

TEST_F(RecordBookBootTest, ASavedGameClickedAndLoadedGoesToTheKernelAndClosesTheBook) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  // The available golfers are loaded before Guest is picked from them by name.
  settings.LoadAvailablePlayers();
  ASSERT_NE(Support::SelectOnly(settings, "Guest"), nullptr);
  char folder[MAX_PATH];
  ASSERT_NE(GetProfileSaveDir(folder, sizeof folder), nullptr);
  ASSERT_TRUE(Engine::MakeFolders(folder));
  const std::string file = std::string(folder) + "\\Club pros.tsg";
  // The saved game is written before the book is opened, so that the book's file list can hold it.
  ASSERT_TRUE(Support::WriteClubProsRound(file, 1, 2, 0));

  root.ClearCommands();
  root.PostCommand(APPSHELL_RECORD_BOOK);
  program.RunRootUntil(SHELL_CLOSE, 20);
  const std::vector<CRecordBookShell*> books = Support::ChildrenOf<CRecordBookShell>(root);
  ASSERT_EQ(books.size(), 1u);
  CRecordBookShell& book = *books[0];
  auto* page = static_cast<SavedTab*>(book.GetPage(RBTAB_SAVED_GAMES));
  const RECT list = *page->GetFileList()->GetRect();
  const int lineHeight = page->GetFileList()->GetListInfo()->GetLineOffset();
  // The list's rectangle is narrowed to the height of one line, so the click lands on the first
  // file and not lower down in the list.
  const RECT firstLine{list.left, list.top, list.right, list.top + lineHeight};
  // The order of the clicks matters: the tab brings up the page, the line chooses the file, and
  // only then does the load button have a file to work on.
  Support::DeliverScript(ClickOn(*book.GetTabButton(RBTAB_SAVED_GAMES)->GetRect()) + ClickOn(firstLine) +
                             ClickOn(*page->GetLoadButton()->GetRect()),
                         false);
  // The book has closed with the load-game screen as its exit code.
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_LOAD_GAME, 20));
  EXPECT_TRUE(Support::ChildrenOf<CRecordBookShell>(root).empty());
  // The settings belong to the kernel and outlive the book, so the chosen file can be checked
  // after the book has closed.
  EXPECT_STREQ(settings.SaveFile(), file.c_str());
  EXPECT_TRUE(settings.IsLoadedGame());
  EXPECT_TRUE(settings.IsGameJustLoaded());
  // The root loads that file and resumes its round.
  program.Step();
  // Peeking leaves the command in place, so the round is seen to be due for resuming without being
  // started here.
  EXPECT_EQ(root.PeekCommand(), APPSHELL_RESUME_ROUND);
  EXPECT_STREQ(settings.SaveFile(), file.c_str());
}

}  // namespace

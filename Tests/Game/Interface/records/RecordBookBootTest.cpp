// The record book in the booted program: the default profile's career golfer
// opens it from the main menu's id on the summary page, and Back, clicked,
// returns to the main menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/GolferSelection.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "controls/ButtonShell.h"
#include "menus/MainMenuShell.h"
#include "model/CareerPlayer.h"
#include "model/Commands/SystemCommand.h"
#include "records/RecordBookShell.h"
#include "records/SummaryTab.h"
#include "scene/AnimatedText.h"
#include "scene/TextInfo.h"

namespace {

class RecordBookBootTest : public Support::BootedRoundTest {};

TEST_F(RecordBookBootTest, TheBookOpensOnTheSummaryAndBackReturnsToTheMainMenu) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  settings.LoadAvailablePlayers();
  auto* guest = dynamic_cast<CareerPlayer*>(Support::SelectOnly(settings, "Guest"));
  ASSERT_NE(guest, nullptr);
  guest->AddToWinnings(2500);
  root.ClearCommands();
  root.PostCommand(APPSHELL_RECORD_BOOK);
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

  ASSERT_EQ(book.GetDialogControls().size(), 1u);
  const RECT back = *book.GetDialogControls()[0]->GetRect();
  Support::DeliverScript("mouse click left " + std::to_string((back.left + back.right) / 2) + " " +
                             std::to_string((back.top + back.bottom) / 2) + "\n",
                         false);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_MAIN_MENU, 20));
  program.Step();
  EXPECT_TRUE(Support::ChildrenOf<CRecordBookShell>(root).empty());
  EXPECT_EQ(Support::ChildrenOf<CMainMenuShell>(root).size(), 1u);
}

}  // namespace

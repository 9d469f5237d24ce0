// The career calendar in the booted program: the first run gives the default
// profile's career golfer the Amateur season; on the calendar a click pages to
// February, another chooses its event and Next enters it, paying the fee once.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/GolferSelection.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "Support/TourFixtures.h"
#include "career/TourneyCalendarShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/CareerPlayer.h"
#include "model/Commands/SystemCommand.h"
#include "model/GameSettings.h"
#include "scene/AnimatedText.h"
#include "scene/TextInfo.h"

namespace {

std::string Click(const RECT& rect) {
  return "mouse click left " + std::to_string((rect.left + rect.right) / 2) + " " +
         std::to_string((rect.top + rect.bottom) / 2) + "\n";
}

class TourneyCalendarBootTest : public Support::BootedRoundTest {
 protected:
  static std::vector<int> EnabledCells(const TourneyCalendarShell& screen) {
    std::vector<int> cells;
    for (int i = 0; i < TourneyCalendarShell::kCells; ++i)
      if (!screen.GetCellButton(i)->IsDisabled()) cells.push_back(i);
    return cells;
  }
};

TEST_F(TourneyCalendarBootTest, ANewCareerGolferEntersAnAmateurRoundWithClicks) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  const std::string season = Support::UserDataFolder() + "/Career/Players/Guest/Tourney5.trn";
  ASSERT_TRUE(std::filesystem::exists(season));
  CAppShell& root = program.Root();
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  settings.LoadAvailablePlayers();
  auto* guest = dynamic_cast<CareerPlayer*>(Support::SelectOnly(settings, "Guest"));
  ASSERT_NE(guest, nullptr);
  guest->DepositMoney(500);
  root.ClearCommands();
  root.PostCommand(APPSHELL_TOUR_CALENDAR);
  program.RunRootUntil(SHELL_CLOSE, 20);
  const std::vector<TourneyCalendarShell*> screens = Support::ChildrenOf<TourneyCalendarShell>(root);
  ASSERT_EQ(screens.size(), 1u);
  TourneyCalendarShell& screen = *screens[0];
  // January of the first year: the free opener on the 6th.
  EXPECT_EQ(screen.GetShownMonth(), 1);
  ASSERT_EQ(EnabledCells(screen).size(), 1u);

  Support::DeliverScript(Click(*screen.GetNextMonthButton()->GetRect()), false);
  for (int i = 0; i < 4; ++i) program.Step();
  EXPECT_EQ(screen.GetShownMonth(), 2);
  const std::vector<int> cells = EnabledCells(screen);
  ASSERT_EQ(cells.size(), 1u);

  CButtonShell* next = nullptr;
  for (CButtonShell* button : screen.GetDialogControls())
    if (button->GetId() == DIALOG_NEXT) next = button;
  ASSERT_NE(next, nullptr);
  Support::DeliverScript(Click(*screen.GetCellButton(cells[0])->GetRect()), false);
  for (int i = 0; i < 4; ++i) program.Step();
  ASSERT_TRUE(screen.AreDetailsEnterable());
  Support::DeliverScript(Click(*next->GetRect()), false);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_PAIRING, 20));

  // February's event costs 75, taken once; it is the event in progress now.
  EXPECT_EQ(guest->GetCurrentPurse(), 425);
  const Engine::TourRecord after = Support::ReadTour("Career\\Players\\Guest\\Tourney5.trn");
  ASSERT_GT(after.events.size(), 1u);
  EXPECT_EQ(after.currentEvent, 1);
  EXPECT_TRUE(after.events[1].entered);
  EXPECT_NE(after.events[1].day, 0);
}

}  // namespace

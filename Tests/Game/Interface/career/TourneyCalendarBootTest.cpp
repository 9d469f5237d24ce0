// The career calendar in the booted program: the first run gives the default
// profile's career golfer the Amateur season; on the calendar a click pages to
// February, another chooses its event and Next enters it, paying the fee once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoad.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/GolferSelection.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "Support/TourFixtures.h"
#include "career/TourneyCalendarShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace {

std::string Click(const RECT& rect) {
  return "mouse click left " + std::to_string((rect.left + rect.right) / 2) + " " +
         std::to_string((rect.top + rect.bottom) / 2) + "\n";
}

class TourneyCalendarBootTest : public Support::BootedRoundTest {
 protected:
  // From a fresh calendar, pages to February and enters its event with clicks.
  static void EnterFebruarysEvent(Support::BootedProgram& program, TourneyCalendarShell& screen) {
    Support::DeliverScript(Click(*screen.GetNextMonthButton()->GetRect()), false);
    for (int i = 0; i < 4; ++i) program.Step();
    ASSERT_EQ(screen.GetShownMonth(), 2);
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
  }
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
  auto* guest = Support::SelectOnlyCareerGuest();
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

  EnterFebruarysEvent(program, screen);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_PAIRING, 20));

  // February's event costs 75, taken once; it is the event in progress now.
  EXPECT_EQ(guest->GetCurrentPurse(), 425);
  const Engine::TourRecord after = Support::ReadTour("Career\\Players\\Guest\\Tourney5.trn");
  ASSERT_GT(after.events.size(), 1u);
  EXPECT_EQ(after.currentEvent, 1);
  EXPECT_TRUE(after.events[1].entered);
  EXPECT_NE(after.events[1].day, 0);
}

// February's event is played at Wrenfold, whose course file is damaged: it passes the calendar's
// check (it is there) but the round cannot load. The player hears so and is back on the calendar
// as before Next: the fee in the purse, the date and the calendar's event in progress unchanged.
TEST_F(TourneyCalendarBootTest, ARoundWhoseCourseCannotLoadSaysSoAndCostsNothing) {
  namespace fs = std::filesystem;
  const std::string install = Support::InstallOfTheBuildsOwnCourses(folder);
  const fs::path course = fs::path(install) / "Courses" / "Wrenfold.tcr";
  ASSERT_TRUE(fs::is_symlink(course));
  const fs::path made = fs::read_symlink(course);
  fs::remove(course);
  {
    // The catalogue's header stays; what follows is cut short.
    std::string bytes = Support::ReadTextFile(made.string());
    ASSERT_GT(bytes.size(), 64u);
    bytes.resize(bytes.size() / 3);
    FILE* out = std::fopen(course.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, install};
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  auto* guest = Support::SelectOnlyCareerGuest();
  ASSERT_NE(guest, nullptr);
  guest->DepositMoney(500);
  int day = 0, month = 0, year = 0;
  guest->GetCurrentDate(day, month, year);
  const Engine::TourRecord before = Support::ReadTour("Career\\Players\\Guest\\Tourney5.trn");
  ASSERT_GT(before.events.size(), 1u);
  root.ClearCommands();
  root.PostCommand(APPSHELL_TOUR_CALENDAR);
  program.RunRootUntil(SHELL_CLOSE, 20);
  const std::vector<TourneyCalendarShell*> screens = Support::ChildrenOf<TourneyCalendarShell>(root);
  ASSERT_EQ(screens.size(), 1u);
  TourneyCalendarShell* first = screens[0];
  Support::BoxAnswers boxes(50);
  boxes.Queue(IDOK);
  EnterFebruarysEvent(program, *first);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_PAIRING, 20));

  // The round is handed on, fails to load, and the root brings the calendar back.
  TourneyCalendarShell* again = nullptr;
  for (int i = 0; i < 400 && !again; ++i) {
    program.Step();
    for (TourneyCalendarShell* screen : Support::ChildrenOf<TourneyCalendarShell>(root))
      if (screen != first) again = screen;
  }
  ASSERT_NE(again, nullptr) << "the calendar is back";
  EXPECT_EQ(boxes.Seen().size(), 1u);
  if (!boxes.Seen().empty())
    EXPECT_NE(boxes.Seen()[0].find("could not be loaded"), std::string::npos) << boxes.Seen()[0];

  CareerPlayer* golfer = again->GetCareerPlayer();
  ASSERT_NE(golfer, nullptr);
  EXPECT_EQ(golfer->GetCurrentPurse(), 500);
  int dayAfter = 0, monthAfter = 0, yearAfter = 0;
  golfer->GetCurrentDate(dayAfter, monthAfter, yearAfter);
  EXPECT_EQ(std::vector<int>({dayAfter, monthAfter, yearAfter}), std::vector<int>({day, month, year}));
  const Engine::TourRecord after = Support::ReadTour("Career\\Players\\Guest\\Tourney5.trn");
  ASSERT_EQ(after.events.size(), before.events.size());
  EXPECT_EQ(after.currentEvent, before.currentEvent);
  EXPECT_FALSE(after.events[1].entered);
  EXPECT_EQ(after.events[1].currentRound, before.events[1].currentRound);
}

}  // namespace

// The career and scenario results in the booted program: after a career
// event and after a world-tour scenario, the root's end-of-game step shows
// the mode's results screen with the figures of the event's or scenario's file.
#include <gtest/gtest.h>

#include <string>

#include "AppShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/GolferSelection.h"
#include "Support/ScreenText.h"
#include "Support/ShellQueries.h"
#include "Support/TourFixtures.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Stats.h"
#include "scores/CareerEndGameShell.h"
#include "scores/WTEndGameShell.h"

namespace {

// Each test starts its own program, prepares the golfer and the event's file, sets the user mode
// and only then calls ShowResults, because the screen takes its figures from what is in place when
// it opens.
class CareerResultsBootTest : public Support::BootedRoundTest {
 protected:
  // The profile's career golfer alone in the watched pairing of a finished round.
  CareerPlayer* Guest() {
    CGameSettings& settings = Settings();
    settings.LoadAvailablePlayers();
    // Null when the selection fails or the golfer is not a career player; the tests assert on it
    // before going on.
    auto* guest = dynamic_cast<CareerPlayer*>(Support::SelectOnly(settings, "Guest"));
    if (!guest) return nullptr;
    guest->Pairing(0);
    // Must be the same number as the golfer's pairing above, or the golfer is not in the watched
    // group.
    settings.WatchGroup(0);
    settings.SuddenDeath(false);
    settings.TournamentEvent(0);
    return guest;
  }
  // The command object is a temporary that ends with this statement, so the settings must outlive
  // it for the reference to hold.
  static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  static void ShowResults(Support::BootedProgram& program) {
    // Commands left from the start are dropped first, so that the end of the game is the next
    // thing the root handles.
    program.Root().ClearCommands();
    program.Root().PostCommand(APPSHELL_END_GAME);
    program.RunRootUntil(SHELL_CLOSE, 20);
  }
};

TEST_F(CareerResultsBootTest, AfterACareerEventTheCareerResultsShowTheEventsMoney) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CareerPlayer* guest = Guest();
  ASSERT_NE(guest, nullptr);
  Engine::TourRecord record = Support::OneEventTour("Boot Career.trn");
  record.valid = true;
  // Second place with 7500 in money, under the name of the golfer selected above.
  record.events[0].entries.emplace_back(Engine::TourEntry::kEligible, 2, 7500, 0, "Guest");
  ASSERT_TRUE(Support::WriteTour(record));
  // Loaded through one temporary command and emptied through another below: the loaded careers are
  // shared by the command objects.
  ASSERT_TRUE(CareerCommand().LoadFromFile("Boot Career.trn"));
  Settings().UserMode(USERMODE_CAREER);
  ShowResults(program);
  const auto screens = Support::ChildrenOf<CareerEndGameShell>(program.Root());
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0]->GetCareerPlayer(), guest);
  EXPECT_EQ(Support::Text(screens[0]->GetField(CareerEndGameShell::kMoneyValue)), "$7,500");
  // There is no bonus or trophy money here, so the total equals the event's money.
  EXPECT_EQ(Support::Text(screens[0]->GetField(CareerEndGameShell::kTotalValue)), "$7,500");
  EXPECT_EQ(Support::Text(screens[0]->GetField(CareerEndGameShell::kNameHeadline)), Support::TextOf(25482) + "GUEST");
  CareerCommand().RemoveAll();
}

TEST_F(CareerResultsBootTest, AfterAScenarioTheScenarioResultsShowTheRoundsWinnings) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CareerPlayer* guest = Guest();
  ASSERT_NE(guest, nullptr);
  // Set by hand on the round's statistics, since the test plays no holes that could earn it.
  guest->CountedRoundStats()->SetWinnings(1200);
  ASSERT_TRUE(Support::WriteScenarioSet(Support::ScenarioSetOf("Boot Scenarios.wts")));
  // The screen finds the scenario set by this name, so it must match the file written above.
  Settings().TourName("Boot Scenarios.wts");
  Settings().UserMode(USERMODE_SCENARIO);
  ShowResults(program);
  const auto screens = Support::ChildrenOf<ScenariosEndGameShell>(program.Root());
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(Support::Text(screens[0]->GetField(ScenariosEndGameShell::kWinningsValue)), "$1,200");
  EXPECT_EQ(Support::Text(screens[0]->GetField(ScenariosEndGameShell::kAssetsHeading)), Support::TextOf(25524));
  // No round was played: the finish is none, shown as no medal.
  EXPECT_EQ(screens[0]->GetMedalBitmap(), 1468);
  EXPECT_EQ(Support::Text(screens[0]->GetField(ScenariosEndGameShell::kMedalText)), Support::TextOf(31615));
  EXPECT_NE(screens[0]->GetStrip(), nullptr);
}

}  // namespace

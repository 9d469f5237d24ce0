// The world tour in the booted program: the first run gives the default
// profile's career golfer its own stops; on the world-tour screen a click on
// the first scenario and on Next set up its round, and the pairing is next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/CourseFixtures.h"
#include "Support/GolferSelection.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "career/LegendTourShell.h"
#include "career/ScenarioDetailShell.h"
#include "career/WTScenarioShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/IconListBoxShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"

namespace {

class WTScenarioBootTest : public Support::BootedRoundTest {
 protected:
  static std::string Click(int x, int y) {
    return "mouse click left " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  static std::string ClickOn(CButtonShell& button) {
    const RECT* at = button.GetRect();
    return Click((at->left + at->right) / 2, (at->top + at->bottom) / 2);
  }
  // Guest alone selected, the root opens the screen of that state.
  static void OpenWithGuest(Support::BootedProgram& program, int state) {
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    settings.LoadAvailablePlayers();
    ASSERT_TRUE(Support::SelectOnly(settings, "Guest"));
    program.Root().ClearCommands();
    program.Root().PostCommand(state);
    program.RunRootUntil(SHELL_CLOSE, 20);
  }
  // The selected computer golfers of a group.
  static int SelectedOfGroup(const CGameSettings& settings, const char* group) {
    int count = 0;
    const PlayerRefArray& selected = *settings.GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i) {
      auto* computer = dynamic_cast<AIGolfer*>(selected[i]->GetPlayer());
      if (computer && std::string(computer->GetGroup()) == group) ++count;
    }
    return count;
  }
};

TEST_F(WTScenarioBootTest, ACareerGolferStartsTheFirstScenarioWithClicksAndThePairingIsNext) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  EXPECT_TRUE(std::filesystem::exists(Support::UserDataFolder() + "/Career/Players/Guest/wtfs/Scenario0.wtf"));
  EXPECT_TRUE(std::filesystem::exists(Support::UserDataFolder() + "/Career/Players/Guest/wtfs/LegendTour4.wtf"));
  OpenWithGuest(program, APPSHELL_WORLD_TOUR_SCENARIO);
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  const std::vector<WTScenarioShell*> screens = Support::ChildrenOf<WTScenarioShell>(program.Root());
  ASSERT_EQ(screens.size(), 1u);
  WTScenarioShell& screen = *screens[0];
  ASSERT_EQ(screen.GetCurrentStop(), 0);
  ASSERT_EQ(screen.GetList()->GetNumLines(), 3);

  const RECT line = *screen.GetList()->GetRect();
  CButtonShell* next = nullptr;
  for (CButtonShell* button : screen.GetDialogControls())
    if (button->GetId() == DIALOG_NEXT) next = button;
  ASSERT_NE(next, nullptr);
  const RECT* at = next->GetRect();
  Support::DeliverScript(
      Click(line.left + 20, line.top + 5) + Click((at->left + at->right) / 2, (at->top + at->bottom) / 2), false);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_PAIRING, 20));

  EXPECT_STREQ(settings.TourName(), "Players\\Guest\\wtfs\\Scenario0.wtf");
  EXPECT_EQ(settings.TournamentEvent(), 0);
  EXPECT_EQ(settings.UserMode(), USERMODE_SCENARIO);
  EXPECT_EQ(settings.TypeOfPlay(), 1);
  EXPECT_EQ(Utils::FormatGuid(settings.CourseGuid()), Support::kGorsebeck);
  EXPECT_EQ(settings.FirstHoleNumber(), 1);
  EXPECT_EQ(settings.LastHoleNumber(), 4);
  EXPECT_TRUE(settings.SuddenDeath());
  EXPECT_FALSE(settings.AllowPickup());
  EXPECT_EQ(settings.GetPinPlacementDifficulty(), 0);
  // The stop's two amateurs join the golfer.
  EXPECT_EQ(SelectedOfGroup(settings, "Amateur 2"), 2);
}

// The legend tour: a click on the first challenge of the first tier opens
// its details, whose Start sets up the round, and the pairing is next.
TEST_F(WTScenarioBootTest, ACareerGolferStartsALegendTourChallengeFromItsDetails) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  OpenWithGuest(program, APPSHELL_LEGEND_TOUR);
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  const std::vector<LegendTourShell*> screens = Support::ChildrenOf<LegendTourShell>(program.Root());
  ASSERT_EQ(screens.size(), 1u);
  LegendTourShell& screen = *screens[0];
  CHighlightBtnShell* first = screen.GetTierButton(0, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->IsDisabled());
  EXPECT_TRUE(screen.GetTierButton(0, 1)->IsDisabled());

  Support::DeliverScript(ClickOn(*first), false);
  for (int i = 0; i < 4; ++i) program.Step();
  const std::vector<ScenarioDetailShell*> details = Support::ChildrenOf<ScenarioDetailShell>(screen);
  ASSERT_EQ(details.size(), 1u);
  Support::DeliverScript(ClickOn(*details[0]->GetStartButton()), false);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_PAIRING, 20));

  EXPECT_STREQ(settings.TourName(), "Players\\Guest\\wtfs\\LegendTour0.wtf");
  EXPECT_EQ(settings.TournamentEvent(), 0);
  EXPECT_EQ(settings.UserMode(), USERMODE_LEGEND_TOUR);
  EXPECT_EQ(settings.TypeOfPlay(), 1);
  EXPECT_EQ(Utils::FormatGuid(settings.CourseGuid()), Support::kGorsebeck);
  EXPECT_EQ(settings.FirstHoleNumber(), 1);
  EXPECT_EQ(settings.LastHoleNumber(), 4);
  // The challenge's three amateurs join the golfer.
  EXPECT_EQ(SelectedOfGroup(settings, "Amateur 2"), 3);
}

}  // namespace

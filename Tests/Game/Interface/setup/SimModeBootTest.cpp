// Sim mode in the booted program: the root opens it from its id with the
// shipped featured golfer shown first, and the use button, clicked, hands that
// golfer to the golfer creator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CreatePlayerShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "setup/ShippedGolfers.h"
#include "setup/SimModeShell.h"

namespace {

class SimModeBootTest : public Support::BootedRoundTest {};

TEST_F(SimModeBootTest, TheFeaturedGolferChosenWithTheUseButtonGoesToTheCreator) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  // Commands still waiting from the start are dropped, so that they cannot run ahead of the sim
  // mode command.
  root.ClearCommands();
  root.PostCommand(APPSHELL_SIM_MODE);
  // The answer of this run is not checked; what counts is that the screen is among the root's
  // children afterwards.
  program.RunRootUntil(SHELL_CLOSE, 10);
  const std::vector<SimModeShell*> screens = Support::ChildrenOf<SimModeShell>(root);
  ASSERT_EQ(screens.size(), 1u);
  SimModeShell& sim = *screens[0];
  ASSERT_NE(sim.GetShownPlayer(), nullptr);
  EXPECT_STREQ(sim.GetShownPlayer()->GetPlayer()->GetName(), kFeaturedGolfer);
  EXPECT_EQ(sim.GetPlayers()->GetAt(0), sim.GetShownPlayer());

  // The rect is copied, as the button goes away with its screen. The click lands in the middle,
  // rounded down: edges at 100 and 201 give 150.
  const RECT use = *sim.GetUseButton()->GetRect();
  Support::DeliverScript("mouse click left " + std::to_string((use.left + use.right) / 2) + " " +
                             std::to_string((use.top + use.bottom) / 2) + "\n",
                         false);
  // The run ends when the creator's command turns up. The single step after it lets the root carry
  // the command out, which replaces the sim mode screen by the creator and leaves the golfer in
  // the selected list.
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_CREATE_PLAYER_1, 20));
  program.Step();
  EXPECT_TRUE(Support::ChildrenOf<SimModeShell>(root).empty());
  EXPECT_EQ(Support::ChildrenOf<CreatePlayerShell>(root).size(), 1u);
  const PlayerRefArray& selected = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
  ASSERT_EQ(selected.GetSize(), 1);
  EXPECT_STREQ(selected[0]->GetPlayer()->GetName(), kFeaturedGolfer);
}

}  // namespace

// The booted program in a round of Gorsebeck Heath with a human at this
// machine: an in-round command typed with its key goes through the main
// window's accelerators and the session to the human's controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameShell.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Win32/Messages.h"
#include "Win32/Windowing.h"
#include "app/GolfApp.h"
#include "app/MainFrame.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"
#include "shell/ShellRegistry.h"

namespace {

class MenuKeysBootTest : public Support::BootedRoundTest {
 protected:
  ~MenuKeysBootTest() override { gpMenuToolBar = nullptr; }

  // The key as the main loop takes it from the queue.
  static void Type(UINT key) {
    PostMessageA(gApp.mainFrame->GetWindow(), WM_KEYDOWN, key, 1);
    int quitCode = 0;
    ASSERT_TRUE(gApp.PumpMessage(quitCode));
  }
};

TEST_F(MenuKeysBootTest, AnInRoundCommandsKeyReachesTheViewedHumansController) {
  const std::string round = folder + "/heath.tsg";
  ASSERT_TRUE(Support::WriteClubProAndHumanRound(round));
  Support::BootedProgram program(round.c_str());
  ASSERT_TRUE(program.started);
  GameLevelShell* level = Support::RunUntilRound(program.Root());
  ASSERT_NE(level, nullptr);
  InterfaceControlShell* hud = level->GetInterfaceControl();
  PlayerControlShell* pat = Support::ViewLocalHuman(*level);
  ASSERT_NE(pat, nullptr);
  hud->SetActivePlayer(pat->GetPlayerIndex());
  // The menu bar the HUD's menu box holds, with the finish of the turn on it.
  CAnimatedDisplayShell owner(RECT{0, 0, 1024, 768}, 0);
  GolfToolBar bar(&owner, &owner);
  gpMenuToolBar = &bar;
  bar.AddButton(28205, 0);
  pat->ClearCommands();

  // T (the gimme) is not on the menu: nothing reaches the controller.
  Type('T');
  EXPECT_EQ(pat->FindCommand(PLAYERCONTROL_TAKE_GIMME, false), -1);
  // V finishes the turn.
  Type('V');
  EXPECT_GE(pat->FindCommand(PLAYERCONTROL_FINISH_TURN, false), 0);
  gpMenuToolBar = nullptr;
}

}  // namespace

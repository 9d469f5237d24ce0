// The booted program in a watched round of Gorsebeck Heath saves the game and
// the last shot through the root's screens 114 and 137.
#include <gtest/gtest.h>

#include <string>

#include "Engine/PlayerFile.h"
#include "GameShell.h"
#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Windowing.h"
#include "career/SaveGameShell.h"
#include "career/SaveShotShell.h"
#include "controls/EditTextShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"
#include "round/GameLevelShell.h"
#include "shell/ShellRegistry.h"

namespace {

// Both helpers drive the booted root by hand, one command at a time. Their loops stop after 40
// passes, so a screen that does not appear fails an assertion instead of hanging the run.
class SaveInRoundBootTest : public Support::BootedRoundTest {
 protected:
  // Runs the root's queued commands and the tree until the root has nothing queued.
  static void Settle(CAppShell& root) {
    // All 40 passes are used even when the root is idle early, because a tick below the root may
    // queue another command, which the next pass then takes.
    for (int i = 0; i < 40; ++i) {
      if (root.PeekCommand() != SHELL_IDLE) {
        root.PopCommand();
        root.Process();
      } else {
        TickBelowRoot();
      }
    }
  }
  // The root takes the screen's command after those already queued.
  template <class PopUp>
  static PopUp* Opened(CAppShell& root, int screen) {
    root.PostCommand(screen);
    // The new screen's command may sit behind others, so commands are taken until a child of the
    // wanted type appears.
    for (int i = 0; i < 40 && Support::ChildrenOf<PopUp>(root).empty(); ++i) {
      root.PopCommand();
      root.Process();
    }
    const std::vector<PopUp*> found = Support::ChildrenOf<PopUp>(root);
    // No pop-up and more than one both give nullptr, so the caller's ASSERT_NE also catches a
    // screen opened twice.
    return found.size() == 1 ? found[0] : nullptr;
  }
};

TEST_F(SaveInRoundBootTest, AGameAndAShotAreSavedWhileTheRoundRuns) {
  const std::string round = folder + "/heath.tsg";
  // Two club pros in one watched pairing.
  ASSERT_TRUE(Support::WriteClubProsRound(round, 2, 2, 0));
  Support::BootedProgram program(round.c_str());
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  // The session and its level are reached only after the root has worked through its start-up
  // commands, so this comes before the pointers are read.
  Settle(root);
  ASSERT_NE(root.sessionShell, nullptr);
  ASSERT_NE(root.sessionShell->level, nullptr);
  InterfaceControlShell* hud = root.sessionShell->level->GetInterfaceControl();
  ASSERT_NE(hud, nullptr);
  char saves[MAX_PATH];
  ASSERT_NE(GetProfileSaveDir(saves, sizeof saves), nullptr);
  // The profile's save folder need not exist yet, and the save below needs somewhere to write.
  ASSERT_TRUE(Engine::MakeFolders(saves));
  CGameSettings& live = LiveGame();

  SaveGameShell* game = Opened<SaveGameShell>(root, APPSHELL_SAVE_GAME);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(hud->IsHudHidden());
  game->GetNameField()->SetText("Heath Round");
  ASSERT_TRUE(game->OnNext());
  const std::string path = std::string(saves) + "\\Heath Round.tsg";
  EXPECT_STREQ(live.SaveFile(), path.c_str());
  EXPECT_FALSE(hud->IsHudHidden());
  // Reading into separate settings makes the checks below compare the file's content with the live
  // round.
  CGameSettings loaded;
  ASSERT_TRUE(loaded.LoadFromFile(path.c_str(), false));
  EXPECT_TRUE(loaded.CourseGuid() == live.CourseGuid());
  EXPECT_EQ(loaded.FirstHoleNumber(), 1);
  EXPECT_EQ(loaded.LastHoleNumber(), 4);
  EXPECT_EQ(loaded.GetHoleNumber(), live.GetHoleNumber());
  EXPECT_EQ(loaded.GetSelectedPlayers()->GetSize(), live.GetSelectedPlayers()->GetSize());
  Settle(root);

  SaveShotShell* shot = Opened<SaveShotShell>(root, APPSHELL_SAVE_SHOT);
  ASSERT_NE(shot, nullptr);
  // The flag is up while the pop-up is open and must be down again once OnNext has saved.
  EXPECT_TRUE(live.IsInSaveShot());
  shot->GetNameField()->SetText("Drive");
  ASSERT_TRUE(shot->OnNext());
  EXPECT_FALSE(live.IsInSaveShot());
  CGameSettings replay;
  EXPECT_TRUE(replay.LoadFromFile((std::string(saves) + "\\Drive.rpl").c_str(), false));
  // The running game keeps its own file.
  EXPECT_STREQ(live.SaveFile(), path.c_str());
}

}  // namespace

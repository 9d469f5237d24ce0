// The main road through the program, played by the hands of road.txt: from
// the main menu through the set-up screens to a round of one hole, its
// results and back to the main menu, whose quit button ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Host/FrameClock.h"
#include "Host/InputScript.h"
#include "Support/BootedRoad.h"
#include "Support/BootedRoundTest.h"
#include "model/Commands/SystemCommand.h"
#include "setup/GameSetupShell.h"

namespace {

using Support::ClassName;

class MainRoadBootTest : public Support::BootedRoundTest {};

// The screens the road passes through, as the root builds them (the pairing step closes as it starts).
const std::set<std::string> kScreens = {"CMainMenuShell",      "GameSetupShell",    "CWhosPlayingShell",
                                        "CourseSettingsShell", "LocalSessionShell", "GenericEndGameShell"};

TEST_F(MainRoadBootTest, TheRoadFromTheMainMenuThroughARoundAndBackEndsWithOne) {
  const std::string script =
      Support::ReadTextFile(std::string(QUILLON_SOURCE_DIR) + "/Tests/Game/Interface/app/road.txt");
  ASSERT_FALSE(script.empty());
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallOfTheBuildsOwnCourses(folder)};
  Support::FreshFolders fresh(folder);
  Support::ScopedEnv screen{"QUILLON_SCREEN", "800x600"};
  // What the program tells on stderr along the road (no picture or text it asks for may be missing),
  // passed on to stderr once read.
  struct Told {
    Told() { testing::internal::CaptureStderr(); }
    ~Told() { std::fputs(Take().c_str(), stderr); }
    const std::string& Take() {
      if (!taken) text = testing::internal::GetCapturedStderr();
      taken = true;
      return text;
    }
    bool taken = false;
    std::string text;
  } told;
  Support::BootedProgram program("");
  ASSERT_TRUE(program.started);
  Support::ScriptedHands hands;
  ASSERT_FALSE(Platform::QueueInputScript(script));
  // The main loop, watching which screens the root holds between its passes.
  std::vector<std::string> screens;
  std::map<int, CShell*> last;
  std::string golfers;
  int rootExit = 0;
  const int result = Support::RunMainLoop([&](CAppShell& root) {
    rootExit = root.GetExitCode();
    for (int i = 0; i < root.GetChildCount(); ++i) {
      CShell* child = root.GetChildAt(i);
      if (child == last[i]) continue;
      last[i] = child;
      const std::string name = ClassName(child);
      if (kScreens.count(name)) screens.push_back(name);
      if (name == "GenericEndGameShell") {
        // Who played the round: the profile's golfer, alone, with the mouse stroke.
        const PlayerRefArray& selected = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
        for (int p = 0; p < selected.GetSize(); ++p) {
          const CPlayer* golfer = selected[p]->GetPlayer();
          golfers += std::string(golfer->GetName()) + " " + std::to_string(golfer->GetControlMethod(false)) + ";";
        }
      }
    }
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(rootExit, -1);
  EXPECT_EQ(screens,
            (std::vector<std::string>{"CMainMenuShell", "GameSetupShell", "CWhosPlayingShell", "CourseSettingsShell",
                                      "LocalSessionShell", "GenericEndGameShell", "CMainMenuShell"}));
  EXPECT_EQ(golfers, "Guest 512;");
  EXPECT_EQ(Platform::PendingInputLines(), 1u) << "the script's late quit is left: the quit button ended the run";
  const std::string& stderrText = told.Take();
  for (const char* problem : {"not in the bitmap table", "not in the text table", "cannot be read"})
    EXPECT_EQ(stderrText.find(problem), std::string::npos) << stderrText;
}

// The game setup holds the computer groups out of the settings' lists while it is up; quitting
// then gives them back before the kernel and its lists are gone (the sanitizers watch).
TEST_F(MainRoadBootTest, QuittingWhileTheGameSetupIsUpEndsItBeforeTheKernel) {
  Support::FreshFolders fresh(folder);
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  ASSERT_GT(settings.LoadAvailablePlayers(), 0);
  const int listed = settings.GetAvailablePlayers()->GetSize();
  root.PostCommand(APPSHELL_GAME_SETUP);
  for (int pass = 0; pass < 20 && !dynamic_cast<GameSetupShell*>(GetTopModalShell()); ++pass) {
    clock->Advance(100);
    ASSERT_TRUE(root.Tick());
  }
  ASSERT_NE(dynamic_cast<GameSetupShell*>(GetTopModalShell()), nullptr);
  ASSERT_LT(settings.GetAvailablePlayers()->GetSize(), listed) << "the setup holds the groups";
  EXPECT_EQ(gApp.ExitInstance(), 1);
}

}  // namespace

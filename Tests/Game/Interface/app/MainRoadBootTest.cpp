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
#include "Host/MachineFacts.h"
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

// A new player's first round, as bench/first-round.sh plays it on the real clock: a Quick Game of
// the profile's golfer chosen from the main menu, a swing, and the quit. On the way the program
// tells the level the memory rows chose for this machine, the first hole's speed test (still
// cameras, as a new machine starts: nothing measured, the level kept, the default target) and
// the hole's frame rate (program time: 20 frames a second).
TEST_F(MainRoadBootTest, ANewPlayersFirstRoundTellsTheLevelTheMachineCarriesAndTheHolesFrameRate) {
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallOfTheBuildsOwnCourses(folder)};
  Support::FreshFolders fresh(folder);
  Support::ScopedEnv screen{"QUILLON_SCREEN", "800x600"};
  Support::ScopedEnv debug{"QUILLON_DEBUG_OUTPUT", "1"};
  const Platform::ScopedMachineFacts machine({3ull << 30, 2400});
  testing::internal::CaptureStderr();
  int result = 0;
  {
    Support::BootedProgram program("/NOINTRO");
    ASSERT_TRUE(program.started);
    Support::ScriptedHands hands;
    // Play, Quick Game, Next, Guest, Next, Start Game; a swing on the first tee (a click on the
    // golfer, a mouse stroke); quit.
    ASSERT_FALSE(
        Platform::QueueInputScript("at 3000 mouse click left 186 152\n"
                                   "at 4000 mouse click left 361 288\n"
                                   "at 7000 mouse click left 738 575\n"
                                   "at 10000 mouse dblclick left 100 129\n"
                                   "at 12000 mouse click left 738 575\n"
                                   "at 16000 mouse click left 738 575\n"
                                   "at 40000 mouse click left 338 375\n"
                                   "mouse down left 500 250\n"
                                   "mouse move 500 330\n"
                                   "mouse move 500 410\n"
                                   "mouse move 500 240\n"
                                   "mouse up left 500 240\n"
                                   "at 50000 quit\n"));
    result = Support::RunMainLoop([](CAppShell&) {});
  }
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 1) << told;
  for (const char* line : {"Render defaults for new hardware (3072 MB of memory, 256 MB of video memory): level 8\n",
                           "Speed test of hole 1: level 8, target 26 frames a second (not measured: still cameras or "
                           "no automatic settings)\n",
                           "Game 0 hole 1: Guest plays a stroke (1)\n", " 20.0 frames a second\n"})
    EXPECT_NE(told.find(line), std::string::npos) << line << told;
  EXPECT_NE(told.find("\nHole 1: "), std::string::npos) << told;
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

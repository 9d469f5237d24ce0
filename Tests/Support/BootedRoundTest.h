#pragma once
// A test that boots the whole program in its own process state, against the
// build as install folder and the fake clock, from a clean user data folder;
// and the saved rounds such tests start from (ClubProsRound.h).
#include <string>

#include <gtest/gtest.h>

#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"
#include "Support/BootedProgram.h"
#include "Support/ClubProsRound.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Windowing.h"
#include "SessionShell.h"
#include "model/AIGolfer.h"
#include "model/GameSettings.h"
#include "model/HumanPlayer.h"
#include "round/GameLevelShell.h"
#include "shell/ShellRegistry.h"

namespace Support {

class BootedRoundTest : public HeadlessDisplayTest {
 protected:
  BootedRoundTest() : folder(MakeTempFolder("boot")) {
    UnregisterClassA("QL Wnd Class", nullptr);
    ForgetUserData();
    Utils::ResetProcessState();
  }
  ~BootedRoundTest() override {
    ForgetUserData();
    Utils::ResetProcessState();
  }
  std::string folder;
  ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  Platform::ScopedFakeClock clock;
};

// As WriteClubProsRound with one club pro, and the human "Pat" with him in the watched pairing 0.
inline bool WriteClubProAndHumanRound(const std::string& path) {
  if (!WriteClubProsRound(path, 1, 2, 0)) return false;
  CGameSettings settings;
  if (!settings.LoadFromFile(path.c_str(), true)) return false;
  auto* pat = new HumanPlayer("Pat");
  pat->Pairing(0);
  settings.GetSelectedPlayers()->Add(new PlayerReference(pat));
  return settings.SaveToFile(path.c_str(), true);
}

// One pass of the booted program: the root's next command, else the tree below it.
inline void RunProgramPass(CAppShell& root) {
  if (root.PeekCommand() != SHELL_IDLE) {
    root.PopCommand();
    root.Process();
  } else {
    TickBelowRoot();
  }
}

// Runs the root and the tree until the round's level has its HUD and the
// hole's load status is gone (keys reach no accelerator under a modal shell);
// null when that takes too long.
inline GameLevelShell* RunUntilRound(CAppShell& root) {
  for (int i = 0; i < 200; ++i) {
    GameLevelShell* level = root.sessionShell ? root.sessionShell->level : nullptr;
    if (level && level->GetInterfaceControl() && !GetTopModalShell()) return level;
    RunProgramPass(root);
  }
  return nullptr;
}

}  // namespace Support

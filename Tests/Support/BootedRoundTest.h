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
#include "model/AIGolfer.h"
#include "model/GameSettings.h"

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

}  // namespace Support

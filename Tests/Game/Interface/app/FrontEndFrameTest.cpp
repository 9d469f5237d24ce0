// The booted program's front end on the offscreen GL device: a screen's pictures, controls and text
// reach the frame through the animator's scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AppShell.h"
#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Language/Language.h"
#include "Support/BootedProgram.h"
#include "Support/FrontEndScreens.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/ScopedEnv.h"
#include "Utils/Utils.h"
#include "Win32/Windowing.h"
#include "model/device/Render3D.h"
#include "setup/CourseSettingsShell.h"

namespace {

// Mesa's software rasteriser is exact from run to run; the tolerance covers other drivers' rounding.
constexpr int kTolerance = 8;

class FrontEndFrameTest : public Support::HeadlessDisplayTest {
 protected:
  FrontEndFrameTest() {
    std::string problem;
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
    UnregisterClassA("QL Wnd Class", nullptr);
    Utils::ResetProcessState();
    Language::Reset();
    Support::LoadStartUpTexts();
    Support::InstallDefaultFiles();
    Support::ForgetUserData();
  }
  ~FrontEndFrameTest() override {
    Support::ForgetUserData();
    Language::Reset();
    Utils::ResetProcessState();
    Platform::Video::Stop();
  }

  // The build's pictures and courses stand in for an install.
  Support::ScopedEnv mInstall{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  Platform::ScopedFakeClock mClock;
  bool mStarted = false;
};

TEST_F(FrontEndFrameTest, AFrontEndScreenIsDrawnIntoTheFrame) {
  ASSERT_TRUE(mStarted);
  // The software rasteriser has no acceleration: the start's box is answered.
  Language::PushMessageBoxAnswer(IDOK);
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  for (int tick = 0; tick < 60 && Support::MainMenuOf(program) == nullptr; ++tick) ASSERT_TRUE(root.Tick());
  ASSERT_TRUE(Support::LeaveMainMenuFor(program, APPSHELL_COURSE_SETTINGS));
  for (int tick = 0; tick < 30; ++tick) {
    mClock->Advance(50);
    ASSERT_TRUE(root.Tick());
  }
  // Every tick of the front end draws and presents one frame.
  EXPECT_GE(gpRenderer->PresentCount(), 30u);
  const std::vector<DrawRecord>& draws = gpRenderer->LastFrame().draws;
  const auto count = [&](DrawKind kind) {
    return std::count_if(draws.begin(), draws.end(), [&](const DrawRecord& d) { return d.kind == kind; });
  };
  EXPECT_GE(count(DrawKind::Blt), 10);
  EXPECT_GE(count(DrawKind::Text), 1);
  Image::Picture frame;
  ASSERT_EQ(gpRenderer->ReadFrame(frame), D3D_OK);
  EXPECT_EQ(frame.width, 800);
  EXPECT_EQ(frame.height, 600);
  EXPECT_TRUE(Support::MatchesGolden(frame, "FrontEndCourseSettings", kTolerance));
}

}  // namespace

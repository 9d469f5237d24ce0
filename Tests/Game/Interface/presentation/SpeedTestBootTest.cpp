// The speed test in the booted program: the root's resident governor, given the start of a
// hole's test with Gorsebeck Heath loaded, measures and stores a level for the course and hole.
#include <gtest/gtest.h>

#include <string>

#include "AppShell.h"
#include "Support/BootedRoundTest.h"
#include "Utils/GuidText.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "presentation/RenderSettingsShell.h"

namespace {

class SpeedTestBootTest : public Support::BootedRoundTest {};

TEST_F(SpeedTestBootTest, TheGovernorOfTheBootedProgramStoresALevelForTheCourseAndHole) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  ASSERT_NE(root.renderSettingsShell, nullptr);
  CCourseManager& catalogue = *CGolfKernel::GetKernel()->CourseManager();
  catalogue.FindAllCourses(false, true);
  GUID heath;
  ASSERT_TRUE(Utils::ParseGuid(Support::kGorsebeck, heath));
  CCourse* course = catalogue.LoadCourse(heath);
  ASSERT_NE(course, nullptr);
  course->SetCurrentHole(2);
  CRenderSettings& settings = *CSystemCommand().GetRenderSettings();
  settings.SetUseAutoSettings(true);
  settings.DynamicCameras(true);
  settings.SetTargetFrameRate(30);
  settings.SettingsLevel(0);

  root.OnShellMessage(ShellMessage{0, GM_STARTSPEEDTEST, 0, 0});
  RenderSettingsShell& governor = *root.renderSettingsShell;
  for (int tick = 0; tick < 60 && (tick == 0 || governor.IsTestRunning()); ++tick) {
    clock->Advance(10);  // 100 frames a second: fast enough at every level
    root.ProcessChild(&governor);
  }
  EXPECT_FALSE(governor.IsTestRunning());
  const std::string name = Utils::FormatGuid(heath) + " 2";
  DWORD level = 0;
  EXPECT_EQ(RegEntry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\RenderSettings\\Levels")
                .GetValue(name.c_str(), &level, sizeof level),
            sizeof level);
  EXPECT_EQ(level, static_cast<DWORD>(CRenderSettings::GetMaxSettingsLevels() - 1));
}

}  // namespace

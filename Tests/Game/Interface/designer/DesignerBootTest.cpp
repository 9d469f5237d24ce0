// The course designer in the booted program: reached with the composite course in the game
// settings, it shows hole 1 once the speed test is over; a click on hole button 7 loads that hole
// behind the please-wait box, and Cancel leads back to the LarchProof courses screen; a dragged
// slider and Save write the course file before leading back.
#include <gtest/gtest.h>

#include <string>

#include "AppShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/CourseFixtures.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "controls/ScrollBarShell.h"
#include "designer/BuyLarchProofShell.h"
#include "designer/CFControlInfo.h"
#include "designer/CFViewerShell.h"
#include "designer/LarchProofShell.h"
#include "menus/MainMenuShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "shell/PleaseWaitShell.h"

namespace {

constexpr const char* kLinks = "{5A1C0E77-2B6D-4F0E-9C3B-8E7D6A5F4C21}";

class DesignerBootTest : public Support::BootedRoundTest {
 protected:
  // Ticks the root on program time until the test holds or the ticks run out.
  template <class Done>
  bool TickUntil(CAppShell& root, Done done, int ticks = 400) {
    for (int i = 0; i < ticks && !done(); ++i) {
      clock->Advance(10);
      root.Tick();
    }
    return done();
  }
  static CFViewerShell* Viewer(CAppShell& root) {
    auto viewers = Support::ChildrenOf<CFViewerShell>(root);
    return viewers.empty() ? nullptr : viewers.front();
  }
  static bool Showing(CAppShell& root, int hole) {
    CFViewerShell* viewer = Viewer(root);
    return viewer && viewer->GetCurrentHole() == hole && viewer->GetFlags().GetFlag(LiveView) &&
           Support::ChildrenOf<PleaseWaitShell>(root).empty();
  }
  // Opens the designer on the composite course from the main menu and waits for hole 1.
  CFViewerShell* OpenDesigner(CAppShell& root) {
    GUID links{};
    GUID heath{};
    if (!Utils::ParseGuid(kLinks, links) || !Utils::ParseGuid(Support::kGorsebeck, heath) ||
        !Support::InstallCompositeCourse(links, "Links", heath))
      return nullptr;
    CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
    CSystemCommand().GetGameSettings()->CourseGuid(links);
    // The LarchProof screen the designer returns to has been visited before.
    if (CareerPlayer* golfer = BuyLarchProofShell::ProfileCareerGolfer()) golfer->SawLarchProofIntro(true);
    // The main menu leaves for the designer, as the LarchProof and Ruvuz 18 screens do.
    if (!TickUntil(
            root, [&] { return !Support::ChildrenOf<CMainMenuShell>(root).empty(); }, 20))
      return nullptr;
    auto menus = Support::ChildrenOf<CMainMenuShell>(root);
    menus.front()->SetExitCode(APPSHELL_COURSE_VIEWER);
    menus.front()->PostCommand(SHELL_CLOSE);
    return TickUntil(root, [&] { return Showing(root, 1); }) ? Viewer(root) : nullptr;
  }
  static std::string At(POINT point) { return std::to_string(point.x) + " " + std::to_string(point.y); }
  static POINT Centre(CFControlInfo* control) {
    const CPoint centre = control->GetRect().CenterPoint();
    return POINT{centre.x, centre.y};
  }
};

TEST_F(DesignerBootTest, TheViewerShowsHoleOneThenLoadsHoleSevenAndCancelLeadsBack) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  CFViewerShell* viewer = OpenDesigner(root);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetCourse()->GetCurrentHole(), 1);

  const POINT seventh = Centre(viewer->GetHoleButton(7));
  Support::DeliverScript("mouse click left " + std::to_string(seventh.x) + " " + std::to_string(seventh.y) + "\n",
                         false);
  EXPECT_EQ(viewer->GetCurrentHole(), 7);
  EXPECT_EQ(Support::ChildrenOf<PleaseWaitShell>(root).size(), 1u);
  EXPECT_FALSE(viewer->GetFlags().GetFlag(LiveView));
  ASSERT_TRUE(TickUntil(root, [&] { return Showing(root, 7); }));
  EXPECT_EQ(viewer->GetCourse()->GetCurrentHole(), 7);

  const POINT cancel = Centre(viewer->GetCancelButton());
  Support::DeliverScript("mouse click left " + std::to_string(cancel.x) + " " + std::to_string(cancel.y) + "\n", false);
  ASSERT_TRUE(TickUntil(
      root, [&] { return !Support::ChildrenOf<LarchProofShell>(root).empty(); }, 5));
  EXPECT_EQ(Viewer(root), nullptr);
  EXPECT_EQ(CGolfKernel::GetKernel()->CourseManager()->GetCourse(-1), nullptr);
}

TEST_F(DesignerBootTest, DraggingTheGreenSizeAndSavingWritesTheCourseFile) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  CFViewerShell* viewer = OpenDesigner(root);
  ASSERT_NE(viewer, nullptr);
  CFSliderInfo* green = viewer->GetSlider(DESIGNER_SLIDER_GREEN_SIZE);
  const CRect thumb = green->GetScrollBar()->GetThumbRect();
  const POINT grip{thumb.CenterPoint().x, thumb.CenterPoint().y};
  const POINT end{green->GetRect().right - 2, grip.y};
  Support::DeliverScript("mouse move " + At(grip) + "\nmouse down left " + At(grip) + "\nmouse move " + At(end) +
                             "\nmouse up left " + At(end) + "\n",
                         false);
  ASSERT_TRUE(TickUntil(
      root, [&] { return viewer->GetCourseSettings()->GetHoleSettings(0).GetGreenSizeLevel() > 0.9f; }, 20));
  EXPECT_EQ(viewer->GetCurrentView(), DESIGNER_VIEW_GREEN);
  const float size = viewer->GetCourseSettings()->GetHoleSettings(0).GetGreenSizeLevel();

  const POINT save = Centre(viewer->GetSaveButton());
  Support::DeliverScript("mouse click left " + At(save) + "\n", false);
  ASSERT_TRUE(TickUntil(
      root, [&] { return !Support::ChildrenOf<LarchProofShell>(root).empty(); }, 5));
  EXPECT_EQ(Viewer(root), nullptr);
  CompositeCourseSettings saved;
  TBFile file(Support::CompositeCourseFile("Links").c_str(), "rb");
  ASSERT_TRUE(saved.Serialize(file, false));
  EXPECT_FLOAT_EQ(saved.GetHoleSettings(0).GetGreenSizeLevel(), size);
}

}  // namespace

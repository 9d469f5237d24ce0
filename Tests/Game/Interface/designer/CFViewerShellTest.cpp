// The course designer's viewer on the real kernel: a composite course made over Gorsebeck Heath
// (three kinds of tree; its hole 3 has no tree of kind 1) with hole 7 taken from Wrenfold (no
// trees), opened under a started root with its render governor.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/KernelState.h"
#include "Language/Language.h"
#include "Game/Interface/RootFixture.h"
#include "Support/CourseFixtures.h"
#include "Utils/GuidText.h"
#include "controls/ButtonShell.h"
#include "controls/ScrollBarShell.h"
#include "designer/CFControlInfo.h"
#include "designer/CFViewerShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/CompositeCourseSettings.h"
#include "model/Course.h"
#include "model/CourseManager.h"
#include "model/RegEntry.h"
#include "model/RenderKernel.h"
#include "model/TBFile.h"
#include "presentation/CameraShell.h"
#include "scene/AnimatedText.h"
#include "scene/CRManager.h"
#include "scene/CourseLifeManager.h"
#include "scene/ShowAnimate.h"
#include "scene/TextInfo.h"
#include "shell/PleaseWaitShell.h"

namespace {

constexpr const char* kLinks = "{5A1C0E77-2B6D-4F0E-9C3B-8E7D6A5F4C21}";
constexpr int kWrenfoldHole = 7;

using Sent = std::vector<int>;

// What the root offers its children: the message ids.
class RootTap : public CGolfShell {
 public:
  bool OnShellMessage(const ShellMessage& message) override {
    seen.push_back(message.id);
    return false;
  }
  Sent seen;
};

GUID Guid(const char* text) {
  GUID guid{};
  EXPECT_TRUE(Utils::ParseGuid(text, guid));
  return guid;
}

std::string Text(AnimatedText* text) { return text->GetTextInfo()->Text().GetString(); }

class CFViewerShellTest : public RootFixture<CAppShell> {
 protected:
  CFViewerShellTest() : RootFixture("Designer Test Window") {
    CFViewerShell::ResetCurrentViewer();
    ClearCFControlRegistry();
    const std::string key = std::string(CCourseManager::kCoursesKey) + "\\" + kLinks;
    EXPECT_TRUE(Support::WriteCompositeCourse("Links", Guid(Support::kGorsebeck), kWrenfoldHole - 1,
                                              Guid(Support::kWrenfold)));
    EXPECT_TRUE(CSystemCommand().CreateLPCourseRegEntry(key.c_str(), "Links",
                                                        Support::CompositeCourseFile("Links").c_str()));
    booted.kernel.CourseManager()->FindAllCourses(false, true);
    Settings().CourseGuid(Guid(kLinks));
    tap = new RootTap;
    root.AddChild(tap);
  }
  ~CFViewerShellTest() override {
    if (viewer) root.RemoveChild(viewer);
    // Only the composite course goes: the installed courses are the build's.
    RegEntry(HKEY_LOCAL_MACHINE, CCourseManager::kCoursesKey).DeleteKey(kLinks);
    std::error_code error;
    std::filesystem::remove(Support::CompositeCourseFile("Links"), error);
  }

  CFViewerShell* Open(int exitCode = 227) {
    viewer = new CFViewerShell;
    viewer->SetExitCode(exitCode);
    root.AddChild(viewer);
    return viewer;
  }
  void Close() {
    root.RemoveChild(viewer);
    viewer = nullptr;
  }
  CompositeCourseSettings& Levels() { return *viewer->GetCourseSettings(); }
  CourseLighting& Lighting() { return booted.kernel.RenderManager()->GetLighting(); }
  bool Seen(int id) const { return std::find(tap->seen.begin(), tap->seen.end(), id) != tap->seen.end(); }
  CFSliderInfo* Slider(int category, int index) {
    return dynamic_cast<CFSliderInfo*>(viewer->GetCategoryControls(category)[static_cast<std::size_t>(index)]);
  }
  bool Mouse(UINT message, POINT point) { return viewer->OnMouse(ShellMouseEvent{message, 0, 0, point}); }

  RootTap* tap = nullptr;
  CFViewerShell* viewer = nullptr;
};

TEST_F(CFViewerShellTest, StartShowsHoleOneWithTheCameraOffUntilTheSpeedTestIsOver) {
  auto* wait = new PleaseWaitShell(&root, CFViewerShell::kLoadingHoleText);
  root.AddChild(wait);
  Open();
  ASSERT_NE(viewer->GetCourse(), nullptr);
  EXPECT_EQ(CFViewerShell::GetCurrentViewer(), viewer);
  EXPECT_EQ(viewer->GetCurrentHole(), 1);
  EXPECT_EQ(viewer->GetCourse()->GetCurrentHole(), 1);
  EXPECT_TRUE(viewer->GetCourse()->IsInLPViewer());
  EXPECT_EQ(viewer->GetCurrentCategory(), DESIGNER_HOLE_SHAPE);
  EXPECT_FALSE(viewer->GetFlags().GetFlag(LiveView));
  EXPECT_TRUE(Seen(GM_STARTSPEEDTEST));
  EXPECT_EQ(Children<PleaseWaitShell>().size(), 1u);
  EXPECT_EQ(Text(viewer->GetParLine()), "Par 4");
  EXPECT_NE(Text(viewer->GetYardageLine()).find(" yds"), std::string::npos);
  for (int i = 0; i < CFViewerShell::kTransitionSounds; ++i) EXPECT_GT(viewer->GetTransitionSoundLength(i), 0) << i;

  viewer->OnShellMessage(ShellMessage{0, GM_SPEEDTESTDONE, 0, 0});
  EXPECT_TRUE(viewer->GetFlags().GetFlag(LiveView));
  EXPECT_EQ(viewer->GetCurrentView(), DESIGNER_VIEW_FAIRWAY);
  root.Tick();
  EXPECT_TRUE(Children<PleaseWaitShell>().empty());
  EXPECT_TRUE(booted.sink.Boxes().empty());
}

TEST_F(CFViewerShellTest, ACourseThatCannotBeCreatedClosesBoxAndViewerAtOnceWithAMessage) {
  const struct {
    const char* course;
    int exitCode;
  } cases[] = {{"{00000000-0000-0000-0000-0000000000AB}", 227}, {Support::kGorsebeck, 228}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.course);
    tap->seen.clear();
    const std::size_t boxes = booted.sink.Boxes().size();
    Settings().CourseGuid(Guid(c.course));
    Open(c.exitCode);
    EXPECT_EQ(viewer->GetCourse(), nullptr);
    EXPECT_TRUE(Seen(GM_WAITDONE));
    ASSERT_EQ(booted.sink.Boxes().size(), boxes + 1);
    EXPECT_EQ(booted.sink.Boxes().back().textId, static_cast<DWORD>(CFViewerShell::kCannotOpenText));
    Queue();
    root.Tick();
    EXPECT_TRUE(Children<CFViewerShell>().empty());
    EXPECT_EQ(Queue(), (std::vector<int>{c.exitCode}));
    viewer = nullptr;
  }
}

TEST_F(CFViewerShellTest, DigitsAndEAreRefusedWhileTheFlyKeysReachTheCamera) {
  Open();
  for (UINT key : {UINT('0'), UINT('1'), UINT('9'), UINT('E')})
    EXPECT_FALSE(viewer->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, key})) << key;
  EXPECT_TRUE(viewer->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'W'}));
  EXPECT_TRUE(viewer->GetFlags().GetFlag(FlyForward));
}

TEST_F(CFViewerShellTest, ReportsReachTheirControls) {
  Open();
  // A button's report is its control's id.
  viewer->ExecuteCommand(viewer->GetCategoryButton(DESIGNER_ATMOSPHERE)->GetId());
  EXPECT_EQ(viewer->GetCurrentCategory(), DESIGNER_ATMOSPHERE);
  EXPECT_EQ(viewer->GetCurrentView(), DESIGNER_VIEW_TIME_OF_DAY);
  viewer->SetCategory(DESIGNER_HOLE_SHAPE);

  // The thumb released with no active control does nothing.
  EXPECT_EQ(viewer->GetActiveControl(), nullptr);
  viewer->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  EXPECT_EQ(viewer->GetActiveControl(), nullptr);

  // Grabbing the green-size slider's thumb makes it the active control; a move reaches it.
  CFSliderInfo* green = Slider(DESIGNER_HOLE_SHAPE, 2);
  const CRect thumb = green->GetScrollBar()->GetThumbRect();
  const POINT grip{thumb.CenterPoint().x, thumb.CenterPoint().y};
  Mouse(WM_MOUSEMOVE, grip);
  EXPECT_EQ(viewer->GetPointedControl(), green);
  EXPECT_TRUE(root.OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, grip}));
  EXPECT_TRUE(green->IsDragging());
  EXPECT_EQ(viewer->GetActiveControl(), green);
  EXPECT_EQ(green->GetLevel(), -1);
  viewer->ExecuteCommand(SCROLLBAR_THUMBMOVE);
  EXPECT_EQ(green->GetLevel(), 2);
  EXPECT_EQ(Slider(DESIGNER_HOLE_SHAPE, 0)->GetLevel(), -1);  // undulation comes first but is not held

  // Scroll-bar reports and plain commands are never taken for a control.
  for (int id : {int(SCROLLBAR_THUMBMOVE), int(SCROLLBAR_THUMBRELEASE), int(SCROLLBAR_THUMBGRAB), 0, -1, 29001})
    EXPECT_FALSE(IsRegisteredCFControl(id)) << id;
  EXPECT_TRUE(IsRegisteredCFControl(green->GetId()));
}

TEST_F(CFViewerShellTest, GroundAndLightingRequestsWaitForTheNextIdleTickAndRunOnce) {
  Open();
  const CourseLighting before = Lighting();
  for (int i = 0; i < 3; ++i) {
    viewer->RequestGroundUpdate(false, false);
    viewer->RequestLightingUpdate(0.25f, 0.5f + 0.1f * static_cast<float>(i));
  }
  EXPECT_EQ(Lighting().shadowMasks, before.shadowMasks);
  root.ProcessChild(viewer);
  EXPECT_EQ(Lighting().shadowMasks, before.shadowMasks + 1);
  EXPECT_TRUE(Lighting().lastFullMask);
  EXPECT_FALSE(Lighting().lastWithTrees);
  EXPECT_EQ(Lighting().adjustments, before.adjustments + 1);
  EXPECT_FLOAT_EQ(Lighting().timeOfDay, 0.7f);
  EXPECT_FLOAT_EQ(Lighting().weather, 0.25f);
  EXPECT_EQ(viewer->GetFlags().GetMask(0x3C000000), 0u);
  root.ProcessChild(viewer);
  EXPECT_EQ(Lighting().shadowMasks, before.shadowMasks + 1);

  // With the upkeep first, the mask follows only a changed or forced upkeep.
  const struct {
    bool forced;
    float upkeep;
    int masks;
  } cases[] = {{false, -1.0f, 0}, {true, -1.0f, 1}, {false, 0.25f, 1}, {false, -1.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upkeep);
    const int masks = Lighting().shadowMasks;
    if (c.upkeep >= 0.0f) Levels().SetUpkeepLevel(0, c.upkeep);
    viewer->RequestGroundUpdate(true, c.forced);
    root.ProcessChild(viewer);
    EXPECT_EQ(Lighting().shadowMasks, masks + c.masks);
  }
}

TEST_F(CFViewerShellTest, TheEndOfTheViewerLeavesNoCourseRenderCameraOrControlBehind) {
  Open();
  ASSERT_NE(GetCourseRender(), nullptr);
  ASSERT_GT(CountRegisteredCFControls(), 40);
  viewer->RequestLightingUpdate(1.0f, 1.0f);
  root.ProcessChild(viewer);
  Close();
  EXPECT_EQ(booted.kernel.CourseManager()->GetCourse(-1), nullptr);
  EXPECT_EQ(GetCourseRender(), nullptr);
  EXPECT_TRUE(State().cameras.empty());
  EXPECT_EQ(Lighting().adjustments, 0);
  EXPECT_EQ(CountRegisteredCFControls(), 0);
  EXPECT_EQ(CFViewerShell::GetCurrentViewer(), nullptr);
}

TEST_F(CFViewerShellTest, AHoleLoadsPlainAndGetsItsOwnLevelsBack) {
  Open();
  const int index = kWrenfoldHole - 1;
  Levels().SetUpkeepLevel(index, 0.3f);
  Levels().SetFairwayWidthLevel(index, 0.6f);
  Levels().SetGreenSizeLevel(index, 0.7f);
  Levels().SetFairwayUndulationLevel(index, 0.2f);
  Levels().SetActivePinchLayers(index, 5);
  viewer->GoToHole(kWrenfoldHole);
  const CompositeHoleSettings& hole = Levels().GetHoleSettings(index);
  EXPECT_FLOAT_EQ(hole.GetUpkeepLevel(), 0.3f);
  EXPECT_FLOAT_EQ(hole.GetFairwayWidthLevel(), 0.6f);
  EXPECT_FLOAT_EQ(hole.GetGreenSizeLevel(), 0.7f);
  EXPECT_FLOAT_EQ(hole.GetFairwayUndulationLevel(), 0.2f);
  EXPECT_EQ(Levels().GetActivePinchLayers(index), 5u);
  // The course life laid the hole's own upkeep after the load.
  EXPECT_FLOAT_EQ(viewer->GetCourse()->GetCourseLifeManager()->GetLaidUpkeep(), 0.3f);
  EXPECT_EQ(viewer->GetCourse()->GetCurrentHole(), kWrenfoldHole);
  EXPECT_EQ(viewer->GetCurrentView(), DESIGNER_VIEW_FAIRWAY);
}

TEST_F(CFViewerShellTest, TheTreeListFollowsTheHoleAndSteppingWrapsOverMissingKinds) {
  Open();
  EXPECT_EQ(viewer->GetTreeKindCount(), 3);
  EXPECT_EQ(viewer->GetAvailableTreeCount(), 3);
  EXPECT_EQ(viewer->GetCurrentTree(), 0);
  for (int kind = 0; kind < 3; ++kind) ASSERT_NE(viewer->GetTree(kind), nullptr) << kind;
  EXPECT_EQ(viewer->GetTree(2)->kind, 2);
  viewer->NextTree();
  viewer->NextTree();
  EXPECT_EQ(viewer->GetCurrentTree(), 2);

  // Hole 3 has no tree of kind 1; the kinds are as many, so the shown kind stays.
  viewer->GoToHole(3);
  EXPECT_EQ(viewer->GetAvailableTreeCount(), 2);
  EXPECT_EQ(viewer->GetTree(1), nullptr);
  EXPECT_EQ(viewer->GetCurrentTree(), 2);
  const struct {
    bool next;
    int tree;
  } steps[] = {{true, 0}, {true, 2}, {false, 0}, {false, 2}, {false, 0}};
  for (const auto& step : steps) {
    step.next ? viewer->NextTree() : viewer->PreviousTree();
    EXPECT_EQ(viewer->GetCurrentTree(), step.tree);
  }
  viewer->NextTree();
  EXPECT_EQ(viewer->GetCurrentTree(), 2);

  // A treeless hole: no kinds, the shown kind back to the first, the trees closed.
  viewer->SetCategory(DESIGNER_TREES);
  viewer->GoToHole(kWrenfoldHole);
  EXPECT_EQ(viewer->GetTreeKindCount(), 0);
  EXPECT_EQ(viewer->GetAvailableTreeCount(), 0);
  EXPECT_EQ(viewer->GetCurrentTree(), 0);
  EXPECT_FALSE(viewer->GetCategoryButton(DESIGNER_TREES)->GetWidget()->IsShown());
  EXPECT_EQ(viewer->GetCurrentCategory(), DESIGNER_HOLE_SHAPE);
  viewer->NextTree();
  EXPECT_EQ(viewer->GetCurrentTree(), 0);

  viewer->GoToHole(1);
  EXPECT_TRUE(viewer->GetCategoryButton(DESIGNER_TREES)->GetWidget()->IsShown());
}

TEST_F(CFViewerShellTest, ASliderLevelIsTheWholePartOfCountTimesPosition) {
  Open();
  CFSliderInfo* upkeep = Slider(DESIGNER_CONDITIONS, 0);
  ASSERT_EQ(upkeep->GetLevelCount(), 4);
  const struct {
    float position;
    int level;
  } cases[] = {{0.0f, 0}, {0.24f, 0}, {0.25f, 1}, {0.74f, 2}, {0.99f, 3}, {1.0f, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    upkeep->SetPosition(c.position);
    EXPECT_EQ(upkeep->GetLevel(), c.level);
    CString label;
    EXPECT_EQ(Text(upkeep->GetLevelLabel()), GetString(static_cast<UINT>(33000 + c.level), label));
  }
  // An unchanged level leaves the label alone.
  upkeep->GetLevelLabel()->SetText("kept");
  upkeep->SetPosition(0.8f);
  EXPECT_EQ(Text(upkeep->GetLevelLabel()), "kept");

  // An empty range leaves the slider without labels; so does a slider built without one.
  CFSliderInfo* rough = Slider(DESIGNER_CONDITIONS, 1);
  EXPECT_EQ(rough->SetLabelRange(33020, 33019), rough);
  EXPECT_EQ(rough->GetLevelCount(), 0);
  EXPECT_EQ(rough->GetFirstLabel(), 0);
  for (CFSliderInfo* unlabelled : {rough, Slider(DESIGNER_CONDITIONS, 4)}) {
    unlabelled->SetPosition(0.9f);
    EXPECT_EQ(unlabelled->GetLevel(), -1);
    EXPECT_EQ(Text(unlabelled->GetLevelLabel()), "");
  }
}

TEST_F(CFViewerShellTest, EachCategoryShowsItsPanelTextsAndControls) {
  Open();
  const struct {
    int category;
    bool treeTexts;
    bool hint;
    CPoint hintAt;
  } cases[] = {
      {DESIGNER_HOLE_SHAPE, false, false, {}},
      {DESIGNER_CONDITIONS, false, false, {}},
      {DESIGNER_ATMOSPHERE, false, true, {23, 273}},
      {DESIGNER_TREES, true, true, {23, 284}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    viewer->SetCategory(c.category);
    for (int other = 0; other < CFViewerShell::kCategories; ++other) {
      const bool shown = other == c.category;
      EXPECT_EQ(viewer->GetCategoryPanel(other)->IsHidden(), !shown) << other;
      EXPECT_EQ(viewer->GetCategoryButton(other)->GetButton()->GetButtonState(),
                shown ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
      for (CFControlInfo* control : viewer->GetCategoryControls(other)) {
        EXPECT_EQ(control->GetWidget()->IsShown(), shown) << other;
        if (auto* slider = dynamic_cast<CFSliderInfo*>(control); slider && slider->GetTitle()) {
          EXPECT_EQ(slider->GetTitle()->IsHidden(), !shown);
          EXPECT_EQ(slider->GetLevelLabel()->IsHidden(), !shown);
        }
      }
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(viewer->GetTreeText(i)->IsHidden(), !c.treeTexts) << i;
    EXPECT_EQ(viewer->GetHintText()->IsHidden(), !c.hint);
    if (c.hint) {
      EXPECT_EQ(viewer->GetHintText()->GetTextInfo()->GetRect().TopLeft(), c.hintAt);
    }
    EXPECT_TRUE(viewer->GetSaveButton()->GetWidget()->IsShown());
    EXPECT_TRUE(viewer->GetCancelButton()->GetWidget()->IsShown());
    for (int hole = 1; hole <= CFViewerShell::kHoles; ++hole)
      EXPECT_TRUE(viewer->GetHoleButton(hole)->GetWidget()->IsShown()) << hole;
  }
  EXPECT_EQ(viewer->GetCategoryControls(DESIGNER_HOLE_SHAPE).size(), 6u);
  EXPECT_EQ(viewer->GetCategoryControls(DESIGNER_CONDITIONS).size(), 7u);
  EXPECT_EQ(viewer->GetCategoryControls(DESIGNER_ATMOSPHERE).size(), 3u);
  EXPECT_EQ(viewer->GetCategoryControls(DESIGNER_TREES).size(), 6u);
}

TEST_F(CFViewerShellTest, AHoleButtonLoadsItsHoleBehindThePleaseWaitBoxAndIsTheOnlyOneSelected) {
  Open();
  CFHoleBtnInfo* seventh = viewer->GetHoleButton(7);
  EXPECT_EQ(seventh->GetNormalBitmap(), 3046);
  tap->seen.clear();
  viewer->ExecuteCommand(seventh->GetId());
  EXPECT_EQ(viewer->GetCurrentHole(), 7);
  EXPECT_EQ(viewer->GetCourse()->GetCurrentHole(), 7);
  EXPECT_EQ(Children<PleaseWaitShell>().size(), 1u);
  EXPECT_TRUE(Seen(GM_STARTSPEEDTEST));
  for (int hole = 1; hole <= CFViewerShell::kHoles; ++hole) {
    EXPECT_EQ(viewer->GetHoleButton(hole)->GetButton()->GetButtonState(),
              hole == 7 ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL)
        << hole;
  }
}

TEST_F(CFViewerShellTest, AHoleChangeWhoseCourseFilesAreGoneClosesWithAMessage) {
  Open();
  ASSERT_TRUE(std::filesystem::remove(Support::CompositeCourseFile("Links")));
  tap->seen.clear();
  viewer->ExecuteCommand(viewer->GetHoleButton(2)->GetId());
  EXPECT_EQ(viewer->GetCurrentHole(), 1);
  ASSERT_FALSE(booted.sink.Boxes().empty());
  EXPECT_EQ(booted.sink.Boxes().back().textId, static_cast<DWORD>(CFViewerShell::kFilesGoneText));
  Queue();
  root.Tick();
  EXPECT_TRUE(Children<PleaseWaitShell>().empty());
  EXPECT_TRUE(Children<CFViewerShell>().empty());
  viewer = nullptr;
}

TEST_F(CFViewerShellTest, CancelClosesTheViewer) {
  Open(228);
  viewer->ExecuteCommand(viewer->GetCancelButton()->GetId());
  Queue();
  root.Tick();
  EXPECT_TRUE(Children<CFViewerShell>().empty());
  EXPECT_EQ(Queue(), (std::vector<int>{228}));
  viewer = nullptr;
}

}  // namespace

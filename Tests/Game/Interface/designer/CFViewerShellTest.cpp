// The course designer's viewer on the real kernel: a composite course made over Gorsebeck Heath
// (three kinds of tree; its hole 3 has no tree of kind 1) with hole 7 taken from a small moor (no
// trees), opened under a started root with its render governor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/KernelState.h"
#include "Game/Interface/RootFixture.h"
#include "Game/Interface/designer/CFViewerFixture.h"
#include "Host/ByteOrder.h"
#include "Host/Video.h"
#include "Language/Language.h"
#include "Support/CourseFixtures.h"
#include "Support/Pictures.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/ScrollBarShell.h"
#include "designer/CFControlInfo.h"
#include "designer/CFDesignerControls.h"
#include "designer/CFViewerShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/course/TerrainHit.h"
#include "model/device/Render3D.h"
#include "model/device/RenderKernel.h"
#include "model/files/TBFile.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "presentation/CameraShell.h"
#include "scene/course/CRLayers.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRTerrain.h"
#include "scene/course/CRVegetation.h"
#include "scene/course/Camera.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/WavingFlag2.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/Animator.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/PleaseWaitShell.h"

namespace {

using namespace CFViewerTesting;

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
  green->GetScrollBar()->SetPosition(0.5f);  // the thumb alone, not yet reported
  const int undulationLevel = Slider(DESIGNER_HOLE_SHAPE, 0)->GetLevel();
  const CRect thumb = green->GetScrollBar()->GetThumbRect();
  const POINT grip{thumb.CenterPoint().x, thumb.CenterPoint().y};
  Mouse(WM_MOUSEMOVE, grip);
  EXPECT_EQ(viewer->GetPointedControl(), green);
  EXPECT_TRUE(root.OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, grip}));
  EXPECT_TRUE(green->IsDragging());
  EXPECT_EQ(viewer->GetActiveControl(), green);
  EXPECT_EQ(green->GetLevel(), 0);  // the hole's own green size, loaded
  viewer->ExecuteCommand(SCROLLBAR_THUMBMOVE);
  EXPECT_EQ(green->GetLevel(), 2);
  // Undulation comes first but is not held.
  EXPECT_EQ(Slider(DESIGNER_HOLE_SHAPE, 0)->GetLevel(), undulationLevel);

  // Scroll-bar reports and plain commands are never taken for a control.
  for (int id : {int(SCROLLBAR_THUMBMOVE), int(SCROLLBAR_THUMBRELEASE), int(SCROLLBAR_THUMBGRAB), 0, -1, 29001})
    EXPECT_FALSE(IsRegisteredCFControl(id)) << id;
  EXPECT_TRUE(IsRegisteredCFControl(green->GetId()));
}

TEST_F(CFViewerShellTest, GroundAndLightingRequestsWaitForTheNextIdleTickAndRunOnce) {
  Open();
  // The sliders the hole's load set left their requests: the first idle tick takes them.
  root.ProcessChild(viewer);
  const CourseLighting before = Lighting();
  for (int i = 0; i < 3; ++i) {
    viewer->RequestGroundUpdate(false, false);
    viewer->RequestLightingUpdate(0.25f, 0.5f + 0.1f * static_cast<float>(i));
  }
  EXPECT_EQ(Lighting().shadowMasks, before.shadowMasks);
  root.ProcessChild(viewer);
  EXPECT_EQ(Lighting().shadowMasks, before.shadowMasks + 1);
  EXPECT_TRUE(Lighting().lastFullMask);
  EXPECT_EQ(Lighting().treeMasks, before.treeMasks) << "the ground's part alone";
  EXPECT_EQ(Lighting().adjustments, before.adjustments + 1);
  EXPECT_FLOAT_EQ(Lighting().timeOfDay, 0.7f);
  EXPECT_FLOAT_EQ(Lighting().weather, 0.25f);
  EXPECT_EQ(viewer->GetFlags().GetMask(0x3C000000), 0u);
  root.ProcessChild(viewer);
  EXPECT_EQ(Lighting().shadowMasks, before.shadowMasks + 1);

  // With the upkeep first, the mask follows only a changed ground: an upkeep that lays other wear;
  // the same upkeep again, forced or not, lays the same.
  const struct {
    bool forced;
    float upkeep;
    int masks;
  } cases[] = {{false, -1.0f, 0}, {true, -1.0f, 0}, {false, 0.25f, 1}, {false, -1.0f, 0}, {true, 0.25f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upkeep);
    const int masks = Lighting().shadowMasks;
    if (c.upkeep >= 0.0f) Levels().SetUpkeepLevel(0, c.upkeep);
    viewer->RequestGroundUpdate(true, c.forced);
    root.ProcessChild(viewer);
    EXPECT_EQ(Lighting().shadowMasks, masks + c.masks);
  }
}

// The lighting update places the sun at once where the sky draws it for the slider's time of
// day (so light, disc and shadows agree) and has the terrain shade itself again.
TEST_F(CFViewerShellTest, TheTimeOfDayPlacesTheSunWhereTheSkyDrawsIt) {
  Open();
  for (const float timeOfDay : {0.2f, 0.75f}) {
    SCOPED_TRACE(timeOfDay);
    CRTerrain* terrain = GetCourseRender()->GetCRTerrain();
    ASSERT_NE(terrain, nullptr);
    gpRenderer->SetSunPosition(0.0f, -1.0f, 0.0f, 0.5f, 0.5f);
    terrain->Draw(false, false);  // a draw takes the last refresh
    ASSERT_FALSE(terrain->IsShadingRefreshMarked());
    viewer->RequestLightingUpdate(0.1f, timeOfDay);
    root.ProcessChild(viewer);
    const CVector3 sky = SkyLook::Of(timeOfDay, 0.1f, 0.0f).toSun;
    const CVector3 sun = gpRenderer->GetSunPosition();
    const float length = std::sqrt(sun.LengthSq());
    ASSERT_GT(length, 0.0f);
    EXPECT_NEAR(sun.x / length, sky.x, 1e-5f);
    EXPECT_NEAR(sun.y / length, sky.y, 1e-5f);
    EXPECT_NEAR(sun.z / length, sky.z, 1e-5f);
    EXPECT_GT(sky.y, 0.0f);  // above the horizon by day
    EXPECT_FLOAT_EQ(gpRenderer->GetSunBrightness(), 1.0f);
    EXPECT_FLOAT_EQ(gpRenderer->GetSunShadowShare(), 1.0f);
    EXPECT_TRUE(terrain->IsShadingRefreshMarked());
  }
  // The two times of day place two suns.
  EXPECT_GT(std::fabs(SkyLook::Of(0.2f, 0.1f, 0.0f).toSun.x - SkyLook::Of(0.75f, 0.1f, 0.0f).toSun.x), 0.5f);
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

// The offscreen device, started before the viewer's root and window and stopped after them.
struct OffscreenDevice {
  OffscreenDevice() { started = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem); }
  ~OffscreenDevice() { Platform::Video::Stop(); }
  std::string problem;
  bool started = false;
};

class CFViewerGpuTest : private OffscreenDevice, public CFViewerShellTest {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  bool Started() const { return started; }
  const std::string& Problem() const { return problem; }
  // Opens the viewer, its speed test over, on a small offscreen frame with the ground's and the
  // panoramas' pictures built: its camera, or null.
  Camera* OpenView() {
    surfaces.emplace(CRTerrain::kFirstSurfaceTexture, CRTerrain::kLastSurfaceTexture);
    panoramas.emplace(28730, 28731);
    if (!surfaces->Installed() || !panoramas->Installed()) return nullptr;
    if (display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD) != D3D_OK) return nullptr;
    gpRenderer->SetWidth(kWidth);
    gpRenderer->SetHeight(kHeight);
    Open();
    viewer->OnShellMessage(ShellMessage{0, GM_SPEEDTESTDONE, 0, 0});
    return State().FindCamera(0);
  }

 private:
  // Built once the test's install folder is there; removed before it goes.
  std::optional<Support::BuiltPictures> surfaces;
  std::optional<Support::BuiltPictures> panoramas;
};

// The viewer's view on the offscreen device, which records each draw: every layer of the course
// draws, and the atmosphere sliders light, fog and rain it; moving the time of day from noon to
// dusk turns the whole frame.
TEST_F(CFViewerGpuTest, EachLayerDrawsInTheViewAndTheTimeOfDaySliderTurnsTheFrame) {
  ASSERT_TRUE(Started()) << Problem();
  Camera* camera = OpenView();
  ASSERT_NE(camera, nullptr);
  // One frame of the viewer's camera, after the idle tick that applies the sliders.
  const auto frame = [&](std::map<std::string, int>& draws) {
    root.ProcessChild(viewer);
    Animator animator(kWidth, kHeight);
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    gpRenderer->Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    camera->Draw(&animator);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    draws.clear();
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws) ++draws[draw.label];
    Image::Picture picture;
    EXPECT_EQ(gpRenderer->ReadFrame(picture), D3D_OK);
    return picture;
  };
  struct Case {
    const char* what;
    float timeOfDay, weather;
    bool sun, rain;
  };
  std::vector<Image::Picture> frames;
  for (const Case& c : {Case{"a clear noon", 0.5f, 0.2f, true, false}, Case{"a clear dusk", 0.95f, 0.2f, true, false},
                        Case{"a stormy dusk", 0.95f, 0.95f, false, true}}) {
    viewer->GetSlider(DESIGNER_SLIDER_TIME_OF_DAY)->SetPosition(c.timeOfDay);
    viewer->GetSlider(DESIGNER_SLIDER_WEATHER)->SetPosition(c.weather);
    std::map<std::string, int> draws;
    frames.push_back(frame(draws));
    EXPECT_FLOAT_EQ(Lighting().timeOfDay, c.timeOfDay) << c.what;
    // The panorama is the one of the course the composite's ground comes from.
    for (const char* layer : {"sky", "panorama"}) EXPECT_EQ(draws[layer], 1) << c.what << " " << layer;
    EXPECT_GT(draws["terrain"], 1) << c.what;
    EXPECT_EQ(draws["sun"], c.sun ? 1 : 0) << c.what;
    EXPECT_EQ(draws["rain"], c.rain ? 1 : 0) << c.what;
  }
  // The sky turns from blue to the sunset's colours and the land takes the low, warm light: a
  // mean of more than 20 levels of 255 over every channel of every pixel, far beyond a driver's
  // rounding.
  EXPECT_GT(Support::MeanDifference(frames[0], frames[1]), 20.0);
  // Looking down on the hole's pond, its water draws too.
  const std::vector<SceneVertex>& water = GetCourseRender()->GetCRTerrain()->GetWater();
  ASSERT_FALSE(water.empty());
  const SceneVertex& pond = water.front();
  camera->PlaceAt(APosition(pond.x, pond.y + 3000.0f, pond.z - 10.0f), APosition(pond.x, pond.y, pond.z));
  std::map<std::string, int> draws;
  frame(draws);
  EXPECT_GT(draws["water"], 0);
}

// An upkeep change lays the hole's wear again and makes the shadow mask anew for the ground alone:
// the trees keep their part. Seen close by at a clear noon, a tree's shadow is laid as before and
// the ground it darkens stays as dark.
TEST_F(CFViewerGpuTest, TreesKeepTheirShadowsAfterAnUpkeepChange) {
  ASSERT_TRUE(Started()) << Problem();
  Camera* camera = OpenView();
  ASSERT_NE(camera, nullptr);
  viewer->GetSlider(DESIGNER_SLIDER_TIME_OF_DAY)->SetPosition(0.5f);
  viewer->GetSlider(DESIGNER_SLIDER_WEATHER)->SetPosition(0.0f);
  root.ProcessChild(viewer);
  viewer->NextTree();
  const tagTreeS* tree = viewer->GetTree(viewer->GetCurrentTree());
  ASSERT_NE(tree, nullptr);
  const APosition foot(tree->position[0], tree->position[1], tree->position[2]);
  const CRShadowMap& shadows = *GetCourseRender()->GetCRShadowMap();
  const auto frame = [&](int& laid) {
    camera->PlaceAt(APosition(foot.x - 1400.0f, foot.y + 800.0f, foot.z - 1400.0f), foot);
    Animator animator(kWidth, kHeight);
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    gpRenderer->Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    camera->Draw(&animator);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    laid = 0;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws) laid += draw.label == "shadow";
    Image::Picture picture;
    EXPECT_EQ(gpRenderer->ReadFrame(picture), D3D_OK);
    return picture;
  };
  int laidBefore = 0;
  const Image::Picture before = frame(laidBefore);
  ASSERT_GE(laidBefore, 1) << "the trees by the eye cast";
  EXPECT_EQ(shadows.GetCasts(), laidBefore);

  const CourseLighting lighting = Lighting();
  viewer->GetSlider(DESIGNER_SLIDER_UPKEEP)->SetPosition(0.2f);
  root.ProcessChild(viewer);
  ASSERT_EQ(Lighting().shadowMasks, lighting.shadowMasks + 1) << "the upkeep changed the ground";
  EXPECT_EQ(Lighting().treeMasks, lighting.treeMasks);
  int laidAfter = 0;
  const Image::Picture after = frame(laidAfter);
  EXPECT_EQ(laidAfter, laidBefore);
  EXPECT_EQ(shadows.GetCasts(), laidBefore);
  // The ground the shadows darkened stays as dark: a shadow gone would lighten some hundreds of
  // pixels by half (the new wear may change a few).
  int lighter = 0;
  const auto level = [](std::uint32_t p) { return ((p >> 16) & 0xFFu) + ((p >> 8) & 0xFFu) + (p & 0xFFu); };
  for (std::size_t i = 0; i < before.pixels.size(); ++i)
    lighter += level(after.pixels[i]) > level(before.pixels[i]) + 60;
  EXPECT_LT(lighter, 20);
}

// The tree kind's view on the offscreen device: the kind's tree of the hole draws alone, whole in
// the frame, its crown's edges inside the screen's margin.
TEST_F(CFViewerGpuTest, TheTreeKindViewShowsTheKindsTreeAloneFramedByItsShape) {
  ASSERT_TRUE(Started()) << Problem();
  Camera* camera = OpenView();
  ASSERT_NE(camera, nullptr);
  root.ProcessChild(viewer);
  viewer->NextTree();
  viewer->SetView(DESIGNER_VIEW_TREE_KIND, 0);
  const tagTreeS* tree = viewer->GetTree(viewer->GetCurrentTree());
  ASSERT_NE(tree, nullptr);
  Animator animator(kWidth, kHeight);
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  gpRenderer->Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  camera->Draw(&animator);
  ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
  int treeDraws = 0;
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws) treeDraws += draw.label == "trees";
  EXPECT_EQ(treeDraws, 1);
  const CRVegetation& trees = *GetCourseRender()->GetCRVegetation();
  EXPECT_EQ(trees.GetDrawnTrees(0), 1);
  EXPECT_EQ(trees.GetDrawnTrees(1) + trees.GetDrawnTrees(2) + trees.GetDrawnTrees(3), 0);
  // The tree's top and foot show inside the frame.
  const float height = viewer->GetCourse()->GetTreeHeight(tree->kind);
  for (const float up : {0.05f, 0.95f}) {
    POINT shown{};
    ASSERT_TRUE(gpRenderer->GlobalToScreen(
        APosition(tree->position[0], tree->position[1] + height * up, tree->position[2]), &shown));
    EXPECT_GT(shown.y, 0) << up;
    EXPECT_LT(shown.y, kHeight) << up;
  }
  Image::Picture picture;
  ASSERT_EQ(gpRenderer->ReadFrame(picture), D3D_OK);
  EXPECT_TRUE(Support::MatchesGolden(picture, "DesignerTreeKindView", 8));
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
    // The label the slider's own work left (the loaded level, the pin) stays.
    const int level = unlabelled->GetLevel();
    const std::string label = Text(unlabelled->GetLevelLabel());
    unlabelled->SetPosition(0.9f);
    EXPECT_EQ(unlabelled->GetLevel(), level);
    if (unlabelled == rough) {
      EXPECT_EQ(Text(unlabelled->GetLevelLabel()), label);
    }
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
        if (auto* slider = dynamic_cast<CFSliderInfo*>(control)) {
          // The thumb is seen over the panel it sits on.
          EXPECT_GT(slider->GetScrollBar()->GetThumb()->GetSortOrder(),
                    viewer->GetCategoryPanel(other)->GetSortOrder());
        }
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

// The course designer's viewer: its sliders, the camera's views and flights, and saving,
// cancelling, applying and randomizing the course.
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

// ---------------------------------------------------------------------------
// The sliders

TEST_F(CFViewerShellTest, EachSliderHasItsLabelsViewValueAndLoadedPosition) {
  // With dynamic cameras off every move becomes a jump with transition 0, so the -1 and 2 expected
  // in the table could not be seen.
  DynamicCameras(true);
  Open();
  CompositeCourseSettings& s = Levels();
  // Hole settings count from 0 while the viewer and Hole() count from 1, so index 0 here is the
  // hole that GoToHole(1) shows.
  const int h = 0;
  using Value = std::function<float()>;
  using Store = std::function<void(float)>;
  // One row for each slider under test. A first label of -1 with no levels marks a slider without
  // level texts. The tree rows ask for the current tree when the lambda runs, so they follow
  // whatever tree the viewer shows at that moment.
  const struct {
    int slider;
    int firstLabel;
    int labels;
    int view;
    // The transition the view is left with after the grab: -1 for the random flight with a sound,
    // 2 for the tree views.
    int transition;
    Value value;  // what the slider sets
    Store store;  // where its position loads from
  } cases[] = {
      {DESIGNER_SLIDER_UNDULATION, 33170, 5, 7, -1, [&] { return s.GetHoleSettings(h).GetFairwayUndulationLevel(); },
       [&](float v) { s.SetFairwayUndulationLevel(h, v); }},
      {DESIGNER_SLIDER_FAIRWAY, 33150, 5, 1, -1, [&] { return s.GetHoleSettings(h).GetFairwayWidthLevel(); },
       [&](float v) { s.SetFairwayWidthLevel(h, v); }},
      {DESIGNER_SLIDER_GREEN_SIZE, 33160, 5, 2, -1, [&] { return s.GetHoleSettings(h).GetGreenSizeLevel(); },
       [&](float v) { s.SetGreenSizeLevel(h, v); }},
      {DESIGNER_SLIDER_MOWER_MARKS, 33180, 5, 1, -1, [&] { return s.GetHoleSettings(h).GetSwapTextureLevel(); },
       [&](float v) { s.SetSwapTexture(h, 1, v); }},
      {DESIGNER_SLIDER_UPKEEP, 33000, 4, 8, -1, [&] { return s.GetHoleSettings(h).GetUpkeepLevel(); },
       [&](float v) { s.SetUpkeepLevel(h, v); }},
      {DESIGNER_SLIDER_ROUGH_LENGTH, 33020, 5, 4, -1, [&] { return s.GetHoleSettings(h).GetRoughLength(); },
       [&](float v) { s.SetRoughLength(h, v); }},
      {DESIGNER_SLIDER_GREEN_SPEED, 33010, 5, 2, -1, [&] { return s.GetHoleSettings(h).GetWetScale(); },
       [&](float v) { s.SetWetScale(h, v); }},
      {DESIGNER_SLIDER_SAND, 33030, 5, 3, -1, [&] { return s.GetHoleSettings(h).GetSandDifficulty(); },
       [&](float v) { s.SetSandDifficulty(h, v); }},
      {DESIGNER_SLIDER_PIN, -1, 0, 2, -1, [&] { return s.GetHoleSettings(h).GetPinPosition(); },
       [&](float v) { s.SetPinPosition(h, v); }},
      {DESIGNER_SLIDER_TIME_OF_DAY, 33050, 5, 9, -1, [&] { return s.GetTimeOfDayLevel(); },
       [&](float v) { s.SetTimeOfDayLevel(v); }},
      {DESIGNER_SLIDER_WEATHER, 33060, 8, 9, -1, [&] { return s.GetWeatherLevel(); },
       [&](float v) { s.SetWeatherLevel(v); }},
      {DESIGNER_SLIDER_WIND, 33100, 5, 6, -1, [&] { return s.GetWind(); }, [&](float v) { s.SetWind(v); }},
      {DESIGNER_SLIDER_TREE_DIFFICULTY, 33110, 5, 10, 2,
       [&] { return s.GetHoleSettings(h).GetTreeDifficulties().at(viewer->GetCurrentTree()); },
       [&](float v) { s.SetTreeDifficulty(h, viewer->GetCurrentTree(), v); }},
      {DESIGNER_SLIDER_RED, -1, 0, 5, 2,
       [&] { return s.GetHoleSettings(h).GetTreeColors().at(viewer->GetCurrentTree()).r; },
       [&](float v) { s.SetTreeColor(h, viewer->GetCurrentTree(), CColorFloat(v, 0.5f, 0.5f, 1.0f)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    CFSliderInfo* slider = viewer->GetSlider(c.slider);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetFirstLabel(), c.firstLabel);
    EXPECT_EQ(slider->GetLevelCount(), c.labels);
    // Grabbed, it flies to its view; an unchanged view does not fly again.
    viewer->SetView(DESIGNER_VIEW_NONE, 0);
    slider->OnFocus();
    EXPECT_EQ(viewer->GetCurrentView(), c.view);
    EXPECT_EQ(viewer->GetViewTransition(), c.transition);
    // This half checks the way out, from slider to course settings. 0.625 and 0.375 are exact in
    // binary and differ from each other, so neither check can pass on rounding or on a value left
    // by the other.
    slider->SetPosition(0.625f);
    EXPECT_FLOAT_EQ(c.value(), 0.625f);
    // The way back: the setting is changed behind the slider's back, which still stands at 0.625
    // until LoadSliders reads the settings. The value is then read again to show that loading did
    // not write something else over it.
    c.store(0.375f);
    viewer->LoadSliders();
    EXPECT_FLOAT_EQ(slider->GetPosition(), 0.375f);
    EXPECT_FLOAT_EQ(c.value(), 0.375f);
  }
  // The wind row stored 0.375, and the rows after it reload the sliders without touching the wind,
  // so the course's wind object must still hold that value when the loop ends.
  EXPECT_FLOAT_EQ(viewer->GetCourse()->GetWindObject()->GetSliderValue(), 0.375f);
  // The help panels explain themselves while the thumb is held.
  auto* speed = dynamic_cast<CFSliderMessageInfo*>(viewer->GetSlider(DESIGNER_SLIDER_GREEN_SPEED));
  speed->OnFocus();
  CString help;
  // The help text's id comes right after the slider's five level labels: 33010 to 33014 are the
  // levels, 33015 the help.
  EXPECT_EQ(Text(speed->GetHelpText()), GetString(33015, help));
  EXPECT_FALSE(speed->GetHelpPanel()->IsHidden());
  speed->OnLoseFocus();
  EXPECT_TRUE(speed->GetHelpPanel()->IsHidden());
}

TEST_F(CFViewerShellTest, ShapeSlidersShowTheLevelTheCourseTookAndTheMowerMarksItsTextures) {
  WriteIni("[Course]\nSwapTextures1=2\n");
  Open();
  CFSliderInfo* fairway = viewer->GetSlider(DESIGNER_SLIDER_FAIRWAY);
  // Five levels share the range in fifths, cut down to a whole number: 0.39 * 5 = 1.95 gives level
  // 1 and 0.41 * 5 = 2.05 gives level 2. At 1.0 the product is 5, which has no label, so the last
  // level, 4, is expected.
  const struct {
    float position;
    int level;
  } widths[] = {{0.0f, 0}, {0.39f, 1}, {0.41f, 2}, {1.0f, 4}};
  for (const auto& c : widths) {
    fairway->SetPosition(c.position);
    EXPECT_EQ(fairway->GetLevel(), c.level) << c.position;
    CString label;
    EXPECT_EQ(Text(fairway->GetLevelLabel()), GetString(static_cast<UINT>(33150 + c.level), label));
  }
  // Read right before a single move of the slider, so the difference of one belongs to that move
  // and not to the four positions tried above.
  const int grassUpdates = viewer->GetCourse()->GetGrassUpdates();
  fairway->SetPosition(0.5f);
  EXPECT_EQ(viewer->GetCourse()->GetGrassUpdates(), grassUpdates + 1);
  // The ground work is left pending with upkeep forced, rather than being finished inside
  // SetPosition; both flags must be up once the slider has moved.
  EXPECT_TRUE(viewer->GetFlags().GetFlag(DESIGNER_GROUND_PENDING));
  EXPECT_TRUE(viewer->GetFlags().GetFlag(DESIGNER_UPKEEP_FORCED));

  // Two swappable textures give three looks: none, the first and the second.
  CFSliderInfo* mower = viewer->GetSlider(DESIGNER_SLIDER_MOWER_MARKS);
  // The same cut, now in thirds: 0.34 * 3 = 1.02 gives look 1, 0.67 * 3 = 2.01 gives look 2, and
  // 1.0 stays at the last look instead of reaching 3.
  const struct {
    float position;
    int level;
  } marks[] = {{0.0f, 0}, {0.34f, 1}, {0.67f, 2}, {1.0f, 2}};
  for (const auto& c : marks) {
    mower->SetPosition(c.position);
    EXPECT_EQ(mower->GetLevel(), c.level) << c.position;
    // The setting keeps the raw position, not the level it falls in: 0.34 is stored as 0.34
    // although it shows look 1. The level has to be worked out again from the number of textures.
    EXPECT_FLOAT_EQ(Levels().GetHoleSettings(0).GetSwapTextureLevel(), c.position);
  }
}

// The expected counts fit two places fewer for each of the five size levels: size 0.5 is level 2,
// so 10 - 2 * 2 = 6. The index fits the pin position times the last index, cut down: with 6
// places, 0.5 * 5 = 2.5 gives 2. An index therefore means something only together with the green
// size it was made for.
TEST_F(CFViewerShellTest, TheGreenSizeSetsHowManyPinPlacesTheHoleHasAndThePinFollows) {
  EXPECT_EQ(CFViewerShell::PinCount(0.0f), 10);
  EXPECT_EQ(CFViewerShell::PinCount(0.5f), 6);
  EXPECT_EQ(CFViewerShell::PinCount(1.0f), 2);
  EXPECT_EQ(CFViewerShell::PinIndex(0.0f, 1.0f), 9);
  EXPECT_EQ(CFViewerShell::PinIndex(0.5f, 0.5f), 2);
  Open();
  viewer->GetSlider(DESIGNER_SLIDER_GREEN_SIZE)->SetPosition(0.0f);
  auto* pin = dynamic_cast<CFPinPositionSlider*>(viewer->GetSlider(DESIGNER_SLIDER_PIN));
  // Size 0 has ten places, so 0.35 * 9 = 3.15 gives index 3. The label counts from 1 and reads
  // "Pin 4".
  pin->SetPosition(0.35f);
  EXPECT_EQ(Hole(1).PinNumber(), 3u);
  EXPECT_EQ(pin->GetLastPin(), 3);
  EXPECT_EQ(Text(pin->GetLevelLabel()), "Pin 4");
  // The flag stands at the placement on the ground.
  const APosition placement = Hole(1).PinPosition();
  EXPECT_FLOAT_EQ(viewer->GetCourse()->GetWavingFlag()->GetPos().x, placement.x);
  EXPECT_TRUE(viewer->GetCourse()->GetWavingFlag()->IsPinInHole());

  // The smallest green has two places: the pin goes back to the first, and so does its slider.
  viewer->GetSlider(DESIGNER_SLIDER_GREEN_SIZE)->SetPosition(1.0f);
  // Index 3 does not exist among two places. Setting, slider, hole and label must all fall back
  // together, or the slider would show a pin the hole does not have.
  EXPECT_FLOAT_EQ(Levels().GetHoleSettings(0).GetPinPosition(), 0.0f);
  EXPECT_FLOAT_EQ(pin->GetPosition(), 0.0f);
  EXPECT_EQ(Hole(1).PinNumber(), 0u);
  EXPECT_EQ(Text(pin->GetLevelLabel()), "Pin 1");
  // A pin that fits stays where it is.
  pin->SetPosition(1.0f);
  // Size 0.9 is still the last level, with two places. Position 1.0 gives index 1, which fits, so
  // here the position must not be reset.
  viewer->GetSlider(DESIGNER_SLIDER_GREEN_SIZE)->SetPosition(0.9f);
  EXPECT_FLOAT_EQ(Levels().GetHoleSettings(0).GetPinPosition(), 1.0f);
  EXPECT_EQ(Hole(1).PinNumber(), 1u);
}

TEST_F(CFViewerShellTest, TreeSlidersReachOnlyTheHolesFromTheSameCourse) {
  Open();
  viewer->NextTree();
  const int tree = viewer->GetCurrentTree();
  viewer->GetSlider(DESIGNER_SLIDER_GREEN)->SetPosition(0.75f);
  viewer->GetSlider(DESIGNER_SLIDER_TREE_DIFFICULTY)->SetPosition(0.25f);
  // The tree colour is shared by the colour sliders through static state, so moving one slider has
  // to update it for the others.
  EXPECT_FLOAT_EQ(CFColorSliderBase::GetSharedTreeColor().g, 0.75f);
  for (int hole = 0; hole < CFViewerShell::kHoles; ++hole) {
    SCOPED_TRACE(hole);
    const CompositeHoleSettings& levels = Levels().GetHoleSettings(hole);
    // kWrenfoldHole counts from 1 and the settings from 0. That hole comes from another course,
    // where the same tree number need not mean the same tree, so its maps must stay empty.
    if (hole == kWrenfoldHole - 1) {
      EXPECT_TRUE(levels.GetTreeColors().empty());
      EXPECT_TRUE(levels.GetTreeDifficulties().empty());
      continue;
    }
    // Asserted before the lookups below, since at() throws when the hole has no entry for this
    // tree.
    ASSERT_EQ(levels.GetTreeColors().count(tree), 1u);
    // Red was never moved, yet it is stored: a change to one channel writes the whole colour, with
    // the untouched channels at 0.5.
    EXPECT_FLOAT_EQ(levels.GetTreeColors().at(tree).r, 0.5f);
    EXPECT_FLOAT_EQ(levels.GetTreeColors().at(tree).g, 0.75f);
    EXPECT_FLOAT_EQ(levels.GetTreeDifficulties().at(tree), 0.25f);
  }
  EXPECT_FLOAT_EQ(GetCourseRender()->GetCRVegetation()->GetTreeColor(tree).g, 0.75f);

  // Another hole from the same course loads the colour back into the sliders.
  CFColorSliderBase::ResetSharedTreeColor();
  viewer->GoToHole(4);
  ASSERT_EQ(viewer->GetCurrentTree(), tree);
  EXPECT_FLOAT_EQ(viewer->GetSlider(DESIGNER_SLIDER_GREEN)->GetPosition(), 0.75f);
  EXPECT_FLOAT_EQ(viewer->GetSlider(DESIGNER_SLIDER_TREE_DIFFICULTY)->GetPosition(), 0.25f);
  EXPECT_FLOAT_EQ(CFColorSliderBase::GetSharedTreeColor().g, 0.75f);
}

TEST_F(CFViewerShellTest, LoadingTheSlidersAppliesEveryValueOnceThenMovesTheCamera) {
  Open();
  Levels().SetWeatherLevel(0.25f);
  Levels().SetTimeOfDayLevel(0.75f);
  Levels().SetWind(0.5f);
  CCourse* course = viewer->GetCourse();
  // The counters are read after the settings are changed and before the load, so each difference
  // below is the work of the one LoadSliders call.
  const int refreshes = course->GetUndulationRefreshes();
  const int grass = course->GetGrassUpdates();
  const int grids = course->GetGrassGridBuilds();
  const int moves = viewer->GetMoveCount();
  viewer->LoadSliders();
  EXPECT_EQ(course->GetUndulationRefreshes(), refreshes + 1);
  EXPECT_EQ(course->GetGrassUpdates(), grass + 2);     // fairway width and green size
  EXPECT_EQ(course->GetGrassGridBuilds(), grids + 1);  // rough length
  // Weather and time of day are looked up as pending values on the viewer, unlike the wind, which
  // is already in the course's wind object after the load.
  EXPECT_FLOAT_EQ(viewer->GetPendingWeather(), 0.25f);
  EXPECT_FLOAT_EQ(viewer->GetPendingTimeOfDay(), 0.75f);
  EXPECT_FLOAT_EQ(course->GetWindObject()->GetSliderValue(), 0.5f);
  // Many sliders are loaded but the camera moves once, by a jump to the fairway view. A slider
  // that flew to its own view while loading would raise this count.
  EXPECT_EQ(viewer->GetMoveCount(), moves + 1);
  EXPECT_EQ(viewer->GetCurrentView(), DESIGNER_VIEW_FAIRWAY);
  EXPECT_EQ(viewer->GetViewTransition(), 0);
}

// ---------------------------------------------------------------------------
// The camera views

namespace {

// Builds the expected record by hand, apart from CameraTransition::ToBytes, so that comparing the
// two checks the layout itself. Numbers are stored little-endian whatever the host. Bytes not
// written here stay zero and are compared as well. The time fills a single byte, so a caller must
// keep it at 255 or less; 300 would wrap to 44.
std::string RecordBytes(int code, APosition at, int element, int flags, int time) {
  BYTE bytes[CameraTransition::kRecordSize] = {};
  Platform::StoreLE<std::int32_t>(bytes, code);
  Platform::StoreLE<float>(bytes + 4, at.x);
  Platform::StoreLE<float>(bytes + 8, at.y);
  Platform::StoreLE<float>(bytes + 12, at.z);
  Platform::StoreLE<std::int32_t>(bytes + 20, element);
  Platform::StoreLE<std::int32_t>(bytes + 24, flags);
  Platform::StoreLE<std::int32_t>(bytes + 28, 7);
  bytes[32] = static_cast<BYTE>(time);
  bytes[37] = 1;
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Joins the records in the order the camera gets them, so one string comparison covers their
// number, order and contents. The length is passed along because the records contain zero bytes.
// The buffer starts unset, so ToBytes must fill it completely for the comparison to mean anything.
std::string MoveBytes(const std::vector<CameraTransition>& move) {
  std::string all;
  for (const CameraTransition& record : move) {
    BYTE bytes[CameraTransition::kRecordSize];
    record.ToBytes(bytes);
    all.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  return all;
}

}  // namespace

TEST_F(CFViewerShellTest, FlyToHandsTheCameraItsRecordsByteForByte) {
  DynamicCameras(true);
  Open();
  const APosition camera(3600.0f, 500.0f, 1200.0f);
  const APosition target(3600.0f, 100.0f, 4200.0f);  // straight ahead along +z: back is -z
  viewer->FlyTo(camera, target, 1800.0f, 300.0f, 12, false);
  ASSERT_EQ(viewer->GetLastMove().size(), 3u);
  const CameraTransition& start = viewer->GetLastMove()[0];
  // The direction is normalized with its slope included, so the start lies a little less than 1800
  // back on the ground: the length is about 3026.5, 3000 / 3026.5 * 1800 is about 1784.2, and the
  // start's z is about 1200 - 1784.2 = -584.2. Its height ignores the slope and is just 500 + 300
  // = 800.
  const float length = std::sqrt(400.0f * 400.0f + 3000.0f * 3000.0f);
  const APosition from(camera.x, camera.y + 300.0f, camera.z - 3000.0f / length * 1800.0f);
  // A flight is three records: the start, the target, then the end, which carries the time. The
  // start's x and z are taken from the record itself, because a byte comparison allows no rounding
  // difference; they are checked with a tolerance below. Its height is compared exactly here.
  EXPECT_EQ(MoveBytes(viewer->GetLastMove()), RecordBytes(12, APosition(start.x, from.y, start.z), 1, 7, 0) +
                                                  RecordBytes(23, target, 2, 0, 0) + RecordBytes(12, camera, 1, 0, 12));
  EXPECT_FLOAT_EQ(start.x, from.x);
  EXPECT_NEAR(start.z, from.z, 0.01f);
  // A flight with a given time plays no sound; -1 stands for none.
  EXPECT_EQ(viewer->GetLastTransitionSound(), -1);

  // Over the ground: the start's height counts from the ground, the end is flagged so.
  viewer->FlyTo(camera, target, 1800.0f, 300.0f, 12, true);
  // The same flight, but now 500 is a height above the ground at the camera's place, so the
  // terrain height is added to the start as well.
  const float ground = viewer->GetCourse()->GetTerrainHeight(camera.x, camera.z);
  EXPECT_FLOAT_EQ(viewer->GetLastMove()[0].y, ground + 500.0f + 300.0f);
  EXPECT_EQ(viewer->GetLastMove()[2].flags, 16);

  // A jump: the target, then the camera.
  for (bool overGround : {false, true}) {
    // With time 0 there is no start record, so the camera's record carries the 7 that the start
    // had in a flight. Over the ground it also carries the 16 seen on the flight's end: 7 + 16 =
    // 23.
    viewer->FlyTo(camera, target, 1800.0f, 300.0f, 0, overGround);
    EXPECT_EQ(MoveBytes(viewer->GetLastMove()),
              RecordBytes(23, target, 2, 0, 0) + RecordBytes(12, camera, 1, overGround ? 23 : 7, 0));
  }
}

TEST_F(CFViewerShellTest, ARandomTransitionPlaysASeededSoundAndTakesItsLength) {
  DynamicCameras(true);
  Open();
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    // The generator is seeded twice: once to learn which sound the first draw picks, then again so
    // that FlyTo makes the same draw. This holds only while the sound is the first thing FlyTo
    // draws.
    SetRandomSeed(seed);
    const int sound = random(CFViewerShell::kTransitionSounds);
    SetRandomSeed(seed);
    viewer->FlyTo(APosition(100.0f, 50.0f, 100.0f), APosition(100.0f, 0.0f, 900.0f), 1200.0f, 180.0f, -1, false);
    EXPECT_EQ(viewer->GetLastTransitionSound(), sound);
    // The flight lasts as long as its sound, at one time unit per 100 of length: 2350 gives 23. A
    // sound shorter than 100 would give 0, which means a jump, so 20 is used instead. The cap of
    // 255 keeps the time within its one byte in the record.
    int time = viewer->GetTransitionSoundLength(sound) / 100;
    if (time == 0) time = 20;
    ASSERT_EQ(viewer->GetLastMove().size(), 3u);
    EXPECT_EQ(viewer->GetLastMove()[2].time, std::min(time, 255));
  }
  // Without dynamic cameras every move jumps and plays nothing.
  DynamicCameras(false);
  viewer->SetView(DESIGNER_VIEW_GREEN, -1);
  EXPECT_EQ(viewer->GetViewTransition(), 0);
  EXPECT_EQ(viewer->GetLastTransitionSound(), -1);
  EXPECT_EQ(viewer->GetLastMove().size(), 2u);
}

TEST_F(CFViewerShellTest, SetViewMovesOnlyOnAChangeButTheTreeKindViewAlways) {
  DynamicCameras(true);
  Open();
  viewer->SetView(DESIGNER_VIEW_GREEN, 0);
  const int moves = viewer->GetMoveCount();
  viewer->SetView(DESIGNER_VIEW_GREEN, 0);
  EXPECT_EQ(viewer->GetMoveCount(), moves);
  // The view is the same but the transition differs, and that already counts as a change.
  viewer->SetView(DESIGNER_VIEW_GREEN, 2);
  EXPECT_EQ(viewer->GetMoveCount(), moves + 1);
  viewer->SetView(DESIGNER_VIEW_TREE_KIND, 0);
  viewer->SetView(DESIGNER_VIEW_TREE_KIND, 0);
  // Three moves since the count was taken: one for the changed transition and two for the tree
  // kind view, whose repeated call moves again.
  EXPECT_EQ(viewer->GetMoveCount(), moves + 3);
  // Only the shown kind's tree is drawn, without shadows, until another view.
  CRVegetation* vegetation = GetCourseRender()->GetCRVegetation();
  EXPECT_EQ(vegetation->GetOnlyTree(), viewer->GetTree(viewer->GetCurrentTree()));
  EXPECT_FALSE(GetCourseRender()->GetCRTerrain()->GetRenderShadowMap());
  viewer->SetView(DESIGNER_VIEW_GREEN, 0);
  EXPECT_EQ(vegetation->GetOnlyTree(), nullptr);
  // Leaving the tree kind view has to undo both of its changes, or the other views would show a
  // course with one tree and no shadows.
  EXPECT_TRUE(GetCourseRender()->GetCRTerrain()->GetRenderShadowMap());
}

TEST_F(CFViewerShellTest, AStoredViewIsFlownFromTheTeeAndOneAtXZeroCountsAsMissing) {
  DynamicCameras(true);
  // Places are offsets, not course positions, and may be separated by commas or by spaces. The
  // settings are written before the viewer opens.
  WriteIni(
      "[Hole 1]\nCF Wind Cam=120, 60, -240\nCF Wind Target=0 0 600\nCF Green Cam=0 100 200\n"
      "CF Green Target=1 2 3\nCF Bunker Cam=12 nan 4\nCF Tree Density Cam 1=10 20 30\n"
      "CF Tree Density Target 1=0 0 0\n");
  Open();
  const APosition tee = Hole(1).TeePosition(static_cast<TeeType>(3));
  viewer->SetView(DESIGNER_VIEW_WIND, 0);
  // Transition 0 makes a jump, so record 0 is the target and record 1 the camera.
  ASSERT_EQ(viewer->GetLastMove().size(), 2u);
  EXPECT_FLOAT_EQ(viewer->GetLastMove()[1].x, tee.x + 120.0f);
  EXPECT_FLOAT_EQ(viewer->GetLastMove()[1].y, tee.y + 60.0f);
  EXPECT_FLOAT_EQ(viewer->GetLastMove()[1].z, tee.z - 240.0f);
  // This target has x = 0 and is still used, so the rule that x = 0 means missing concerns the
  // camera's place, not the target's.
  EXPECT_FLOAT_EQ(viewer->GetLastMove()[0].z, tee.z + 600.0f);
  // Green: x = 0; bunker: not three numbers. Both are computed, not stored.
  for (int view : {int(DESIGNER_VIEW_GREEN), int(DESIGNER_VIEW_BUNKER)}) {
    viewer->SetView(view, 0);
    ASSERT_FALSE(viewer->GetLastMove().empty()) << view;
    // Had the green's stored offset been used, its x of 0 would have put the camera exactly at the
    // tee's x. A different x shows that the view was computed.
    EXPECT_NE(viewer->GetLastMove().back().x, tee.x) << view;
  }
  // A tree view's stored place counts from the tree and jumps.
  viewer->NextTree();
  // The stored keys end in 1, so they apply to tree 1; with another tree current, the view would
  // not use them.
  ASSERT_EQ(viewer->GetCurrentTree(), 1);
  const tagTreeS* tree = viewer->GetTree(1);
  viewer->SetView(DESIGNER_VIEW_TREE_KIND, 2);
  ASSERT_EQ(viewer->GetLastMove().size(), 2u);
  EXPECT_FLOAT_EQ(viewer->GetLastMove()[1].x, tree->position[0] + 10.0f);
  EXPECT_FLOAT_EQ(viewer->GetLastMove()[1].z, tree->position[2] + 30.0f);
}

TEST_F(CFViewerShellTest, ComputedViewsFallBackAsTheHoleAllows) {
  DynamicCameras(true);
  Open();
  // Hole 2 is a par 3: the fairway and upkeep views show the green.
  viewer->GoToHole(2);
  viewer->SetView(DESIGNER_VIEW_GREEN, 0);
  // Kept as bytes, so that the other views must match the green view in every field of every
  // record and not just in place.
  const std::string green = MoveBytes(viewer->GetLastMove());
  for (int view : {int(DESIGNER_VIEW_FAIRWAY), int(DESIGNER_VIEW_UPKEEP)}) {
    viewer->SetView(view, 0);
    EXPECT_EQ(MoveBytes(viewer->GetLastMove()), green) << view;
  }
  // The time of day starts from the first tee there.
  viewer->SetView(DESIGNER_VIEW_TIME_OF_DAY, 0);
  const APosition tee = Hole(2).TeePosition(static_cast<TeeType>(0));
  EXPECT_FLOAT_EQ(viewer->GetLastMove()[1].x, tee.x);
  EXPECT_FLOAT_EQ(viewer->GetLastMove()[1].y, tee.y + 300.0f);
  // On a par 4 the fairway view looks from the best landing spot, higher for the fairway.
  viewer->GoToHole(1);
  viewer->SetView(DESIGNER_VIEW_FAIRWAY, 0);
  const CameraTransition fairway = viewer->GetLastMove()[1];
  viewer->SetView(DESIGNER_VIEW_UPKEEP, 0);
  const CameraTransition upkeep = viewer->GetLastMove()[1];
  EXPECT_FLOAT_EQ(fairway.x, upkeep.x);
  // Both views stand over the same spot, so the ground height cancels out and the difference of
  // the two heights, 336, is left.
  EXPECT_FLOAT_EQ(fairway.y - upkeep.y, 600.0f - 264.0f);
}

// The time of day shows in the sky and the land far off: on every hole the view looks over each tree
// standing near before the camera, never into a dark crown a few yards off.
TEST_F(CFViewerShellTest, TheTimeOfDayViewLooksOverTheTreesNearItsCamera) {
  DynamicCameras(true);
  Open();
  // Fifty yards, at 36 units to the yard.
  constexpr float kNear = 1800.0f;
  int nearTrees = 0;
  for (int hole = 1; hole <= viewer->GetCourse()->GetNumHoles(); ++hole) {
    SCOPED_TRACE(hole);
    viewer->GoToHole(hole);
    viewer->SetView(DESIGNER_VIEW_TIME_OF_DAY, 0);
    const CameraTransition target = viewer->GetLastMove()[0], camera = viewer->GetLastMove()[1];
    // Measured from +z toward +x, hence atan2(x, z). The direction to each tree below uses the
    // same order, and the two can only be subtracted because of that.
    const float heading = std::atan2(target.x - camera.x, target.z - camera.z);
    std::vector<tagSurfaceStructure> trees(CFViewerShell::kWindTrees);
    const int count =
        viewer->GetCourse()->FindTreeObstacleRect(camera.x - kNear, camera.z - kNear, camera.x + kNear,
                                                  camera.z + kNear, trees.data(), CFViewerShell::kWindTrees);
    for (int i = 0; i < count; ++i) {
      const tagSurfaceStructure& tree = trees[static_cast<std::size_t>(i)];
      const float dx = tree.position[0] - camera.x, dz = tree.position[2] - camera.z;
      const float distance = std::hypot(dx, dz);
      // The search covers a square, and this cuts off its corners: a tree 1500 away along both
      // axes is about 2121 off and is skipped.
      if (distance > kNear) continue;
      ++nearTrees;
      // Brings the difference into half a turn either way. With a heading of 3.0 and a tree at
      // -3.0 the plain difference is -6.0, but the tree is really about 0.28 off the view's
      // middle.
      const float off = std::remainder(std::atan2(dx, dz) - heading, 2.0f * 3.14159265f);
      // Within the view's half width (about 35 degrees) and the crown's own width.
      if (std::fabs(off) > 0.61f + std::atan2(2.0f * CCourse::kTreeRadius, std::max(distance, 1.0f))) continue;
      EXPECT_LT(tree.maxY, camera.y) << "a tree " << distance / 36.0f << " yd before the camera";
    }
  }
  // Without this the test would pass on a course where no tree was ever near a camera, having
  // compared nothing.
  EXPECT_GT(nearTrees, 0) << "the course has trees near its views";
}

TEST_F(CFViewerShellTest, TheLandingSpotSamplerPrefersFairwayAtTheParsDistance) {
  Open();
  std::vector<HoleLineSample> samples(CFViewerShell::kHoleLineSamples);
  int filled = 0;
  const int best = viewer->SampleHoleLine(samples.data(), CFViewerShell::kHoleLineSamples, filled);
  // Both are asserted because the results are used as indexes below: too few samples would leave
  // little to compare, and a negative best would read before the array.
  ASSERT_GT(filled, 200);
  ASSERT_GE(best, 0);
  // Samples run from the green end toward the tee, a step apart.
  for (int j = 1; j < filled; ++j) EXPECT_GT(samples[j].yards, samples[j - 1].yards) << j;
  // The best is on the fairway, and no sample scores higher.
  EXPECT_NE(CCourse::GetTerrainTypeAttributes(TerrainHit::TerrainType(samples[best].ground)) & LIE_FAIRWAY, 0u);
  for (int j = 0; j < filled; ++j) EXPECT_LE(samples[j].score, samples[best].score) << j;
  // Samples before the best must score strictly less, so among equal scores the first one wins,
  // which is the one nearest the green.
  for (int j = 0; j < best; ++j) EXPECT_LT(samples[j].score, samples[best].score) << j;
  // A fairway sample's width is measured across it.
  EXPECT_GT(samples[best].width, 0.0f);
}

// ---------------------------------------------------------------------------
// Saving and whole-course edits

TEST_F(CFViewerShellTest, SaveWritesTheCourseThatReadsBackEqualAndCloses) {
  Open();
  viewer->GetSlider(DESIGNER_SLIDER_GREEN_SIZE)->SetPosition(0.8f);
  viewer->GetSlider(DESIGNER_SLIDER_WIND)->SetPosition(0.3f);
  viewer->ExecuteCommand(viewer->GetSaveButton()->GetId());
  CompositeCourseSettings read;
  // Read straight after the command and before any tick: the file must already be complete by
  // then, while closing the designer waits for the tick.
  TBFile file(Support::CompositeCourseFile("Links").c_str(), "rb");
  ASSERT_TRUE(read.Serialize(file, false));
  EXPECT_EQ(read.Image(), Levels().Image());
  EXPECT_FLOAT_EQ(read.GetHoleSettings(0).GetGreenSizeLevel(), 0.8f);
  // The result is dropped on purpose, so that the comparison after the tick is about what closing
  // the designer queues.
  Queue();
  root.Tick();
  EXPECT_TRUE(Children<CFViewerShell>().empty());
  EXPECT_EQ(Queue(), (std::vector<int>{227}));
  // The viewer is no longer among the root's children, so the fixture's pointer is cleared rather
  // than left pointing at it.
  viewer = nullptr;
}

TEST_F(CFViewerShellTest, CancelLeavesTheCourseFileByteForByte) {
  // Taken before the designer opens, so that a write during opening would be noticed too, not just
  // one during cancelling.
  const std::string before = FileBytes(Support::CompositeCourseFile("Links"));
  Open();
  viewer->GetSlider(DESIGNER_SLIDER_GREEN_SIZE)->SetPosition(0.8f);
  viewer->ExecuteCommand(viewer->GetCancelButton()->GetId());
  Queue();
  root.Tick();
  EXPECT_TRUE(Children<CFViewerShell>().empty());
  viewer = nullptr;
  EXPECT_EQ(FileBytes(Support::CompositeCourseFile("Links")), before);
}

TEST_F(CFViewerShellTest, ASaveThatCannotBeWrittenKeepsTheDesignerOpenAndTheOldFile) {
  Open();
  const std::string path = Support::CompositeCourseFile("Links");
  viewer->GetSlider(DESIGNER_SLIDER_GREEN_SIZE)->SetPosition(0.8f);
  // Something in the file's way that a new file cannot replace.
  ASSERT_TRUE(std::filesystem::remove(path));
  // A directory takes the file's name, and the file put inside keeps it from being empty, so it
  // cannot simply be replaced by a regular file.
  std::filesystem::create_directory(path);
  std::ofstream(path + "/kept") << "kept";
  const std::size_t boxes = booted.sink.Boxes().size();
  viewer->ExecuteCommand(viewer->GetSaveButton()->GetId());
  // Asserted, because back() on an empty list is undefined. The count also shows that the failure
  // is reported once.
  ASSERT_EQ(booted.sink.Boxes().size(), boxes + 1);
  EXPECT_EQ(booted.sink.Boxes().back().textId, static_cast<DWORD>(CFViewerShell::kSaveFailedText));
  EXPECT_EQ(FileBytes(path + "/kept"), "kept");
  Queue();
  root.Tick();
  EXPECT_EQ(Children<CFViewerShell>().size(), 1u);
  EXPECT_TRUE(Queue().empty());
}

TEST_F(CFViewerShellTest, ASaveIntoAReadOnlyFolderKeepsTheOldFileWhole) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string path = Support::CompositeCourseFile("Links");
  const std::string before = FileBytes(path);
  Open();
  viewer->GetSlider(DESIGNER_SLIDER_GREEN_SIZE)->SetPosition(0.8f);
  const auto folder = std::filesystem::path(path).parent_path();
  // Taking write permission from the folder, not from the file, stops new files from being created
  // or renamed there.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  const bool saved = viewer->SaveCourse();
  // Permission is given back before the expectations, so that the folder can be written and
  // cleaned up again even if one of them fails.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(CFViewerShellTest, ApplyAllCopiesTheCategorysValuesToTheOtherHolesOnly) {
  Open();
  const CompositeCourseSettings before = Levels();
  for (int category : {int(DESIGNER_CONDITIONS), int(DESIGNER_HOLE_SHAPE)}) {
    SCOPED_TRACE(category);
    // Each pass starts from the same settings; otherwise the values copied by the conditions pass
    // would look like old values in the hole shape pass.
    Levels() = before;
    viewer->SetCategory(category);
    // Nine different values, so that one copied into the wrong setting shows up.
    Levels().SetUpkeepLevel(0, 0.1f);
    Levels().SetWetScale(0, 0.2f);
    Levels().SetRoughLength(0, 0.3f);
    Levels().SetSandDifficulty(0, 0.4f);
    Levels().SetPinPosition(0, 0.5f);
    Levels().SetFairwayUndulationLevel(0, 0.6f);
    Levels().SetFairwayWidthLevel(0, 0.7f);
    Levels().SetGreenSizeLevel(0, 0.8f);
    Levels().SetSwapTexture(0, 1, 0.9f);
    // The button's index equals the number of settings its category copies: five for the
    // conditions, four for the hole shape.
    viewer->ExecuteCommand(viewer->GetCategoryControls(category)[category == DESIGNER_CONDITIONS ? 5u : 4u]->GetId());
    const bool conditions = category == DESIGNER_CONDITIONS;
    // Starts at 1 because index 0 is the shown hole, the source of the copy.
    for (int hole = 1; hole < CFViewerShell::kHoles; ++hole) {
      const CompositeHoleSettings& h = Levels().GetHoleSettings(hole);
      const CompositeHoleSettings& old = before.GetHoleSettings(hole);
      EXPECT_FLOAT_EQ(h.GetUpkeepLevel(), conditions ? 0.1f : old.GetUpkeepLevel()) << hole;
      EXPECT_FLOAT_EQ(h.GetWetScale(), conditions ? 0.2f : old.GetWetScale()) << hole;
      EXPECT_FLOAT_EQ(h.GetRoughLength(), conditions ? 0.3f : old.GetRoughLength()) << hole;
      EXPECT_FLOAT_EQ(h.GetSandDifficulty(), conditions ? 0.4f : old.GetSandDifficulty()) << hole;
      EXPECT_FLOAT_EQ(h.GetPinPosition(), conditions ? 0.5f : old.GetPinPosition()) << hole;
      EXPECT_FLOAT_EQ(h.GetFairwayUndulationLevel(), conditions ? old.GetFairwayUndulationLevel() : 0.6f) << hole;
      EXPECT_FLOAT_EQ(h.GetFairwayWidthLevel(), conditions ? old.GetFairwayWidthLevel() : 0.7f) << hole;
      EXPECT_FLOAT_EQ(h.GetGreenSizeLevel(), conditions ? old.GetGreenSizeLevel() : 0.8f) << hole;
      EXPECT_FLOAT_EQ(h.GetSwapTextureLevel(), conditions ? old.GetSwapTextureLevel() : 0.9f) << hole;
    }
    EXPECT_EQ(Children<PleaseWaitShell>().size(), 1u);
    // Removes the box, so that the next pass again finds exactly one and not the old one beside a
    // new one.
    root.RemoveChild(Children<PleaseWaitShell>().front());
  }
  // The pins of the other holes follow their new pin positions (green size 0.8: two places).
  EXPECT_EQ(Hole(5).PinNumber(), 0u);
}

TEST_F(CFViewerShellTest, RandomizeAllGivesEveryHoleSeededValuesAndReloadsTheSliders) {
  Open();
  viewer->SetCategory(DESIGNER_HOLE_SHAPE);
  SetRandomSeed(7);
  std::vector<float> drawn;
  // Draws ahead what the button will draw from the same seed: four values a hole, in the order
  // undulation, fairway width, green size, mower marks. Hole index 1 therefore starts at draw 4.
  // An extra draw or another order in the viewer would shift the values and fail the checks below.
  for (int i = 0; i < 4 * CFViewerShell::kHoles; ++i) drawn.push_back(rn());
  SetRandomSeed(7);
  viewer->ExecuteCommand(viewer->GetCategoryControls(DESIGNER_HOLE_SHAPE)[5]->GetId());
  for (int hole = 0; hole < CFViewerShell::kHoles; ++hole) {
    const CompositeHoleSettings& h = Levels().GetHoleSettings(hole);
    const float* v = &drawn[static_cast<std::size_t>(hole * 4)];
    EXPECT_FLOAT_EQ(h.GetFairwayUndulationLevel(), v[0]) << hole;
    EXPECT_FLOAT_EQ(h.GetFairwayWidthLevel(), v[1]) << hole;
    EXPECT_FLOAT_EQ(h.GetGreenSizeLevel(), v[2]) << hole;
    EXPECT_FLOAT_EQ(h.GetSwapTextureLevel(), v[3]) << hole;
  }
  // The sliders show the first hole, so they must stand at its draws: the third for the green size
  // and the first for the undulation.
  EXPECT_FLOAT_EQ(viewer->GetSlider(DESIGNER_SLIDER_GREEN_SIZE)->GetPosition(), drawn[2]);
  EXPECT_FLOAT_EQ(viewer->GetSlider(DESIGNER_SLIDER_UNDULATION)->GetPosition(), drawn[0]);
}

}  // namespace

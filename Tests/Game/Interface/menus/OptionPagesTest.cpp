// The graphics detail and game pages of the options screen: their rules as
// functions of the settings, and the pages on the open screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "../shell/ProbeShell.h"
#include "Host/MachineFacts.h"
#include "Language/Language.h"
#include "OptionFixture.h"
#include "Win32/WinTypes.h"
#include "controls/CheckBoxShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "menus/CourseOptions.h"
#include "menus/GameOptions.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/GolferData.h"
#include "model/settings/GameSettings.h"
#include "scene/course/ColoredGrid.h"

namespace MenuTests {
namespace {

using Item = CourseOptions::Item;

// The item number is also the index of its row in the table.
const CourseOptionItem& ItemOf(Item item) { return CourseOptions::kItemTable[item]; }

TEST(CourseOptionRulesTest, TheNearestEntryWinsAndATieGoesToTheLowerOne) {
  struct Row {
    Item item;
    float value;
    int entry;
  };
  // 0.375 lies midway between 0.25 and 0.5 and goes to the lower entry, while 0.4 is nearer to
  // 0.5. The values need not rise with the entries: tree shadows 0 is entry 3 and tree LOD 2 is
  // entry 0. A value outside the table, such as -5 golfers, takes the entry at that end.
  for (const Row& row :
       {Row{CourseOptions::ITEM_PATCH_CLIP, 24000, 0}, Row{CourseOptions::ITEM_PATCH_CLIP, 30000, 0},
        Row{CourseOptions::ITEM_PATCH_CLIP, 40000, 2}, Row{CourseOptions::ITEM_TREE_DISTANCE, 0.375f, 1},
        Row{CourseOptions::ITEM_TREE_DISTANCE, 0.4f, 2}, Row{CourseOptions::ITEM_TREE_SHADOWS, 0, 3},
        Row{CourseOptions::ITEM_TREE_LOD, 2, 0}, Row{CourseOptions::ITEM_HOLE_LOAD, 100000, 3},
        Row{CourseOptions::ITEM_GOLFERS, -5, 0}}) {
    EXPECT_EQ(CourseOptions::SelectNearestValue(ItemOf(row.item), row.value), row.entry)
        << row.item << " " << row.value;
  }
}

TEST(CourseOptionRulesTest, EntriesFollowTheMaskOrderAndTheSliderSpansEighteenToThirtyFive) {
  // The first two masks share bits 0 and 5 and differ in bit 6 against bit 7, so only their third
  // text differs. 0x0E has bits 1 to 3 and shares no text with them.
  EXPECT_EQ(CourseOptions::EntryTexts(0x61), (std::vector<DWORD>{29535, 29015, 29505}));
  EXPECT_EQ(CourseOptions::EntryTexts(0xA1), (std::vector<DWORD>{29535, 29015, 29592}));
  EXPECT_EQ(CourseOptions::EntryTexts(0x0E), (std::vector<DWORD>{29485, 29492, 29486}));
  // The index picked in a drop-down also picks the value, so a mask with more or fewer texts than
  // the item has values would offer an entry without a value or hide one.
  for (const CourseOptionItem& item : CourseOptions::kItemTable)
    EXPECT_EQ(static_cast<int>(CourseOptions::EntryTexts(item.labelMask).size()), item.valueCount) << item.labelText;
  EXPECT_EQ(CourseOptions::FrameRateOf(0.0f), 18);
  EXPECT_EQ(CourseOptions::FrameRateOf(1.0f), 35);
  // The slider spans 35 - 18 = 17 steps, so 26 frames sit at (26 - 18) / 17 = 8/17. The way back
  // must land on 26 again although that fraction is not exact in a float.
  EXPECT_FLOAT_EQ(CourseOptions::PositionOf(26), 8.0f / 17.0f);
  EXPECT_EQ(CourseOptions::FrameRateOf(CourseOptions::PositionOf(26)), 26);
}

// Every detail item shows its label, its entries and, in the front end, its help from the
// shipped table.
TEST(CourseOptionRulesTest, EveryItemsLabelEntriesAndHelpAreShippedTexts) {
  // The text table is shared by the process: it is cleared before loading, so that only the
  // shipped texts can answer, and again at the end for the tests that follow.
  Language::Reset();
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  CString text;
  for (const CourseOptionItem& item : CourseOptions::kItemTable) {
    EXPECT_NE(GetString(item.labelText, text), nullptr) << item.labelText;
    EXPECT_NE(GetString(static_cast<UINT>(item.helpText), text), nullptr) << "help of " << item.labelText;
    for (DWORD entry : CourseOptions::EntryTexts(item.labelMask))
      EXPECT_NE(GetString(entry, text), nullptr) << "entry of " << item.labelText;
  }
  Language::Reset();
}

TEST(CourseOptionRulesTest, WhatIsForcedToItsFirstEntry) {
  using Facts = CourseOptions::EnableFacts;
  const DWORD shaders = CourseOptions::kLeastVertexShader;
  // Shared by two rows: static mode forces the same items whether it comes from the camera setting
  // or from the choice on the video page.
  const std::vector<Item> staticForced = {
      CourseOptions::ITEM_GALLERY,      CourseOptions::ITEM_GOLFER_SHADOW,  CourseOptions::ITEM_LENS_FLARE,
      CourseOptions::ITEM_GRASS_SHADER, CourseOptions::ITEM_ROCKING_LEAVES, CourseOptions::ITEM_FOG,
      CourseOptions::ITEM_RAIN};
  struct Row {
    const char* name;
    Facts facts;
    bool staticMode;
    bool autoOn;
    std::vector<Item> forced;
  };
  // The facts go by position, so each row's name tells which one it turns. The auto row has vertex
  // shader 0 and the adapter quirk and still forces nothing, as auto detail does not go by the
  // single items. Both static rows ask for auto as well and must get autoOn false, since static
  // mode rules it out.
  const Row rows[] = {
      {"dynamic, front end", Facts{true, true, false, false, false, shaders, false}, false, false, {}},
      {"auto", Facts{true, true, true, true, false, 0, true}, false, true, {}},
      {"static cameras", Facts{false, true, true, false, false, shaders, false}, true, false, staticForced},
      {"static chosen on the video page", Facts{true, false, true, false, false, shaders, false}, true, false,
       staticForced},
      {"old vertex shader",
       Facts{true, true, false, false, false, shaders - 1, false},
       false,
       false,
       {CourseOptions::ITEM_GRASS_SHADER, CourseOptions::ITEM_BUMP_MAPPING, CourseOptions::ITEM_TREE_SHADOWS}},
      {"adapter quirk",
       Facts{true, true, false, false, false, shaders, true},
       false,
       false,
       {CourseOptions::ITEM_GRASS_SHADER}},
      {"round without tournament ambience",
       Facts{true, true, false, true, false, shaders, false},
       false,
       false,
       {CourseOptions::ITEM_GALLERY}},
      {"round with tournament ambience", Facts{true, true, false, true, true, shaders, false}, false, false, {}},
  };
  for (const Row& row : rows) {
    const CourseOptions::Enables enables = CourseOptions::ComputeEnables(row.facts);
    EXPECT_EQ(enables.staticMode, row.staticMode) << row.name;
    EXPECT_EQ(enables.autoOn, row.autoOn) << row.name;
    std::vector<Item> forced;
    // The forced items are gathered in index order. The rows list theirs in any order, which is
    // why the expected list is sorted before the two are compared.
    for (int i = 0; i < CourseOptions::kItems; ++i)
      if (enables.forced[i]) forced.push_back(static_cast<Item>(i));
    std::vector<Item> expected = row.forced;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(forced, expected) << row.name;
  }
}

// The values of the chosen entries of each detail.
CourseOptions::Values Chosen(const std::array<int, CourseOptions::kItems>& entries) {
  CourseOptions::Values values{};
  // Entries left out of the braces are 0, so Chosen({}) gives the first value of every item.
  for (int i = 0; i < CourseOptions::kItems; ++i) values[i] = CourseOptions::kItemTable[i].values[entries[i]];
  return values;
}

TEST(CourseOptionRulesTest, ManualDetailWritesEveryItemIntoTheSettings) {
  CRenderSettings render;
  CMachineSettings machine;
  render.DynamicCameras(true);
  render.SetUseAutoSettings(true);
  // Grass and course life start at 0.5 and 1.0, away from the 0.75 and 0.66 written below. The
  // front-end write therefore does change them, and its empty effects are not just the result of
  // equal values.
  render.GrassDetail(0.5f);
  render.CLSDensity(1.0f);
  // Gallery animated, shadow on, reflections with ripples, lens flare occluded, grass shader, rocking 2,
  // bump mapping, shadow mapping 1, waving flags; tree LOD 1, 16 golfers, distance 0.5, loads, clip 45000,
  // grass 0.75, life 0.66, fog 2, rain 0.
  const auto values = Chosen({2, 1, 3, 2, 1, 2, 1, 2, 1, 1, 2, 2, 1, 2, 2, 3, 2, 2, 0});
  const CourseOptions::WriteEffects front = CourseOptions::WriteSettings(values, false, 30, false, render, machine);
  EXPECT_TRUE(render.Gallery() && render.AnimatedGallery());
  EXPECT_TRUE(machine.GolferShadow());
  EXPECT_TRUE(render.ShowReflections() && render.ReflectSkyDome() && render.ReflectTrees() && render.ReflectTerrain() &&
              render.RippleShader());
  EXPECT_TRUE(render.LensFlare() && render.OccludeTerrain() && render.OccludeTrees());
  EXPECT_TRUE(render.GrassShader() && render.TreeBumpMapping() && render.WavingFlag());
  EXPECT_EQ(render.RockingLeavesLevel(), 2u);
  EXPECT_EQ(render.TreeShadowMappingLevel(), 1u);
  EXPECT_EQ(render.TreeLOD(), 1u);
  EXPECT_EQ(render.NumberVisibleGolfers(), 16u);
  // The one tree distance entry sets all four of these distances together.
  EXPECT_EQ(render.TreeLODTransition(), 9000u);
  EXPECT_EQ(render.TreeLOD1Dist(), 1200u);
  EXPECT_EQ(render.TreeLOD2Dist(), 2100u);
  EXPECT_EQ(render.TreeLOD3Dist(), 12000u);
  EXPECT_EQ(render.HoleLoadSize(), 7200u);
  EXPECT_EQ(render.TreeLoadSize(), 4320u);
  EXPECT_EQ(render.PatchClipDistance(), 45000u);
  EXPECT_FLOAT_EQ(render.GrassDetail(), 0.75f);
  EXPECT_FLOAT_EQ(render.CLSDensity(), 0.66f);
  EXPECT_TRUE(render.AllowFog());
  EXPECT_EQ(render.FogEffectLOD(), 2u);
  EXPECT_FALSE(render.AllowRain());
  EXPECT_FALSE(render.UseAutoSettings());
  // In the front end nothing is rebuilt.
  EXPECT_FALSE(front.rebuildGrass || front.reloadCourseLife || front.shadowChanged || front.speedTest);

  // In a round: only what changed is rebuilt.
  const auto same = CourseOptions::WriteSettings(values, false, 30, true, render, machine);
  // The settings already hold these values from the front-end write, so writing them again in a
  // round finds no difference.
  EXPECT_FALSE(same.rebuildGrass || same.reloadCourseLife || same.shadowChanged);
  auto less = values;
  // The array holds the values themselves, not entry numbers. Grass goes from 0.75 to 0.25 and the
  // shadow from on to off, while course life keeps its 0.66 and so is not reloaded.
  less[CourseOptions::ITEM_GRASS] = 0.25f;
  less[CourseOptions::ITEM_GOLFER_SHADOW] = 0.0f;
  const auto changed = CourseOptions::WriteSettings(less, false, 30, true, render, machine);
  EXPECT_TRUE(changed.rebuildGrass);
  EXPECT_FALSE(changed.reloadCourseLife);
  EXPECT_TRUE(changed.shadowChanged);
  EXPECT_FALSE(machine.GolferShadow());
  EXPECT_FLOAT_EQ(render.GrassDetail(), 0.25f);
}

TEST(CourseOptionRulesTest, AutoDetailSetsTheRateAndAsksForASpeedTestOnlyInARoundWhenItChanged) {
  CRenderSettings render;
  CMachineSettings machine;
  render.DynamicCameras(true);
  render.SetTargetFrameRate(26);
  const auto values = Chosen({});
  struct Row {
    int rate;
    bool inRound;
    bool speedTest;
  };
  // The rows run in order on the same settings. 26 equals the rate set above, so no test is asked
  // for; 30 is a change but outside a round, and it is stored all the same; 24 then differs from
  // that 30 inside a round and asks for the speed test.
  for (const Row& row : {Row{26, true, false}, Row{30, false, false}, Row{24, true, true}}) {
    const auto effects = CourseOptions::WriteSettings(values, true, row.rate, row.inRound, render, machine);
    EXPECT_EQ(effects.speedTest, row.speedTest) << row.rate;
    EXPECT_EQ(render.TargetFrameRate(), static_cast<DWORD>(row.rate));
    EXPECT_TRUE(render.UseAutoSettings());
  }
  // Without dynamic cameras auto mode writes the manual details.
  render.DynamicCameras(false);
  // The gallery is turned on first so that the write can be seen: entry 0 of the gallery turns it
  // off, which auto detail with dynamic cameras would not have done.
  render.Gallery(true);
  CourseOptions::WriteSettings(values, true, 26, false, render, machine);
  EXPECT_FALSE(render.Gallery());
  // Dynamic cameras are back on before the flag is read, so the false cannot be put down to static
  // mode; the write itself cleared it.
  render.DynamicCameras(true);
  EXPECT_FALSE(render.UseAutoSettings());
}

TEST(CourseOptionRulesTest, TheGolferShadowMapKeepsItsSizeWhileTurnedOff) {
  GolferShadowMap map;
  map.Show(false);
  EXPECT_EQ(map.activeSize, 0);
  EXPECT_EQ(map.savedSize, GolferShadowMap::kDefaultSize);
  // The second Show(false) finds an active size of 0. Saving that would lose the real size, and
  // Show(true) would then bring back a map of size 0.
  map.Show(false);
  EXPECT_EQ(map.savedSize, GolferShadowMap::kDefaultSize);
  map.Show(true);
  EXPECT_EQ(map.activeSize, GolferShadowMap::kDefaultSize);
}

// ---------------------------------------------------------------------------
// The graphics page on the screen

class CourseOptionsTest : public OptionShellTest {
 protected:
  CourseOptions* OpenPage(bool frontEnd = true) {
    OpenOptions(frontEnd);
    return options->GetGraphicsPage();
  }
  // Picks an entry as a user would: the selection is set, then the page gets the item's label text
  // id, which serves as the drop-down's command.
  static void Choose(CourseOptions& page, Item item, int entry) {
    page.GetCombo(item)->SetSelection(entry, true);
    page.ExecuteCommand(static_cast<int>(CourseOptions::kItemTable[item].labelText));
  }
  // The two boxes exclude each other, and setting states directly moves only the box named, so
  // both are set before the command tells the page.
  static void ClickManual(CourseOptions& page) {
    page.GetManualBox()->SetButtonState(BUTTONSTATE_SELECTED);
    page.GetAutoBox()->SetButtonState(BUTTONSTATE_NORMAL);
    page.ExecuteCommand(CourseOptions::kManualCommand);
  }
};

TEST_F(CourseOptionsTest, ShowsTheSettingsAndWritesThemOnlyAtOk) {
  Render().DynamicCameras(true);
  Render().SetUseAutoSettings(false);
  // The two settings come up as entries: a clip distance of 24000 shows entry 0 and a tree
  // transition of 9000 shows entry 2.
  Render().PatchClipDistance(24000);
  Render().TreeLODTransition(9000);
  CourseOptions* page = OpenPage();
  ASSERT_TRUE(page->IsShown());
  EXPECT_FALSE(page->IsAutoMode());
  EXPECT_EQ(page->GetSelectedIndex(CourseOptions::ITEM_PATCH_CLIP), 0);
  EXPECT_EQ(page->GetSelectedIndex(CourseOptions::ITEM_TREE_DISTANCE), 2);
  EXPECT_TRUE(page->GetSlider()->IsDisabled());
  Choose(*page, CourseOptions::ITEM_PATCH_CLIP, 2);
  // Leaving the page applies nothing.
  options->ExecuteCommand(OptionShell::kGameCommand);
  EXPECT_EQ(Render().PatchClipDistance(), 24000u);
  // DIALOG_NEXT on the screen is its OK. It writes the graphics page although the game page is the
  // one in front, so the choice made earlier must have been kept.
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_EQ(Render().PatchClipDistance(), 45000u);
  EXPECT_TRUE(Machine().CourseOptionChanges());
}

TEST_F(CourseOptionsTest, StaticCamerasForceManualDetailAndTheirItemsToTheFirstEntry) {
  Render().DynamicCameras(false);
  // Auto detail and fog at level 3 are stored on purpose, so the page has to override both: manual
  // is ticked and fog shows its first entry, greyed.
  Render().SetUseAutoSettings(true);
  Render().AllowFog(true);
  Render().FogEffectLOD(3);
  CourseOptions* page = OpenPage();
  EXPECT_TRUE(page->GetAutoBox()->IsDisabled());
  EXPECT_TRUE(page->GetManualBox()->IsChecked());
  EXPECT_FALSE(page->IsAutoMode());
  for (Item item : {CourseOptions::ITEM_FOG, CourseOptions::ITEM_GALLERY, CourseOptions::ITEM_GOLFER_SHADOW}) {
    EXPECT_TRUE(page->GetCombo(item)->IsDisabled()) << item;
    EXPECT_EQ(page->GetSelectedIndex(item), 0) << item;
  }
  // Tree LOD is not among the items static mode forces, so it stays open to choice.
  EXPECT_FALSE(page->GetCombo(CourseOptions::ITEM_TREE_LOD)->IsDisabled());
}

TEST_F(CourseOptionsTest, TurningAutoOffAsksAndNoKeepsItOn) {
  Render().DynamicCameras(true);
  Render().SetUseAutoSettings(true);
  Render().SetTargetFrameRate(26);
  CourseOptions* page = OpenPage();
  ASSERT_TRUE(page->IsAutoMode());
  EXPECT_FLOAT_EQ(page->GetSlider()->GetPosition(), 8.0f / 17.0f);
  EXPECT_TRUE(page->GetCombo(CourseOptions::ITEM_FOG)->IsDisabled());
  // Answers are queued before the click, since the question is raised and answered within the
  // page's command.
  Answer(IDNO);
  ClickManual(*page);
  EXPECT_EQ(Boxes(), std::vector<DWORD>{29569});
  EXPECT_TRUE(page->IsAutoMode());
  // ClickManual has already moved both ticks, so after a No the page has to put the auto tick
  // back.
  EXPECT_TRUE(page->GetAutoBox()->IsChecked());
  Answer(IDYES);
  ClickManual(*page);
  EXPECT_FALSE(page->IsAutoMode());
  EXPECT_FALSE(page->GetCombo(CourseOptions::ITEM_FOG)->IsDisabled());
  // The slider's rate reaches the settings at OK.
  page->GetAutoBox()->SetButtonState(BUTTONSTATE_SELECTED);
  page->GetManualBox()->SetButtonState(BUTTONSTATE_NORMAL);
  page->ExecuteCommand(CourseOptions::kAutoCommand);
  page->GetSlider()->SetPosition(1.0f);
  // Setting the position alone does not tell the page; the thumb-move command makes it take the
  // new rate, here 18 + 17 = 35.
  page->ExecuteCommand(SCROLLBAR_THUMBMOVE);
  EXPECT_EQ(page->GetFrameRate(), 35);
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_EQ(Render().TargetFrameRate(), 35u);
  EXPECT_TRUE(Render().UseAutoSettings());
}

TEST_F(CourseOptionsTest, ACameraModeChangeWritesTheEnginesDefaults) {
  CourseOptions* page = OpenPage();
  // The message goes to the root, which passes it down to the open page, as when the camera mode
  // changes elsewhere on the screen.
  const auto changeCamera = [this] { root.OnShellMessage(ShellMessage{0, GM_CAMERAOPTIONCHANGED, 0, 0}); };
  // Static: the static defaults, manual detail.
  Render().DynamicCameras(false);
  // Rain and auto detail are set against the static defaults, so finding both off proves that the
  // defaults were written.
  Render().AllowRain(true);
  Render().SetUseAutoSettings(true);
  changeCamera();
  EXPECT_FALSE(Render().AllowRain());
  EXPECT_FALSE(page->IsAutoMode());
  EXPECT_TRUE(page->GetManualBox()->IsChecked());
  // Dynamic: the defaults of the machine's memory (1 GB, with the display's 256 MB), auto detail.
  {
    // The pretended 1 GB (1 << 30 bytes) holds only inside this block. The measurement is taken
    // there and kept by the machine settings, which the later camera change works from.
    const Platform::ScopedMachineFacts machine({1ull << 30, 0});
    Machine().MeasureHardware();
  }
  Render().DynamicCameras(true);
  // Level 0 is a starting point the defaults must replace: with the measured memory they choose
  // level 8.
  Render().SettingsLevel(0);
  changeCamera();
  EXPECT_TRUE(page->IsAutoMode());
  EXPECT_TRUE(page->GetAutoBox()->IsChecked());
  EXPECT_EQ(Render().SettingsLevel(), 8);
  EXPECT_EQ(Render().HoleLoadSize(), 10800u);
  // Dynamic, but the speed test chose static: the static defaults.
  Render().HWSpeedTestSetStatic(true);
  // Dynamic cameras are still on here, so it is the speed test's choice alone that brings the
  // static defaults and turns rain off again.
  Render().AllowRain(true);
  changeCamera();
  EXPECT_FALSE(Render().AllowRain());
}

TEST_F(CourseOptionsTest, DefaultsSuggestAutoDetailAtTwentySixFramesWithDynamicCameras) {
  Render().DynamicCameras(true);
  Render().SetUseAutoSettings(false);
  // The rate, the auto flag and the shadow all start away from the defaults, so each check below
  // sees a real change.
  Render().SetTargetFrameRate(33);
  Machine().GolferShadow(false);
  CourseOptions* page = OpenPage();
  // Unlike a choice in a drop-down, Restore Defaults writes the settings at once: the checks that
  // follow pass without OK.
  options->ExecuteCommand(OptionShell::kDefaultsCommand);
  EXPECT_TRUE(page->IsAtDefaults());
  EXPECT_TRUE(page->IsAutoMode());
  EXPECT_EQ(Render().TargetFrameRate(), 26u);
  EXPECT_TRUE(Render().UseAutoSettings());
  EXPECT_TRUE(Machine().GolferShadow());
  EXPECT_EQ(page->GetFrameRate(), 26);
  Close();

  Render().DynamicCameras(false);
  Render().Gallery(true);
  // Every opening builds a new screen, so the page pointer is taken anew after a Close.
  page = OpenPage();
  options->ExecuteCommand(OptionShell::kDefaultsCommand);
  EXPECT_FALSE(Render().Gallery());
  EXPECT_FALSE(page->IsAutoMode());
}

TEST_F(CourseOptionsTest, InARoundTheGalleryNeedsTournamentAmbienceOutsidePractice) {
  Render().DynamicCameras(true);
  Render().SetUseAutoSettings(false);
  Settings().TournamentAmbience(false);
  CourseOptions* page = OpenPage(false);
  EXPECT_TRUE(page->GetCombo(CourseOptions::ITEM_GALLERY)->IsDisabled());
  Close();
  Settings().TournamentAmbience(true);
  page = OpenPage(false);
  // The expectation is read back from the settings and not fixed as enabled, so it holds whether
  // or not they keep the ambience just set.
  EXPECT_EQ(page->GetCombo(CourseOptions::ITEM_GALLERY)->IsDisabled(), !Settings().TournamentAmbience());
  Close();
  Settings().TournamentAmbience(false);
  // In the front end the gallery is open to choice even with the ambience off, as there is no
  // round for it to depend on.
  page = OpenPage();
  EXPECT_FALSE(page->GetCombo(CourseOptions::ITEM_GALLERY)->IsDisabled());
}

TEST_F(CourseOptionsTest, InARoundWithoutAWatchedGameOrCourseOkWritesTheDetailsAndRebuildsNothing) {
  Render().DynamicCameras(true);
  Render().SetUseAutoSettings(false);
  // Grass, course life and shadow start at values other than the ones chosen below, so all three
  // differ when OK is pressed.
  Render().GrassDetail(0.25f);
  Render().CLSDensity(0.0f);
  Machine().GolferShadow(true);
  Settings().WatchGroup(-1);
  CourseOptions* page = OpenPage(false);
  Choose(*page, CourseOptions::ITEM_GRASS, 4);
  Choose(*page, CourseOptions::ITEM_COURSE_LIFE, 3);
  Choose(*page, CourseOptions::ITEM_GOLFER_SHADOW, 0);
  // A copy, not a reference: the map is changed in place by OK, and its earlier active size is
  // needed for the comparison at the end.
  const GolferShadowMap before = *CGolfKernel::GetKernel()->GolferData()->GetGolferShadowMap();
  // In a round OK is a command of its own, where the front end uses DIALOG_NEXT.
  options->ExecuteCommand(OptionShell::kRoundOkCommand);
  EXPECT_FLOAT_EQ(Render().GrassDetail(), 1.0f);
  EXPECT_FLOAT_EQ(Render().CLSDensity(), 1.0f);
  EXPECT_FALSE(Machine().GolferShadow());
  // The shadow map keeps its size for turning on again.
  const GolferShadowMap& after = *CGolfKernel::GetKernel()->GolferData()->GetGolferShadowMap();
  EXPECT_EQ(after.activeSize, 0);
  EXPECT_EQ(after.savedSize, before.activeSize);
}

// ---------------------------------------------------------------------------
// The game page

TEST(GameOptionRulesTest, ChippingEntriesAreFiveYardsApartFromFive) {
  // Distances are stored in inches, 36 to the yard. Entry 0 is 5 yards or 180 inches, and entry 11
  // is 60 yards or 2160 inches. Each distance must also lead back to its own entry.
  constexpr int kYard = 36;
  for (int i = 0; i < GameOptions::kChippingEntries; ++i) {
    EXPECT_EQ(GameOptions::ChippingInchesOf(i), (i + 1) * 5 * kYard) << i;
    EXPECT_EQ(GameOptions::ChippingEntryOf(GameOptions::ChippingInchesOf(i)), i) << i;
  }
  // A first run's 0 and a hand-set 65 yards stand for no entry.
  EXPECT_EQ(GameOptions::ChippingEntryOf(0), -1);
  // 65 yards are 2340 inches, which the spacing would make entry 12; it must give -1 and not an
  // index beyond the list.
  EXPECT_EQ(GameOptions::ChippingEntryOf(65 * kYard), -1);
}

class GameOptionsTest : public OptionShellTest {
 protected:
  // The grid and the metric flag outlive the test's screen and kernel objects, so they are put
  // back here. This runs before the base fixture takes the screen off the root.
  ~GameOptionsTest() override {
    ColoredGrid::Reset();
    SetMetric(false);
  }
  GameOptions* OpenPage(bool frontEnd = true) {
    OpenOptions(frontEnd);
    // The screen opens on the graphics page, so the game page has to be switched to first.
    options->ExecuteCommand(OptionShell::kGameCommand);
    return options->GetGamePage();
  }
  static void Choose(GameOptions& page, int combo, int entry) {
    page.GetCombo(combo)->SetSelection(entry, true);
    // The drop-downs' commands follow one another in the order of their indexes, starting at the
    // grid's, so adding the index gives the command.
    page.ExecuteCommand(GameOptions::kGridCommand + combo);
  }
  // Flips the tick before sending the command, as a click does, so the page finds the new state in
  // the box.
  static void Toggle(GameOptions& page, int command) {
    CheckBoxShell* box = page.GetBox(command);
    box->SetButtonState(box->IsChecked() ? BUTTONSTATE_NORMAL : BUTTONSTATE_SELECTED);
    page.ExecuteCommand(command);
  }
};

TEST_F(GameOptionsTest, AChippingDistanceNoEntryStandsForSelectsNone) {
  Machine().ChippingDistance(0);
  GameOptions* page = OpenPage();
  EXPECT_EQ(page->GetCombo(GameOptions::COMBO_CHIPPING)->GetSelection(0), -1);
  Close();
  // 60 yards are 2160 inches, and 2160 / 180 - 1 gives entry 11.
  Machine().ChippingDistance(60 * 36);
  page = OpenPage();
  EXPECT_EQ(page->GetCombo(GameOptions::COMBO_CHIPPING)->GetSelection(0), 11);
}

TEST_F(GameOptionsTest, GridEntriesZeroAndThreeDecideTheGridAtOnce) {
  GameOptions* page = OpenPage();
  struct Row {
    int entry;
    bool visibleBefore;
    bool visibleAfter;
  };
  // Entries 0 and 3 start from the opposite visibility, so a page that did nothing would fail.
  // Entries 1 and 2 must leave the grid as it was, tried once shown and once hidden.
  for (const Row& row : {Row{0, true, false}, Row{3, false, true}, Row{1, true, true}, Row{2, false, false}}) {
    ColoredGrid::SetVisible(row.visibleBefore);
    Choose(*page, GameOptions::COMBO_GRID, row.entry);
    EXPECT_EQ(Machine().ShowGrid(), static_cast<GridShowE>(row.entry));
    EXPECT_EQ(ColoredGrid::IsVisible(), row.visibleAfter) << row.entry;
  }
}

TEST_F(GameOptionsTest, TheDropDownsAndMotionBoxesClearTheDefaultsMarkTheOthersDoNot) {
  GameOptions* page = OpenPage();
  struct Row {
    int command;
    bool clears;
  };
  for (const Row& row : {Row{GameOptions::kSwingFeedbackCommand, false}, Row{GameOptions::kOverheadCommand, false},
                         Row{GameOptions::kReplayCommand, false}, Row{GameOptions::kMetricCommand, false},
                         Row{GameOptions::kIdleMotionCommand, true}, Row{GameOptions::kReactionMotionCommand, true},
                         Row{GameOptions::kChippingCommand, true}, Row{GameOptions::kGridCommand, true}}) {
    // Restoring the defaults for every row sets the mark again, so a row that clears it does not
    // affect the next.
    options->ExecuteCommand(OptionShell::kDefaultsCommand);
    ASSERT_TRUE(page->IsAtDefaults());
    // The chipping and grid commands belong to drop-downs, where the command less the grid's gives
    // the index; the other rows are check boxes.
    if (row.command == GameOptions::kChippingCommand || row.command == GameOptions::kGridCommand)
      Choose(*page, row.command - GameOptions::kGridCommand, 1);
    else
      Toggle(*page, row.command);
    EXPECT_EQ(page->IsAtDefaults(), !row.clears) << row.command;
  }
  // The controls write their settings at once; the idle motions are entry 8.
  Toggle(*page, GameOptions::kIdleMotionCommand);
  // The last row restored the defaults, which tick the idle motions, so the first toggle turns
  // them off and stores 0. The second brings back the highest frequency.
  EXPECT_EQ(Machine().GetMotionFrequency(8, true), 0);
  Toggle(*page, GameOptions::kIdleMotionCommand);
  EXPECT_EQ(Machine().GetMotionFrequency(8, true), CMachineSettings::kMostFrequent);
  Choose(*page, GameOptions::COMBO_CHIPPING, 1);
  // Entry 1 stands for (1 + 1) * 5 = 10 yards.
  EXPECT_EQ(Machine().ChippingDistance(), 10 * 36);
}

// A new machine's game options show its chipping view and a camera script of the camera mode,
// and the overhead view ticked, before anyone presses Restore Defaults.
TEST_F(GameOptionsTest, ANewMachineListsItsChippingViewAndCameraScriptWithoutTheDefaultsButton) {
  for (const bool dynamic : {false, true}) {
    SCOPED_TRACE(dynamic ? "dynamic cameras" : "static cameras");
    // Fresh objects are assigned over the kernel's settings so that nothing from the first pass is
    // left for the second.
    Machine() = CMachineSettings();
    Render() = CRenderSettings();
    Render().DynamicCameras(dynamic);
    // Called after the camera mode is set, since the script it picks has to be one that the list
    // of that mode contains.
    Render().TakeNewMachineValues();
    GameOptions* page = OpenPage();
    EXPECT_EQ(page->GetCombo(GameOptions::COMBO_CHIPPING)->GetSelection(0), 5);  // 30 yards
    // The list differs between the two modes, so the test asks only that some entry is selected.
    EXPECT_NE(page->GetCombo(GameOptions::COMBO_CAMERA_SCRIPT)->GetSelection(0), -1);
    EXPECT_TRUE(page->GetBox(GameOptions::kOverheadCommand)->IsChecked());
    Close();
  }
}

TEST_F(GameOptionsTest, TheCameraScriptListFollowsTheCameraMode) {
  Render().DynamicCameras(true);
  Render().CameraScriptType(CAMERASCRIPT_BALL);
  GameOptions* page = OpenPage();
  ComboBoxShell* scripts = page->GetCombo(GameOptions::COMBO_CAMERA_SCRIPT);
  // With dynamic cameras there are three scripts, with the ball script at entry 1 and the snap
  // script at entry 2.
  EXPECT_EQ(scripts->GetNumLines(), 3);
  EXPECT_EQ(scripts->GetSelection(0), 1);
  Choose(*page, GameOptions::COMBO_CAMERA_SCRIPT, 2);
  EXPECT_EQ(page->GetCameraScriptType(), CAMERASCRIPT_SNAP);
  EXPECT_EQ(Render().CameraScriptType(), CAMERASCRIPT_BALL);  // until OK

  Render().DynamicCameras(false);
  root.OnShellMessage(ShellMessage{0, GM_CAMERAOPTIONCHANGED, 0, 0});
  EXPECT_EQ(scripts->GetNumLines(), 1);
  // The static list has a single entry, yet the script chosen before the change is kept by the
  // page.
  EXPECT_EQ(page->GetCameraScriptType(), CAMERASCRIPT_SNAP);
  Close();

  // A kept fixed script stays, and no entry stands for it.
  Render().CameraScriptType(CAMERASCRIPT_FIXED);
  page = OpenPage();
  // Static cameras are still set from above. Refilling the list must neither replace the fixed
  // script nor select an entry for it.
  root.OnShellMessage(ShellMessage{0, GM_CAMERAOPTIONCHANGED, 0, 0});
  EXPECT_EQ(page->GetCameraScriptType(), CAMERASCRIPT_FIXED);
  EXPECT_EQ(page->GetCombo(GameOptions::COMBO_CAMERA_SCRIPT)->GetSelection(0), -1);
  options->ExecuteCommand(DIALOG_NEXT);
  // OK writes the script the page holds, not the selected line, so having no selection does not
  // lose it.
  EXPECT_EQ(Render().CameraScriptType(), CAMERASCRIPT_FIXED);
}

TEST_F(GameOptionsTest, MetricUnitsChangeOnlyAtOkAndAreAnnouncedOnlyWhenChanged) {
  SetMetric(false);
  ShellTests::Log log;
  // The probe sits beside the options screen under the root and logs each message it receives,
  // which shows whether the change of units was announced to the other shells.
  auto* probe = new ShellTests::ProbeShell(log, "probe", 0);
  root.AddChild(probe);
  const auto refreshes = [&log] {
    int count = 0;
    // Only lines equal to this text count, so other messages reaching the probe do not disturb the
    // number.
    for (const std::string& line : log) count += line == "probe:message 1140" ? 1 : 0;
    return count;
  };
  GameOptions* page = OpenPage();
  Toggle(*page, GameOptions::kMetricCommand);
  EXPECT_FALSE(InMetric());
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_TRUE(InMetric());
  EXPECT_EQ(refreshes(), 1);
  Close();
  page = OpenPage();
  EXPECT_TRUE(page->GetBox(GameOptions::kMetricCommand)->IsChecked());
  options->ExecuteCommand(DIALOG_NEXT);
  // The second OK finds the units as they were, so the count stays at the one announcement of the
  // first.
  EXPECT_EQ(refreshes(), 1);
  Close();
  // The probe writes into the local log, so it leaves the root before the log goes out of scope;
  // the root itself lives on in the fixture.
  root.RemoveChild(probe);
}

TEST_F(GameOptionsTest, DefaultsSuggestTheGameOptionsAndTurnHandicapsOff) {
  // Handicaps on and the overhead view off are both the reverse of the defaults, so the button has
  // something to change.
  Settings().UseHandicap(true);
  Machine().ShowOverhead(false);
  GameOptions* page = OpenPage();
  options->ExecuteCommand(OptionShell::kDefaultsCommand);
  EXPECT_TRUE(page->IsAtDefaults());
  EXPECT_FALSE(Settings().UseHandicap());
  EXPECT_TRUE(Machine().ShowOverhead());
  EXPECT_TRUE(page->GetBox(GameOptions::kOverheadCommand)->IsChecked());
  EXPECT_EQ(page->GetCombo(GameOptions::COMBO_CHIPPING)->GetSelection(0), 5);
  EXPECT_EQ(Machine().GetMotionFrequency(2, true), CMachineSettings::kMostFrequent);
  options->ExecuteCommand(DIALOG_NEXT);
  // Leaving with OK straight after the defaults must not mark the general options as changed.
  EXPECT_FALSE(Machine().GeneralOptionChanges());
}

}  // namespace
}  // namespace MenuTests

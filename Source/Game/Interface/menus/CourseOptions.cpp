/*
 * Runs the options page for course detail, with one combo box per item and a choice between
 * automatic and manual mode. Settings come in through ValuesOf and SelectNearestValue, which turn
 * them into a table index per item in mSelected; Apply sends them back through ChosenValues and
 * WriteSettings. ComputeEnables decides which controls can be used. WriteSettings only reports
 * what a running round must rebuild, and RunEffects then does it. The rule functions work on what
 * they are handed, while the page's methods gather the facts and drive the controls.
 */
#include "menus/CourseOptions.h"

#include <cmath>

#include "controls/CheckBoxShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "menus/OptionShell.h"
#include "menus/VideoOptions.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Display.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/GolferData.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRManager.h"
#include "scene/frames/AnimatedText.h"
#include "shell/ShellRegistry.h"

namespace {

// The order of this table, not the size of the bits, sets the order of the lines in a combo box.
constexpr int kValueLabelOrder[][2] = {
    {VALUELABEL_LOW, 29535},  {VALUELABEL_ON, 29015},      {VALUELABEL_FAIR, 29485},     {VALUELABEL_GOOD, 29492},
    {VALUELABEL_HIGH, 29486}, {VALUELABEL_MAXIMUM, 29487}, {VALUELABEL_ANIMATED, 29505}, {VALUELABEL_OCCLUSION, 29592},
};

constexpr int kColumnStep = 284;
constexpr int kRowStep = 32;
constexpr int kTurnOffAutoText = 29569;
constexpr int kTurnOffAutoCaption = 29570;
// Tree distances for a detail value of 1; smaller values scale all four down together.
constexpr int kTreeTransitionScale = 18000;
constexpr int kTreeLOD1Scale = 2400;
constexpr int kTreeLOD2Scale = 4200;
constexpr int kTreeLOD3Scale = 24000;

float Flag(bool on) { return on ? 1.0f : 0.0f; }

}  // namespace

// Each row holds column, row, label text, label mask, help text, value count and values. The rows
// must stand in the order of the Item enumerators, which index the same arrays. A mask needs as
// many set bits as there are values, because a combo line's number is used directly as the value's
// index: 0x61 has three bits for three values.
const std::array<CourseOptionItem, CourseOptions::kItems> CourseOptions::kItemTable = {{
    {0, 0, 29594, 0x61, 20071, 3, {0, 1, 2}},
    {0, 1, 29526, 0x21, 20115, 2, {0, 1}},
    {0, 2, 29508, 0x0F, 20095, 4, {0, 1, 2, 3}},
    {0, 3, 29591, 0xA1, 20067, 3, {0, 1, 2}},
    {0, 4, 29586, 0x21, 20087, 2, {0, 1}},
    {0, 5, 29588, 0x0F, 20096, 4, {0, 1, 2, 3}},
    {0, 6, 29583, 0x21, 20097, 2, {0, 1}},
    {0, 7, 29584, 0x0F, 20098, 4, {3, 2, 1, 0}},
    {0, 8, 29587, 0x21, 20085, 2, {0, 1}},
    {1, 0, 29499, 0x0E, 20100, 3, {2, 1, 0}},
    {1, 1, 29503, 0x0D, 20091, 3, {0, 8, 16}},
    {1, 2, 29501, 0x1F, 20090, 5, {0, 0.25f, 0.5f, 0.75f, 1.0f}},
    {1, 3, 29502, 0x1E, 20093, 4, {5400, 7200, 9000, 14400}},
    {1, 4, 29590, 0x1E, 20070, 4, {2520, 3240, 4320, 14400}},
    {1, 5, 29582, 0x0E, 20086, 3, {24000, 24000, 45000}},
    {1, 6, 29580, 0x1F, 20088, 5, {0, 0.25f, 0.5f, 0.75f, 1.0f}},
    {1, 7, 29581, 0x0F, 20094, 4, {0, 0.33f, 0.66f, 1.0f}},
    {1, 8, 29509, 0x0F, 20101, 4, {0, 1, 2, 3}},
    {1, 9, 29572, 0x0F, 20302, 4, {0, 1, 2, 3}},
}};

// ---------------------------------------------------------------------------
// The rules, as functions of the settings

std::vector<DWORD> CourseOptions::EntryTexts(int labelMask) {
  std::vector<DWORD> texts;
  for (const auto& [bit, text] : kValueLabelOrder)
    if (labelMask & bit) texts.push_back(static_cast<DWORD>(text));
  return texts;
}

int CourseOptions::SelectNearestValue(const CourseOptionItem& item, float value) {
  int nearest = 0;
  float least = 1e10f;
  for (int i = 0; i < item.valueCount; ++i) {
    const float difference = std::fabs(item.values[i] - value);
    if (difference >= least) continue;
    least = difference;
    nearest = i;
  }
  return nearest;
}

// The cast drops the fraction, so a thumb between two rates gives the lower one. Position 0 is the
// least rate and position 1 the least rate plus the span.
int CourseOptions::FrameRateOf(float position) { return static_cast<int>(position * kFrameRateSpan + kLeastFrameRate); }

float CourseOptions::PositionOf(int frameRate) {
  return static_cast<float>(frameRate - kLeastFrameRate) / static_cast<float>(kFrameRateSpan);
}

CourseOptions::Values CourseOptions::ValuesOf(const CRenderSettings& render, const CMachineSettings& machine) {
  // Starts at zero because reflections are assigned only when they are shown.
  Values values{};
  values[ITEM_HOLE_LOAD] = static_cast<float>(render.HoleLoadSize());
  values[ITEM_TREE_LOAD] = static_cast<float>(render.TreeLoadSize());
  values[ITEM_GRASS] = render.GrassDetail();
  values[ITEM_COURSE_LIFE] = render.CLSDensity();
  values[ITEM_PATCH_CLIP] = static_cast<float>(render.PatchClipDistance());
  // The switch and the level are folded into one number, with 0 for off; WriteSettings splits them
  // again by testing for a value above 0.
  values[ITEM_FOG] = render.AllowFog() ? static_cast<float>(render.FogEffectLOD()) : 0.0f;
  values[ITEM_RAIN] = render.AllowRain() ? static_cast<float>(render.RainEffectLOD()) : 0.0f;
  values[ITEM_GRASS_SHADER] = Flag(render.GrassShader());
  values[ITEM_WAVING_FLAG] = Flag(render.WavingFlag());
  values[ITEM_GOLFER_SHADOW] = Flag(machine.GolferShadow());
  // 0 is no gallery, 1 a still one and 2 an animated one.
  values[ITEM_GALLERY] = !render.Gallery() ? 0.0f : render.AnimatedGallery() ? 2.0f : 1.0f;
  // 1 is the base level, reflected trees or terrain make it 2, and the ripple shader adds one
  // more, up to 3.
  if (render.ShowReflections())
    values[ITEM_REFLECTIONS] =
        (render.ReflectTerrain() || render.ReflectTrees() ? 2.0f : 1.0f) + Flag(render.RippleShader());
  // Reading the tree occlusion is enough for level 2, since WriteSettings sets tree and terrain
  // occlusion together.
  values[ITEM_LENS_FLARE] = !render.LensFlare() ? 0.0f : render.OccludeTrees() ? 2.0f : 1.0f;
  values[ITEM_TREE_DISTANCE] = static_cast<float>(render.TreeLODTransition()) / kTreeTransitionScale;
  values[ITEM_GOLFERS] = static_cast<float>(render.NumberVisibleGolfers());
  values[ITEM_TREE_LOD] = static_cast<float>(render.TreeLOD());
  values[ITEM_ROCKING_LEAVES] = static_cast<float>(render.RockingLeavesLevel());
  values[ITEM_BUMP_MAPPING] = Flag(render.TreeBumpMapping());
  values[ITEM_TREE_SHADOWS] = static_cast<float>(render.TreeShadowMappingLevel());
  return values;
}

CourseOptions::Enables CourseOptions::ComputeEnables(const EnableFacts& facts) {
  Enables enables;
  // Dynamic mode needs both the stored camera setting and the selection on the video page; either
  // one alone leaves the page static.
  enables.staticMode = !(facts.dynamicCameras && facts.dynamicSelected);
  enables.autoOn = facts.autoChecked && !enables.staticMode;
  // Nothing is marked as forced in automatic mode, where UpdateEnables disables every combo box
  // anyway.
  if (enables.autoOn) return enables;
  auto& forced = enables.forced;
  // During a round the gallery also depends on the tournament ambience; in the front end only
  // static mode forces it.
  forced[ITEM_GALLERY] = enables.staticMode || (facts.inRound && !facts.tournamentAmbience);
  if (facts.vertexShaderVersion < kLeastVertexShader)
    forced[ITEM_GRASS_SHADER] = forced[ITEM_BUMP_MAPPING] = forced[ITEM_TREE_SHADOWS] = true;
  if (facts.adapterQuirk) forced[ITEM_GRASS_SHADER] = true;
  if (enables.staticMode)
    for (Item item : {ITEM_FOG, ITEM_RAIN, ITEM_GRASS_SHADER, ITEM_ROCKING_LEAVES, ITEM_LENS_FLARE, ITEM_GOLFER_SHADOW})
      forced[item] = true;
  return enables;
}

CourseOptions::WriteEffects CourseOptions::WriteSettings(const Values& values, bool autoMode, int frameRate,
                                                         bool inRound, CRenderSettings& render,
                                                         CMachineSettings& machine) {
  WriteEffects effects;
  // The load sizes and the golfer shadow are written in both modes, so they must stay ahead of the
  // early return for automatic mode.
  render.HoleLoadSize(static_cast<DWORD>(values[ITEM_HOLE_LOAD]));
  render.TreeLoadSize(static_cast<DWORD>(values[ITEM_TREE_LOAD]));
  const bool shadow = values[ITEM_GOLFER_SHADOW] > 0.0f;
  if (shadow != machine.GolferShadow()) {
    machine.GolferShadow(shadow);
    effects.shadowChanged = inRound;
  }
  // Read before the mode is switched, because the densities the settings report are compared with
  // these afterwards.
  const float grassBefore = render.GrassDetail();
  const float lifeBefore = render.CLSDensity();
  if (autoMode && render.DynamicCameras()) {
    // As autoMode is true here, this holds only when automatic mode is being turned on during a
    // round. It is switched on first so that the densities read next are those of the new mode,
    // and only a real difference asks for a rebuild.
    if (autoMode != render.UseAutoSettings() && inRound) {
      render.SetUseAutoSettings(true);
      effects.rebuildGrass = render.GrassDetail() != grassBefore;
      effects.reloadCourseLife = render.CLSDensity() != lifeBefore;
    }
    render.SetUseAutoSettings(autoMode);
    const int before = static_cast<int>(render.TargetFrameRate());
    render.SetTargetFrameRate(static_cast<DWORD>(frameRate));
    // A new target rate asks for a speed test only during a round; in the front end it is just
    // stored.
    effects.speedTest = before != frameRate && inRound;
    return effects;
  }
  render.SetUseAutoSettings(false);
  const float rain = values[ITEM_RAIN];
  render.AllowRain(rain > 0.0f);
  render.RainEffectLOD(static_cast<unsigned>(rain));
  const float fog = values[ITEM_FOG];
  render.AllowFog(fog > 0.0f);
  render.FogEffectLOD(static_cast<unsigned>(fog));
  render.Gallery(values[ITEM_GALLERY] > 0.0f);
  render.AnimatedGallery(values[ITEM_GALLERY] > 1.0f);
  // The levels build on each other: 1 shows the sky dome, 2 adds trees and terrain, 3 adds the
  // ripple shader.
  const float reflections = values[ITEM_REFLECTIONS];
  render.ShowReflections(reflections > 0.0f);
  render.ReflectSkyDome(reflections > 0.0f);
  render.ReflectTrees(reflections > 1.0f);
  render.ReflectTerrain(reflections > 1.0f);
  render.RippleShader(reflections > 2.0f);
  const float flare = values[ITEM_LENS_FLARE];
  render.LensFlare(flare > 0.0f);
  render.OccludeTerrain(flare > 1.0f);
  render.OccludeTrees(flare > 1.0f);
  render.GrassShader(values[ITEM_GRASS_SHADER] > 0.0f);
  render.WavingFlag(values[ITEM_WAVING_FLAG] > 0.0f);
  render.TreeLOD(static_cast<unsigned>(values[ITEM_TREE_LOD]));
  render.PatchClipDistance(static_cast<DWORD>(values[ITEM_PATCH_CLIP]));
  render.RockingLeavesLevel(static_cast<unsigned>(values[ITEM_ROCKING_LEAVES]));
  render.TreeBumpMapping(values[ITEM_BUMP_MAPPING] > 0.0f);
  render.TreeShadowMappingLevel(static_cast<unsigned>(values[ITEM_TREE_SHADOWS]));
  render.NumberVisibleGolfers(static_cast<unsigned>(values[ITEM_GOLFERS]));
  // One value drives four distances: 0.5 gives a transition of 9000 and level distances of 1200,
  // 2100 and 12000.
  const float distance = values[ITEM_TREE_DISTANCE];
  render.TreeLODTransition(static_cast<DWORD>(distance * kTreeTransitionScale));
  render.TreeLOD1Dist(static_cast<DWORD>(distance * kTreeLOD1Scale));
  render.TreeLOD2Dist(static_cast<DWORD>(distance * kTreeLOD2Scale));
  render.TreeLOD3Dist(static_cast<DWORD>(distance * kTreeLOD3Scale));
  // The setters hold the densities to 0..1 and keep whole percents.
  if (values[ITEM_GRASS] != grassBefore) {
    render.GrassDetail(values[ITEM_GRASS]);
    // An unchanged density never gets here, so applying the page without touching the grass asks
    // for no rebuild.
    effects.rebuildGrass = inRound;
  }
  if (values[ITEM_COURSE_LIFE] != lifeBefore) {
    render.CLSDensity(values[ITEM_COURSE_LIFE]);
    effects.reloadCourseLife = inRound;
  }
  return effects;
}

// ---------------------------------------------------------------------------
// The page

CourseOptions::CourseOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale)
    : PropertyTab(owner, machineSettings, rect), mRender(CSystemCommand().GetRenderSettings()) {
  auto scaled = [scale](int left, int top, int right, int bottom) { return Scaled(left, top, right, bottom, scale); };
  mAutoBox = NewCheckBox(kAutoCommand, scaled(202, 77, 461, 89), BUTTONSTATE_SELECTED, nullptr, 1031, 1030);
  mRangeLabels[0] = NewLabel(29567, scaled(228, 104, 374, 116), 34);
  mRangeLabels[1] = NewLabel(29568, scaled(625, 104, 761, 116), 16);
  mSlider = NewSlider(scaled(380, 105, 618, 115), nullptr, 0, scale);
  mManualBox = NewCheckBox(kManualCommand, scaled(202, 130, 461, 142), BUTTONSTATE_NORMAL, nullptr, 1031, 1030);
  for (int i = 0; i < kItems; ++i) {
    const CourseOptionItem& item = kItemTable[i];
    // Places an item on the grid before scaling: column 1, row 2 gives x = 526 and y = 64, so its
    // label runs from (526, 214) to (613, 236).
    const int x = 242 + kColumnStep * item.column;
    const int y = kRowStep * item.row;
    mLabels[i] = NewLabel(item.labelText, scaled(x, y + 150, x + 87, y + 172), 38);
    // The label's text id is also the combo's command, by which Process finds the item, so no two
    // rows of the table may share a label text.
    mCombos[i] = NewCombo(static_cast<int>(item.labelText), scaled(x + 98, y + 148, x + 219, y + 177),
                          scaled(x + 103, y + 150, x + 189, y + 279), 2053, 2052, 2054, scale);
    for (DWORD text : EntryTexts(item.labelMask)) mCombos[i]->AddString(text);
    if (InFrontEnd()) mCombos[i]->SetHelpTextId(item.helpText);
  }
  mAutoMode = mRender->UseAutoSettings();
  mFrameRate = static_cast<int>(mRender->TargetFrameRate());
  if (InFrontEnd()) {
    mAutoBox->SetHelpTextId(20300);
    mManualBox->SetHelpTextId(20301);
  }
}

CourseOptions::~CourseOptions() {
  DeleteParts(mLabels, std::span<CScrollBarShell* const>(&mSlider, 1));
  for (AnimatedText* label : mRangeLabels) delete label;
}

int CourseOptions::End() {
  DropLabels(mLabels);
  DropLabels(mRangeLabels);
  return PropertyTab::End();
}

bool CourseOptions::Show() {
  if (!PropertyTab::Show()) return false;
  // The page is read again only if the mode or the camera setting changed while it was hidden, or
  // a refresh is pending. Otherwise the choices not yet applied survive switching to another page
  // and back.
  if (mRefreshPending || mRender->UseAutoSettings() != mKeptAutoState || mRender->DynamicCameras() != mKeptDynamicState)
    Refresh();
  mRefreshPending = false;
  ShowControl(mAutoBox);
  ShowControl(mManualBox);
  ShowParts(mRangeLabels, std::span<CScrollBarShell* const>(&mSlider, 1));
  for (ComboBoxShell* combo : mCombos) ShowControl(combo);
  for (AnimatedText* label : mLabels) ShowAnimation(label);
  // Shown controls take their enabled state now.
  UpdateEnables();
  return true;
}

bool CourseOptions::Hide() {
  if (!PropertyTab::Hide()) return false;
  HideControl(mAutoBox);
  HideControl(mManualBox);
  HideParts(mRangeLabels, std::span<CScrollBarShell* const>(&mSlider, 1));
  for (ComboBoxShell* combo : mCombos) HideControl(combo);
  for (AnimatedText* label : mLabels) HideAnimation(label);
  // Kept for Show, which compares them with the settings of that moment.
  mKeptAutoState = mRender->UseAutoSettings();
  mKeptDynamicState = mRender->DynamicCameras();
  return true;
}

bool CourseOptions::Process() {
  // A hidden page drops what reaches it.
  if (IsShown()) {
    const int command = GetState();
    int item = 0;
    while (item < kItems && static_cast<int>(kItemTable[item].labelText) != command) ++item;
    // An index equal to kItems means that no combo box sent the command, and the slider and the
    // two boxes are tried next.
    if (item < kItems) {
      ReadItem(item);
      ClearDefaultsMark();
    } else if (command == SCROLLBAR_THUMBMOVE) {
      mFrameRate = FrameRateOf(mSlider->GetPosition());
      ClearDefaultsMark();
    } else if (command == kAutoCommand || command == kManualCommand) {
      // The two boxes are one choice: the one clicked is the one chosen.
      ShowAutoMode(command == kAutoCommand);
      // OnBoxes reads the choice back from the automatic box, so the boxes must be set before it
      // runs.
      OnBoxes();
    }
  }
  return PropertyTab::Process();
}

bool CourseOptions::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_CAMERAOPTIONCHANGED) OnCameraOptionChanged();
  return PropertyTab::OnShellMessage(message);
}

void CourseOptions::ReadItem(int item) {
  const int line = mCombos[item]->GetSelection(0);
  // A line outside the item's values leaves the earlier choice, so mSelected stays a valid index
  // into the table.
  if (line >= 0 && line < kItemTable[item].valueCount) mSelected[item] = line;
}

// Changes the combo box and mSelected together; ChosenValues reads only mSelected, so setting the
// box alone would not reach Apply.
void CourseOptions::SelectItemIndex(int item, int index) {
  mCombos[item]->SetSelection(index, true);
  mSelected[item] = index;
}

// Takes the table's values, not the stored ones: a setting between two entries is replaced by the
// nearer entry when the page is applied in manual mode.
CourseOptions::Values CourseOptions::ChosenValues() const {
  Values values{};
  for (int i = 0; i < kItems; ++i) values[i] = kItemTable[i].values[mSelected[i]];
  return values;
}

// Changes only the look of the two boxes; mAutoMode is left to the caller.
void CourseOptions::ShowAutoMode(bool on) {
  mAutoBox->SetButtonState(on ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
  mManualBox->SetButtonState(on ? BUTTONSTATE_NORMAL : BUTTONSTATE_SELECTED);
}

// The boxes come first because UpdateEnables takes the mode from the automatic box. It runs last
// so that forced items override the selections just made from the settings.
void CourseOptions::Refresh() {
  ShowAutoMode(mRender->UseAutoSettings());
  const Values values = ValuesOf(*mRender, *mMachineSettings);
  for (int i = 0; i < kItems; ++i) SelectItemIndex(i, SelectNearestValue(kItemTable[i], values[i]));
  mFrameRate = static_cast<int>(mRender->TargetFrameRate());
  mSlider->SetPosition(PositionOf(mFrameRate));
  UpdateEnables();
}

CourseOptions::EnableFacts CourseOptions::CurrentFacts() const {
  EnableFacts facts;
  facts.dynamicCameras = mRender->DynamicCameras();
  const VideoOptions* video = OptionShell::OpenVideoPage();
  // With no video page open there is no pending selection, and the stored camera setting decides
  // alone.
  facts.dynamicSelected = !video || video->IsDynamicSelected();
  facts.autoChecked = mAutoBox->IsChecked();
  facts.inRound = !InFrontEnd();
  const CGameSettings* game = CSystemCommand().GetGameSettings();
  // The flag reads as off in a practice.
  facts.tournamentAmbience = game && game->TournamentAmbience();
  // Without a renderer the version counts as 0.
  facts.vertexShaderVersion = gpRenderer ? gpRenderer->GetVertexShaderVersion() : 0;
  facts.adapterQuirk = gpDisplay && gpDisplay->HasShaderAdapterQuirk();
  return facts;
}

void CourseOptions::UpdateEnables() {
  const Enables enables = ComputeEnables(CurrentFacts());
  if (enables.staticMode) {
    mAutoBox->Disable();
    mManualBox->SetButtonState(BUTTONSTATE_SELECTED);
    // Static mode rules out automatic mode, so the flag that Apply writes is cleared as well.
    mAutoMode = false;
  } else {
    mAutoBox->Enable();
  }
  // The frame rate labels are live in automatic mode and the item labels in manual mode, hence the
  // opposite conditions.
  for (AnimatedText* label : mRangeLabels) label->Disable(!enables.autoOn);
  for (int i = 0; i < kItems; ++i) {
    if (enables.autoOn)
      mCombos[i]->Disable();
    else
      mCombos[i]->Enable();
    mLabels[i]->Disable(enables.autoOn);
  }
  if (enables.autoOn) {
    mSlider->Enable();
    // Automatic mode leaves the selections alone, so the manual choices are still there when it is
    // turned off.
    return;
  }
  mSlider->Disable();
  // Must follow the loop above, which enables every combo box in manual mode. A forced item is
  // disabled and moved to its first value, also in mSelected, so Apply writes that value.
  for (int i = 0; i < kItems; ++i) {
    if (!enables.forced[i]) continue;
    mCombos[i]->Disable();
    SelectItemIndex(i, 0);
  }
}

void CourseOptions::OnBoxes() {
  // Clicking the manual box while already in manual mode changes nothing and must not bring up the
  // question.
  if (!mAutoMode && !mAutoBox->IsChecked()) return;
  mAutoMode = mAutoBox->IsChecked();
  // Only leaving automatic mode asks for confirmation. A refusal puts back both the flag and the
  // boxes before the controls are updated.
  if (!mAutoMode &&
      !CErrorCommand().ReallyDo(static_cast<DWORD>(kTurnOffAutoText), static_cast<DWORD>(kTurnOffAutoCaption))) {
    mAutoMode = true;
    ShowAutoMode(true);
  }
  UpdateEnables();
}

// Three outcomes: dynamic cameras that the speed test set to static get the static defaults, other
// dynamic cameras get defaults by memory with automatic mode on, and static cameras get the static
// defaults in manual mode.
void CourseOptions::OnCameraOptionChanged() {
  if (mRender->DynamicCameras() && mRender->HWSpeedTestSetStatic()) {
    ApplyStaticDefaults();
  } else if (mRender->DynamicCameras()) {
    mRender->SetDefaultRAMSettings(mMachineSettings->AvailableRame(), gpDisplay ? gpDisplay->GetTotalVRAM() : 0);
    mAutoMode = true;
  } else {
    ApplyStaticDefaults();
    // Has to come after the defaults, since loading them sets mAutoMode from the settings.
    mAutoMode = false;
  }
  ShowAutoMode(mAutoMode);
}

void CourseOptions::LoadFromSettings() {
  // Loaded before Refresh, whose UpdateEnables may clear the flag again in static mode.
  mAutoMode = mRender->UseAutoSettings();
  mFrameRate = static_cast<int>(mRender->TargetFrameRate());
  Refresh();
}

// Writes the defaults into the settings at once, without waiting for Apply, and then brings the
// page in line with them.
void CourseOptions::ApplyStaticDefaults() {
  mRender->SetStaticDefaultSettings();
  LoadFromSettings();
}

void CourseOptions::RestoreDefaults() {
  if (!IsShown()) return;
  if (!mRender->DynamicCameras() || mRender->HWSpeedTestSetStatic()) {
    ApplyStaticDefaults();
  } else {
    mMachineSettings->SuggestCourse();
    // Remembered ahead of the default calls so that a round can get its camera mode back at the
    // end.
    const bool dynamic = mRender->DynamicCameras();
    mRender->SetDefaultRAMSettings(mMachineSettings->AvailableRame(), gpDisplay ? gpDisplay->GetTotalVRAM() : 0);
    mRender->SetTargetFrameRate(CRenderSettings::kDefaultTargetFrameRate);
    // Automatic mode is on while the page loads, so the page shows the values of that mode. The
    // load can still clear mAutoMode if the video page has static cameras selected, and so the
    // flag is written back to the settings afterwards.
    mRender->SetUseAutoSettings(true);
    LoadFromSettings();
    mRender->SetUseAutoSettings(mAutoMode);
    if (!InFrontEnd()) mRender->DynamicCameras(dynamic);
  }
  PropertyTab::RestoreDefaults();
}

void CourseOptions::Apply() {
  // The settings are written before the effects run, because RunEffects reads the new golfer
  // shadow from them.
  RunEffects(WriteSettings(ChosenValues(), mAutoMode, mFrameRate, !InFrontEnd(), *mRender, *mMachineSettings));
  mMachineSettings->CourseOptionChanges(!mAtDefaults);
  PropertyTab::Apply();
}

void CourseOptions::RunEffects(const WriteEffects& effects) const {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  // Without a kernel none of the effects run, the speed test included.
  if (!kernel) return;
  if (effects.shadowChanged) {
    if (CGolferData* golfers = kernel->GolferData())
      golfers->GetGolferShadowMap()->Show(mMachineSettings->GolferShadow());
    if (CRManager* render = GetCourseRender()) render->UpdateFromIni();
  }
  // Stays null without a course manager, and the two course effects are then skipped.
  CCourse* course = kernel->CourseManager() ? kernel->CourseManager()->GetCourse(-1) : nullptr;
  if (effects.rebuildGrass && course) course->InitializeGrassGrids();
  if (effects.reloadCourseLife && course) {
    // Without a watched game and its hole the course keeps its life as it is.
    const CGameSettings* game = CSystemCommand().GetGameSettings();
    CGameCommand command;
    if (game && command.Select(game->WatchGroup()) && command.GetHole(0)) course->RefreshCourseLife();
  }
  if (effects.speedTest) {
    // The message carries this local's address, which is valid only during the call; a receiver
    // must read it at once and not keep the pointer.
    bool fromOptions = false;
    if (CShell* root = GetRootShell())
      root->OnShellMessage(ShellMessage{0, GM_STARTSPEEDTEST, 0, reinterpret_cast<LPARAM>(&fromOptions)});
  }
}

/*
 * Runs an options page with three drop-downs (grid, chipping distance, camera script) and a column
 * of check boxes. The constructor creates the controls and fills the lists, Show loads the current
 * settings into them through Refresh, and Process carries each user command back. Choices reach
 * the machine settings as soon as they are made, except two that wait for Apply: the camera
 * script, held in mCameraScriptType, and the metric unit, held only by its check box. Which camera
 * scripts are offered depends on the dynamic cameras setting, so a shell message about that option
 * rebuilds the list.
 */
#include "menus/GameOptions.h"

#include <string>

#include "Language/Language.h"
#include "controls/CheckBoxShell.h"
#include "controls/ComboBoxShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "scene/course/ColoredGrid.h"
#include "scene/frames/AnimatedText.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kComboRowStep = 30;
constexpr int kBoxRowStep = 24;
constexpr int kInchesPerYard = 36;
constexpr int kYardsPerEntry = 5;
// The position of a text is its GridShowE value, since Refresh and OnGridChosen cast between the
// two. Reordering the texts would change what each entry sets.
constexpr DWORD kGridTexts[] = {24095, 29518, 29517, 24094};
constexpr DWORD kWithinText = 29484;
constexpr int kComboHelp[GameOptions::kCombos] = {20102, 20104, 20105};
// Matched by index with mBoxes, and so with kBoxCommands; the orders must agree.
constexpr int kBoxHelp[GameOptions::kBoxes] = {20109, 20110, 20112, 20116, 20117, 20113};

// Entries marked dynamicOnly are left out of the list while dynamic cameras are off.
struct CameraScriptEntry {
  DWORD text;
  CAMERASCRIPTTYPE type;
  bool dynamicOnly;
};
constexpr CameraScriptEntry kCameraScripts[] = {
    {29470, CAMERASCRIPT_AUTO, true},
    {29471, CAMERASCRIPT_BALL, true},
    {29473, CAMERASCRIPT_SNAP, false},
};

}  // namespace

// Both divisions round down, so a distance between two entries shows as the lower one: 400 inches
// are 11 yards, which gives 11 / 5 - 1 = entry 1 (10 yards). Less than 5 yards, or more than the
// list covers, gives -1.
int GameOptions::ChippingEntryOf(int inches) {
  // The setting is kept in whole yards.
  const int entry = inches / kInchesPerYard / kYardsPerEntry - 1;
  return entry >= 0 && entry < kChippingEntries ? entry : -1;
}

// The inverse of ChippingEntryOf for the listed entries: entry 0 is 5 yards or 180 inches, entry 3
// is 20 yards or 720 inches.
int GameOptions::ChippingInchesOf(int entry) { return (entry + 1) * kYardsPerEntry * kInchesPerYard; }

GameOptions::GameOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale)
    : PropertyTab(owner, machineSettings, rect), mRender(CSystemCommand().GetRenderSettings()) {
  auto scaled = [scale](int left, int top, int right, int bottom) { return Scaled(left, top, right, bottom, scale); };
  for (int i = 0; i < kCombos; ++i) {
    const int dy = kComboRowStep * i;
    mComboLabels[i] = NewLabel(static_cast<DWORD>(kGridCommand + i), scaled(368, 296 + dy, 460, 308 + dy), 38);
    // Command ids count up from kGridCommand in the order of the combo indices, and the label
    // above uses the same number as its text id. Process relies on this order to tell the lists
    // apart.
    mCombos[i] = NewCombo(kGridCommand + i, scaled(463, 288 + dy, 644, 316 + dy), scaled(463, 293 + dy, 607, 462 + dy),
                          1531, 1530, 1261, scale);
  }
  // Read before FillLists, which selects the camera script entry by this value.
  mCameraScriptType = mRender->CameraScriptType();
  FillLists();
  for (int i = 0; i < kBoxes; ++i) {
    const int dy = kBoxRowStep * i;
    mBoxes[i] =
        NewCheckBox(kBoxCommands[i], scaled(379, 126 + dy, 633, 145 + dy), BUTTONSTATE_NORMAL, nullptr, 1033, 1032);
  }
}

GameOptions::~GameOptions() {
  for (AnimatedText* label : mComboLabels) delete label;
}

int GameOptions::End() {
  DropLabels(mComboLabels);
  return PropertyTab::End();
}

// Returns null for a command that belongs to no check box.
CheckBoxShell* GameOptions::GetBox(int command) const {
  for (int i = 0; i < kBoxes; ++i)
    if (kBoxCommands[i] == command) return mBoxes[i];
  return nullptr;
}

// Gives false for a command without a check box, so Process can ask before it knows what kind of
// command it has.
bool GameOptions::IsChecked(int command) const {
  const CheckBoxShell* box = GetBox(command);
  return box && box->IsChecked();
}

void GameOptions::FillLists() {
  for (DWORD text : kGridTexts) {
    CString entry;
    mCombos[COMBO_GRID]->AddString(GetString(text, entry));
  }
  CString within;
  GetString(kWithinText, within);
  for (int i = 0; i < kChippingEntries; ++i) {
    CString distance;
    // Uses the same conversion as Process, so the distance shown is the one that gets stored.
    PrintDistance(distance, static_cast<float>(ChippingInchesOf(i)), false);
    const std::string entry = std::string(within.GetString()) + " " + distance.GetString();
    mCombos[COMBO_CHIPPING]->AddString(entry.c_str());
  }
  FillCameraScriptList();
}

void GameOptions::FillCameraScriptList() {
  ComboBoxShell* list = mCombos[COMBO_CAMERA_SCRIPT];
  list->Clear("");
  const bool dynamic = mRender->DynamicCameras();
  for (const CameraScriptEntry& script : kCameraScripts) {
    if (script.dynamicOnly && !dynamic) continue;
    // The type travels as item data because the line number shifts when entries are skipped.
    list->SetItemData(list->AddString(script.text), static_cast<int>(script.type));
  }
  // A kept type no entry stands for selects none.
  list->SetSelection(list->FindItemData(static_cast<int>(mCameraScriptType)), true);
}

bool GameOptions::Show() {
  if (!PropertyTab::Show()) return false;
  for (AnimatedText* label : mComboLabels) ShowAnimation(label);
  for (ComboBoxShell* combo : mCombos) ShowControl(combo);
  for (CheckBoxShell* box : mBoxes) ShowControl(box);
  // Settings may have changed while the page was hidden, so the controls are loaded on each
  // showing.
  Refresh();
  return true;
}

bool GameOptions::Hide() {
  if (!PropertyTab::Hide()) return false;
  for (AnimatedText* label : mComboLabels) HideAnimation(label);
  for (ComboBoxShell* combo : mCombos) HideControl(combo);
  for (CheckBoxShell* box : mBoxes) HideControl(box);
  return true;
}

void GameOptions::Refresh() {
  mCombos[COMBO_GRID]->SetSelection(static_cast<int>(mMachineSettings->ShowGrid()), true);
  mCombos[COMBO_CHIPPING]->SetSelection(ChippingEntryOf(mMachineSettings->ChippingDistance()), true);
  ComboBoxShell* scripts = mCombos[COMBO_CAMERA_SCRIPT];
  // Taken from the kept type and not from the render settings, so a choice not yet applied
  // survives hiding and showing the page.
  scripts->SetSelection(scripts->FindItemData(static_cast<int>(mCameraScriptType)), true);
  if (InFrontEnd()) {
    for (int i = 0; i < kCombos; ++i) mCombos[i]->SetHelpTextId(kComboHelp[i]);
    for (int i = 0; i < kBoxes; ++i) mBoxes[i]->SetHelpTextId(kBoxHelp[i]);
  }
  for (int i = 0; i < kBoxes; ++i) mBoxes[i]->SetButtonState(GetCheckState(kBoxCommands[i]));
}

// An id that is not listed counts as off. The two motion boxes stand for a frequency, and any
// value other than 0 shows as ticked.
ButtonState GameOptions::GetCheckState(int id) const {
  const CMachineSettings& machine = *mMachineSettings;
  bool on = false;
  switch (id) {
    case kSwingFeedbackCommand: on = machine.ShowSwingFeedback(); break;
    case kOverheadCommand: on = machine.ShowOverhead(); break;
    case kReplayCommand: on = machine.ShowAutoReplay(); break;
    case kIdleMotionCommand: on = machine.GetMotionFrequency(kIdleMotionEntry, true) != 0; break;
    case kReactionMotionCommand: on = machine.GetMotionFrequency(kReactionMotionEntry, true) != 0; break;
    case kMetricCommand: on = InMetric(); break;
    default: break;
  }
  return on ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL;
}

void GameOptions::OnGridChosen() {
  const int line = mCombos[COMBO_GRID]->GetSelection(0);
  // A negative line means that nothing is selected; the setting then stays as it is.
  if (line < 0) return;
  const auto state = static_cast<GridShowE>(line);
  mMachineSettings->ShowGrid(state);
  ColoredGrid::SetShowState(state);
  // Never and always decide the grid at once; the others leave it to the round.
  if (state == GRIDSHOW_NEVER || state == GRIDSHOW_ALWAYS) CAnimationCommand().SetGridVisible(state != GRIDSHOW_NEVER);
}

bool GameOptions::Process() {
  // A hidden page drops what reaches it.
  if (IsShown()) {
    const int command = GetState();
    // Worked out for every command but used only by the two motion boxes. Ticking one stores
    // kMostFrequent, so a lower frequency that was set before is not restored.
    const BYTE motion = IsChecked(command) ? CMachineSettings::kMostFrequent : 0;
    switch (command) {
      case kGridCommand:
        OnGridChosen();
        ClearDefaultsMark();
        break;
      case kChippingCommand: {
        const int line = mCombos[COMBO_CHIPPING]->GetSelection(0);
        if (line >= 0) mMachineSettings->ChippingDistance(ChippingInchesOf(line));
        ClearDefaultsMark();
        break;
      }
      case kCameraScriptCommand: {
        const int type = mCombos[COMBO_CAMERA_SCRIPT]->GetSelectedItemData();
        // Only kept here; Apply writes it to the render settings.
        if (type >= 0) mCameraScriptType = static_cast<CAMERASCRIPTTYPE>(type);
        ClearDefaultsMark();
        break;
      }
      case kSwingFeedbackCommand: mMachineSettings->ShowSwingFeedback(IsChecked(command)); break;
      case kOverheadCommand: mMachineSettings->ShowOverhead(IsChecked(command)); break;
      case kReplayCommand: mMachineSettings->ShowAutoReplay(IsChecked(command)); break;
      case kIdleMotionCommand:
        mMachineSettings->SetMotionFrequency(kIdleMotionEntry, motion);
        ClearDefaultsMark();
        break;
      case kReactionMotionCommand:
        mMachineSettings->SetMotionFrequency(kReactionMotionEntry, motion);
        ClearDefaultsMark();
        break;
      default: break;  // the metric box waits for Apply
    }
  }
  return PropertyTab::Process();
}

// The new state is read from the render settings, so the sender must have stored it there before
// sending the message. Switching to dynamic cameras selects the automatic script whatever was
// chosen before. Switching them off turns the automatic and ball scripts into snap, while snap and
// fixed stay.
bool GameOptions::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_CAMERAOPTIONCHANGED) {
    if (mRender->DynamicCameras())
      mCameraScriptType = CAMERASCRIPT_AUTO;
    else if (mCameraScriptType != CAMERASCRIPT_SNAP && mCameraScriptType != CAMERASCRIPT_FIXED)
      mCameraScriptType = CAMERASCRIPT_SNAP;
    FillCameraScriptList();
  }
  return PropertyTab::OnShellMessage(message);
}

void GameOptions::Apply() {
  mRender->CameraScriptType(mCameraScriptType);
  mMachineSettings->GeneralOptionChanges(!mAtDefaults);
  const bool metric = IsChecked(kMetricCommand);
  // Compared first so that the displays are refreshed only when the unit really changes.
  if (metric != InMetric()) {
    SetMetric(metric);
    // Sent after SetMetric, so that whoever redraws already reads the new unit. The message goes
    // to the root shell because distances can be on show outside this page.
    if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_REFRESHDISPLAYS, 0, 0});
  }
  PropertyTab::Apply();
}

// Does nothing on a hidden page. The suggested values go straight into the machine settings, and
// Refresh then brings the controls into line with them.
void GameOptions::RestoreDefaults() {
  if (!IsShown()) return;
  mMachineSettings->SuggestGame();
  mMachineSettings->SuggestGolfer();
  // There may be no game settings at this point, hence the null check.
  if (CGameSettings* game = CSystemCommand().GetGameSettings()) game->UseHandicap(false);
  Refresh();
  mCombos[COMBO_CAMERA_SCRIPT]->SetSelection(0, true);
  PropertyTab::RestoreDefaults();
}

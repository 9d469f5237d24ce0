#pragma once
// The game options page of the options screen: the putting grid, the
// chipping view's distance, the camera script, three display options, two
// motion options and metric units. Most controls write their machine setting
// at once; the camera script, the change flag and the units wait for Apply.
#include <array>

#include "menus/PropertyTab.h"
#include "model/settings/RenderSettings.h"
#include "scene/frames/ButtonInfo.h"

class CheckBoxShell;
class ComboBoxShell;

class GameOptions : public PropertyTab {
 public:
  enum Combo : int { COMBO_GRID = 0, COMBO_CHIPPING = 1, COMBO_CAMERA_SCRIPT = 2, kCombos = 3 };
  static constexpr int kGridCommand = 29512;
  static constexpr int kChippingCommand = 29513;
  static constexpr int kCameraScriptCommand = 29514;
  static constexpr int kSwingFeedbackCommand = 29515;
  static constexpr int kOverheadCommand = 29516;
  static constexpr int kReplayCommand = 29510;
  static constexpr int kIdleMotionCommand = 29527;
  static constexpr int kReactionMotionCommand = 29528;
  static constexpr int kMetricCommand = 29539;
  // The check boxes in their order down the page.
  static constexpr int kBoxCommands[] = {kSwingFeedbackCommand, kOverheadCommand,       kReplayCommand,
                                         kIdleMotionCommand,    kReactionMotionCommand, kMetricCommand};
  static constexpr int kBoxes = 6;
  static constexpr int kChippingEntries = 12;
  // The motion frequency entries the two motion boxes turn on and off.
  static constexpr int kIdleMotionEntry = 8;
  static constexpr int kReactionMotionEntry = 2;

  // The chipping entry of a distance in inches (each entry is 5 yards more,
  // from 5); -1 for a distance no entry stands for.
  static int ChippingEntryOf(int inches);
  static int ChippingInchesOf(int entry);

  GameOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale);
  ~GameOptions() override;

  int End() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  int QueryAtPoint(POINT, int) override { return 0; }
  bool Show() override;
  bool Hide() override;
  void Apply() override;
  void RestoreDefaults() override;

  void Refresh();
  void FillCameraScriptList();
  // Checked (selected) when the box's setting is on.
  ButtonState GetCheckState(int id) const;

  ComboBoxShell* GetCombo(int i) const { return mCombos[i]; }
  CheckBoxShell* GetBox(int command) const;
  CAMERASCRIPTTYPE GetCameraScriptType() const { return mCameraScriptType; }

 private:
  void FillLists();
  bool IsChecked(int command) const;
  void OnGridChosen();

  CRenderSettings* mRender;
  std::array<AnimatedText*, kCombos> mComboLabels{};
  std::array<ComboBoxShell*, kCombos> mCombos{};
  std::array<CheckBoxShell*, kBoxes> mBoxes{};
  CAMERASCRIPTTYPE mCameraScriptType;
};

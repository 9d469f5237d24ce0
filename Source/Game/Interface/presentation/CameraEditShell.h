#pragma once
// The developer's editor of the ten numbered camera views that the digit keys
// select in a round: pick a preset, move and turn the live camera with the
// arrow buttons, set the view's three parameters and store the preset in the
// registry (Interface\Camera, values "0" to "9"). A modal screen over the
// running 3-D view; the round's HUD is hidden while it is open.
#include <array>
#include <vector>

#include "Mfc/CRect.h"
#include "model/Commands/CameraCommand.h"
#include "model/kernel/StampClock.h"
#include "model/views/ViewSettings.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CDisplayControl;
class CHighlightBtnShell;
class CListBoxShell;
class CScrollBarShell;

class CameraEditShell : public CGameScreen {
 public:
  // The commands of its controls.
  static constexpr int kLoadCommand = 24156;
  static constexpr int kChoiceCommand = 24158;
  static constexpr int kFollowCommand = 24159;
  static constexpr int kSaveCommand = 24163;
  static constexpr int kCloseCommand = 24164;
  static constexpr int kRestoreCommand = 24211;
  // The arrow buttons, by direction index; 4 and 7 have no button.
  static constexpr int kArrows = 12;
  static constexpr int kNoDirection = 13;
  // The pitch the arrows keep strictly inside, either way (81 degrees).
  static constexpr float kPitchLimit = 1.4137167f;
  // How long a pressed arrow keeps its highlight after the press.
  static constexpr DWORD kHighlightMs = 100;
  // The layout's design width and the panel's place in it.
  static constexpr int kDesignWidth = 1024;
  static constexpr int kPanelLeft = 400;
  static constexpr int kPanelTop = 400;
  // The choices of the two parameter lists.
  static constexpr int kChoices = 6;
  static constexpr int kFollowChoices = 4;
  // The slider's scale in the stored record.
  static constexpr int kSliderScale = 300;

  // Covers the whole screen, a child of the root shell.
  CameraEditShell();
  ~CameraEditShell() override;

  // Hides the round's HUD at once and builds the controls.
  void Start() override;
  // Removes and deletes the controls and pictures, then ends as a dialog.
  int End() override;
  bool Process() override;
  // A left press on an arrow button moves the camera; its release ends the hold.
  bool OnMouse(const ShellMouseEvent& event) override;
  // The digits 1 to 9 load their preset.
  bool OnKey(const ShellKeyEvent& event) override;
  UINT GetPriority() override { return 49; }
  int QueryAtPoint(POINT, int) override { return 0; }

  // Back keeps the screen; next and cancel show the HUD again and close it.
  bool OnBack() override { return true; }
  bool OnNext() override { return OnCancel(); }
  bool OnCancel() override;

  // The preset a line of the preset list stands for: 1 to 9, then 0.
  static int PresetOfLine(int line) { return (line + 1) % ViewSettings::kPresets; }
  // An arrow button's rectangle on the screen (empty for 4 and 7).
  CRect ArrowRect(int direction) const;

  const ViewSettings& GetSettings() const { return mSettings; }
  int GetPreset() const { return mPreset; }
  int GetPressed() const { return mPressed; }
  bool IsHeld() const { return mHeld; }
  float GetSpeed() const { return mSpeed; }
  float GetScale() const { return mScale; }
  bool IsHighlightShown(int direction) const;
  CListBoxShell* GetPresetList() const { return mLists[0]; }
  CListBoxShell* GetChoiceList() const { return mLists[1]; }
  CListBoxShell* GetFollowList() const { return mLists[2]; }
  CScrollBarShell* GetSlider() const { return mSlider; }
  AnimatedText* GetPresetText() const { return mPresetText; }
  CHighlightBtnShell* GetButton(int command) const;

 private:
  // The design rectangle, placed at the panel and scaled to the screen.
  CRect Scaled(const CRect& design) const;
  AnimatedText* AddLabel(const char* text, const CRect& design, int points, unsigned format);
  AnimatedText* AddLabel(int textId, const CRect& design, int points, unsigned format);
  void AddPicture(int bitmapId, int left, int top);
  void BuildButtons();
  void BuildLists();

  // The preset of the list line: read (a missing or refused value is
  // replaced by the kernel's default and written back) and shown.
  void LoadPreset(int line);
  void Save();
  void RestoreDefaults();
  // The two parameter lists (and the slider) show the settings.
  void ShowChoices();
  void ShowParameters();
  int SelectedLine(CListBoxShell* list) const;

  void PressArrow(int direction);
  void FollowArrows();
  void MoveOnce();
  // The settings take the live camera's place, angles and objects.
  void FollowCamera();
  // Keeps the pointer shown without raising its display count past 0.
  static void KeepPointerShown();

  float mScale;
  ViewSettings mSettings;
  int mPreset;
  CCameraCommand mCamera;
  StampClock mClock;
  std::vector<Animate*> mAnimations;
  std::vector<CDisplayControl*> mControls;
  std::array<CListBoxShell*, 3> mLists;
  CScrollBarShell* mSlider;
  AnimatedText* mPresetText;
  std::array<CHighlightBtnShell*, 3> mButtons;
  std::array<Animate*, kArrows> mHighlights;
  std::array<bool, kArrows> mHighlightShown;
  int mPressed;
  bool mHeld;
  float mSpeed;
  int mDirection;
};

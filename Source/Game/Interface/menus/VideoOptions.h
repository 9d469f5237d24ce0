#pragma once
// The video page of the options screen: the camera mode, the screen mode and
// the colour depth, each checked against the display and this machine's
// memory and written into the render settings at once (or refused), and four
// gamma sliders written as they move. Cancel puts back the video values the
// page kept when it was built and saves the render settings.
#include <array>
#include <iterator>

#include "menus/PropertyTab.h"
#include "model/device/Display.h"
#include "model/settings/RenderSettings.h"

class Animate;
class ComboBoxShell;

class VideoOptions : public PropertyTab {
 public:
  static constexpr int kGammas = 4;
  // The fourth gamma never goes darker than this.
  static constexpr float kLeastFourthGamma = 0.05f;
  // The drop-downs, in their order on the page; each notifies its own command.
  enum Combo : int { COMBO_CAMERA = 0, COMBO_MODE = 1, COMBO_DEPTH = 2, kCombos = 3 };
  static constexpr int kCameraCommand = 29536;
  static constexpr int kModeCommand = 29537;
  static constexpr int kDepthCommand = 29538;
  static constexpr int kRefusedText = 25292;
  // What the governor last measured of this machine, when its value is whole.
  struct HardwareInfo {
    bool valid = false;
    DWORD memory = 0;       // bytes
    DWORD videoMemory = 0;  // bytes
  };

  VideoOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale);
  ~VideoOptions() override;

  void Start() override;
  int End() override;
  bool Process() override;
  int QueryAtPoint(POINT, int) override { return 0; }
  bool Show() override;
  bool Hide() override;
  void RestoreDefaults() override;
  void Revert() override;

  void ApplyGamma();
  void LoadGamma();
  // Lists the screen modes, colour depths and camera modes the display
  // offers and selects the render settings' ones.
  void FillLists();
  void SelectEntries(ScreenModeE mode, BitDepthE depth, bool staticCameras);
  void SelectFromSettings();
  // Writes the three selected entries into the render settings, or refuses
  // them and puts the last accepted entries back.
  void ApplySelection();
  // Whether the display offers the mode and this machine's memory carries it.
  static bool IsModeAllowed(ScreenModeE mode, BitDepthE depth, bool staticCameras);
  // The "Hardware Info" value: valid only when it is exactly its size.
  static HardwareInfo ReadHardwareInfo();

  // The camera mode chosen on this page is the dynamic one.
  bool IsDynamicSelected() const { return mCameraSelection == 1; }

  CScrollBarShell* GetGammaSlider(int i) const { return mGammaSliders[i]; }
  ComboBoxShell* GetCombo(int i) const { return mCombos[i]; }
  // The screen mode of each entry of the screen-mode drop-down.
  const std::array<ScreenModeE, std::size(kOfferedScreenModes)>& ListedModes() const { return mModes; }
  int ListedModeCount() const { return mModeCount; }
  bool ChecksModes() const { return mCheckModes; }

 private:
  int Selected(int combo) const;

  CRenderSettings* mRender;
  std::array<ComboBoxShell*, kCombos> mCombos{};
  std::array<AnimatedText*, kCombos> mComboLabels{};
  std::array<CScrollBarShell*, kGammas> mGammaSliders{};
  std::array<AnimatedText*, kGammas * 2> mGammaLabels{};
  std::array<Animate*, kGammas> mGammaPictures{};
  std::array<float, kGammas> mKeptGamma{};
  int mDepthSelection = 0;
  int mModeSelection = 0;
  int mCameraSelection = 0;
  bool mDynamicModesListed = false;
  bool mCheckModes = false;
  std::array<ScreenModeE, std::size(kOfferedScreenModes)> mModes{};
  int mModeCount = 0;
  ScreenModeE mKeptVideoMode;
  BitDepthE mKeptBitDepth;
  bool mKeptStatic;
  int mPostedCameraSelection;
  float mScale;
};

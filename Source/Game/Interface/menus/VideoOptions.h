#pragma once
// The video page of the options screen: four gamma sliders written into the
// render settings as they move. Cancel puts back the video values the page
// kept when it was built and saves the render settings.
#include <array>

#include "menus/PropertyTab.h"
#include "model/RenderSettings.h"

// Least form: has the gamma sliders and what Revert keeps; lacks the camera
// mode, screen mode and colour depth drop-downs with their check against the
// display and the machine's memory, the gamma pictures and the recommended
// screen resolution of the defaults.
class VideoOptions : public PropertyTab {
 public:
  static constexpr int kGammas = 4;
  // The fourth gamma never goes darker than this.
  static constexpr float kLeastFourthGamma = 0.05f;

  VideoOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale);
  ~VideoOptions() override;

  int End() override;
  bool Process() override;
  int QueryAtPoint(POINT, int) override { return 0; }
  bool Show() override;
  bool Hide() override;
  void RestoreDefaults() override;
  void Revert() override;

  void ApplyGamma();
  void LoadGamma();
  // The camera mode chosen on this page is the dynamic one.
  bool IsDynamicSelected() const { return mCameraSelection == 1; }

  CScrollBarShell* GetGammaSlider(int i) const { return mGammaSliders[i]; }

 private:
  CRenderSettings* mRender;
  std::array<CScrollBarShell*, kGammas> mGammaSliders{};
  std::array<AnimatedText*, kGammas * 2> mGammaLabels{};
  std::array<float, kGammas> mKeptGamma{};
  ScreenModeE mKeptVideoMode;
  BitDepthE mKeptBitDepth;
  bool mKeptStatic;
  int mCameraSelection;
};

#include "menus/VideoOptions.h"

#include "controls/ScrollBarShell.h"
#include "model/Commands/SystemCommand.h"

namespace {

constexpr int kGammaRowStep = 37;
constexpr int kDarkText = 29554;
constexpr int kBrightText = 29555;

}  // namespace

VideoOptions::VideoOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale)
    : PropertyTab(owner, machineSettings, rect), mRender(CSystemCommand().GetRenderSettings()) {
  mRender->GetGammaLevels(mKeptGamma[0], mKeptGamma[1], mKeptGamma[2], mKeptGamma[3]);
  mKeptVideoMode = mRender->VideoMode();
  mKeptBitDepth = mRender->BitDepth();
  mKeptStatic = !mRender->DynamicCameras();
  mCameraSelection = mKeptStatic ? 0 : 1;
  auto scaled = [scale](int left, int top, int right, int bottom) { return Scaled(left, top, right, bottom, scale); };
  for (int i = 0; i < kGammas; ++i) {
    const int dy = i * kGammaRowStep;
    mGammaSliders[i] = NewSlider(scaled(372, 126 + dy, 610, 136 + dy), mGammaSliders.data(), kGammas, scale);
    mGammaLabels[i * 2] = NewLabel(kDarkText, scaled(314, 122 + dy, 359, 132 + dy), 38);
    mGammaLabels[i * 2 + 1] = NewLabel(kBrightText, scaled(621, 122 + dy, 666, 132 + dy), 36);
  }
}

VideoOptions::~VideoOptions() { DeleteParts(mGammaLabels, mGammaSliders); }

int VideoOptions::End() {
  DropLabels(mGammaLabels);
  return PropertyTab::End();
}

bool VideoOptions::Show() {
  if (PropertyTab::Show()) ShowParts(mGammaLabels, mGammaSliders);
  LoadGamma();
  return true;
}

bool VideoOptions::Hide() {
  if (!PropertyTab::Hide()) return false;
  HideParts(mGammaLabels, mGammaSliders);
  return true;
}

bool VideoOptions::Process() {
  // A hidden page drops what reaches it.
  if (IsShown() && GetState() == SCROLLBAR_THUMBMOVE) ApplyGamma();
  return PropertyTab::Process();
}

void VideoOptions::ApplyGamma() {
  CScrollBarShell* fourth = mGammaSliders[kGammas - 1];
  if (fourth->GetPosition() <= kLeastFourthGamma) fourth->SetPosition(kLeastFourthGamma);
  mRender->SetGammaLevels(mGammaSliders[0]->GetPosition(), mGammaSliders[1]->GetPosition(),
                          mGammaSliders[2]->GetPosition(), fourth->GetPosition());
}

void VideoOptions::LoadGamma() {
  std::array<float, kGammas> levels{};
  mRender->GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
  for (int i = 0; i < kGammas; ++i) mGammaSliders[i]->SetPosition(levels[i]);
}

// The page does not mark itself as at defaults.
void VideoOptions::RestoreDefaults() {
  mRender->SetDefaultGammaLevels();
  LoadGamma();
}

void VideoOptions::Revert() {
  mRender->SetGammaLevels(mKeptGamma[0], mKeptGamma[1], mKeptGamma[2], mKeptGamma[3]);
  mRender->SetBitDepth(mKeptBitDepth);
  mRender->SetVideoMode(mKeptVideoMode);
  mRender->DynamicCameras(!mKeptStatic);
  mRender->SaveToRegistry();
}

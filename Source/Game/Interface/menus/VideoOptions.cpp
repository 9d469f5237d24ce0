/*
 * Builds the video page's controls and carries each choice from them into the shared render
 * settings. The constructor keeps the settings as it finds them for Revert, then FillLists asks
 * the display which entries to list. Show records the selected entries and applies them. After
 * that Process sends slider moves to ApplyGamma and drop-down commands to ApplySelection, which
 * judges mode, depth and cameras together. The page owns its gamma pictures from the first Start
 * until its destructor.
 */
#include "menus/VideoOptions.h"

#include <cstdint>
#include <iterator>

#include "Host/ByteOrder.h"
#include "Image/Image.h"
#include "controls/ComboBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/Display.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "scene/frames/Animate.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/DialogScreen.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kGammaRowStep = 37;
constexpr int kComboRowStep = 38;
constexpr int kDarkText = 29554;
constexpr int kBrightText = 29555;
constexpr int kComboHelp[VideoOptions::kCombos] = {20081, 20082, 20083};
constexpr int kPageSortOrder = 12;
constexpr DWORD kCaptionText = 24000;

constexpr int kStaticCameraText = 29552;
constexpr int kDynamicCameraText = 29542;
constexpr int kDepth16Text = 29550;
constexpr int kDepth32Text = 29551;

// The entry text of each offered screen mode.
constexpr DWORD kModeTexts[] = {29544, 29546, 29548, 29549};
// FillLists takes a mode and its text by the same index, so the two tables must keep the same
// length and order.
static_assert(std::size(kModeTexts) == std::size(kOfferedScreenModes));

struct GammaPicture {
  int bitmap;
  int x;
  int y;
};
// The pictures stand 38, 35 and 38 apart, so they are listed one by one instead of following
// kGammaRowStep.
constexpr GammaPicture kGammaPictures[VideoOptions::kGammas] = {
    {2057, 373, 112}, {2058, 373, 150}, {2059, 373, 185}, {2060, 373, 223}};

constexpr const char* kRenderKey = "Software\\Halvane\\Brackenfall\\RenderSettings";
constexpr const char* kHardwareValue = "Hardware Info";
constexpr DWORD kHardwareInfoSize = 21;
// Static cameras draw the largest modes only with this much memory.
constexpr DWORD kStaticLargeModeMemory = 0x8000000;

// Without a display nothing counts as offered, so FillLists then lists no screen mode.
bool Offered(ScreenModeE mode, BitDepthE depth, bool staticCameras) {
  return gpDisplay && gpDisplay->IsModeAvailable(mode, depth, staticCameras);
}

// Relies on FillLists adding the 16-bit entry before the 32-bit one.
BitDepthE DepthOfEntry(int entry) { return entry != 0 ? BITDEPTH_32 : BITDEPTH_16; }

// Selects a line the list has; a line it lacks leaves the list as it is.
void SelectLine(ComboBoxShell* combo, int line) {
  if (line >= 0 && line < combo->GetNumLines()) combo->SetSelection(line, true);
}

}  // namespace

VideoOptions::VideoOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale)
    : PropertyTab(owner, machineSettings, rect), mRender(CSystemCommand().GetRenderSettings()), mScale(scale) {
  mRender->GetGammaLevels(mKeptGamma[0], mKeptGamma[1], mKeptGamma[2], mKeptGamma[3]);
  mPostedCameraSelection = mRender->DynamicCameras() ? 1 : 0;
  auto scaled = [scale](int left, int top, int right, int bottom) { return Scaled(left, top, right, bottom, scale); };
  for (int i = 0; i < kCombos; ++i) {
    const int dy = i * kComboRowStep;
    // One number serves both label and drop-down: 29536, 29537 and 29538 for i = 0 to 2, the
    // commands that Process switches on. The third row has dy = 76, so its top is 392 before
    // scaling.
    mComboLabels[i] = NewLabel(static_cast<DWORD>(kCameraCommand + i), scaled(184, 316 + dy, 425, 344 + dy), 38);
    mCombos[i] = NewCombo(kCameraCommand + i, scaled(428, 316 + dy, 610, 344 + dy),
                          scaled(428, 316 + dy, 610, 490 + dy), 1531, 1530, 1261, scale);
  }
  for (int i = 0; i < kGammas; ++i) {
    const int dy = i * kGammaRowStep;
    // Each slider receives the whole array, whose later entries are still null while the earlier
    // sliders are built.
    mGammaSliders[i] = NewSlider(scaled(372, 126 + dy, 610, 136 + dy), mGammaSliders.data(), kGammas, scale);
    // Labels lie in pairs, dark at 2i and bright at 2i + 1, so the last slider has labels 6 and 7.
    mGammaLabels[i * 2] = NewLabel(kDarkText, scaled(314, 122 + dy, 359, 132 + dy), 38);
    mGammaLabels[i * 2 + 1] = NewLabel(kBrightText, scaled(621, 122 + dy, 666, 132 + dy), kLeftLine);
  }
  if (InFrontEnd())
    for (int i = 0; i < kCombos; ++i) mCombos[i]->SetHelpTextId(kComboHelp[i]);
  // ApplySelection overwrites the settings directly, so Revert depends on these copies being taken
  // before the page is used.
  mKeptVideoMode = mRender->VideoMode();
  mKeptBitDepth = mRender->BitDepth();
  mKeptStatic = !mRender->DynamicCameras();
  // Lets IsDynamicSelected answer from the settings before the page is first shown.
  mCameraSelection = mPostedCameraSelection;
  FillLists();
}

VideoOptions::~VideoOptions() {
  DeleteParts(mGammaLabels, mGammaSliders);
  for (AnimatedText* label : mComboLabels) delete label;
  // Start turned off AutoDelete for the pictures, so they are deleted here; a page that was never
  // started holds only nulls.
  for (Animate* picture : mGammaPictures) delete picture;
}

void VideoOptions::Start() {
  PropertyTab::Start();
  for (int i = 0; i < kGammas; ++i) {
    const GammaPicture& picture = kGammaPictures[i];
    // End leaves the pictures in place, so a second Start reuses them instead of building new
    // ones.
    if (mGammaPictures[i]) continue;
    // The cast cuts off the fraction: at a scale of 1.5, x = 373 gives 559.5 and becomes 559.
    const CPoint at(static_cast<int>(picture.x * mScale), static_cast<int>(picture.y * mScale));
    auto* shown =
        new ShowAnimate(new SurfaceFrame(static_cast<WORD>(picture.bitmap), at, mScale, GetBmpInstance(), nullptr),
                        kPageSortOrder, ShowAnimate::kStill, 0);
    shown->AutoDelete(false);
    mGammaPictures[i] = shown;
  }
}

int VideoOptions::End() {
  DropLabels(mGammaLabels);
  DropLabels(mComboLabels);
  // Only takes the pictures off the owner; the pointers stay valid for the next Start and for the
  // destructor.
  for (Animate* picture : mGammaPictures)
    if (picture) mOwner->RemoveAnimation(picture);
  return PropertyTab::End();
}

// Controls and labels are shown only if the base page agrees, but the pictures, the gamma and the
// selection are brought up to date either way.
bool VideoOptions::Show() {
  if (PropertyTab::Show()) {
    for (ComboBoxShell* combo : mCombos) {
      ShowControl(combo);
      // In a round only the gamma can change.
      if (!InFrontEnd()) combo->Disable();
    }
    for (AnimatedText* label : mComboLabels) ShowAnimation(label);
    ShowParts(mGammaLabels, mGammaSliders);
  }
  for (Animate* picture : mGammaPictures)
    if (picture) ShowAnimation(picture);
  LoadGamma();
  // Must be recorded before ApplySelection runs, because a refusal there puts these three entries
  // back.
  mCameraSelection = Selected(COMBO_CAMERA);
  mModeSelection = Selected(COMBO_MODE);
  mDepthSelection = Selected(COMBO_DEPTH);
  ApplySelection();
  return true;
}

bool VideoOptions::Hide() {
  const bool accepted = PropertyTab::Hide();
  if (accepted) {
    for (ComboBoxShell* combo : mCombos) HideControl(combo);
    for (AnimatedText* label : mComboLabels) HideAnimation(label);
    HideParts(mGammaLabels, mGammaSliders);
  }
  for (Animate* picture : mGammaPictures)
    if (picture) HideAnimation(picture);
  return accepted;
}

bool VideoOptions::Process() {
  // A hidden page drops what reaches it.
  if (IsShown()) {
    switch (GetState()) {
      case SCROLLBAR_THUMBMOVE: ApplyGamma(); break;
      case kCameraCommand:
      case kModeCommand:
      case kDepthCommand: ApplySelection(); break;
      default: break;
    }
  }
  return PropertyTab::Process();
}

int VideoOptions::Selected(int combo) const {
  // An empty list counts as its first entry: no camera entry is static cameras.
  const int line = mCombos[combo]->GetSelection(0);
  return line < 0 ? 0 : line;
}

void VideoOptions::FillLists() {
  for (ComboBoxShell* combo : mCombos) combo->Clear("");
  // This one test decides the shape of all three lists. If it fails, only modes for static cameras
  // at 16 bits are listed, the camera list stays empty, and ApplySelection accepts entries without
  // checking them.
  mDynamicModesListed = Offered(SCREENMODE_800X600, BITDEPTH_16, false);
  mCheckModes = mDynamicModesListed;
  mModeCount = 0;
  for (std::size_t i = 0; i < std::size(kOfferedScreenModes); ++i) {
    const ScreenModeE mode = kOfferedScreenModes[i];
    // A mode offered at just one of the depths is listed too; whether it goes with the chosen
    // depth is left to IsModeAllowed.
    const bool offered = mDynamicModesListed ? Offered(mode, BITDEPTH_16, false) || Offered(mode, BITDEPTH_32, false)
                                             : Offered(mode, BITDEPTH_16, true);
    if (!offered) continue;
    // Packs the offered modes so that a list entry indexes mModes directly: if the second mode is
    // skipped, the third becomes entry 1. The text still goes by i.
    mModes[mModeCount++] = mode;
    mCombos[COMBO_MODE]->AddString(kModeTexts[i]);
  }
  ComboBoxShell* camera = mCombos[COMBO_CAMERA];
  if (mDynamicModesListed) {
    // Static must come first, since entry 0 is read as static cameras everywhere on this page.
    camera->AddString(static_cast<DWORD>(kStaticCameraText));
    if (!mRender->HWSpeedTestSetStatic()) camera->AddString(static_cast<DWORD>(kDynamicCameraText));
  }
  // If the speed test set static cameras, the list has one entry and entry 0 is selected.
  // SelectFromSettings may still ask for entry 1 below, but SelectLine ignores it and entry 0
  // stays.
  SelectLine(camera, mRender->DynamicCameras() && !mRender->HWSpeedTestSetStatic() ? 1 : 0);
  mCombos[COMBO_DEPTH]->AddString(static_cast<DWORD>(kDepth16Text));
  if (mDynamicModesListed && Offered(SCREENMODE_800X600, BITDEPTH_32, true))
    mCombos[COMBO_DEPTH]->AddString(static_cast<DWORD>(kDepth32Text));
  SelectFromSettings();
}

void VideoOptions::SelectFromSettings() {
  SelectEntries(mRender->VideoMode(), mRender->BitDepth(), !mRender->DynamicCameras());
}

void VideoOptions::SelectEntries(ScreenModeE mode, BitDepthE depth, bool staticCameras) {
  SelectLine(mCombos[COMBO_DEPTH], depth == BITDEPTH_32 ? 1 : 0);
  // Only the first mModeCount elements belong to the current list. A mode that is not among them
  // leaves the selected entry unchanged.
  for (int i = 0; i < mModeCount; ++i) {
    if (mModes[i] != mode) continue;
    SelectLine(mCombos[COMBO_MODE], i);
    break;
  }
  SelectLine(mCombos[COMBO_CAMERA], staticCameras ? 0 : 1);
}

VideoOptions::HardwareInfo VideoOptions::ReadHardwareInfo() {
  BYTE bytes[kHardwareInfoSize] = {};
  // A longer value does not fit and reads as nothing; a shorter one reads short.
  const DWORD size = RegEntry(HKEY_CURRENT_USER, kRenderKey).GetValue(kHardwareValue, bytes, sizeof bytes);
  HardwareInfo info;
  if (size != kHardwareInfoSize) return info;
  info.valid = true;
  // The two sizes are stored lowest byte first, in bytes 4 to 7 and 8 to 11.
  info.memory = Platform::LoadLE<std::uint32_t>(bytes + 4);
  info.videoMemory = Platform::LoadLE<std::uint32_t>(bytes + 8);
  return info;
}

bool VideoOptions::IsModeAllowed(ScreenModeE mode, BitDepthE depth, bool staticCameras) {
  if (!Offered(mode, depth, staticCameras)) return false;
  const HardwareInfo info = ReadHardwareInfo();
  // Before the governor has recorded this machine only the smaller modes are safe, and what the
  // engine recommended for it: a new player's first visit raises no refusal.
  if (!info.valid)
    return (mode <= SCREENMODE_1152X864 && depth != BITDEPTH_32) ||
           CRenderSettings::RecommendedScreenResolution(staticCameras) == std::pair{mode, depth};
  // The limit is 128 MB: with 64 MB, static cameras go up to 1280x1024. Dynamic cameras are
  // limited by video memory instead. Both comparisons need ScreenModeE to rise with the size of
  // the mode.
  if (staticCameras) return info.memory >= kStaticLargeModeMemory || mode <= SCREENMODE_1280X1024;
  return mode <= LargestModeForVideoMemory(info.videoMemory);
}

void VideoOptions::ApplySelection() {
  const int modeEntry = Selected(COMBO_MODE);
  const int depthEntry = Selected(COMBO_DEPTH);
  const int cameraEntry = Selected(COMBO_CAMERA);
  const bool listedMode = modeEntry < mModeCount;
  // An entry the list lacks stands for the front end's mode.
  const ScreenModeE mode = listedMode ? mModes[modeEntry] : SCREENMODE_800X600;
  // The check comes before any write, so a refused choice leaves the render settings untouched.
  if (mCheckModes && !IsModeAllowed(mode, DepthOfEntry(depthEntry), cameraEntry == 0)) {
    CErrorCommand().Show(static_cast<DWORD>(kRefusedText), kCaptionText, 0);
    SelectLine(mCombos[COMBO_CAMERA], mCameraSelection);
    SelectLine(mCombos[COMBO_MODE], mModeSelection);
    SelectLine(mCombos[COMBO_DEPTH], mDepthSelection);
    return;
  }
  mDepthSelection = depthEntry;
  mCameraSelection = cameraEntry;
  mModeSelection = modeEntry;
  // With an empty mode list, modeEntry is 0 and mModeCount is 0, so the settings get 800x600 at 16
  // bits whatever the depth entry.
  mRender->SetBitDepth(listedMode ? DepthOfEntry(depthEntry) : BITDEPTH_16);
  mRender->DynamicCameras(cameraEntry != 0);
  mRender->SetVideoMode(mode);
  // Changing only the mode or depth stops here. If the settings were dynamic but only static is
  // listed, the first accepted selection has 0 against a posted 1 and the message goes out.
  if (mCameraSelection == mPostedCameraSelection) return;
  // The graphics and game pages follow the camera mode.
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_CAMERAOPTIONCHANGED, 0, 0});
  mPostedCameraSelection = mCameraSelection;
}

void VideoOptions::ApplyGamma() {
  CScrollBarShell* fourth = mGammaSliders[kGammas - 1];
  // Moves the slider itself before the levels are read, so a position of 0.02 becomes 0.05 both on
  // the page and in the settings.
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
  // Each default is set before the call that copies it to the controls; in the other order the
  // page would show the old values.
  mRender->RecommendScreenResolution();
  SelectFromSettings();
  mRender->SetDefaultGammaLevels();
  LoadGamma();
}

void VideoOptions::Revert() {
  mRender->SetGammaLevels(mKeptGamma[0], mKeptGamma[1], mKeptGamma[2], mKeptGamma[3]);
  mRender->SetBitDepth(mKeptBitDepth);
  mRender->SetVideoMode(mKeptVideoMode);
  // The kept flag has the opposite sense: kept static false switches dynamic cameras on.
  mRender->DynamicCameras(!mKeptStatic);
  // Comes last so that the saved settings include every value put back above.
  mRender->SaveToRegistry();
}

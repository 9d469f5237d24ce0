/*
 * Chooses how richly the course is drawn so that the machine keeps its target frame rate, and goes
 * on correcting that choice during play. Process runs one step per call according to the shell's
 * state: the hardware check, which may time offscreen views and store a new choice; the speed
 * test, which searches for the highest settings level that is fast enough; or, by default, the
 * governor, which moves two quality slots with the measured frame rate. The governor's figures
 * live in one static object shared by all instances. Golfers are ranked separately, when a hole is
 * set up, to decide who is drawn and who moves.
 */
#include "presentation/RenderSettingsShell.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "Animator/GlobalClock.h"
#include "CourseData/CourseLayout.h"
#include "Host/ByteOrder.h"
#include "Host/MachineFacts.h"
#include "Image/Image.h"
#include "Utils/Utils.h"
#include "Win32/DebugOutput.h"
#include "Win32/DrawTextFlags.h"
#include "Win32/Messages.h"
#include "Win32/Registry.h"
#include "hud/FrameRateDisplayShell.h"
#include "hud/IndicatorShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRManager.h"
#include "scene/course/Camera.h"
#include "scene/course/PositionalObject.h"
#include "scene/course/TerrainGrass.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/Profiler.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/PleaseWaitShell.h"
#include "shell/RootServices.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr const char* kRenderKey = "Software\\Halvane\\Brackenfall\\RenderSettings";
constexpr const char* kHardwareValue = "Hardware Info";
constexpr UINT kKeyR = 82;
constexpr int kTextLayer = 14;
constexpr int kTextLeftFromRight = 400;
constexpr int kTextWidth = 200;
constexpr int kTextLineHeight = 20;
constexpr int kTextFontSize = 8;
constexpr int kTextHeight = 12;
constexpr DWORD kTextOnColour = 0xFF;
constexpr const char* kBlankLine = "        ";
constexpr int kTextBacking = 12017;

// RAM figures this far apart (bytes: the machine's total, which does not move while it is the same
// machine) and video memory outside this ratio are other hardware.
constexpr std::int64_t kRamTolerance = 64;
// The ratio is stored over current memory: 240 MB against 256 MB gives 0.94 and passes as the same
// machine, 128 MB against 256 MB gives 0.5 and does not.
constexpr double kVideoRatioLow = 0.8;
constexpr double kVideoRatioHigh = 1.2;
// Grass below this detail is drawn another way: crossing it rebuilds the terrain grass.
constexpr float kGrassDetailLow = 0.3f;
constexpr float kGrassDetailHigh = 0.4f;
// The speed test's camera: where it stands before the hole, stepping forward over the first frames.
constexpr float kTestCameraHeight = 96.0f;
constexpr float kTestCameraBack = -360.0f;
constexpr float kTestCameraStep = 12.0f;
constexpr int kSteppedFrames = 3;
// The row the speed test measures the tree distances and golfers at.
constexpr int kSpeedTestRow = 3;
// The tree warm-up: every level of detail drawn from four sides at these distances (inches).
constexpr DWORD kWarmTransition = 72000;
// In yards, the transition above is 2000 and these three distances are 4000, 6000 and 8000.
constexpr DWORD kWarmLod1 = 144000;
constexpr DWORD kWarmLod2 = 216000;
constexpr DWORD kWarmLod3 = 288000;
constexpr DWORD kWarmDetailCount = 32;
constexpr unsigned kCoarsestTreeLod = 2;
constexpr int kWarmSides = 4;
// The lowest distance of the trees' detail by pixel shader version: none, 1.x, 2.0 and above.
constexpr DWORD kPixelShader1 = 0xFFFF0100;
// A pixel shader version has 0xFFFF in its high word, then the major and the minor number in one
// byte each, so versions can be compared as plain numbers.
constexpr DWORD kPixelShader2 = 0xFFFF0200;

// Built at the first call and kept until the program ends, so the figures outlive any one shell.
// ResetGovernor puts the defaults back.
RenderGovernorValues& Values() {
  static RenderGovernorValues values;
  return values;
}

// Null while there is no kernel, no course manager or no course, so the callers test the result.
CCourse* CurrentCourse() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return kernel && kernel->CourseManager() ? kernel->CourseManager()->GetCourse(-1) : nullptr;
}

bool InViewer(const CCourse* course) { return course && course->IsInLPViewer(); }

void ReapplySettings() {
  if (CRManager* render = GetCourseRender()) render->SettingsChanged();
}

// A missing machine record counts as no memory, and without an adapter the two identifiers keep
// the defaults of HardwareFacts.
HardwareFacts CurrentHardware(const CMachineSettings* machine, DWORD videoMemory) {
  HardwareFacts facts;
  facts.ram = machine ? machine->AvailableRame() : 0;
  facts.videoMemory = videoMemory;
  if (gpDisplay && gpDisplay->GetAdapterInfo()) {
    facts.vendorId = gpDisplay->GetAdapterInfo()->identifier.VendorId;
    facts.deviceId = gpDisplay->GetAdapterInfo()->identifier.DeviceId;
  }
  return facts;
}

}  // namespace

// Both pointers are fetched once and kept for the shell's life. Most methods allow for either
// being null; those reached only after such a test use renderSettings directly.
RenderSettingsShell::RenderSettingsShell(int)
    : renderSettings(CSystemCommand().GetRenderSettings()), machineSettings(CSystemCommand().GetMachineSettings()) {}

// Leaving ends the hole being counted, so its frame rate is reported here; no later change of hole
// would do it.
RenderSettingsShell::~RenderSettingsShell() {
  TellHoleFrameRate();
  DeleteTextLines();
}

RenderGovernorValues& RenderSettingsShell::Governor() { return Values(); }

void RenderSettingsShell::ResetGovernor() { Values() = RenderGovernorValues(); }

bool RenderSettingsShell::InFrontEnd() {
  const CRootServices* root = GetRootServices();
  return root && root->IsInFrontEnd();
}

bool RenderSettingsShell::Process() {
  // Once the lines are deleted, ShowTextLines finds no first line and returns, so the two calls
  // can follow each other in the front end.
  if (InFrontEnd()) DeleteTextLines();
  ShowTextLines();
  switch (GetState()) {
    case RENDERGOV_HARDWARE_CHECK: CheckHardware(); break;
    case RENDERGOV_START_SPEED_TEST: StartSpeedTest(); break;
    case RENDERGOV_MEASURE: MeasureSpeedTest(); break;
    case RENDERGOV_TEST_CAMERA: StartTestFrame(); break;
    default: GovernFrame(); break;
  }
  return CGolfShell::Process();
}

// R steps through 0 (hidden), 1 (the average alone) and 2 (average, low and high), then back to 0.
// The answer is false even when the key was used, so the key is not claimed here.
bool RenderSettingsShell::OnKey(const ShellKeyEvent& event) {
  if (event.message != WM_KEYDOWN || event.key != kKeyR || !FrameRateDisplayShell::FrameRateKeyAllowed()) return false;
  fpsMode = (fpsMode + 1) % 3;
  // Mode 1 refreshes the first line only; without this the low and high lines would keep their old
  // text.
  if (fpsMode != 2)
    for (AnimatedText* line : fpsText)
      if (line) line->SetText("");
  // Before a game has started the lines and the backing may not exist, hence the test for null in
  // the loop.
  std::vector<Animate*> lines(std::begin(fpsText), std::end(fpsText));
  lines.push_back(fpsBacking);
  for (Animate* shown : lines)
    if (shown == nullptr)
      continue;
    else if (fpsMode == 0)
      shown->Hide();
    else
      shown->Show();
  return false;
}

bool RenderSettingsShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case GM_GAMESTARTED: OnGameStarted(); break;
    case GM_HOLESETUP: CullGolfers(); break;
    case GM_STARTSPEEDTEST:
      // A request during a running test is dropped, as it would reset the search bounds halfway
      // through.
      if (!testRunning) PostCommand(RENDERGOV_START_SPEED_TEST);
      break;
    default: break;
  }
  return CGolfShell::OnShellMessage(message);
}

// ---------------------------------------------------------------------------
// The frame-rate lines

void RenderSettingsShell::BuildTextLines() {
  // On a screen 1024 wide the lines run from x 624 to 824, one below the other at y 0, 20, 40 and
  // so on.
  const int width = IndicatorShell::ScreenSize().cx;
  fpsBacking = FrameRateDisplayShell::NewBacking(kTextBacking, CPoint(width - kTextLeftFromRight, 0), kTextLayer);
  for (int i = 0; i < kTextLines; ++i) {
    const CRect rect(width - kTextLeftFromRight, i * kTextLineHeight, width - kTextLeftFromRight + kTextWidth,
                     (i + 1) * kTextLineHeight);
    fpsText[i] = FrameRateDisplayShell::NewLine(rect, kTextHeight, DT_SINGLELINE, kTextFontSize, kTextLayer);
    fpsText[i]->GetTextInfo()->SetTextColorOn(kTextOnColour, CLR_NONE);
    fpsText[i]->SetText(kBlankLine);
    // Off until R asks for them: a line of spaces drawn every frame would only cost its draw.
    fpsText[i]->Hide();
  }
}

// Each picture leaves the animator before it is deleted, and each pointer is set to null, so the
// method can run again at no harm and OnGameStarted can see that the lines must be built anew.
void RenderSettingsShell::DeleteTextLines() {
  CAnimationCommand animator;
  for (AnimatedText*& line : fpsText) {
    if (!line) continue;
    animator.RemoveAnimation(line);
    delete line;
    line = nullptr;
  }
  if (fpsBacking) animator.RemoveAnimation(fpsBacking);
  delete fpsBacking;
  fpsBacking = nullptr;
}

void RenderSettingsShell::ShowTextLines() {
  // The lines are built and deleted together, so the first stands for all of them.
  if (fpsMode == 0 || !fpsText[0]) return;
  const RenderGovernorValues& values = Values();
  char text[64];
  std::snprintf(text, sizeof text, "Hole Avg FPS: %f",
                values.HoleFpsCount != 0.0 ? values.HoleFpsSum / values.HoleFpsCount : 0.0);
  fpsText[0]->SetText(text);
  if (fpsMode != 2) return;
  std::snprintf(text, sizeof text, "Hole Low FPS: %f", values.HoleFpsLow);
  fpsText[1]->SetText(text);
  std::snprintf(text, sizeof text, "Hole High FPS: %f", values.HoleFpsHigh);
  fpsText[2]->SetText(text);
}

void RenderSettingsShell::OnGameStarted() {
  if (!InFrontEnd() && !fpsText[0]) {
    fpsMode = 0;
    BuildTextLines();
  }
  RenderGovernorValues& values = Values();
  // Starting slots for a new game. StepGovernor lifts the still slot to at least the dynamic one,
  // so in play both begin at 4 unless the hardware test marked the machine as fit for the lowest
  // quality.
  values.SettingsSlotStill = 3;
  values.SettingsSlotDynamic = 4;
  values.WindowFpsSum = 35.0f;
  values.WindowFrameCount = 1;
  values.LastHoleNumber = -1;
  // The first governed frame sees a change from hole -1 and judges this sum as if it were a
  // finished hole. Starting at 100 keeps that from dropping quality: with a target of 35 the limit
  // is 25 × 0.85 = 21.25, and even a first frame at 0 leaves an average of 50.
  values.HoleFpsSum = 100.0;
  values.HoleFpsCount = 1.0;
  if (renderSettings) renderSettings->WorkingNumVisibleGolfers(renderSettings->NumberVisibleGolfers());
  CD3DCaps* caps = gpDisplay ? gpDisplay->GetCaps() : nullptr;
  const DWORD shaders = caps ? caps->PixelShaderVersion : 0;
  const int row = shaders < kPixelShader1 ? 0 : shaders < kPixelShader2 ? 1 : 2;
  // The row follows the pixel shader version, and its first column becomes the lower bound that
  // ApplyQualityRow hands over with the tree distances.
  values.LodDistanceFloor = RenderQualityTable[row][0];
}

// ---------------------------------------------------------------------------
// The hardware check

DWORD RenderSettingsShell::GetVideoMemory() {
  // The display is asked once and the figure kept. Without a display nothing is marked as read, so
  // a later call tries again.
  if (!videoMemoryRead && gpDisplay) {
    videoMemory = gpDisplay->GetTotalVRAM();
    videoMemoryRead = true;
  }
  return videoMemory;
}

bool RenderSettingsShell::HardwareDiffers(const BYTE* stored, DWORD size, const HardwareFacts& current) {
  // A missing value, one of another size, or video memory that can't be read counts as other
  // hardware. The last test also keeps the division below from having a zero divisor.
  if (!stored || size != kHardwareInfoSize || current.videoMemory == 0) return true;
  // The stored value holds little-endian 32-bit numbers: memory at byte 4, video memory at 8, the
  // adapter's vendor at 12 and device at 16. The first four bytes take no part in the comparison.
  const std::int64_t ram = Platform::LoadLE<std::uint32_t>(stored + 4);
  const std::uint32_t video = Platform::LoadLE<std::uint32_t>(stored + 8);
  // Both figures are widened to signed 64 bits first, so the difference can be negative without
  // wrapping. A gap of 63 bytes passes, one of 64 does not.
  if (std::llabs(ram - static_cast<std::int64_t>(current.ram)) >= kRamTolerance) return true;
  const double ratio = static_cast<double>(video) / static_cast<double>(current.videoMemory);
  if (!(ratio > kVideoRatioLow && ratio < kVideoRatioHigh)) return true;
  return Platform::LoadLE<std::uint32_t>(stored + 12) != current.vendorId ||
         Platform::LoadLE<std::uint32_t>(stored + 16) != current.deviceId;
}

// Asking has an effect: when the hardware differs, the new facts are written to the registry
// before the answer is given. A second call on the same machine then answers false, provided the
// write succeeded and the video memory is known.
bool RenderSettingsShell::HardwareChanged() {
  BYTE info[kHardwareInfoSize] = {};
  const HardwareFacts current = CurrentHardware(machineSettings, GetVideoMemory());
  DWORD size = 0;
  {
    // The block ends this entry's life before the same key is opened again for writing.
    RegEntry entry(HKEY_CURRENT_USER, kRenderKey);
    // One byte more than the value should have, so a longer value shows as such.
    BYTE read[kHardwareInfoSize + 1] = {};
    size = entry.GetValue(kHardwareValue, read, sizeof read);
    if (size == kHardwareInfoSize) std::copy(read, read + kHardwareInfoSize, info);
  }
  if (!HardwareDiffers(size == kHardwareInfoSize ? info : nullptr, size, current)) return false;
  // Only the compared fields are replaced. The first four bytes keep what was read, or stay zero
  // when no value of the right size was found.
  Platform::StoreLE<std::uint32_t>(info + 4, current.ram);
  Platform::StoreLE<std::uint32_t>(info + 8, current.videoMemory);
  Platform::StoreLE<std::uint32_t>(info + 12, current.vendorId);
  Platform::StoreLE<std::uint32_t>(info + 16, current.deviceId);
  CreateRegEntry entry(HKEY_CURRENT_USER, kRenderKey);
  entry.SetValue(kHardwareValue, info, kHardwareInfoSize, REG_BINARY);
  return true;
}

void RenderSettingsShell::CheckHardware() {
  if (!HardwareChanged() || !renderSettings) return;
  const DWORD memory = machineSettings ? machineSettings->AvailableRame() : 0;
  // This must come before the speed test, which reads the level set here as the highest one it may
  // choose.
  renderSettings->SetDefaultRAMSettings(memory, GetVideoMemory());
  char line[128];
  std::snprintf(line, sizeof line,
                "Render defaults for new hardware (%u MB of memory, %u MB of video memory): level %u\n",
                static_cast<unsigned>(memory >> 20), static_cast<unsigned>(GetVideoMemory() >> 20),
                static_cast<unsigned>(renderSettings->SettingsLevel()));
  OutputDebugStringA(line);
  // The memory rows cap the level; the machine's drawing speed chooses the cameras, the mode and
  // the level under that cap, once for this hardware.
  RunHardwareSpeedTest(memory);
  // Saved after the speed test, so that the stored settings are the measured choice and not the
  // defaults from memory.
  renderSettings->SaveToRegistry();
}

// ---------------------------------------------------------------------------
// The hardware speed test

namespace {

constexpr int kMeasuringText = 32173;
// The whole test, the course's load included, stops measuring after this long: whatever is not
// measured by then counts as too slow.
constexpr DWORD kHardwareTestMs = 5000;
constexpr int kWarmFrames = 3;
// An odd number, so that one frame is the middle one: index 2 of the sorted five, which a single
// slow or fast frame can't move far.
constexpr int kTimedFrames = 5;
// A view's frames a second must exceed the target by this share: the view has no golfers, heads-up
// display or ball, and a round's frame has them.
constexpr double kRoundHeadroom = 1.3;
constexpr float kInchesPerYard = 36.0f;
// In inches the eye stands 360 behind the tee and 96 above the ground, the same figures as the
// speed test's camera.
constexpr float kProbeEyeBack = 10.0f * kInchesPerYard;
constexpr float kProbeEyeHeight = 8.0f * 12.0f;
constexpr float kProbeStep = 12.0f;
// Courses tried in the catalogue's order before giving up.
constexpr int kProbeCourses = 3;

// The modes that may be chosen for the cameras, smallest first: the offered ones up to the
// recommended mode that the display shows.
std::vector<ScreenModeE> ChoosableModes(bool staticCameras) {
  // The callers take the front of the list as the smallest mode and the back as the largest, so
  // the order of kOfferedScreenModes must be kept. The recommended mode is added even when the
  // display does not report it, and 16 bits are asked for as the lesser demand; DepthFor raises
  // the depth afterwards.
  if (!gpDisplay) return {SCREENMODE_800X600};
  const ScreenModeE recommended = CRenderSettings::RecommendedScreenResolution(staticCameras).first;
  std::vector<ScreenModeE> modes;
  for (ScreenModeE mode : kOfferedScreenModes)
    if (mode <= recommended && (gpDisplay->IsModeAvailable(mode, BITDEPTH_16, staticCameras) || mode == recommended))
      modes.push_back(mode);
  return modes;
}

BitDepthE DepthFor(ScreenModeE mode, bool staticCameras) {
  return gpDisplay && gpDisplay->IsModeAvailable(mode, BITDEPTH_32, staticCameras) ? BITDEPTH_32 : BITDEPTH_16;
}

std::string ModeText(ScreenModeE mode) {
  UINT width = 0, height = 0;
  ScreenModeSize(mode, width, height);
  return std::to_string(width) + "x" + std::to_string(height);
}

// The first hole of a course seen from behind its tee toward the pin, drawn offscreen in a probe's
// mode and settings. It loads the first course of the catalogue when none is loaded, and puts the
// display's mode, the settings and the catalogue back as it found them.
class CourseViewProbe {
 public:
  // Members are set in the order they are declared, so mKept copies the settings before any probe
  // touches them and mStart is taken before a course is loaded. Each early return leaves mReady
  // false, which makes Rate answer 0.
  explicit CourseViewProbe(CRenderSettings& settings)
      : mSettings(settings), mKept(settings), mStart(GetAccurateTickCount()) {
    if (!gpDisplay || !gpRenderer) return;
    mFullScreen = gpDisplay->IsFullScreenMode();
    mWidth = static_cast<UINT>(gpDisplay->Width());
    mHeight = static_cast<UINT>(gpDisplay->Height());
    mFrontEnd = gpDisplay->IsInFrontEnd();
    mSwap = gpDisplay->GetSwapEffect();
    mDepth = gpDisplay->BackBufferFormat() == D3DFMT_R5G6B5 ? BITDEPTH_16 : BITDEPTH_32;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    mCatalogue = kernel ? kernel->CourseManager() : nullptr;
    if (!mCatalogue) return;
    mCourse = mCatalogue->GetCourse(-1);
    if (!mCourse) {
      mCatalogue->EnsureSearched();
      // Stops at the first course that loads. mLoadedHere records that the probe brought it in, so
      // the destructor clears the catalogue in that case alone and leaves a course that was
      // already in play.
      for (int i = 0; i < kProbeCourses && !mCourse; ++i)
        if (CourseInfoC* info = mCatalogue->GetCourseInfo(i)) mCourse = mCatalogue->LoadCourse(info->GetGuid());
      mLoadedHere = mCourse != nullptr;
      if (mCourse) mCourse->LoadHole(1);
    }
    mRender = GetCourseRender();
    const CourseData::HoleRecord* hole = mCourse ? mCourse->GetHoleInfo(0) : nullptr;
    if (!mRender || !hole) return;
    const APosition& tee = hole->tees[0];
    const APosition& pin = hole->pins[0];
    // The gaze ends 96 inches above the ground at the pin, level with the eye's own height above
    // the tee's ground.
    mTarget = CVector3(pin.x, mCourse->GetTerrainHeight(pin.x, pin.z) + kProbeEyeHeight, pin.z);
    CVector3 ahead(pin.x - tee.x, 0.0f, pin.z - tee.z);
    const float length = std::sqrt(ahead.LengthSq());
    // Written as a negation so that a length that is not a number fails as well as a zero one; the
    // division below needs a positive length.
    if (!(length > 0.0f)) return;
    mAhead = ahead * (1.0f / length);
    // With the tee at z 0 and the pin straight ahead at z 14400, mAhead is (0, 0, 1) and the eye
    // stands at z -360. The height is the ground's at the tee, not under the eye.
    mEye = CVector3(tee.x, mCourse->GetTerrainHeight(tee.x, tee.z) + kProbeEyeHeight, tee.z) - mAhead * kProbeEyeBack;
    mReady = true;
  }

  // The settings go back first, because a course that was already loaded is then rebuilt from
  // them. A course loaded by the probe needs no rebuilding, as the catalogue is cleaned up
  // instead.
  ~CourseViewProbe() {
    mSettings = mKept;
    if (mCourse && !mLoadedHere) TakeSettings();
    if (mLoadedHere) mCatalogue->CleanUp();
    // A width of zero means the constructor recorded no display mode, so there is none to put
    // back.
    if (!gpDisplay || mWidth == 0) return;
    // The display gives its size and not its mode, so the mode is found again by matching width
    // and height. If none matches, or the display refuses it, the selected mode is restored
    // instead.
    for (DWORD m = 0; m < kScreenModes; ++m) {
      UINT width = 0, height = 0;
      const auto mode = static_cast<ScreenModeE>(m);
      if (ScreenModeSize(mode, width, height) && width == mWidth && height == mHeight &&
          gpDisplay->SetMode(mode, mDepth, !mFullScreen, mFrontEnd, mSwap) >= 0)
        return;
    }
    gpDisplay->RestoreSelectedMode(nullptr);
  }

  // A copy would put back the display and clean up the catalogue a second time.
  CourseViewProbe(const CourseViewProbe&) = delete;
  CourseViewProbe& operator=(const CourseViewProbe&) = delete;

  bool Ready() const { return mReady; }

  double Rate(const SpeedProbe& probe) {
    // Here and below, a rate of 0 stands for a view that could not be measured, and
    // ChooseForHardware treats it as too slow. The time limit is tested before a view begins; a
    // view under way runs to its end.
    if (!mReady || GetAccurateTickCount() - mStart > kHardwareTestMs) return 0.0;
    if (gpDisplay->SetMode(probe.mode, DepthFor(probe.mode, !probe.moving), false, false, D3DSWAPEFFECT_DISCARD) < 0)
      return 0.0;
    // Each view starts from the kept settings, so nothing carries over from the view measured
    // before.
    mSettings = mKept;
    mSettings.DynamicCameras(probe.moving);
    if (probe.moving) mSettings.SetUseAutoSettings(true);
    mSettings.SettingsLevel(static_cast<BYTE>(probe.level));
    // Taken after the level, so that a moving view has the distances and counts of this fixed row
    // at whichever level is measured.
    if (probe.moving) mSettings.TakeQualityRow(QualityRowOf(kSpeedTestRow), QUALITY_DISTANCES | QUALITY_COUNTS);
    TakeSettings();
    // A moving camera's eye steps on every frame; a still one's stays, as a still view does in play.
    mStep = probe.moving ? kProbeStep : 0.0f;
    // These frames are drawn but not timed. The timed ones go on with the numbering, 3 to 7, so a
    // moving eye keeps its stride and is 36 to 84 inches along.
    for (int i = 0; i < kWarmFrames; ++i) Draw(i);
    // Two figures: what the player sees now (the wall clock), and what the machine itself can do
    // (a frame's processor time: this thread's, the rasteriser's vertex work and binning, which
    // the frame waits for, and the rest shared by the processors the rasteriser may use). The
    // middle frame of each counts.
    const double cores = static_cast<double>(Platform::UsableProcessors());
    double ms[kTimedFrames];
    double wall[kTimedFrames];
    for (int i = 0; i < kTimedFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      // Both readings are taken before the drawing, and their growth during the frame is what
      // counts.
      const double thread = Platform::ThreadProcessorMs(), process = Platform::ProcessProcessorMs();
      Draw(kWarmFrames + i);
      const double own = Platform::ThreadProcessorMs() - thread;
      // If this thread used 10 ms and the whole process 34 ms on 4 processors, the frame costs 10
      // + 24 / 4 = 16 ms, or 62.5 frames a second. The lower bound of zero covers readings in
      // which the process seems to have used less than its own thread.
      ms[i] = own + std::max(Platform::ProcessProcessorMs() - process - own, 0.0) / cores;
      wall[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Puts the median at index 2 without sorting the rest. The two arrays are reordered
    // separately, so afterwards equal indices no longer mean the same frame.
    std::nth_element(ms, ms + kTimedFrames / 2, ms + kTimedFrames);
    std::nth_element(wall, wall + kTimedFrames / 2, wall + kTimedFrames);
    mLastMachineRate = ms[kTimedFrames / 2] > 0.0 ? 1000.0 / ms[kTimedFrames / 2] : 0.0;
    return wall[kTimedFrames / 2] > 0.0 ? 1000.0 / wall[kTimedFrames / 2] : 0.0;
  }

  // The frames a second the last view's processor time allows the machine without other work.
  double LastMachineRate() const { return mLastMachineRate; }

  DWORD Elapsed() const { return GetAccurateTickCount() - mStart; }

 private:
  // Needs a course. The destructor tests for one, and Rate gets this far only when mReady is set,
  // which implies it. The grass is destroyed and set up again so that it is built from the
  // settings now in force.
  void TakeSettings() {
    if (mRender) mRender->SettingsChanged();
    mCourse->DestroyTerrainGrass();
    mCourse->SetupTerrainGrass();
    mCourse->RefreshCourseLife();
  }

  // A frame of the view: the clock moves (the flag, the grass, the water), and a moving eye steps on.
  void Draw(int frame) {
    UpdateGlobalClock();
    // Worked out from the frame's number and not added up, so mEye stays as the constructor left
    // it and the next view starts from the same place.
    const CVector3 eye = mEye + mAhead * (mStep * static_cast<float>(frame));
    gpRenderer->BeginScene();
    gpRenderer->Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    mRender->Render(eye, mTarget, std::numbers::pi_v<float> / 4.0f);
    gpRenderer->EndScene();
    // Read back, so the time is the whole frame's and not only its handing over.
    gpRenderer->ReadFrame(mFrame);
  }

  CRenderSettings& mSettings;
  const CRenderSettings mKept;
  const DWORD mStart;
  bool mReady = false;
  bool mFullScreen = false;
  UINT mWidth = 0;
  UINT mHeight = 0;
  bool mFrontEnd = false;
  D3DSWAPEFFECT mSwap = D3DSWAPEFFECT_DISCARD;
  BitDepthE mDepth = BITDEPTH_32;
  CCourseManager* mCatalogue = nullptr;
  CCourse* mCourse = nullptr;
  bool mLoadedHere = false;
  CRManager* mRender = nullptr;
  CVector3 mEye, mTarget, mAhead;
  Image::Picture mFrame;
  double mLastMachineRate = 0.0;
  float mStep = 0.0f;
};

}  // namespace

// A target of 30 needs 39 frames a second in the bare view, one of 35 needs 45.5.
double RenderSettingsShell::NeededRate(DWORD target) { return static_cast<double>(target) * kRoundHeadroom; }

// Assumes the rate falls in proportion to the pixels drawn: 60 at 800x600 becomes 60 × 480000 /
// 786432, about 36.6, at 1024x768. An unknown mode gives 0 and so counts as too slow.
double RenderSettingsShell::PinnedRate(double rateAt800x600, ScreenModeE mode) {
  UINT width = 0, height = 0;
  if (!ScreenModeSize(mode, width, height) || width == 0 || height == 0) return 0.0;
  return rateAt800x600 * (800.0 * 600.0) / (static_cast<double>(width) * static_cast<double>(height));
}

// Tries moving cameras in the largest mode first, then still cameras from the largest mode down,
// and in the first still mode that holds level 0 looks for the highest level that holds as well.
// The rates come from the caller, so the choice is the same for drawn and pinned figures. Both
// lists must run from smallest to largest.
HardwareChoice RenderSettingsShell::ChooseForHardware(const SpeedProbeRate& rate, double needed, int memoryLevel,
                                                      const std::vector<ScreenModeE>& movingModes,
                                                      const std::vector<ScreenModeE>& stillModes) {
  const auto holds = [&](ScreenModeE mode, int level, bool moving) {
    return rate(SpeedProbe{mode, level, moving}) >= needed;
  };
  memoryLevel = std::max(memoryLevel, 0);
  HardwareChoice choice;
  // Only level 0 is measured for moving cameras; the level then taken is the full one memory
  // allows. TakeHardwareChoice turns automatic settings on with them, and with those the speed
  // test can lower the level later.
  if (!movingModes.empty() && holds(movingModes.back(), 0, true)) {
    choice.moving = true;
    choice.mode = movingModes.back();
    choice.level = memoryLevel;
    return choice;
  }
  // The smallest moving mode is measured only when it is not the one just missed.
  choice.setStatic = movingModes.size() < 2 || !holds(movingModes.front(), 0, true);
  // Size goes before detail: a larger mode at level 0 is taken over a smaller one at a higher
  // level.
  for (auto mode = stillModes.rbegin(); mode != stillModes.rend(); ++mode) {
    if (!holds(*mode, 0, false)) continue;
    choice.mode = *mode;
    if (memoryLevel == 0 || holds(*mode, memoryLevel, false)) {
      choice.level = memoryLevel;
      return choice;
    }
    // Level `low` holds and `high` misses.
    int low = 0, high = memoryLevel;
    // Relies on the rate not rising with the level. With a memory level of 4 and level 2 the
    // highest that holds, 2 holds and becomes low, 3 misses and becomes high, and the loop ends
    // with 2.
    while (high - low > 1) {
      const int middle = (low + high) / 2;
      (holds(*mode, middle, false) ? low : high) = middle;
    }
    choice.level = low;
    return choice;
  }
  // Reached when no still mode holds even level 0. The smallest one is used all the same and
  // marked as the lowest quality.
  choice.mode = stillModes.empty() ? SCREENMODE_800X600 : stillModes.front();
  choice.level = 0;
  choice.lowest = true;
  return choice;
}

// Automatic settings are switched on for moving cameras but left as they were for still ones.
// DepthFor asks about still cameras, hence the negated flag in the last line.
void RenderSettingsShell::TakeHardwareChoice(const HardwareChoice& choice, CRenderSettings& settings) {
  settings.DynamicCameras(choice.moving);
  if (choice.moving) settings.SetUseAutoSettings(true);
  settings.CameraScriptType(choice.moving ? CAMERASCRIPT_AUTO : CAMERASCRIPT_SNAP);
  settings.HWSpeedTestSetStatic(choice.setStatic);
  settings.SetHSTLowest(choice.lowest);
  settings.SettingsLevel(static_cast<BYTE>(choice.level));
  settings.SetVideoMode(choice.mode);
  settings.SetBitDepth(DepthFor(choice.mode, !choice.moving));
}

// Gathers rates, either pinned ones from the platform or views drawn by CourseViewProbe, lets
// ChooseForHardware decide and writes the decision into the settings. The caller saves them.
// CheckHardware has already made sure that renderSettings is not null.
void RenderSettingsShell::RunHardwareSpeedTest(DWORD memory) {
  CRenderSettings& settings = *renderSettings;
  const int memoryLevel = settings.SettingsLevel();
  const double needed = NeededRate(settings.TargetFrameRate());
  std::string measured;
  const std::optional<Platform::CourseFrameRates> pinned = Platform::PinnedCourseFrameRates();
  std::optional<CourseViewProbe> view;
  PleaseWaitShell* wait = nullptr;
  if (!pinned) {
    wait = new PleaseWaitShell(this, kMeasuringText);
    AddChild(wait);
    // The test below blocks until it is done, so the waiting notice is drawn now.
    CAnimationCommand().UpdateAnimations();
    view.emplace(settings);
  }
  // The slower of the two figures chooses. What only takes options away for good (moving cameras
  // off the video page, the lowest quality) needs the machine itself to miss: a busy moment may
  // lower the choice, never strip the machine of them.
  bool machineMovesSmallest = false;
  bool machineStillSmallest = false;
  const std::vector<ScreenModeE> movingModes = ChoosableModes(false), stillModes = ChoosableModes(true);
  const auto rate = [&](const SpeedProbe& probe) {
    // This runs the view, and only then does LastMachineRate belong to it, so the order of these
    // statements matters.
    const double fps =
        pinned ? PinnedRate(probe.moving ? pinned->moving : pinned->still, probe.mode) : view->Rate(probe);
    const double machine = pinned ? fps : std::min(fps, view->LastMachineRate());
    const double machineAlone = pinned ? fps : view->LastMachineRate();
    const std::vector<ScreenModeE>& modes = probe.moving ? movingModes : stillModes;
    // Notes whether the machine by itself could manage the smallest mode at level 0. The last such
    // measurement counts, and if none is made the flag stays false.
    if (probe.level == 0 && !modes.empty() && probe.mode == modes.front())
      (probe.moving ? machineMovesSmallest : machineStillSmallest) = machineAlone >= needed;
    char part[96];
    std::snprintf(part, sizeof part, "%s%s level %d in %s %.1f", measured.empty() ? "" : ", ",
                  probe.moving ? "moving" : "still", probe.level, ModeText(probe.mode).c_str(), machine);
    measured += part;
    if (view) {
      std::snprintf(part, sizeof part, " (wall %.1f, machine %.1f)", fps, machineAlone);
      measured += part;
    }
    return machine;
  };
  HardwareChoice choice = ChooseForHardware(rate, needed, memoryLevel, movingModes, stillModes);
  // Example with 45.5 needed: a smallest moving view at 30 by the wall clock but 60 by processor
  // time misses, so still cameras are chosen, yet moving ones stay on offer.
  if (machineMovesSmallest) choice.setStatic = false;
  if (machineStillSmallest) choice.lowest = false;
  // Both figures are read before the probe is destroyed in the next lines.
  const bool drawn = view && view->Ready();
  const DWORD took = view ? view->Elapsed() : 0;
  // The probe's destructor puts the old settings back, so it must run before the choice is
  // written; the other way round it would wipe the choice out.
  view.reset();
  if (wait) wait->OnCancel();
  TakeHardwareChoice(choice, settings);
  // The choice is stored with the settings and measured again only for other hardware.
  char line[1024];
  std::snprintf(
      line, sizeof line,
      "Hardware speed test (%s in %u ms, %u MB of memory; frames a second, %.1f needed for the target of %u): %s; "
      "chose %s cameras in %s at level %d%s%s\n",
      pinned  ? "pinned"
      : drawn ? "drawn"
              : "nothing drawn",
      static_cast<unsigned>(took), static_cast<unsigned>(memory >> 20), needed,
      static_cast<unsigned>(settings.TargetFrameRate()), measured.c_str(), choice.moving ? "moving" : "still",
      ModeText(choice.mode).c_str(), choice.level, choice.setStatic ? ", moving cameras not offered" : "",
      choice.lowest ? ", the lowest quality" : "");
  OutputDebugStringA(line);
}

// ---------------------------------------------------------------------------
// The speed test

void RenderSettingsShell::StartSpeedTest() {
  // Set before the test for early exit; FinishSpeedTest clears it again on either way out.
  testRunning = true;
  if (!renderSettings || !renderSettings->UseAutoSettings() || !renderSettings->DynamicCameras()) {
    // Even when there is nothing to measure the finish runs, so GM_SPEEDTESTDONE still goes out to
    // whoever waits for it.
    FinishSpeedTest();
    return;
  }
  if (CCourse* course = CurrentCourse()) course->InitializeGrassGrids();
  // Presenting stays off during the measurement; WarmTreeLevels turns it on again at the end.
  CAnimationCommand().SetPresent(false);
  TerrainGrass::RenderTest(true);
  renderSettings->TakeQualityRow(QualityRowOf(kSpeedTestRow), QUALITY_DISTANCES | QUALITY_COUNTS);
  ReapplySettings();
  // Levels from searchLow up to but not including searchHigh are still undecided.
  searchLow = 0;
  searchHigh = CRenderSettings::GetMaxSettingsLevels();
  frameCount = 0;
  // Two unmeasured frames come before the first measured one. Each restarts the clock, so the
  // first measurement begins at the end of the second.
  PostCommand(RENDERGOV_TEST_CAMERA);
  PostCommand(RENDERGOV_TEST_CAMERA);
  PostCommand(RENDERGOV_MEASURE);
}

void RenderSettingsShell::StartTestFrame() {
  PlaceTestCamera();
  measureStart = GetAccurateTickCount();
}

void RenderSettingsShell::PlaceTestCamera() {
  // Frames 0, 1 and 2 of a group stand at z -360, -348 and -336; from frame 3 on the offset is
  // zero and the camera is back at -360.
  const float step =
      frameCount >= 0 && frameCount < kSteppedFrames ? kTestCameraStep * static_cast<float>(frameCount) : 0.0f;
  const APosition position(0.0f, kTestCameraHeight, kTestCameraBack + step);
  CCameraCommand camera;
  if (camera.Select(0)) {
    if (InFrontEnd()) {
      camera.Attach(OBJECTTYPE_COURSE, 0.0f, position, 0, 0, 1);
      camera.Target(OBJECTTYPE_PIN, 0.0f, 0, 0);
    } else {
      camera.Attach(OBJECTTYPE_GOLFER, 0.0f, position, 0, 0, 1);
      camera.Target(OBJECTTYPE_GOLFER, 0.0f, 0, 0);
    }
  }
  // Draws the frame with the camera just placed, which is the work being timed.
  CAnimationCommand().UpdateAnimations();
}

// A frame's time runs from the end of the previous step to the end of this drawing, so it includes
// what the program does between two calls of Process. After a full group StepSearch either sets
// another level to measure or ends the test.
void RenderSettingsShell::MeasureSpeedTest() {
  PlaceTestCamera();
  frameTimes[frameCount] = GetAccurateTickCount() - measureStart;
  ++frameCount;
  if (frameCount == kGroupFrames) {
    frameCount = 0;
    if (!StepSearch()) {
      FinishSpeedTest();
      return;
    }
  }
  PostCommand(RENDERGOV_MEASURE);
  measureStart = GetAccurateTickCount();
}

bool RenderSettingsShell::StepSearch() {
  // The first two frames of a group settle the new level; a group of no measurable time is fast.
  DWORD measured = 0;
  for (int i = 2; i < kGroupFrames; ++i) measured += frameTimes[i];
  // Four frames that took 100 ms together make 25 ms each, so 40 frames a second.
  const double fps = measured == 0 ? 0.0 : 1000.0 / (measured / 4.0);
  const CCourse* course = CurrentCourse();
  const DWORD target = InViewer(course) ? kViewerTargetFrameRate : renderSettings->TargetFrameRate();
  const bool fastEnough = measured == 0 || fps >= static_cast<double>(target);
  const int level = renderSettings->SettingsLevel();
  const int top = CRenderSettings::GetMaxSettingsLevels() - 1;
  // Read before the level changes, since FollowLevelChange compares them with the values after it.
  const float grassBefore = renderSettings->GrassDetail();
  const float lifeBefore = renderSettings->CLSDensity();
  // With five levels and level 3 in force, a fast group moves the lower bound to 4 and level 4 is
  // tried. If that is slow the upper bound becomes 4 too, the range is closed and level 3 is set.
  // One more group is measured at 3, whose result can't move the bounds, and the search ends.
  if (searchLow < searchHigh) {
    if (fastEnough)
      searchLow = level + 1;
    else
      searchHigh = level;
  }
  // While the range is open its midpoint is tried; once it closes, the highest level found fast
  // enough (the one below the lower bound) is kept.
  const int next = std::clamp(searchLow < searchHigh ? (searchLow + searchHigh) / 2 : searchLow - 1, 0, top);
  // The level just measured lies outside the open range, so this can be true only once the range
  // has closed.
  if (next == level) {
    // Even the lowest level missed the target: the machine is fit only for the lowest quality.
    renderSettings->SetHSTLowest(level == 0 && !fastEnough);
    return false;
  }
  renderSettings->SettingsLevel(static_cast<BYTE>(next));
  ReapplySettings();
  FollowLevelChange(grassBefore, lifeBefore);
  return true;
}

void RenderSettingsShell::FollowLevelChange(float grassBefore, float lifeBefore) {
  CCourse* course = CurrentCourse();
  const float grass = renderSettings->GrassDetail();
  if (course && grass != grassBefore) {
    // Going from 0.2 to 0.5 or back rebuilds the grass, and so does a change within the band from
    // 0.3 to 0.4. From 0.5 to 0.7 the way of drawing stays the same, and setting up the grids
    // again is enough.
    if ((grassBefore < kGrassDetailHigh && grass > kGrassDetailLow) ||
        (grassBefore > kGrassDetailLow && grass < kGrassDetailHigh)) {
      course->DestroyTerrainGrass();
      course->SetupTerrainGrass();
    } else {
      course->InitializeGrassGrids();
    }
  }
  if (course && renderSettings->CLSDensity() != lifeBefore && course->GetCourseLifeManager() && !InViewer(course))
    course->RefreshCourseLife();
  // The rest concerns the golfers of the watched group, whose bodies are told of the changed
  // shaders. None are looked up in the front end.
  if (InFrontEnd()) return;
  CGameCommand game;
  if (!game.Select(LiveGame().WatchGroup())) return;
  for (int i = 0; i < game.GetNumPlayers(); ++i)
    if (CPlayer* player = game.GetPlayer(i); player && player->GetBody()) player->GetBody()->ShaderChanged();
}

// Ends the test on each path, measured or not. The level is saved for this course and hole before
// the trees are warmed up, because WarmTreeLevels changes settings for a while. The message goes
// out last, when the saving, the warm-up and the new count are done.
void RenderSettingsShell::FinishSpeedTest() {
  testRunning = false;
  TerrainGrass::RenderTest(false);
  if (renderSettings) {
    const CCourse* course = CurrentCourse();
    const int hole = course ? course->GetCurrentHole() : 0;
    renderSettings->SaveSettingsLevelToRegistry(course, hole);
    if (renderSettings->DynamicCameras()) WarmTreeLevels();
    // The hole's frame rate is counted from here: the test's own frames are not the round's.
    StartHoleCount(WatchedHole());
    char line[160];
    std::snprintf(line, sizeof line, "Speed test of hole %d: level %u, target %u frames a second%s\n", hole,
                  static_cast<unsigned>(renderSettings->SettingsLevel()),
                  static_cast<unsigned>(renderSettings->TargetFrameRate()),
                  renderSettings->UseAutoSettings() ? "" : " (not measured: still cameras or no automatic settings)");
    OutputDebugStringA(line);
  }
  SendToRootShell(GM_SPEEDTESTDONE, 0);
}

// Draws the trees at each level of detail the settings allow, with presenting off, so that each
// has been drawn before play goes on. It overwrites five tree settings meanwhile and must put them
// back; renderSettings must not be null.
void RenderSettingsShell::WarmTreeLevels() {
  CRenderSettings& settings = *renderSettings;
  // The order here must match the indices used when the values are put back.
  const DWORD kept[] = {settings.TreeLODTransition(), settings.TreeLOD1Dist(), settings.TreeLOD2Dist(),
                        settings.TreeLOD3Dist(), settings.NumberAnimatedTrees()};
  const bool viewer = InViewer(CurrentCourse());
  CAnimationCommand animator;
  CCameraCommand camera;
  camera.Select(0);
  CRManager* render = GetCourseRender();
  CRVegetation* trees = render ? render->GetCRVegetation() : nullptr;
  // Has the trees and their leaves brought up to date even if the renderer would see no need, and
  // keeps the terrain grass drawing until ForceRender(false) below.
  const auto forceTrees = [&] {
    if (trees) {
      trees->ForceUpdate();
      trees->ForceLeafRotation();
    }
    TerrainGrass::ForceRender(true);
  };
  animator.SetPresent(false);
  if (!viewer) camera.DefaultView(1);
  animator.UpdateAnimations();
  // Counts down in signed numbers: with unsigned ones and a finest level of 0 the condition would
  // hold for ever.
  for (int k = static_cast<int>(kCoarsestTreeLod); k >= static_cast<int>(settings.TreeLOD()); --k) {
    settings.TreeLODTransition(kWarmTransition);
    // A distance of zero takes a finer level out of the picture. At k = 2 only the third distance
    // is set, at k = 1 the second joins it, and at k = 0 all three are.
    settings.TreeLOD1Dist(k == 0 ? kWarmLod1 : 0);
    settings.TreeLOD2Dist(k < 2 ? kWarmLod2 : 0);
    settings.TreeLOD3Dist(kWarmLod3);
    settings.NumberAnimatedTrees(kWarmDetailCount);
    ReapplySettings();
    forceTrees();
    for (int side = 0; side < kWarmSides; ++side) {
      // Quarter turns: 0, 90, 180 and 270 degrees.
      camera.RotateY(static_cast<float>(side) * std::numbers::pi_v<float> / 2.0f, 0, 0);
      animator.UpdateAnimations();
    }
  }
  if (!viewer) camera.DefaultView(1);
  settings.TreeLODTransition(kept[0]);
  settings.TreeLOD1Dist(kept[1]);
  settings.TreeLOD2Dist(kept[2]);
  settings.TreeLOD3Dist(kept[3]);
  settings.NumberAnimatedTrees(kept[4]);
  // The kept values count only once the renderer has taken them, so they are applied and one more
  // frame is drawn before forced drawing ends and presenting is switched on.
  ReapplySettings();
  forceTrees();
  animator.UpdateAnimations();
  TerrainGrass::ForceRender(false);
  animator.SetPresent(true);
}

// ---------------------------------------------------------------------------
// The level-of-detail governor

namespace {

// The object types of a camera that follows the shot (the golfer, the ball and its flight).
constexpr int kFirstMovingType = 7;
constexpr int kLastMovingType = 10;
// Attachments whose trees in front are not faded.
constexpr int kUnfadedAttachTypes[] = {5, 17};
// A finished hole this far below the low threshold drops quality.
constexpr double kEmergencyShare = 0.85;
constexpr DWORD kDroppedHoleLoadSize = 5400;
constexpr DWORD kDroppedTreeLoadSize = 2520;
// The highest slot either maximum goes back to when the target frame rate changes.
constexpr int kFullSlot = 8;
// Above this slot a still view drops as soon as it misses the target itself; at or below it, only
// when it misses the lower threshold.
constexpr int kStillFloor = 3;
// The culling's scores: facing the camera, distance below this (inches), the one local human,
// the golfer whose turn it is, a quitter.
constexpr float kFacingCosine = 0.8f;
// The scores are far enough apart to rank by kind before distance: facing is worth 5000, nearness
// at most 10800 (300 yards in inches), being the one local human 10000 and having the turn 100000.
// The 900000 taken from a quitter outweighs all of them together.
constexpr int kFacingScore = 5000;
constexpr float kDistanceScore = 10800.0f;
constexpr int kLocalHumanScore = 10000;
constexpr int kCurrentScore = 100000;
constexpr int kQuitterScore = 900000;

bool Moving(int type) { return type >= kFirstMovingType && type <= kLastMovingType; }
bool InPhase(int phase, int first, int last) { return phase >= first && phase <= last; }
// Exact comparison on purpose: any movement of an absolute camera counts as a change of place.
bool SamePlace(const APosition& a, const APosition& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A ground direction of length 1; a zero one stays zero.
void Normalise(float& x, float& z) {
  // The negated test also catches a length that is not a number, and the second one a length that
  // overflowed.
  const float length = std::sqrt(x * x + z * z);
  if (!(length > 0.0f) || !std::isfinite(length)) {
    x = 0.0f;
    z = 0.0f;
    return;
  }
  x /= length;
  z /= length;
}

// Closes the shot that ends and opens the next. The old shot's average is kept only if its phase
// had run to the end; then the slot for the new kind of shot moves by at most one step, judged by
// the last average of that kind. The division is sound because StepGovernor has already counted
// the current frame.
void OnCameraChange(RenderGovernorValues& v, const GovernorThresholds& t, int target, const GovernorCamera& camera,
                    bool typesKnown) {
  if (v.GovernorPhase == RenderSettingsShell::kDynamicPhaseEnd)
    v.DynamicShotAverage = v.WindowFpsSum / static_cast<float>(v.WindowFrameCount);
  else if (v.GovernorPhase == RenderSettingsShell::kStillPhaseEnd)
    v.StillShotAverage = v.WindowFpsSum / static_cast<float>(v.WindowFrameCount);
  if (typesKnown) {
    v.LastCameraAttachType = camera.attachType;
    v.LastCameraTargetType = camera.targetType;
  }
  if (camera.absolute) v.LastCameraLocation = camera.location;
  // A moving shot has both camera types from 7 to 10 and an earlier moving average to judge by, or
  // else an absolute location.
  const bool moving =
      (Moving(v.LastCameraAttachType) && Moving(v.LastCameraTargetType) && v.DynamicShotAverage != 0.0f) ||
      camera.absolute;
  const float half = static_cast<float>(target / 2);
  if (moving) {
    const float a = v.DynamicShotAverage;
    // With a target of 30, an average of 14 is under half. From slot 4 the maximum falls to 3 and
    // the next line lowers the slot to 3 as well, so slot 4 stays closed until the target changes.
    if (half >= a && !camera.absolute) v.SettingsSlotDynamicMax = std::max(v.SettingsSlotDynamic - 1, 0);
    if (static_cast<float>(t.low) > a && v.SettingsSlotDynamic > 0) --v.SettingsSlotDynamic;
    if (a > static_cast<float>(t.hiLow) && v.SettingsSlotDynamic < v.SettingsSlotDynamicMax) ++v.SettingsSlotDynamic;
    v.GovernorPhase = 0;
  } else {
    const float a = v.StillShotAverage;
    if (a != 0.0f) {
      // The still maximum follows the dynamic slot: the still slot never falls below it anyway.
      if (half >= a) v.SettingsSlotStillMax = std::max(v.SettingsSlotDynamic - 1, 0);
      // Two reasons to drop, but one step at most: under a target of 30 slot 5 drops at an average
      // of 28, while slot 3 drops only below 22.
      if ((static_cast<float>(target) > a && v.SettingsSlotStill > kStillFloor) ||
          (static_cast<float>(t.low) > a && v.SettingsSlotStill > 0))
        --v.SettingsSlotStill;
      if (a > static_cast<float>(t.hi) && v.SettingsSlotStill < v.SettingsSlotStillMax) ++v.SettingsSlotStill;
    }
    v.GovernorPhase = RenderSettingsShell::kStillPhaseStart;
  }
  // The next shot starts a fresh window, so that its average holds none of the old shot's frames.
  v.WindowFpsSum = 0.0f;
  v.WindowFrameCount = 0;
}

// A closed window of frames only ever lowers a slot.
void CloseWindow(RenderGovernorValues& v, const GovernorThresholds& t, int target) {
  // The count is zero right after a camera change, and zero is a multiple of anything, so that
  // case is excluded first.
  if (v.WindowFrameCount <= 0 || v.WindowFrameCount % RenderSettingsShell::kWindowFrames != 0) return;
  const float w = v.WindowFpsSum / static_cast<float>(v.WindowFrameCount);
  if (InPhase(v.GovernorPhase, 0, RenderSettingsShell::kDynamicPhaseEnd) && static_cast<float>(t.low) > w &&
      v.SettingsSlotDynamic > 0)
    --v.SettingsSlotDynamic;
  if (InPhase(v.GovernorPhase, RenderSettingsShell::kStillPhaseStart, RenderSettingsShell::kStillPhaseEnd) &&
      ((static_cast<float>(target) > w && v.SettingsSlotStill > kStillFloor) ||
       (static_cast<float>(t.low) > w && v.SettingsSlotStill > 0)))
    --v.SettingsSlotStill;
  v.WindowFpsSum = 0.0f;
  v.WindowFrameCount = 0;
}

}  // namespace

// Three limits in whole frames a second. A target of 35 gives hi 53 (35 × 1.5 + 0.5, cut), low 25
// and hiLow 38; a target of 30 gives 45, 22 and 33. A slot drops below one limit and rises above a
// higher one, and the gap keeps it from swinging back and forth.
GovernorThresholds RenderSettingsShell::Thresholds(int target) {
  // In floating point: a target below 18 (settings not yet suggested) gives defined thresholds.
  const double t = target;
  GovernorThresholds thresholds;
  thresholds.hi = static_cast<int>(t / 18.0 * 9.0 + t + 0.5);
  thresholds.low = static_cast<int>((t - 18.0) / 17.0 * 7.0 + 18.0);
  const double low = thresholds.low;
  thresholds.hiLow = static_cast<int>(low / 18.0 * 9.0 + low + 0.5);
  return thresholds;
}

// Takes one frame's rate, first into the sums, then into the slots, then into the settings. The
// answer is true only when a slot moved, which tells the caller to have the renderer take the
// settings. The state comes in as arguments, so the step depends on no shell.
bool RenderSettingsShell::StepGovernor(RenderGovernorValues& v, float fps, const GovernorTick& tick,
                                       CRenderSettings& settings) {
  const GovernorThresholds t = Thresholds(tick.target);
  v.HoleFpsSum += fps;
  v.HoleFpsCount += 1.0;
  v.WindowFpsSum += fps;
  v.WindowFrameCount += 1;
  v.HoleFpsLow = std::min<double>(v.HoleFpsLow, fps);
  v.HoleFpsHigh = std::max<double>(v.HoleFpsHigh, fps);
  // Limits learned under another target no longer apply, so both maxima open up again.
  if (tick.target != v.LastTargetFrameRate) {
    v.SettingsSlotStillMax = kFullSlot;
    v.SettingsSlotDynamicMax = kFullSlot;
    v.LastTargetFrameRate = tick.target;
  }
  // The finished hole is judged by its average before the sums restart. The frame that brings the
  // new hole number is counted in the old sums above and then begins the new ones.
  if (tick.holeNumber != v.LastHoleNumber) {
    v.LastHoleNumber = tick.holeNumber;
    if (static_cast<double>(t.low) * kEmergencyShare > v.HoleFpsSum / v.HoleFpsCount)
      DropQuality(v, settings, tick.watchedPlayers);
    v.HoleFpsLow = fps;
    v.HoleFpsHigh = fps;
    v.HoleFpsSum = fps;
    v.HoleFpsCount = 1.0;
  }
  // Without a camera the frame is counted but no slot is moved.
  if (!tick.camera) return false;
  const int dynamicBefore = v.SettingsSlotDynamic;
  const int stillBefore = v.SettingsSlotStill;
  if (tick.hstLowest) {
    v.SettingsSlotDynamic = 0;
    v.SettingsSlotStill = 0;
  } else {
    // The phase climbs by one each frame and stops at the end of its own range. Reaching the end
    // marks a shot long enough for its average to count in OnCameraChange.
    if (InPhase(v.GovernorPhase, 0, kDynamicPhaseEnd - 1) ||
        InPhase(v.GovernorPhase, kStillPhaseStart, kStillPhaseEnd - 1))
      ++v.GovernorPhase;
    const GovernorCamera& camera = *tick.camera;
    // Without both objects only the absolute location can tell a camera change: the types
    // count as unchanged.
    const bool typesKnown = camera.hasAttachment && camera.hasTarget;
    if (!typesKnown && !camera.absolute) return false;
    const bool changed =
        (camera.absolute && !SamePlace(camera.location, v.LastCameraLocation)) ||
        (typesKnown && (camera.attachType != v.LastCameraAttachType || camera.targetType != v.LastCameraTargetType));
    if (changed) OnCameraChange(v, t, tick.target, camera, typesKnown);
    CloseWindow(v, t, tick.target);
    // A still view is never given a lower slot than a moving one, so a rise of the dynamic slot
    // can lift the still one with it.
    v.SettingsSlotStill = std::max(v.SettingsSlotStill, v.SettingsSlotDynamic);
  }
  ApplyQualityRow(v, settings);
  return v.SettingsSlotDynamic != dynamicBefore || v.SettingsSlotStill != stillBefore;
}

// Takes one measure per call, the next only when the one before is used up: both slots to zero,
// then a single visible golfer, then smaller hole and tree loads.
void RenderSettingsShell::DropQuality(RenderGovernorValues& v, CRenderSettings& settings, int watchedPlayers) {
  if (v.SettingsSlotDynamic > 0 || v.SettingsSlotStill > 0) {
    // Neither slot can rise again until the target frame rate changes.
    v.SettingsSlotDynamic = 0;
    v.SettingsSlotStill = 0;
    v.SettingsSlotDynamicMax = 0;
    v.SettingsSlotStillMax = 0;
  } else if (watchedPlayers > 1) {
    settings.WorkingNumVisibleGolfers(1);
  } else if (settings.HoleLoadSize() > kDroppedHoleLoadSize || settings.TreeLoadSize() > kDroppedTreeLoadSize) {
    settings.HoleLoadSize(kDroppedHoleLoadSize);
    settings.TreeLoadSize(kDroppedTreeLoadSize);
  }
}

void RenderSettingsShell::ApplyQualityRow(const RenderGovernorValues& v, CRenderSettings& settings) {
  // The phase tells which kind of shot is on, and so which slot counts.
  const int slot = InPhase(v.GovernorPhase, 0, kDynamicPhaseEnd) ? v.SettingsSlotDynamic : v.SettingsSlotStill;
  settings.TakeQualityRow(QualityRowOf(std::clamp(slot, 0, kTopSlot)),
                          QUALITY_DISTANCES | QUALITY_COUNTS | QUALITY_BLADES, v.LodDistanceFloor);
  // The weather follows the moving camera's row, whichever slot is in use.
  settings.TakeQualityRow(QualityRowOf(std::clamp(v.SettingsSlotDynamic, 0, kTopSlot)), QUALITY_WEATHER);
}

// Runs on each call of Process outside the check and the test. The frame is counted for the hole's
// report even when still cameras or manual settings leave nothing to govern.
void RenderSettingsShell::GovernFrame() {
  const CCourse* course = CurrentCourse();
  if (InFrontEnd() && !InViewer(course)) return;
  CountHoleFrame();
  // A median, so one slow frame does not pull the figure down as it would an average.
  const float fps = Profiler::GetInstance().GetMedian();
  if (renderSettings && renderSettings->DynamicCameras() && renderSettings->UseAutoSettings()) UpdateQualityLevels(fps);
}

void RenderSettingsShell::UpdateQualityLevels(float fps) {
  GovernorTick tick;
  tick.target =
      static_cast<int>(InViewer(CurrentCourse()) ? kViewerTargetFrameRate : renderSettings->TargetFrameRate());
  tick.hstLowest = renderSettings->HSTLowest();
  CGameCommand game;
  if (game.Select(LiveGame().WatchGroup())) {
    tick.holeNumber = game.GetHoleNumber();
    tick.watchedPlayers = game.GetNumPlayers();
  }
  CCameraCommand command;
  const Camera* camera = command.Select(0) ? command.GetCamera() : nullptr;
  // Declared outside the block because tick.camera points to it until StepGovernor returns.
  GovernorCamera seen;
  if (camera) {
    if (const PositionalObject* attachment = camera->GetAttachment()) {
      seen.hasAttachment = true;
      seen.attachType = attachment->GetObjectType();
    }
    if (const PositionalObject* target = camera->GetTarget()) {
      seen.hasTarget = true;
      seen.targetType = target->GetObjectType();
    }
    seen.absolute = camera->IsAbsoluteLocation();
    seen.location = camera->GetAbsoluteLocation();
    tick.camera = &seen;
  }
  RenderGovernorValues& values = Values();
  // Past this line camera is not null: StepGovernor answers false when the tick has none.
  if (!StepGovernor(values, fps, tick, *renderSettings)) return;
  CRManager* render = GetCourseRender();
  if (!render) return;
  if (CRVegetation* trees = render->GetCRVegetation()) {
    // Uses the type the governor last recorded, which may be older than this frame if the camera
    // lacks an attachment or a target.
    const bool unfaded = std::find(std::begin(kUnfadedAttachTypes), std::end(kUnfadedAttachTypes),
                                   values.LastCameraAttachType) != std::end(kUnfadedAttachTypes);
    const APosition& eye = *camera->GetPosition();
    trees->SetupLODBoundary(
        CVector3(eye.x, eye.y, eye.z), static_cast<float>(renderSettings->TreeLODTransition()),
        static_cast<float>(renderSettings->TreeLOD1Dist()), static_cast<float>(renderSettings->TreeLOD2Dist()),
        static_cast<float>(renderSettings->TreeLOD3Dist()), 0.0f, unfaded ? FADEOBJECT_NONE : FADEOBJECT_NEAR);
  }
  render->SettingsChanged();
}

// Hole -1 stands for no game, and TellHoleFrameRate reports nothing for it.
int RenderSettingsShell::WatchedHole() {
  CGameCommand game;
  return game.Select(LiveGame().WatchGroup()) ? game.GetHoleNumber() : -1;
}

// The first frame of a hole starts the clock and is itself not counted, so the count is of the
// intervals that followed.
void RenderSettingsShell::CountHoleFrame() {
  const int hole = WatchedHole();
  if (hole == holeFrames.hole)
    ++holeFrames.frames;
  else
    StartHoleCount(hole);
}

void RenderSettingsShell::StartHoleCount(int hole) {
  // Restarting on the same hole, as after the speed test, drops the earlier count without a
  // report.
  if (hole != holeFrames.hole) TellHoleFrameRate();
  holeFrames = HoleFrames{hole, 0, GetAccurateTickCount()};
}

void RenderSettingsShell::TellHoleFrameRate() {
  // Unsigned subtraction gives the right span even if the tick count wraps once in between.
  const DWORD ms = GetAccurateTickCount() - holeFrames.startMs;
  if (holeFrames.hole < 0 || holeFrames.frames == 0 || ms == 0) return;
  char line[128];
  // 1800 frames in 60000 ms are reported as 60.0 s and 30.0 frames a second.
  std::snprintf(line, sizeof line, "Hole %d: %d frames in %.1f s, %.1f frames a second\n", holeFrames.hole,
                holeFrames.frames, ms / 1000.0, holeFrames.frames * 1000.0 / ms);
  OutputDebugStringA(line);
}

// ---------------------------------------------------------------------------
// Golfer culling

void RenderSettingsShell::RankGolfers(std::vector<CullCandidate>& golfers, const APosition& eye, const APosition& view,
                                      int localHumans) {
  // Scores each golfer and sorts the highest first. One in view 3600 inches away gets 5000 + 10800
  // - 3600 = 12200; if he is the only local human he has 22200, and with the turn 122200. Heights
  // are left out, and the directions are normalised on copies, so the caller's view is unchanged.
  float viewX = view.x;
  float viewZ = view.z;
  Normalise(viewX, viewZ);
  for (CullCandidate& golfer : golfers) {
    golfer.score = 0;
    if (!golfer.body) continue;
    float towardX = golfer.at.x - eye.x;
    float towardZ = golfer.at.z - eye.z;
    const float distance = std::sqrt(towardX * towardX + towardZ * towardZ);
    Normalise(towardX, towardZ);
    // A cosine of 0.8 is about 37 degrees to either side. A golfer exactly at the eye has a zero
    // direction and does not count as faced.
    const bool facing = towardX * viewX + towardZ * viewZ > kFacingCosine;
    golfer.score = static_cast<int>(static_cast<float>(facing ? kFacingScore : 0) + (kDistanceScore - distance));
    if (localHumans == 1 && golfer.localHuman && facing) golfer.score += kLocalHumanScore;
    if (golfer.current) golfer.score += kCurrentScore;
    if (golfer.quitter) golfer.score -= kQuitterScore;
  }
  // Stable, so golfers with equal scores keep the order of the players.
  std::stable_sort(golfers.begin(), golfers.end(),
                   [](const CullCandidate& a, const CullCandidate& b) { return a.score > b.score; });
}

// The place in the list decides, so it must already be sorted by RankGolfers. An entry without a
// body still uses up its place, and the first place may move even if the setting says none.
void RenderSettingsShell::ShowRankedGolfers(const std::vector<CullCandidate>& golfers, unsigned movingGolfers) {
  const int moving = static_cast<int>(std::max(movingGolfers, 1u));
  for (int k = 0; k < static_cast<int>(golfers.size()); ++k) {
    Golfer* body = golfers[static_cast<std::size_t>(k)].body;
    if (!body) continue;
    body->Hide(k >= kDrawnGolfers || golfers[static_cast<std::size_t>(k)].excluded);
    body->CanMove(k < moving);
  }
}

void RenderSettingsShell::CullGolfers() {
  const CGameSettings& live = LiveGame();
  // In replays the golfers are left as they are.
  if (live.IsLoadedReplay() || live.IsReplayRunning() || !renderSettings) return;
  CGameCommand game;
  if (!game.Select(live.WatchGroup())) return;
  CCameraCommand command;
  const Camera* camera = command.Select(0) ? command.GetCamera() : nullptr;
  // Without a camera a default position and direction stand in.
  const APosition eye = camera ? *camera->GetPosition() : APosition();
  const APosition view = camera ? *camera->GetOrientation() : APosition();
  const CPlayer* current = game.GetPlayer(game.GetPlayerId());
  std::vector<CullCandidate> golfers;
  // Only the first kRankedGolfers players are considered; the bodies of later ones are not touched
  // here.
  const int count = std::min(game.GetNumPlayers(), kRankedGolfers);
  for (int i = 0; i < count; ++i) {
    CPlayer* player = game.GetPlayer(i);
    if (!player) continue;
    CullCandidate golfer;
    golfer.body = player->GetBody();
    // Distance and direction are judged from the ball, not from where the body stands.
    golfer.at = *player->GetBallPosition();
    golfer.quitter = player->IsQuitter();
    golfer.excluded = player->IsQuitter() || player->CutPlayer();
    golfer.localHuman = player->IsLocalHuman();
    golfer.current = player == current;
    golfers.push_back(golfer);
  }
  RankGolfers(golfers, eye, view, game.GetNumLocalHumans());
  ShowRankedGolfers(golfers, renderSettings->NumberMovingGolfers());
}

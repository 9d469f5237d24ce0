#pragma once
// The render quality governor: a resident child of the root shell that keeps
// the frame rate of the 3-D view near the player's target. It resets the
// render defaults when the machine's memory or graphics card changed, finds at
// each hole's start the highest settings level that still reaches the target
// and stores it for the course and hole, and shows three frame-rate lines for
// developers (R, when the install's ini allows it).
#include "Win32/WinTypes.h"
#include "model/APosition.h"
#include "shell/GolfShell.h"

class AnimatedText;
class CCourse;
class CMachineSettings;
class CRenderSettings;

enum RenderGovernorState : int {
  RENDERGOV_HARDWARE_CHECK = 101,
  RENDERGOV_START_SPEED_TEST = 102,
  RENDERGOV_MEASURE = 103,
  RENDERGOV_TEST_CAMERA = 106,
};

// The quality rows of the level-of-detail governor, cheapest first. Columns 0-4 are distances in
// feet (written × 12, in inches), 5 the detail count, 6 the moving golfers, 7 and 8 the rain and
// fog levels, 9 the blade density.
constexpr int kQualityRows = 9;
constexpr int kQualityColumns = 10;
extern const float RenderQualityTable[kQualityRows][kQualityColumns];

// The governor's values, shared by every governor shell for the life of the program.
struct RenderGovernorValues {
  int SettingsSlotStill = 5;
  int SettingsSlotDynamic = 4;
  int SettingsSlotStillMax = 8;
  int SettingsSlotDynamicMax = 8;
  int GovernorPhase = 0;
  float DynamicShotAverage = 0.0f;
  float StillShotAverage = 0.0f;
  float WindowFpsSum = 0.0f;
  int WindowFrameCount = 0;
  double HoleFpsSum = 0.0;
  double HoleFpsCount = 0.0;
  double HoleFpsLow = 0.0;
  double HoleFpsHigh = 0.0;
  int LastHoleNumber = -1;
  int LastTargetFrameRate = 0;
  int LastCameraAttachType = 0;
  int LastCameraTargetType = 0;
  APosition LastCameraLocation;
  float LodDistanceFloor = 0.0f;
};

// The "Hardware Info" value: what the render defaults were last set for.
struct HardwareFacts {
  DWORD ram = 0;          // MB available
  DWORD videoMemory = 0;  // bytes
  DWORD vendorId = 0;
  DWORD deviceId = 0;
};

class RenderSettingsShell : public CGolfShell {
 public:
  static constexpr int kTextLines = 3;
  static constexpr DWORD kHardwareInfoSize = 21;
  static constexpr int kGroupFrames = 6;
  // The designer's viewer is measured against this rate whatever the settings say.
  static constexpr DWORD kViewerTargetFrameRate = 18;

  // The root passes 0.
  explicit RenderSettingsShell(int);
  ~RenderSettingsShell() override;

  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnShellMessage(const ShellMessage& message) override;

  // The process-wide values; the reset is a fresh program's (tests).
  static RenderGovernorValues& Governor();
  static void ResetGovernor();
  // Whether the stored value (its bytes as read) says the render defaults were set for other
  // hardware: anything but exactly 21 bytes, RAM 64 MB or more apart, video memory not within
  // 0.8-1.2 of the current (0 current video memory counts as changed), another adapter.
  static bool HardwareDiffers(const BYTE* stored, DWORD size, const HardwareFacts& current);

  bool IsTestRunning() const { return testRunning; }
  int GetFpsMode() const { return fpsMode; }
  AnimatedText* GetFpsText(int line) const { return line >= 0 && line < kTextLines ? fpsText[line] : nullptr; }
  // The search's bounds over the settings levels.
  int GetSearchLow() const { return searchLow; }
  int GetSearchHigh() const { return searchHigh; }

 protected:
  // State 101: resets the render defaults for changed hardware.
  void CheckHardware();
  // Reads and, when it changed, rewrites "Hardware Info"; answers whether it changed.
  bool HardwareChanged();
  // States 102, 106 and 103 of the speed test.
  void StartSpeedTest();
  void StartTestFrame();
  void MeasureSpeedTest();
  void FinishSpeedTest();
  // Stands camera 0 at the test position of the frame and draws one frame.
  void PlaceTestCamera();
  // Least form: the per-tick level-of-detail governor; lacks the quality slots' steps.
  void GovernFrame() {}
  // Least form: the golfers drawn at a hole's set-up; lacks choosing them.
  void CullGolfers() {}

 private:
  void OnGameStarted();
  void BuildTextLines();
  void DeleteTextLines();
  void ShowTextLines();
  // One binary-search step after a group of frames; answers whether the level changed.
  bool StepSearch();
  // Grass, course life and golfer shaders follow a level change.
  void FollowLevelChange(float grassBefore, float lifeBefore);
  // The tree levels of detail are drawn once from every side so none is built mid-round.
  void WarmTreeLevels();
  DWORD GetVideoMemory();
  static bool InFrontEnd();

  DWORD videoMemory = 0;
  bool videoMemoryRead = false;
  CRenderSettings* renderSettings;
  CMachineSettings* machineSettings;
  DWORD measureStart = 0;
  DWORD frameTimes[kGroupFrames] = {};
  int frameCount = -1;
  bool testRunning = false;
  int searchLow = 0;
  int searchHigh = 0;
  AnimatedText* fpsText[kTextLines] = {};
  int fpsMode = 0;
};

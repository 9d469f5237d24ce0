#pragma once
// The render quality governor: a resident child of the root shell that keeps
// the frame rate of the 3-D view near the player's target. When the machine's
// memory or graphics card changed (a first start among them) it measures how
// fast the machine draws a course and chooses the render defaults, finds at
// each hole's start the highest settings level that still reaches the target
// and stores it for the course and hole, and shows three frame-rate lines for
// developers (R, when the install's ini allows it).
#include <functional>
#include <string>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/device/Display.h"
#include "model/settings/RenderQualityTable.h"
#include "shell/GolfShell.h"

class AnimatedText;
class ShowAnimate;
class CCourse;
class Golfer;
class CMachineSettings;
class CRenderSettings;

enum RenderGovernorState : int {
  RENDERGOV_HARDWARE_CHECK = 101,
  RENDERGOV_START_SPEED_TEST = 102,
  RENDERGOV_MEASURE = 103,
  RENDERGOV_TEST_CAMERA = 106,
};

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
  DWORD ram = 0;          // bytes of memory (CMachineSettings::AvailableRame)
  DWORD videoMemory = 0;  // bytes
  DWORD vendorId = 0;
  DWORD deviceId = 0;
};

// A target frame rate's thresholds (frames per second): a still shot above hi and a moving one
// above hiLow may raise their slot; below low a slot falls.
struct GovernorThresholds {
  int hi = 0;
  int low = 0;
  int hiLow = 0;
};

// What the governor sees of camera 0: the object types of what it stands by and looks at, and
// the place of a camera moved to an absolute location.
struct GovernorCamera {
  bool hasAttachment = false;
  int attachType = 0;
  bool hasTarget = false;
  int targetType = 0;
  bool absolute = false;
  APosition location;
};

// One tick's facts besides the frame rate.
struct GovernorTick {
  int target = 0;          // frames per second
  int holeNumber = 0;      // of the watched game
  int watchedPlayers = 0;  // golfers of the watched game
  bool hstLowest = false;
  const GovernorCamera* camera = nullptr;  // null: there is no camera 0
};

// One course view the hardware speed test draws: in a screen mode, at a settings level, as moving
// cameras (the automatic settings, as a hole's speed test sets them) or still ones show it.
struct SpeedProbe {
  ScreenModeE mode = SCREENMODE_800X600;
  int level = 0;
  bool moving = false;
};
// Frames a second of a probe's view; 0 when it could not be drawn.
using SpeedProbeRate = std::function<double(const SpeedProbe&)>;

// The render defaults the hardware speed test chose for a new machine.
struct HardwareChoice {
  bool moving = false;  // moving cameras with the automatic settings
  ScreenModeE mode = SCREENMODE_800X600;
  int level = 0;
  bool setStatic = false;  // moving cameras miss the target at level 0 even in the smallest mode
  bool lowest = false;     // and still cameras do too
};

// One golfer as the culling ranks it.
struct CullCandidate {
  Golfer* body = nullptr;  // null: nothing to draw
  APosition at;            // where the body stands
  bool quitter = false;
  bool excluded = false;  // a quitter or a cut golfer: never drawn
  bool localHuman = false;
  bool current = false;  // the golfer whose turn it is
  int score = 0;
};

class RenderSettingsShell : public CGolfShell {
 public:
  static constexpr int kTextLines = 3;
  static constexpr DWORD kHardwareInfoSize = 21;
  static constexpr int kGroupFrames = 6;
  // The designer's viewer is measured against this rate whatever the settings say.
  static constexpr DWORD kViewerTargetFrameRate = 18;
  // Shots count once the camera has shown them this many ticks: a moving camera's from phase 0,
  // a still one's from 30. Windows of this many frames may lower a slot.
  static constexpr int kDynamicPhaseEnd = 21;
  static constexpr int kStillPhaseStart = 30;
  static constexpr int kStillPhaseEnd = 131;
  static constexpr int kWindowFrames = 20;
  static constexpr int kTopSlot = kQualityRows - 1;
  // At most this many golfers are drawn, and at most this many ranked.
  static constexpr int kDrawnGolfers = 4;
  static constexpr int kRankedGolfers = 254;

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
  // hardware: anything but exactly 21 bytes, RAM 64 bytes or more apart, video memory not within
  // 0.8-1.2 of the current (0 current video memory counts as changed), another adapter.
  static bool HardwareDiffers(const BYTE* stored, DWORD size, const HardwareFacts& current);

  // The hardware speed test's choice from the frame rates it measures, each probe's against the
  // rate needed: moving cameras where they hold it at level 0 in the largest of the moving modes
  // (the recommended one; each hole's speed test then finds the level); else still cameras in the
  // largest still mode where they hold it, at the highest level up to the memory's that does. The
  // modes are those that may be chosen, smallest first.
  static HardwareChoice ChooseForHardware(const SpeedProbeRate& rate, double needed, int memoryLevel,
                                          const std::vector<ScreenModeE>& movingModes,
                                          const std::vector<ScreenModeE>& stillModes);
  // Writes the choice into the settings: cameras, their script, the automatic settings, the level
  // and the mode with its colour depth.
  static void TakeHardwareChoice(const HardwareChoice& choice, CRenderSettings& settings);
  // A probe's view drawn with a frame rate pinned instead (Platform::PinnedCourseFrameRates): the
  // pinned rate over the mode's share of an 800 x 600 screen's pixels.
  static double PinnedRate(double rateAt800x600, ScreenModeE mode);
  // Frames a second a screen needs to hold the target with room for what the probe does not draw
  // (the golfers, the heads-up display, the ball's flight).
  static double NeededRate(DWORD target);

  // The governor's rules as functions of their inputs. StepGovernor is one tick: it updates the
  // values, writes the row in use into the settings and answers whether a slot changed.
  static GovernorThresholds Thresholds(int target);
  static bool StepGovernor(RenderGovernorValues& values, float fps, const GovernorTick& tick,
                           CRenderSettings& settings);
  // After a hole that ran far too slow: the slots first, then the golfers drawn, then the loads.
  static void DropQuality(RenderGovernorValues& values, CRenderSettings& settings, int watchedPlayers);
  // Writes the quality row of the slot in use into the settings.
  static void ApplyQualityRow(const RenderGovernorValues& values, CRenderSettings& settings);
  // Scores the golfers as seen from the eye looking along the view and sorts them, best first
  // (equal scores keep their order); then shows the first four and lets the first few move.
  static void RankGolfers(std::vector<CullCandidate>& golfers, const APosition& eye, const APosition& view,
                          int localHumans);
  static void ShowRankedGolfers(const std::vector<CullCandidate>& golfers, unsigned movingGolfers);

  bool IsTestRunning() const { return testRunning; }
  int GetFpsMode() const { return fpsMode; }
  AnimatedText* GetFpsText(int line) const { return line >= 0 && line < kTextLines ? fpsText[line] : nullptr; }
  ShowAnimate* GetFpsBacking() const { return fpsBacking; }
  // The search's bounds over the settings levels.
  int GetSearchLow() const { return searchLow; }
  int GetSearchHigh() const { return searchHigh; }

 protected:
  // State 101: resets the render defaults for changed hardware.
  void CheckHardware();
  // Reads and, when it changed, rewrites "Hardware Info"; answers whether it changed.
  bool HardwareChanged();
  // For new hardware: measures, chooses and keeps the render defaults; tells what on the debugger's
  // output.
  void RunHardwareSpeedTest(DWORD memory);
  // States 102, 106 and 103 of the speed test.
  void StartSpeedTest();
  void StartTestFrame();
  void MeasureSpeedTest();
  void FinishSpeedTest();
  // Stands camera 0 at the test position of the frame and draws one frame.
  void PlaceTestCamera();
  // Any other state: the level-of-detail governor's tick.
  void GovernFrame();
  void UpdateQualityLevels(float fps);
  // GM_HOLESETUP: which golfers of the watched game are drawn and which may move.
  void CullGolfers();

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
  // The watched hole's frame rate on the debugger's output: the frames from the end of its speed
  // test (or its first frame) to the next hole's first.
  void CountHoleFrame();
  void StartHoleCount(int hole);
  void TellHoleFrameRate();
  static int WatchedHole();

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
  // The dark veil under the lines, shown with them.
  ShowAnimate* fpsBacking = nullptr;
  int fpsMode = 0;
  struct HoleFrames {
    int hole = -1;
    int frames = 0;
    DWORD startMs = 0;
  } holeFrames;
};

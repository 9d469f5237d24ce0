#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "Host/ByteOrder.h"
#include "Host/FramePacer.h"
#include "Host/MachineFacts.h"
#include "Host/RunTimeFolders.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/course/Course.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "presentation/RenderSettingsShell.h"
#include "scene/course/CRManager.h"
#include "scene/course/Camera.h"
#include "scene/course/PositionalObject.h"
#include "scene/course/TerrainGrass.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/Animator.h"
#include "scene/frames/Profiler.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"

namespace {

constexpr const char* kRenderKey = "Software\\Halvane\\Brackenfall\\RenderSettings";
constexpr const char* kLevelsKey = "Software\\Halvane\\Brackenfall\\RenderSettings\\Levels";

std::string HardwareBytes(DWORD head, DWORD ram, DWORD video, DWORD vendor, DWORD device, DWORD size = 21) {
  std::string bytes(size, '\0');
  auto* p = reinterpret_cast<unsigned char*>(bytes.data());
  const DWORD fields[] = {head, ram, video, vendor, device};
  for (int i = 0; i < 5 && 4 * i + 4 <= static_cast<int>(size); ++i)
    Platform::StoreLE<std::uint32_t>(p + 4 * i, fields[i]);
  return bytes;
}

class RenderGovernorTest : public HudTests::HudTest {
 protected:
  RenderGovernorTest() {
    RenderSettingsShell::ResetGovernor();
    DeleteValue(kRenderKey, "Hardware Info");
    root.AddChild(governor);
  }
  ~RenderGovernorTest() override {
    root.RemoveChild(governor);
    RenderSettingsShell::ResetGovernor();
    TerrainGrass::RenderTest(false);
    TerrainGrass::ForceRender(false);
  }

  static void DeleteValue(const char* keyName, const char* value) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyName, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, value);
    RegCloseKey(key);
  }
  static std::string StoredHardware() {
    char bytes[64];
    return std::string(bytes, RegEntry(HKEY_CURRENT_USER, kRenderKey).GetValue("Hardware Info", bytes, sizeof bytes));
  }
  static CRenderSettings& Render() { return *CSystemCommand().GetRenderSettings(); }
  CCourse& Course() { return *booted.kernel.CourseManager()->GetCourse(-1); }

  void Message(int id) { root.OnShellMessage(ShellMessage{0, id, 0, 0}); }
  bool Done() const {
    for (const ControlTests::Heard& heard : root.heard)
      if (heard.id == GM_SPEEDTESTDONE) return true;
    return false;
  }

  // Automatic settings on, a round on the first hole of Wrenfold, and a target frame rate.
  void Automatic(DWORD target, int level) {
    gameId = StartRound();
    Render().SetUseAutoSettings(true);
    Render().DynamicCameras(true);
    Render().SetTargetFrameRate(target);
    Render().SettingsLevel(static_cast<BYTE>(level));
  }

  // Runs a speed test on a machine whose frame at each level takes that long; answers the
  // states the governor ran, one per tick.
  std::vector<int> RunSpeedTest(const std::function<DWORD(int)>& frameMs, int maxTicks = 200) {
    Message(GM_STARTSPEEDTEST);
    std::vector<int> states;
    for (int tick = 0; tick < maxTicks && !Done(); ++tick) {
      clock->Advance(frameMs(Render().SettingsLevel()));
      Tick();
      states.push_back(governor->GetState());
    }
    EXPECT_TRUE(Done());
    return states;
  }
  static int MeasuredGroups(const std::vector<int>& states) {
    int measures = 0;
    for (int state : states) measures += state == RENDERGOV_MEASURE;
    return measures / RenderSettingsShell::kGroupFrames;
  }
  DWORD StoredLevel(int hole) {
    DWORD level = 0xFFFFFFFF;
    const std::string name = Utils::FormatGuid(Course().GetGuid()) + " " + std::to_string(hole);
    RegEntry(HKEY_CURRENT_USER, kLevelsKey).GetValue(name.c_str(), &level, sizeof level);
    return level;
  }

  RenderSettingsShell* governor = new RenderSettingsShell(0);
  int gameId = -1;
};

// ---------------------------------------------------------------------------
// The hardware check

struct HardwareCase {
  const char* name;
  std::string stored;
  bool changed;
};

TEST(RenderGovernorHardware, OnlyTheSameMachineWithinTheTolerancesIsUnchanged) {
  // Video memory a multiple of five, so 0.8 and 1.2 of it are whole numbers of bytes.
  const DWORD video = 100000000;
  const HardwareFacts current{512, video, 0x10DE, 0x0322};
  const std::vector<HardwareCase> cases = {
      {"same", HardwareBytes(0, 512, video, 0x10DE, 0x0322), false},
      {"RAM 63 less", HardwareBytes(0, 449, video, 0x10DE, 0x0322), false},
      {"RAM 63 more", HardwareBytes(0, 575, video, 0x10DE, 0x0322), false},
      {"RAM 64 less", HardwareBytes(0, 448, video, 0x10DE, 0x0322), true},
      {"RAM 64 more", HardwareBytes(0, 576, video, 0x10DE, 0x0322), true},
      {"video 0.8", HardwareBytes(0, 512, 80000000, 0x10DE, 0x0322), true},
      {"video 1.2", HardwareBytes(0, 512, 120000000, 0x10DE, 0x0322), true},
      {"video 0.81", HardwareBytes(0, 512, 81000000, 0x10DE, 0x0322), false},
      {"video 1.19", HardwareBytes(0, 512, 119000000, 0x10DE, 0x0322), false},
      {"vendor", HardwareBytes(0, 512, video, 0x1002, 0x0322), true},
      {"device", HardwareBytes(0, 512, video, 0x10DE, 0x0323), true},
      {"missing", std::string(), true},
      {"20 bytes", HardwareBytes(0, 512, video, 0x10DE, 0x0322, 20), true},
      {"22 bytes", HardwareBytes(0, 512, video, 0x10DE, 0x0322, 22), true},
      {"stored head kept out of it", HardwareBytes(7, 512, video, 0x10DE, 0x0322), false},
  };
  for (const HardwareCase& c : cases) {
    const auto* bytes = reinterpret_cast<const BYTE*>(c.stored.data());
    EXPECT_EQ(RenderSettingsShell::HardwareDiffers(c.stored.empty() ? nullptr : bytes,
                                                   static_cast<DWORD>(c.stored.size()), current),
              c.changed)
        << c.name;
  }
  // An adapter that reports no video memory never divides: it counts as changed.
  const std::string same = HardwareBytes(0, 512, 0, 0x10DE, 0x0322);
  EXPECT_TRUE(RenderSettingsShell::HardwareDiffers(reinterpret_cast<const BYTE*>(same.data()), 21,
                                                   HardwareFacts{512, 0, 0x10DE, 0x0322}));
}

TEST_F(RenderGovernorTest, ChangedHardwareRewritesTheValueKeepingItsHeadAndResetsTheDefaults) {
  DXWrap::HeadlessDisplay().vendorId = 0x10DE;
  DXWrap::HeadlessDisplay().deviceId = 0x0322;
  display.ApplyConfig(DXWrap::HeadlessDisplay());
  const DWORD video = display.GetTotalVRAM();
  // A machine of 768 MB, measured as the kernel measures it.
  constexpr DWORD ram = 768u << 20;
  {
    const Platform::ScopedMachineFacts machine({ram, 0});
    CSystemCommand().GetMachineSettings()->MeasureHardware();
  }
  // Stored for a card of another vendor, with a head the program did not write.
  const std::string old = HardwareBytes(0x01020304, ram, video, 0x1002, 0x0322);
  ASSERT_TRUE(CreateRegEntry(HKEY_CURRENT_USER, kRenderKey).SetValue("Hardware Info", old.data(), 21, REG_BINARY));
  Render().SettingsLevel(9);
  governor->PostCommand(RENDERGOV_HARDWARE_CHECK);
  Tick();
  EXPECT_EQ(StoredHardware(), HardwareBytes(0x01020304, ram, video, 0x10DE, 0x0322));
  // The defaults for this machine's memory (768 MB and 256 MB of video memory) replaced the level,
  // and were saved.
  EXPECT_EQ(Render().SettingsLevel(), 6);
  CRenderSettings saved;
  ASSERT_TRUE(saved.LoadFromRegistry());
  EXPECT_EQ(saved.HoleLoadSize(), Render().HoleLoadSize());

  // The same machine again: nothing is written, nothing reset.
  DeleteValue(kRenderKey, "Settings");
  Render().SettingsLevel(9);
  governor->PostCommand(RENDERGOV_HARDWARE_CHECK);
  Tick();
  EXPECT_EQ(Render().SettingsLevel(), 9);
  EXPECT_FALSE(CRenderSettings().LoadFromRegistry());
}

TEST_F(RenderGovernorTest, AMissingValueIsWrittenWholeWithAZeroHead) {
  governor->PostCommand(RENDERGOV_HARDWARE_CHECK);
  Tick();
  const std::string stored = StoredHardware();
  ASSERT_EQ(stored.size(), 21u);
  EXPECT_EQ(stored.substr(0, 4), std::string(4, '\0'));
  EXPECT_EQ(stored[20], '\0');
  EXPECT_EQ(Platform::LoadLE<std::uint32_t>(reinterpret_cast<const unsigned char*>(stored.data()) + 8),
            display.GetTotalVRAM());
}

// ---------------------------------------------------------------------------
// The hardware speed test

// A machine's frame rates as a function of the probe; the pixels of a mode scale the 800 x 600 rate.
double Scaled(double at800x600, ScreenModeE mode) { return RenderSettingsShell::PinnedRate(at800x600, mode); }

TEST(RenderGovernorHardware, TheSpeedTestChoosesMovingCamerasThenTheLargestStillModeAndLevelThatHoldTheTarget) {
  const std::vector<ScreenModeE> modes = {SCREENMODE_800X600, SCREENMODE_1152X864, SCREENMODE_1280X1024};
  constexpr double kNeeded = 30.0;
  constexpr int kMemoryLevel = 8;
  struct Case {
    const char* machine;
    SpeedProbeRate rate;
    HardwareChoice chosen;
  };
  const std::vector<Case> cases = {
      {"moving cameras hold it at level 0 in the recommended mode",
       [](const SpeedProbe& p) { return Scaled(p.moving ? 90.0 : 200.0, p.mode); },
       {true, SCREENMODE_1280X1024, kMemoryLevel, false, false}},
      {"moving ones only in a smaller mode: still cameras, the largest mode, the highest level up to 5",
       [](const SpeedProbe& p) { return p.moving       ? Scaled(60.0, p.mode)
                                        : p.level <= 5 ? 31.0
                                                       : 29.0; },
       {false, SCREENMODE_1280X1024, 5, false, false}},
      {"moving ones nowhere: still cameras where they hold it, moving cameras not offered",
       [](const SpeedProbe& p) { return p.moving ? 29.0 : Scaled(p.level <= 3 ? 70.0 : 40.0, p.mode); },
       {false, SCREENMODE_1152X864, 3, true, false}},
      {"still ones hold it at the memory's level: no lower level is tried",
       [](const SpeedProbe& p) { return p.moving                  ? 20.0
                                        : p.level <= kMemoryLevel ? 30.0
                                                                  : 0.0; },
       {false, SCREENMODE_1280X1024, kMemoryLevel, true, false}},
      {"still ones miss it too: the smallest mode, the lowest quality",
       [](const SpeedProbe& p) { return p.moving ? 12.0 : 29.9; },
       {false, SCREENMODE_800X600, 0, true, true}},
      {"nothing could be drawn counts as too slow",
       [](const SpeedProbe&) { return 0.0; },
       {false, SCREENMODE_800X600, 0, true, true}},
  };
  for (const Case& c : cases) {
    std::vector<SpeedProbe> probes;
    const SpeedProbeRate counted = [&](const SpeedProbe& p) {
      probes.push_back(p);
      return c.rate(p);
    };
    const HardwareChoice chosen = RenderSettingsShell::ChooseForHardware(counted, kNeeded, kMemoryLevel, modes, modes);
    EXPECT_EQ(chosen.moving, c.chosen.moving) << c.machine;
    EXPECT_EQ(chosen.mode, c.chosen.mode) << c.machine;
    EXPECT_EQ(chosen.level, c.chosen.level) << c.machine;
    EXPECT_EQ(chosen.setStatic, c.chosen.setStatic) << c.machine;
    EXPECT_EQ(chosen.lowest, c.chosen.lowest) << c.machine;
    // Bounded: a binary search per still mode, never every mode at every level.
    EXPECT_LE(probes.size(), 2u + 3u * 5u) << c.machine;
    for (const SpeedProbe& p : probes) EXPECT_LE(p.level, kMemoryLevel) << c.machine;
  }
  // With one mode, the smallest is the recommended: moving cameras missing it are not offered.
  const HardwareChoice single =
      RenderSettingsShell::ChooseForHardware([](const SpeedProbe& p) { return p.moving ? 20.0 : 40.0; }, kNeeded, 2,
                                             {SCREENMODE_800X600}, {SCREENMODE_800X600});
  EXPECT_TRUE(single.setStatic);
  EXPECT_FALSE(single.moving);
  EXPECT_EQ(single.level, 2);
}

TEST_F(RenderGovernorTest, ANewMachinesChoiceIsStoredAndTheLaterChecksKeepIt) {
  // A 1280 x 1024 screen with 256 MB of video memory, 768 MB of memory: the memory rows give level 6.
  DXWrap::HeadlessDisplay().screenWidth = 1280;
  DXWrap::HeadlessDisplay().screenHeight = 1024;
  display.ApplyConfig(DXWrap::HeadlessDisplay());
  {
    const Platform::ScopedMachineFacts machine({768u << 20, 0});
    CSystemCommand().GetMachineSettings()->MeasureHardware();
  }
  struct Case {
    const char* rates;  // moving, still, at 800 x 600
    bool moving;
    ScreenModeE mode;
    bool setStatic;
    bool lowest;
  };
  // Needed: 26 and its headroom, about 34. 1280 x 1024 has 2.7 times the pixels of 800 x 600.
  const Case cases[] = {
      {"120,200", true, SCREENMODE_1280X1024, false, false},
      {"60,200", false, SCREENMODE_1280X1024, false, false},
      {"20,80", false, SCREENMODE_1152X864, true, false},
      {"20,30", false, SCREENMODE_800X600, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rates);
    DeleteValue(kRenderKey, "Hardware Info");
    Render() = CRenderSettings();
    Render().TakeNewMachineValues();
    {
      const Support::ScopedEnv pinned(Platform::kHardwareFpsVariable, c.rates);
      governor->PostCommand(RENDERGOV_HARDWARE_CHECK);
      Tick();
    }
    const int level = c.lowest ? 0 : 6;
    CRenderSettings atLevel;
    atLevel.SettingsLevel(static_cast<BYTE>(level));
    // The level is stored as what it sets.
    const auto expectChoice = [&](const CRenderSettings& r) {
      EXPECT_EQ(r.GrassDetail(), atLevel.GrassDetail());
      EXPECT_EQ(r.NumberGrassBlades(), atLevel.NumberGrassBlades());
      EXPECT_EQ(r.TreeLOD(), atLevel.TreeLOD());
      EXPECT_EQ(r.DynamicCameras(), c.moving);
      EXPECT_EQ(r.UseAutoSettings(), c.moving);
      EXPECT_EQ(r.CameraScriptType(), c.moving ? CAMERASCRIPT_AUTO : CAMERASCRIPT_SNAP);
      EXPECT_EQ(r.VideoMode(), c.mode);
      EXPECT_EQ(r.HWSpeedTestSetStatic(), c.setStatic);
      EXPECT_EQ(r.HSTLowest(), c.lowest);
    };
    EXPECT_EQ(Render().SettingsLevel(), level);
    expectChoice(Render());
    // Stored: the next start reads the choice, and no new machine's values stand over it.
    CRenderSettings next;
    ASSERT_TRUE(next.LoadFromRegistry());
    expectChoice(next);
    // The main menu checks the hardware each time it shows: the same machine measures nothing
    // again, whatever it would measure now.
    {
      const Support::ScopedEnv otherRates(Platform::kHardwareFpsVariable, "1000,1000");
      governor->PostCommand(RENDERGOV_HARDWARE_CHECK);
      Tick();
    }
    expectChoice(Render());
  }
  Render().SetHSTLowest(false);
  DXWrap::ResetHeadlessDisplay();
  display.ApplyConfig(DXWrap::HeadlessDisplay());
}

// ---------------------------------------------------------------------------
// The speed test

TEST_F(RenderGovernorTest, TheTestRunsItsWarmUpFramesThenGroupsOfSixAndStoresTheLevelForTheHole) {
  Automatic(30, 0);
  const std::vector<int> states = RunSpeedTest([](int) { return DWORD{10}; });
  ASSERT_GE(states.size(), 4u);
  EXPECT_EQ(
      std::vector<int>(states.begin(), states.begin() + 4),
      (std::vector<int>{RENDERGOV_START_SPEED_TEST, RENDERGOV_TEST_CAMERA, RENDERGOV_TEST_CAMERA, RENDERGOV_MEASURE}));
  for (std::size_t i = 3; i < states.size(); ++i) EXPECT_EQ(states[i], RENDERGOV_MEASURE) << i;
  // Levels 0 to 9 on a machine that is always fast enough: the top within four groups.
  EXPECT_EQ(Render().SettingsLevel(), CRenderSettings::GetMaxSettingsLevels() - 1);
  EXPECT_LE(MeasuredGroups(states), 4);
  EXPECT_FALSE(governor->IsTestRunning());
  EXPECT_EQ(StoredLevel(1), static_cast<DWORD>(CRenderSettings::GetMaxSettingsLevels() - 1));
  // The kernel reads the level back when it sets the hole up again.
  Render().SettingsLevel(2);
  EXPECT_TRUE(CGameCommand(gameId).ResumeHole());
  EXPECT_EQ(Render().SettingsLevel(), CRenderSettings::GetMaxSettingsLevels() - 1);
}

TEST_F(RenderGovernorTest, ASlowMachineEndsAtTheCheapestLevel) {
  Automatic(30, 5);
  const std::vector<int> states = RunSpeedTest([](int) { return DWORD{100}; });  // 10 frames a second
  EXPECT_EQ(Render().SettingsLevel(), 0);
  EXPECT_LE(MeasuredGroups(states), 4);
  EXPECT_EQ(StoredLevel(1), 0u);
}

// The lowest hardware is the machine whose cheapest level misses the target; each test decides it
// anew, and the governor then keeps both slots at the cheapest row.
TEST_F(RenderGovernorTest, ASpeedTestWhoseCheapestLevelMissesTheTargetSetsTheLowestHardware) {
  struct Case {
    const char* machine;
    int start;
    std::function<DWORD(int)> frameMs;
    bool lowest;
  };
  const Case cases[] = {
      {"slow at every level", 5, [](int) { return DWORD{100}; }, true},
      {"fast enough at the cheapest only", 5, [](int level) { return DWORD(level == 0 ? 20 : 100); }, false},
      {"just short at the cheapest", 0, [](int) { return DWORD{34}; }, true},
      {"fast at every level", 0, [](int) { return DWORD{10}; }, false},
  };
  Automatic(30, 0);
  for (const Case& c : cases) {
    Render().SettingsLevel(static_cast<BYTE>(c.start));
    root.heard.clear();
    RunSpeedTest(c.frameMs);
    EXPECT_EQ(Render().HSTLowest(), c.lowest) << c.machine;
  }
  Render().SetHSTLowest(false);
}

TEST_F(RenderGovernorTest, TheSearchFindsTheHighestLevelThatReachesTheTarget) {
  Automatic(30, 0);
  // 25 ms a frame up to level 6 (40 a second), 50 ms above (20 a second).
  RunSpeedTest([](int level) { return DWORD(level <= 6 ? 25 : 50); });
  EXPECT_EQ(Render().SettingsLevel(), 6);
}

TEST_F(RenderGovernorTest, TheFirstTwoFramesOfAGroupAreNotMeasured) {
  Automatic(30, 0);
  Message(GM_STARTSPEEDTEST);
  for (int i = 0; i < 3; ++i) Tick();  // 102, 106, 106
  // Two very slow frames, then four at 100 a second: fast enough, the level rises.
  for (DWORD ms : {500u, 500u, 10u, 10u, 10u, 10u}) {
    clock->Advance(ms);
    Tick();
  }
  EXPECT_EQ(governor->GetSearchLow(), 1);
  EXPECT_EQ(Render().SettingsLevel(), 5);
}

TEST_F(RenderGovernorTest, AGroupOfNoMeasurableTimeCountsAsFastEnough) {
  Automatic(30, 0);
  RunSpeedTest([](int) { return DWORD{0}; });
  EXPECT_EQ(Render().SettingsLevel(), CRenderSettings::GetMaxSettingsLevels() - 1);
}

TEST_F(RenderGovernorTest, ASecondStartDuringATestIsIgnored) {
  Automatic(30, 0);
  Message(GM_STARTSPEEDTEST);
  Tick();
  ASSERT_TRUE(governor->IsTestRunning());
  Message(GM_STARTSPEEDTEST);
  int starts = 0;
  for (int tick = 0; tick < 60 && !Done(); ++tick) {
    clock->Advance(10);
    Tick();
    starts += governor->GetState() == RENDERGOV_START_SPEED_TEST;
  }
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(Done());
}

TEST_F(RenderGovernorTest, WithoutAutomaticSettingsTheLevelIsStillSavedAndTheTestReportedDone) {
  StartRound();
  for (bool dynamic : {false, true}) {
    root.heard.clear();
    Render().SetUseAutoSettings(!dynamic);
    Render().DynamicCameras(dynamic);
    Render().SettingsLevel(3);
    Message(GM_STARTSPEEDTEST);
    Tick();
    EXPECT_TRUE(Done()) << dynamic;
    EXPECT_FALSE(governor->IsTestRunning());
    EXPECT_EQ(Render().SettingsLevel(), 3);
    EXPECT_EQ(StoredLevel(1), 3u);
  }
}

TEST_F(RenderGovernorTest, TheDesignersViewerIsMeasuredAgainstEighteenFramesASecond) {
  Automatic(30, 0);
  Course().SetInLPViewer(true);
  root.inFrontEnd = true;
  RunSpeedTest([](int) { return DWORD{50}; });  // 20 a second: below 30, above 18
  EXPECT_EQ(Render().SettingsLevel(), CRenderSettings::GetMaxSettingsLevels() - 1);
  Course().SetInLPViewer(false);
  root.inFrontEnd = false;
  root.heard.clear();
  RunSpeedTest([](int) { return DWORD{50}; });
  EXPECT_EQ(Render().SettingsLevel(), 0);
}

// The display holds presented frames to its pace; the test's frames are drawn unpresented, so a scene
// that draws faster than the pace is measured at its own speed, paced or not.
TEST_F(RenderGovernorTest, TheSpeedTestPicksTheSameLevelPacedAndUnpaced) {
  // 5 ms a frame up to level 6 (200 a second), 20 ms above (50 a second), and a target of 100 a
  // second: the search ends at 6. Had the test's frames waited for 60 a second, none would reach it.
  const auto frameMs = [](int level) { return DWORD(level <= 6 ? 5 : 20); };
  Automatic(100, 0);
  std::vector<int> levels;
  for (unsigned pace : {0u, 60u}) {
    Platform::SetFramePace(pace);
    Render().SettingsLevel(0);
    root.heard.clear();
    Message(GM_STARTSPEEDTEST);
    for (int tick = 0; tick < 200 && !Done(); ++tick) {
      clock->Advance(frameMs(Render().SettingsLevel()));
      Tick();
      // The main loop's own frame, presented at the pace.
      CAnimationCommand().UpdateAnimations();
    }
    EXPECT_TRUE(Done()) << pace;
    levels.push_back(Render().SettingsLevel());
    // Presenting again, a frame here waits for its beat: the pace was in force.
    const std::uint64_t before = clock->NowMs();
    CAnimationCommand().UpdateAnimations();
    CAnimationCommand().UpdateAnimations();
    EXPECT_EQ(clock->NowMs() > before, pace != 0) << pace;
    Platform::SetFramePace(0);
  }
  EXPECT_EQ(levels, (std::vector<int>{6, 6}));
}

TEST_F(RenderGovernorTest, TheTreeWarmUpPutsTheKeptValuesBackAndPresentsAgain) {
  Automatic(30, 0);
  RunSpeedTest([](int) { return DWORD{10}; });
  // The level found keeps the quality columns it wrote (the speed test's own row was only where
  // the search began).
  CRenderSettings found;
  found.SetUseAutoSettings(true);
  found.SettingsLevel(Render().SettingsLevel());
  EXPECT_EQ(Render().TreeLODTransition(), found.TreeLODTransition());
  EXPECT_EQ(Render().TreeLOD1Dist(), found.TreeLOD1Dist());
  EXPECT_EQ(Render().TreeLOD2Dist(), found.TreeLOD2Dist());
  EXPECT_EQ(Render().TreeLOD3Dist(), found.TreeLOD3Dist());
  EXPECT_EQ(Render().PatchClipDistance(), found.PatchClipDistance());
  EXPECT_EQ(Render().NumberAnimatedTrees(), found.NumberAnimatedTrees());
  EXPECT_EQ(Render().NumberMovingGolfers(), found.NumberMovingGolfers());
  EXPECT_TRUE(CAnimationCommand().GetAnimator()->GetPresent());
  EXPECT_FALSE(TerrainGrass::IsRenderForced());
  EXPECT_FALSE(TerrainGrass::IsRenderTest());
  CRVegetation* trees = GetCourseRender()->GetCRVegetation();
  EXPECT_TRUE(trees->IsUpdateForced());
  EXPECT_TRUE(trees->IsLeafRotationForced());
}

TEST_F(RenderGovernorTest, ALevelChangeRebuildsTheGrassAndTellsTheWatchedGolfersBodies) {
  Automatic(30, 0);
  root.inFrontEnd = false;
  LiveGame().WatchGroup(gameId);
  RunSpeedTest([](int) { return DWORD{10}; });
  // From no grass to full detail the grass was set up anew: one TerrainGrass per grass surface.
  EXPECT_FALSE(Course().GetTerrainGrass().empty());
  EXPECT_GT(Course().GetGrassGridCells(), 0);
  CGameCommand game(gameId);
  for (int i = 0; i < game.GetNumPlayers(); ++i) EXPECT_GT(game.GetPlayer(i)->GetBody()->GetShaderChanges(), 0) << i;
}

// ---------------------------------------------------------------------------
// The level-of-detail governor and the culling in a round

TEST_F(RenderGovernorTest, EachTickWritesTheRowAndMovesTheTreeBoundariesOnlyWhenASlotChanges) {
  Automatic(30, 0);
  root.inFrontEnd = false;
  LiveGame().WatchGroup(gameId);
  Message(GM_GAMESTARTED);  // slots 3 (still) and 4 (moving)
  CCameraCommand command;
  ASSERT_TRUE(command.Select(0));
  Camera& camera = *command.GetCamera();
  PositionalObject golfer(5, APosition());
  camera.SetAttachment(&golfer);
  camera.SetTarget(&golfer);
  Profiler::ResetInstance();
  const auto frame = [&] {
    clock->Advance(33);
    Profiler::GetInstance().SetNextFrame();
    Tick();
  };
  frame();
  frame();
  const VegetationLODBoundary& boundary = GetCourseRender()->GetCRVegetation()->GetLODBoundary();
  // The first camera is a still one: the still slot is held up to the moving one's 4.
  EXPECT_EQ(RenderSettingsShell::Governor().SettingsSlotStill, 4);
  EXPECT_EQ(Render().PatchClipDistance(), 3150u * 12u);
  EXPECT_EQ(boundary.revision, 1);
  EXPECT_EQ(boundary.fade, FADEOBJECT_NONE);  // standing by a golfer (type 5)
  EXPECT_FLOAT_EQ(boundary.eye.x, camera.GetPosition()->x);
  frame();
  EXPECT_EQ(boundary.revision, 1);  // no slot changed

  // A camera change without a measured shot changes no slot; the lowest quality then does.
  PositionalObject ball(8, APosition());
  camera.SetAttachment(&ball);
  frame();
  EXPECT_EQ(boundary.revision, 1);
  Render().SetHSTLowest(true);
  frame();
  EXPECT_EQ(RenderSettingsShell::Governor().SettingsSlotStill, 0);
  EXPECT_EQ(Render().PatchClipDistance(), 2000u * 12u);
  EXPECT_EQ(boundary.revision, 2);
  EXPECT_EQ(boundary.fade, FADEOBJECT_NEAR);
  Render().SetHSTLowest(false);
  camera.SetAttachment(nullptr);
  camera.SetTarget(nullptr);
  Profiler::ResetInstance();
}

TEST_F(RenderGovernorTest, TheFrontEndIsGovernedOnlyInTheDesignersViewer) {
  Automatic(30, 0);
  root.inFrontEnd = true;
  Render().PatchClipDistance(1);
  Tick();
  EXPECT_EQ(Render().PatchClipDistance(), 1u);
  CCameraCommand command;
  ASSERT_TRUE(command.Select(0));
  PositionalObject golfer(5, APosition());
  command.GetCamera()->SetAttachment(&golfer);
  command.GetCamera()->SetTarget(&golfer);
  Course().SetInLPViewer(true);
  Tick();
  EXPECT_NE(Render().PatchClipDistance(), 1u);
  command.GetCamera()->SetAttachment(nullptr);
  command.GetCamera()->SetTarget(nullptr);
}

TEST_F(RenderGovernorTest, AHoleSetUpShowsTheWatchedGolfersAndLetsTheFirstMoveButNotInAReplay) {
  Automatic(30, 0);
  LiveGame().WatchGroup(gameId);
  CGameCommand game(gameId);
  ASSERT_EQ(game.GetNumPlayers(), 2);
  Render().NumberMovingGolfers(1);
  for (int i = 0; i < 2; ++i) game.GetPlayer(i)->GetBody()->Hide(true);
  LiveGame().SetReplayRunning(true);
  Message(GM_HOLESETUP);
  EXPECT_FALSE(game.GetPlayer(0)->GetBody()->IsShown());
  LiveGame().SetReplayRunning(false);
  Message(GM_HOLESETUP);
  int moving = 0;
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(game.GetPlayer(i)->GetBody()->IsShown()) << i;
    moving += game.GetPlayer(i)->GetBody()->CanMove();
  }
  EXPECT_EQ(moving, 1);
  if (CPlayer* current = game.GetPlayer(game.GetPlayerId())) {
    EXPECT_TRUE(current->GetBody()->CanMove());  // the golfer whose turn it is
  }
}

// ---------------------------------------------------------------------------
// The round's start and the frame-rate lines

TEST_F(RenderGovernorTest, TheRoundsStartResetsTheSlotsAndSetsTheDistanceFloorByPixelShaders) {
  struct Case {
    DWORD shaders;
    float floor;
  };
  for (const Case& c : {Case{0, 0.0f}, Case{D3DPS_VERSION(1, 4), 50.0f}, Case{D3DPS_VERSION(2, 0), 100.0f},
                        Case{D3DPS_VERSION(3, 0), 100.0f}}) {
    RenderSettingsShell::ResetGovernor();
    RenderGovernorValues& values = RenderSettingsShell::Governor();
    values.SettingsSlotStill = 8;
    values.HoleFpsSum = 3.0;
    DXWrap::HeadlessDisplay().pixelShaderVersion = c.shaders;
    display.ApplyConfig(DXWrap::HeadlessDisplay());
    Message(GM_GAMESTARTED);
    EXPECT_EQ(values.SettingsSlotStill, 3);
    EXPECT_EQ(values.SettingsSlotDynamic, 4);
    EXPECT_FLOAT_EQ(values.WindowFpsSum, 35.0f);
    EXPECT_EQ(values.WindowFrameCount, 1);
    EXPECT_EQ(values.LastHoleNumber, -1);
    EXPECT_DOUBLE_EQ(values.HoleFpsSum, 100.0);
    EXPECT_DOUBLE_EQ(values.HoleFpsCount, 1.0);
    EXPECT_FLOAT_EQ(values.LodDistanceFloor, c.floor) << c.shaders;
  }
}

TEST(RenderGovernorValuesTest, AFreshProgramStartsFromTheTablesInitialValues) {
  RenderSettingsShell::Governor().SettingsSlotStill = 0;
  RenderSettingsShell::ResetGovernor();
  const RenderGovernorValues& values = RenderSettingsShell::Governor();
  EXPECT_EQ(values.SettingsSlotStill, 5);
  EXPECT_EQ(values.SettingsSlotDynamic, 4);
  EXPECT_EQ(values.SettingsSlotStillMax, 8);
  EXPECT_EQ(values.SettingsSlotDynamicMax, 8);
  EXPECT_EQ(values.LastHoleNumber, -1);
  EXPECT_DOUBLE_EQ(values.HoleFpsCount, 0.0);
}

class FrameRateKeyTest : public RenderGovernorTest {
 protected:
  // An install folder whose ini holds that FrameRate line (none for null).
  void UseIni(const char* frameRate) {
    const std::string bin = installFolder + "/Bin";
    std::string text = "[Quillon]\n";
    if (frameRate) text += std::string("FrameRate=") + frameRate + "\n";
    ASSERT_TRUE(Support::WriteTextFile(bin + "/Quillon.ini", text));
  }
  bool PressR() { return governor->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'R'}); }

  std::string installFolder = Support::MakeTempFolder("ini");
  Support::ScopedEnv install{Platform::kInstallDirVariable, installFolder.c_str()};
};

TEST_F(FrameRateKeyTest, TheRoundBuildsThreeLinesOnceAndTheFrontEndDeletesThem) {
  root.inFrontEnd = false;
  Message(GM_GAMESTARTED);
  AnimatedText* first = governor->GetFpsText(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTextInfo()->GetRect(), CRect(624, 0, 824, 20));
  EXPECT_EQ(governor->GetFpsText(2)->GetTextInfo()->GetRect(), CRect(624, 40, 824, 60));
  Message(GM_GAMESTARTED);
  EXPECT_EQ(governor->GetFpsText(0), first);
  Tick();
  EXPECT_NE(governor->GetFpsText(0), nullptr);
  root.inFrontEnd = true;
  Tick();
  for (int i = 0; i < RenderSettingsShell::kTextLines; ++i) EXPECT_EQ(governor->GetFpsText(i), nullptr);
  // In the front end the round's start builds none.
  Message(GM_GAMESTARTED);
  EXPECT_EQ(governor->GetFpsText(0), nullptr);
}

TEST_F(FrameRateKeyTest, RCyclesTheLinesOnlyWithTheIniSwitchAndIsNeverTaken) {
  root.inFrontEnd = false;
  Message(GM_GAMESTARTED);
  for (const char* off : {static_cast<const char*>(nullptr), "0", "abc", ""}) {
    UseIni(off);
    EXPECT_FALSE(PressR());
    EXPECT_EQ(governor->GetFpsMode(), 0) << (off ? off : "missing");
  }
  UseIni("1");
  const auto text = [&](int line) {
    CString out;
    return std::string(governor->GetFpsText(line)->GetTextInfo()->GetText(out));
  };
  EXPECT_FALSE(PressR());
  EXPECT_EQ(governor->GetFpsMode(), 1);
  Tick();
  EXPECT_EQ(text(0).rfind("Hole Avg FPS: ", 0), 0u) << text(0);
  EXPECT_FALSE(PressR());
  EXPECT_EQ(governor->GetFpsMode(), 2);
  Tick();
  EXPECT_EQ(text(1).rfind("Hole Low FPS: ", 0), 0u) << text(1);
  EXPECT_EQ(text(2).rfind("Hole High FPS: ", 0), 0u) << text(2);
  EXPECT_FALSE(PressR());
  EXPECT_EQ(governor->GetFpsMode(), 0);
  for (int i = 0; i < RenderSettingsShell::kTextLines; ++i) EXPECT_EQ(text(i), "") << i;
}

TEST_F(FrameRateKeyTest, TheLinesAreDrawnOnlyWhileRHasThemOn) {
  root.inFrontEnd = false;
  Message(GM_GAMESTARTED);
  UseIni("1");
  // The lines, then the dark veil under them, which shows with them.
  const auto hidden = [&] {
    std::vector<bool> out;
    for (int i = 0; i < RenderSettingsShell::kTextLines; ++i) out.push_back(governor->GetFpsText(i)->IsHidden());
    out.push_back(governor->GetFpsBacking()->IsHidden());
    return out;
  };
  const std::vector<bool> none(RenderSettingsShell::kTextLines + 1, true),
      all(RenderSettingsShell::kTextLines + 1, false);
  // Mode after each press of R, starting off.
  const struct {
    int mode;
    std::vector<bool> hiddenLines;
  } steps[] = {{0, none}, {1, all}, {2, all}, {0, none}, {1, all}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    if (i > 0) PressR();
    Tick();
    EXPECT_EQ(governor->GetFpsMode(), steps[i].mode) << i;
    EXPECT_EQ(hidden(), steps[i].hiddenLines) << "after " << i << " presses";
  }
}

}  // namespace

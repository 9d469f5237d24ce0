// The level-of-detail governor's rules, from tables of their inputs.
#include <gtest/gtest.h>

#include <vector>

#include "model/players/Golfer.h"
#include "model/settings/RenderSettings.h"
#include "presentation/RenderSettingsShell.h"

namespace {

constexpr int kMovingType = 7;  // a camera following the golfer
constexpr int kStillType = 3;

class GovernorStepTest : public testing::Test {
 protected:
  GovernorStepTest() {
    UnderWay();
    tick.target = 30;
    tick.holeNumber = 1;
    tick.watchedPlayers = 2;
    tick.camera = &camera;
  }

  // A round under way on hole 1, its first frames seen.
  void UnderWay() {
    values = RenderGovernorValues();
    values.LastHoleNumber = 1;
    values.LastTargetFrameRate = 30;
    values.HoleFpsSum = 30.0;
    values.HoleFpsCount = 1.0;
  }

  // Frames at that rate under the camera as it is; answers whether the last changed a slot.
  bool Frames(int count, float fps) {
    bool changed = false;
    for (int i = 0; i < count; ++i) changed = RenderSettingsShell::StepGovernor(values, fps, tick, settings);
    return changed;
  }
  void Aim(int attach, int target) {
    camera.hasAttachment = true;
    camera.hasTarget = true;
    camera.attachType = attach;
    camera.targetType = target;
  }
  // A shot of that many frames at the rate under a camera of those types, then the next camera's
  // first frame (whose rate counts into the shot).
  void Shot(int attach, int target, int frames, float fps, int nextAttach, int nextTarget) {
    Aim(attach, target);
    Frames(frames, fps);
    Aim(nextAttach, nextTarget);
    Frames(1, fps);
  }

  RenderGovernorValues values;
  GovernorCamera camera;
  GovernorTick tick;
  CRenderSettings settings;
};

TEST(GovernorThresholdsTest, TargetsMapOntoTheirThresholds) {
  struct Case {
    int target;
    int hi;
    int low;
    int hiLow;
  };
  for (const Case& c : {Case{18, 27, 18, 27}, Case{30, 45, 22, 33}, Case{35, 53, 25, 38}, Case{0, 0, 10, 15}}) {
    const GovernorThresholds t = RenderSettingsShell::Thresholds(c.target);
    EXPECT_EQ(t.hi, c.hi) << c.target;
    EXPECT_EQ(t.low, c.low) << c.target;
    EXPECT_EQ(t.hiLow, c.hiLow) << c.target;
  }
}

TEST_F(GovernorStepTest, MovingShotsRaiseOrLowerTheDynamicSlotAfterTwentyOneFrames) {
  struct Case {
    const char* name;
    float average;
    int slot;
    int max;
    int slotAfter;
    int maxAfter;
  };
  const std::vector<Case> cases = {
      {"40 raises", 40.0f, 4, 8, 5, 8},          {"40 at the maximum stays", 40.0f, 4, 4, 4, 4},
      {"25 keeps", 25.0f, 4, 8, 4, 8},           {"20 lowers", 20.0f, 4, 8, 3, 8},
      {"15 lowers and caps", 15.0f, 4, 8, 3, 3}, {"20 at 0 stays", 20.0f, 0, 8, 0, 8},
  };
  for (const Case& c : cases) {
    UnderWay();
    values.SettingsSlotDynamic = c.slot;
    values.SettingsSlotDynamicMax = c.max;
    values.SettingsSlotStill = 8;
    // A shot followed by the golfer's camera, measured (phase 21), nine frames at the average;
    // the camera now follows the ball, also moving, and its first frame counts into the shot.
    values.GovernorPhase = RenderSettingsShell::kDynamicPhaseEnd;
    values.WindowFpsSum = c.average * 9;
    values.WindowFrameCount = 9;
    values.LastCameraAttachType = kMovingType;
    values.LastCameraTargetType = kMovingType;
    Aim(kMovingType, 8);
    Frames(1, c.average);
    EXPECT_FLOAT_EQ(values.DynamicShotAverage, c.average) << c.name;
    EXPECT_EQ(values.SettingsSlotDynamic, c.slotAfter) << c.name;
    EXPECT_EQ(values.SettingsSlotDynamicMax, c.maxAfter) << c.name;
    EXPECT_EQ(values.GovernorPhase, 0) << c.name;
  }
}

TEST_F(GovernorStepTest, MovingShotsCountAfterTwentyOneFrames) {
  Aim(kMovingType, kMovingType);
  values.LastCameraAttachType = kMovingType;
  values.LastCameraTargetType = kMovingType;
  Frames(20, 30.0f);
  EXPECT_EQ(values.GovernorPhase, 20);
  Frames(5, 30.0f);
  EXPECT_EQ(values.GovernorPhase, RenderSettingsShell::kDynamicPhaseEnd);  // it rests there
}

TEST_F(GovernorStepTest, AShotTooShortToMeasureChangesNothing) {
  values.SettingsSlotDynamic = 4;
  values.DynamicShotAverage = 0.0f;
  values.GovernorPhase = 0;
  // Ten frames: phase 10, no average taken, the slot as it was.
  Shot(kMovingType, kMovingType, 10, 60.0f, kMovingType, 8);
  EXPECT_FLOAT_EQ(values.DynamicShotAverage, 0.0f);
  EXPECT_EQ(values.SettingsSlotDynamic, 4);
}

TEST_F(GovernorStepTest, AnAbsoluteLocationCameraIsMovingAndNeverCapsItsMaximum) {
  values.SettingsSlotDynamic = 4;
  values.SettingsSlotDynamicMax = 8;
  values.GovernorPhase = RenderSettingsShell::kDynamicPhaseEnd;
  values.WindowFpsSum = 15.0f * 3;
  values.WindowFrameCount = 2;  // with this frame: three at 15
  camera = GovernorCamera();
  camera.absolute = true;
  camera.location = APosition(100.0f, 50.0f, 10.0f);
  Frames(1, 15.0f);
  EXPECT_EQ(values.SettingsSlotDynamic, 3);
  EXPECT_EQ(values.SettingsSlotDynamicMax, 8);
  EXPECT_EQ(values.GovernorPhase, 0);
}

TEST_F(GovernorStepTest, ACameraWithoutObjectsAndNoAbsoluteLocationIsNotJudged) {
  camera = GovernorCamera();
  values.SettingsSlotDynamic = 2;
  EXPECT_FALSE(Frames(40, 5.0f));
  EXPECT_EQ(values.SettingsSlotDynamic, 2);
  // An absolute location alone: the object types count as unchanged.
  values.LastCameraAttachType = 9;
  camera.absolute = true;
  Frames(1, 30.0f);
  EXPECT_EQ(values.LastCameraAttachType, 9);
}

TEST_F(GovernorStepTest, StillShotsLowerTheStillSlotByTheirRules) {
  struct Case {
    const char* name;
    float average;
    int still;
    int dynamic;
    int stillAfter;
    int stillMaxAfter;
  };
  const std::vector<Case> cases = {
      {"25 above 3 lowers", 25.0f, 5, 2, 4, 8}, {"25 at 3 stays", 25.0f, 3, 2, 3, 8},
      {"20 at 3 lowers", 20.0f, 3, 1, 2, 8},    {"15 caps from the dynamic slot", 15.0f, 3, 2, 2, 1},
      {"50 raises", 50.0f, 4, 2, 5, 8},
  };
  for (const Case& c : cases) {
    UnderWay();
    values.SettingsSlotStill = c.still;
    values.SettingsSlotDynamic = c.dynamic;
    values.GovernorPhase = RenderSettingsShell::kStillPhaseEnd;
    values.WindowFpsSum = c.average * 9;
    values.WindowFrameCount = 9;  // with this frame: ten at the average
    values.LastCameraAttachType = kStillType;
    values.LastCameraTargetType = kStillType;
    Aim(kStillType, 4);
    Frames(1, c.average);
    EXPECT_FLOAT_EQ(values.StillShotAverage, c.average) << c.name;
    EXPECT_EQ(values.SettingsSlotStill, std::max(c.stillAfter, c.dynamic)) << c.name;
    EXPECT_EQ(values.SettingsSlotStillMax, c.stillMaxAfter) << c.name;
    EXPECT_EQ(values.GovernorPhase, RenderSettingsShell::kStillPhaseStart) << c.name;
  }
}

TEST_F(GovernorStepTest, StillShotsCountAfterAHundredAndOneFrames) {
  Aim(kStillType, kStillType);
  values.LastCameraAttachType = kStillType;
  values.LastCameraTargetType = kStillType;
  values.GovernorPhase = RenderSettingsShell::kStillPhaseStart;
  Frames(100, 30.0f);
  EXPECT_EQ(values.GovernorPhase, RenderSettingsShell::kStillPhaseEnd - 1);
  Frames(5, 30.0f);
  EXPECT_EQ(values.GovernorPhase, RenderSettingsShell::kStillPhaseEnd);  // it rests there
}

TEST_F(GovernorStepTest, WindowsOnlyLowerAndTheStillSlotStaysAtOrAboveTheDynamicOne) {
  Aim(kMovingType, kMovingType);
  values.LastCameraAttachType = kMovingType;
  values.LastCameraTargetType = kMovingType;
  values.SettingsSlotDynamic = 5;
  values.SettingsSlotStill = 5;
  values.GovernorPhase = 0;
  values.WindowFpsSum = 0.0f;
  values.WindowFrameCount = 0;
  Frames(20, 100.0f);  // a fast window raises nothing
  EXPECT_EQ(values.SettingsSlotDynamic, 5);
  EXPECT_EQ(values.SettingsSlotStill, 5);
  Frames(20, 10.0f);  // a moving shot's window: the dynamic slot falls
  EXPECT_EQ(values.SettingsSlotDynamic, 4);
  EXPECT_EQ(values.SettingsSlotStill, 5);
  values.GovernorPhase = RenderSettingsShell::kStillPhaseStart;
  Frames(20, 10.0f);  // a still shot's window: the still slot falls, the dynamic one stays
  EXPECT_EQ(values.SettingsSlotDynamic, 4);
  EXPECT_EQ(values.SettingsSlotStill, 4);
  Frames(20, 10.0f);  // it would fall to 3, but is held at the dynamic slot
  EXPECT_EQ(values.SettingsSlotStill, 4);
}

TEST_F(GovernorStepTest, TheRowInUseIsWrittenWithTheDistanceFloorAndTheDynamicRowsWeather) {
  Aim(kStillType, kStillType);
  values.LastCameraAttachType = kStillType;
  values.LastCameraTargetType = kStillType;
  values.GovernorPhase = RenderSettingsShell::kStillPhaseStart;
  values.SettingsSlotStill = 2;
  values.SettingsSlotDynamic = 1;
  values.LodDistanceFloor = 150.0f;
  settings.SetUseAutoSettings(true);
  Frames(1, 30.0f);
  // Row 2: 100, 40, 100, 300, 2750 feet, detail 0, 1 golfer, blades 0.7; rain and fog of row 1.
  EXPECT_EQ(settings.TreeLODTransition(), 1800u);  // the floor of 150 feet
  EXPECT_EQ(settings.TreeLOD1Dist(), 480u);
  EXPECT_EQ(settings.TreeLOD2Dist(), 1200u);
  EXPECT_EQ(settings.TreeLOD3Dist(), 3600u);
  EXPECT_EQ(settings.PatchClipDistance(), 33000u);
  EXPECT_EQ(settings.NumberAnimatedTrees(), 0u);
  EXPECT_EQ(settings.NumberMovingGolfers(), 1u);
  EXPECT_FLOAT_EQ(settings.BladeDensity(), 0.7f);
  EXPECT_EQ(settings.RainEffectLOD(), 1u);
  EXPECT_EQ(settings.FogEffectLOD(), 1u);
  values.SettingsSlotDynamic = 5;
  values.SettingsSlotStill = 5;
  Frames(1, 30.0f);
  EXPECT_EQ(settings.RainEffectLOD(), 4u);
}

TEST_F(GovernorStepTest, TheLowestSpeedTestResultAppliesRowZeroEveryTick) {
  values.SettingsSlotDynamic = 5;
  values.SettingsSlotStill = 6;
  tick.hstLowest = true;
  EXPECT_TRUE(Frames(1, 60.0f));
  EXPECT_EQ(values.SettingsSlotDynamic, 0);
  EXPECT_EQ(values.SettingsSlotStill, 0);
  EXPECT_EQ(settings.PatchClipDistance(), 24000u);
  EXPECT_FALSE(Frames(1, 60.0f));
}

TEST_F(GovernorStepTest, AHoleFarBelowTheTargetDropsQualityThenGolfersThenLoads) {
  // The round's first step starts a new hole from the seeded 100: never an emergency.
  values = RenderGovernorValues();
  values.HoleFpsSum = 100.0;
  values.HoleFpsCount = 1.0;
  values.SettingsSlotDynamic = 4;
  values.SettingsSlotStill = 3;
  Frames(1, 5.0f);
  EXPECT_EQ(values.SettingsSlotDynamic, 4);

  // A hole averaging 18.6 at 30 (below 0.85 x 22 = 18.7): the slots drop to 0 for good.
  values.HoleFpsSum = 18.6 * 10;
  values.HoleFpsCount = 10.0;
  tick.holeNumber = 2;
  Frames(1, 18.6f);
  EXPECT_EQ(values.SettingsSlotDynamic, 0);
  EXPECT_EQ(values.SettingsSlotStill, 0);
  EXPECT_EQ(values.SettingsSlotDynamicMax, 0);
  EXPECT_EQ(values.SettingsSlotStillMax, 0);

  // The next such hole: fewer golfers drawn with several players...
  values.HoleFpsSum = 18.6 * 10;
  values.HoleFpsCount = 10.0;
  tick.holeNumber = 3;
  Frames(1, 18.6f);
  EXPECT_EQ(settings.RequestedNumVisibleGolfers(), 1u);

  // ...or smaller loads with one.
  settings.HoleLoadSize(10800);
  settings.TreeLoadSize(5040);
  RenderSettingsShell::DropQuality(values, settings, 1);
  EXPECT_EQ(settings.HoleLoadSize(), 5400u);
  EXPECT_EQ(settings.TreeLoadSize(), 2520u);
}

// ---------------------------------------------------------------------------
// Culling

struct Field {
  std::vector<Golfer> bodies = std::vector<Golfer>(6);
  std::vector<CullCandidate> golfers;
  Field() {
    // Six golfers in a row ahead of the camera at the origin looking along +z, nearest first.
    for (int i = 0; i < 6; ++i) {
      CullCandidate golfer;
      golfer.body = &bodies[static_cast<std::size_t>(i)];
      golfer.at = APosition(0.0f, 0.0f, 100.0f * static_cast<float>(i + 1));
      golfers.push_back(golfer);
    }
  }
  void Rank(int localHumans = 0) {
    RenderSettingsShell::RankGolfers(golfers, APosition(), APosition(0.0f, -0.5f, 1.0f), localHumans);
  }
  int RankOf(int body) const {
    for (std::size_t k = 0; k < golfers.size(); ++k)
      if (golfers[k].body == &bodies[static_cast<std::size_t>(body)]) return static_cast<int>(k);
    return -1;
  }
};

TEST(CullGolfersTest, TheCurrentGolferComesFirstAndTheFarthestTwoAreHidden) {
  Field field;
  field.golfers[4].current = true;
  field.Rank();
  EXPECT_EQ(field.RankOf(4), 0);
  EXPECT_EQ(field.RankOf(0), 1);
  EXPECT_EQ(field.golfers[1].score, 5000 + 10800 - 100);
  RenderSettingsShell::ShowRankedGolfers(field.golfers, 2);
  for (int i : {0, 1, 2, 4}) EXPECT_TRUE(field.bodies[static_cast<std::size_t>(i)].IsShown()) << i;
  for (int i : {3, 5}) EXPECT_FALSE(field.bodies[static_cast<std::size_t>(i)].IsShown()) << i;
  EXPECT_TRUE(field.bodies[4].CanMove());
  EXPECT_TRUE(field.bodies[0].CanMove());
  EXPECT_FALSE(field.bodies[1].CanMove());
}

TEST(CullGolfersTest, QuittersAndCutGolfersAreNeverDrawn) {
  Field field;
  field.golfers[0].current = true;
  field.golfers[0].quitter = true;
  field.golfers[0].excluded = true;
  field.golfers[1].excluded = true;  // cut
  field.Rank();
  EXPECT_EQ(field.RankOf(0), 5);  // a quitter is last, even when it is its turn
  RenderSettingsShell::ShowRankedGolfers(field.golfers, 8);
  EXPECT_FALSE(field.bodies[0].IsShown());
  EXPECT_FALSE(field.bodies[1].IsShown());
  EXPECT_EQ(field.RankOf(1), 0);  // cut golfers keep their rank but are not drawn
}

TEST(CullGolfersTest, WithNoOrOneMovingGolferOnlyTheFirstMayMove) {
  for (unsigned moving : {0u, 1u}) {
    Field field;
    field.Rank();
    RenderSettingsShell::ShowRankedGolfers(field.golfers, moving);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(field.bodies[static_cast<std::size_t>(i)].CanMove(), i == 0) << moving << " " << i;
  }
}

TEST(CullGolfersTest, EqualScoresKeepPlayerOrderAndTheOneLocalHumanFacingCountsMore) {
  Field field;
  for (CullCandidate& golfer : field.golfers) golfer.at = APosition(0.0f, 0.0f, 300.0f);
  field.golfers[5].localHuman = true;
  field.Rank(1);
  EXPECT_EQ(field.RankOf(5), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(field.RankOf(i), i + 1);
  // Two local humans: no bonus, player order.
  Field two;
  for (CullCandidate& golfer : two.golfers) golfer.at = APosition(0.0f, 0.0f, 300.0f);
  two.golfers[5].localHuman = true;
  two.Rank(2);
  EXPECT_EQ(two.RankOf(5), 5);
}

TEST(CullGolfersTest, GolfersBehindTheCameraLoseTheFacingScore) {
  Field field;
  field.golfers[2].at = APosition(0.0f, 0.0f, -100.0f);
  field.Rank();
  EXPECT_EQ(field.golfers[5].score, 10800 - 100);
  EXPECT_EQ(field.RankOf(2), 5);
}

}  // namespace

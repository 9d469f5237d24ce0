#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../SceneFixture.h"
#include "Animator/DrawDispatch.h"
#include "Engine/KernelState.h"
#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "model/Commands/CameraCommand.h"
#include "model/device/CachableTexture.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/MachineSettings.h"
#include "model/views/CameraManager.h"
#include "model/views/CameraTransition.h"
#include "scene/course/Camera.h"
#include "scene/course/ColoredGrid.h"
#include "scene/course/GolfBall.h"
#include "scene/course/GolfBallShadow.h"
#include "scene/course/Particle1Manager.h"
#include "scene/course/TransitionPath.h"
#include "scene/course/WavingFlag2.h"
#include "scene/frames/BallAnimate.h"

namespace {

const GUID kGreenCourse = {0x5EED5EED, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78}};

class ShotSceneTest : public Support::SceneTest {
 protected:
  ShotSceneTest() {
    // The camera high over the course's south-west corner, looking at the green.
    gpRenderer->SetViewer(CVector3(0, 200, 0), CVector3(80, -195, 80));
    ColoredGrid::Reset();
  }
  ~ShotSceneTest() override {
    ColoredGrid::Reset();
    std::filesystem::remove(Support::InstalledCoursesFolder() + "/Green.tcr");
    std::filesystem::remove(Support::InstalledCoursesFolder() + "/Green.ini");
  }

  // The course (the small test course unless given), loaded by the kernel, with one game of one
  // golfer.
  void LoadCourseWithGolfer(const CourseData::CourseDescription& course = Support::SmallCourse(kGreenCourse, 1)) {
    ASSERT_TRUE(Support::InstallCourse("Green", "Green Acre", course));
    ASSERT_NE(booted.kernel.CourseManager()->LoadCourse(kGreenCourse), nullptr);
    Engine::KernelState& state = *Engine::StateOf(&booted.kernel);
    game = state.CreateGame(1);
    ASSERT_EQ(state.AddPlayer(game, std::make_unique<HumanPlayer>("Ada")), 0);
    golfer = state.FindPlayer(game, 0);
  }

  // Camera 0 of the loaded course, through the command.
  Camera* LoadedCamera() {
    LoadCourseWithGolfer();
    return command.GetCamera();
  }

  // The box the last frame drew the ball in (empty when it drew none): its picture, drawn over its
  // rim; and the tracer's draws.
  static CRect BallDrawn() {
    CRect ball;
    for (const DrawRecord& draw : LastDraws())
      if (draw.kind == DrawKind::Blt && draw.label == "ball") ball = CRect(draw.area);
    return ball;
  }
  static int TracerDraws() {
    int count = 0;
    for (const DrawRecord& draw : LastDraws()) count += draw.label == "ball tracer";
    return count;
  }

  static int LinesDrawn() {
    int count = 0;
    for (const DrawRecord& draw : LastDraws()) count += draw.kind == DrawKind::Line ? 1 : 0;
    return count;
  }

  // A straight flight of ten samples 100 ms apart along x, coming down at the last one.
  static void FillFlight(CBallFlight& flight) {
    for (int i = 0; i < 10; ++i)
      flight.AddSample(APosition(10.0f * static_cast<float>(i), i == 9 ? 5.0f : 20.0f, 40.0f),
                       static_cast<DWORD>(i) * 100);
  }

  Support::BootedKernel booted;
  CCameraCommand command;
  Animator animator{800, 600};
  int game = -1;
  CPlayer* golfer = nullptr;
};

// A ball that counts its deletions.
class CountedBall : public CGolfBall {
 public:
  CountedBall(CPlayer* player, int* deletions) : CGolfBall(player, false, false), mDeletions(deletions) {}
  ~CountedBall() override { ++*mDeletions; }

 private:
  int* mDeletions;
};

}  // namespace

TEST_F(ShotSceneTest, ABallFliesItsPathOnTheFrameClockAndRestsAtItsEnd) {
  CGolfBall ball(nullptr, false, false);
  FillFlight(*ball.GetFlight());
  ball.AddTo(&animator);
  EXPECT_TRUE(ball.InUse());
  EXPECT_TRUE(ball.GetShadow()->InUse());
  EXPECT_FALSE(ball.AutoDelete());

  ball.Strike();
  EXPECT_EQ(ball.GetLastRequestedPosition(), 0);
  EXPECT_FLOAT_EQ(ball.EndPosition()->x, 90.0f);
  for (int ms = 0; ms < 900; ms += 100) {
    RunFrame(animator, ms == 0 ? 0 : 100);
    SCOPED_TRACE(ms);
    EXPECT_TRUE(ball.BallInFlight());
    EXPECT_FALSE(ball.Done());
    EXPECT_FLOAT_EQ(ball.GetPosition().x, static_cast<float>(ms) / 10.0f);
    EXPECT_TRUE(ball.GetShadow()->GetShadowFrame()->IsBallFlight());
  }
  RunFrame(animator, 50);
  EXPECT_FLOAT_EQ(ball.GetPosition().x, 85.0f);
  RunFrame(animator, 50);
  EXPECT_FALSE(ball.BallInFlight());
  EXPECT_TRUE(ball.Done());
  EXPECT_FLOAT_EQ(ball.GetPosition().x, 90.0f);
  EXPECT_FLOAT_EQ(ball.GetPosition().y, 5.0f);
  // The animator keeps a ball that is done; it stays where it came down.
  RunFrame(animator, 500);
  EXPECT_TRUE(ball.InUse());
  EXPECT_FLOAT_EQ(ball.GetPosition().x, 90.0f);
  // The trail holds the strike and each frame in flight.
  EXPECT_EQ(ball.GetTrailCount(), 11);
  EXPECT_FLOAT_EQ(ball.GetTrailPoint(10).x, 85.0f);

  // Without course ground the shadow lay where the flight comes down, below the ball.
  const APosition shadow = ball.GetShadow()->CPos();
  EXPECT_FLOAT_EQ(shadow.x, 90.0f);
  EXPECT_FLOAT_EQ(shadow.y, 5.0f);
  EXPECT_FALSE(ball.GetShadow()->GetShadowFrame()->IsBallFlight());

  ball.PickupBall();
  EXPECT_TRUE(ball.BallIsHidden());
  EXPECT_FALSE(ball.BallInPlay());
  EXPECT_TRUE(ball.GetShadow()->IsHidden());
  ball.PlaceBall();
  EXPECT_FALSE(ball.BallIsHidden());
  EXPECT_TRUE(ball.BallInPlay());
  EXPECT_FALSE(ball.GetShadow()->IsHidden());

  // Waiting for a ball in flight puts it at the end at once.
  ball.BallAtImpact(3);
  EXPECT_EQ(ball.GetLastRequestedPosition(), 3);
  EXPECT_TRUE(ball.BallInFlight());
  ball.WaitForBall();
  EXPECT_FALSE(ball.BallInFlight());
  EXPECT_FLOAT_EQ(ball.GetPosition().x, 90.0f);
  ball.BallAtImpact(10);  // past the flight: nothing
  EXPECT_FALSE(ball.BallInFlight());
  EXPECT_EQ(ball.GetLastRequestedPosition(), 3);

  ball.ForceAutoDelete();
  EXPECT_FALSE(ball.InUse());
  EXPECT_FALSE(ball.GetShadow()->InUse());
}

TEST_F(ShotSceneTest, ABallIsMovedMarkedTurnedAndSetOnTheTee) {
  BallAnimate ball;
  EXPECT_FALSE(ball.BallInPlay());
  EXPECT_TRUE(ball.Done());
  Position tee(12.0f, 5.0f, 10.0f);
  tee.SetAttribute(LIE_TEE_BOX);
  ball.BallMove(&tee);
  ball.BallMove(nullptr);
  EXPECT_TRUE(ball.BallInPlay());
  EXPECT_TRUE(ball.GetBallPosition().OnTeeBox());
  EXPECT_FLOAT_EQ(ball.GetBallPosition().x, 12.0f);
  ball.SetOnTee(true);
  EXPECT_TRUE(ball.BallIsOnTee());
  ball.MarkBall(true);
  EXPECT_TRUE(ball.IsMarked());
  ball.BallRotate(0.1f, 0.5f, 0.2f);
  EXPECT_FLOAT_EQ(static_cast<TextureFrame3D*>(ball.GetFrame())->GetYaw(), 0.5f);
  ball.BallAtImpact(0);  // no flight: nothing
  EXPECT_FALSE(ball.BallInFlight());

  // A copy has a frame and a shadow of its own and stands on no animator.
  ball.AddTo(&animator);
  BallAnimate copy(ball);
  EXPECT_NE(copy.GetFrame(), ball.GetFrame());
  EXPECT_NE(copy.GetShadow(), ball.GetShadow());
  EXPECT_FALSE(copy.InUse());
  EXPECT_TRUE(copy.BallIsOnTee());
  BallAnimate other;
  other.AddTo(&animator);
  other = ball;
  EXPECT_TRUE(other.IsMarked());
  EXPECT_TRUE(other.GetShadow()->InUse());
  EXPECT_NE(other.GetShadow(), ball.GetShadow());
}

// The machine's ball size: 0 draws the ball at its true size, n never under n + 1 pixels across
// (16 at most), and the true size wherever that is larger. Grown, its picture's square takes a
// pixel more each side for the picture's soft edge, so its solid middle spans the least.
TEST_F(ShotSceneTest, TheBallIsDrawnNoSmallerThanTheMachinesBallSizeAsks) {
  CMachineSettings& machine = *booted.kernel.MachineSettings();
  machine.BallTracer(false);
  gpRenderer->SetViewer(CVector3(0, 60, 0), CVector3(0, 0, 1));
  CGolfBall ball(nullptr, false, false);
  ball.AddTo(&animator);
  const auto drawnAt = [&](unsigned size, float ahead) {
    machine.BallSize(size);
    const Position at(0.0f, 60.0f, ahead);
    ball.BallMove(&at);
    RunFrame(animator, 50);
    return BallDrawn();
  };
  // 250 yards off, the true ball is a fraction of a pixel.
  constexpr float kFar = 9000.0f;
  struct Case {
    const char* what;
    unsigned size;
    int least;
    int most;
  } const cases[] = {
      {"the true size", 0, 1, 1},
      {"size 1", 1, 4, 5},
      {"the demonstration's 2", 2, 5, 6},
      {"size 5", 5, 8, 9},
      {"size 255, held at the largest", 255, 18, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CRect far = drawnAt(c.size, kFar);
    EXPECT_GE(far.Width(), c.least);
    EXPECT_LE(far.Width(), c.most);
    EXPECT_GE(far.Height(), c.least);
    EXPECT_LE(far.Height(), c.most);
  }
  // Near the camera the true ball is larger than any least size: it is drawn as it is.
  const CRect near = drawnAt(0, 80.0f);
  ASSERT_GT(near.Width(), 16);
  for (unsigned size : {1u, 2u, 15u}) EXPECT_EQ(drawnAt(size, 80.0f), near) << size;
  EXPECT_EQ(GolfBallFrame::LeastPixelsFor(0), 0);
  EXPECT_EQ(GolfBallFrame::LeastPixelsFor(2), 3);
}

// The tracer: the flight through the air drawn behind the ball while the machine asks for it, held
// a moment after the ball rests, then gone; gone at once when the ball is placed elsewhere or the
// round clears it for the next address.
TEST_F(ShotSceneTest, TheTracerLastsWhileTheBallFliesAndAMomentAfter) {
  CMachineSettings& machine = *booted.kernel.MachineSettings();
  machine.BallTracer(true);
  CGolfBall ball(nullptr, false, false);
  FillFlight(*ball.GetFlight());
  ball.AddTo(&animator);
  RunFrame(animator);
  EXPECT_EQ(TracerDraws(), 0) << "no flight yet";
  ball.Strike();
  RunFrame(animator, 0);
  RunFrame(animator, 300);
  EXPECT_GT(TracerDraws(), 0) << "in flight";
  for (int ms = 300; ms <= 1000; ms += 50) RunFrame(animator, 50);
  ASSERT_FALSE(ball.BallInFlight());
  EXPECT_GT(TracerDraws(), 0) << "just come to rest";
  machine.BallTracer(false);
  RunFrame(animator, 50);
  EXPECT_EQ(TracerDraws(), 0) << "the machine's tracer off";
  machine.BallTracer(true);
  RunFrame(animator, BallAnimate::kTracerHoldMs - 200);
  EXPECT_GT(TracerDraws(), 0) << "held a moment";
  EXPECT_TRUE(ball.HasTracer());
  RunFrame(animator, BallAnimate::kTracerFadeMs);
  EXPECT_EQ(TracerDraws(), 0) << "faded";
  EXPECT_FALSE(ball.HasTracer());

  // Cleared for the next address, and placed elsewhere (a drop, the next tee), it goes at once; set
  // down where it rests, it stays.
  const struct {
    const char* what;
    std::function<void(CGolfBall&)> after;
    bool stays;
  } cases[] = {
      {"set down where it rests",
       [](CGolfBall& b) {
         const Position rest = b.GetPosition();
         b.BallMove(&rest);
       },
       true},
      {"placed on the next tee",
       [](CGolfBall& b) {
         const Position tee(0.0f, 5.0f, 0.0f);
         b.BallMove(&tee);
       },
       false},
      {"cleared for an address", [](CGolfBall& b) { b.ClearTracer(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ball.Strike();
    for (int ms = 0; ms <= 1000; ms += 50) RunFrame(animator, ms == 0 ? 0 : 50);
    ASSERT_GT(TracerDraws(), 0);
    c.after(ball);
    RunFrame(animator, 50);
    EXPECT_EQ(TracerDraws() > 0, c.stays);
  }
}

// The tracer follows the ball through the air only: the bounces and roll after it first comes down
// add nothing to it, and a ball that never leaves the ground (a putt) has none.
TEST_F(ShotSceneTest, TheTracerLeavesOutTheRollAndThePutts) {
  CMachineSettings& machine = *booted.kernel.MachineSettings();
  machine.BallTracer(true);
  CGolfBall ball(nullptr, false, false);
  ball.AddTo(&animator);
  // In the air for half a second, then a roll along the ground to x 90.
  CBallFlight& flight = *ball.GetFlight();
  for (int i = 0; i < 10; ++i)
    flight.AddSample(APosition(10.0f * static_cast<float>(i), i < 5 ? 20.0f : 5.0f, 40.0f),
                     static_cast<DWORD>(i) * 100);
  ball.Strike();
  for (int ms = 0; ms <= 1000; ms += 50) RunFrame(animator, ms == 0 ? 0 : 50);
  ASSERT_FALSE(ball.BallInFlight());
  EXPECT_GT(TracerDraws(), 0);
  ASSERT_GT(ball.GetTrailCount(), 1);
  EXPECT_LE(ball.GetTrailPoint(ball.GetTrailCount() - 1).x, 50.0f) << "the trail ends where it came down";

  CGolfBall putt(nullptr, false, false);
  putt.AddTo(&animator);
  for (int i = 0; i < 10; ++i)
    putt.GetFlight()->AddSample(APosition(10.0f * static_cast<float>(i), 5.0f, 0.0f), static_cast<DWORD>(i) * 100);
  ball.ClearTracer();
  putt.Strike();
  for (int ms = 0; ms <= 1000; ms += 50) {
    RunFrame(animator, ms == 0 ? 0 : 50);
    EXPECT_EQ(TracerDraws(), 0) << ms;
  }
}

// A long flight keeps its strike and the ball's way since: the trail thins out rather than forget
// where the ball was struck.
TEST_F(ShotSceneTest, ALongFlightsTrailKeepsItsStrikeWithinItsPoints) {
  CGolfBall ball(nullptr, false, false);
  CBallFlight& flight = *ball.GetFlight();
  for (int i = 0; i <= 100; ++i)
    flight.AddSample(APosition(static_cast<float>(i), 50.0f, 0.0f), static_cast<DWORD>(i) * 50);
  ball.AddTo(&animator);
  ball.Strike();
  for (int frame = 0; frame < 90; ++frame) RunFrame(animator, frame == 0 ? 0 : 50);
  ASSERT_TRUE(ball.BallInFlight());
  EXPECT_LE(ball.GetTrailCount(), BallAnimate::kTrailSize);
  EXPECT_GE(ball.GetTrailCount(), BallAnimate::kTrailSize / 2);
  EXPECT_FLOAT_EQ(ball.GetTrailPoint(0).x, 0.0f);
  EXPECT_GE(ball.GetTrailPoint(ball.GetTrailCount() - 1).x, 80.0f);
  for (int i = 1; i < ball.GetTrailCount(); ++i) EXPECT_GT(ball.GetTrailPoint(i).x, ball.GetTrailPoint(i - 1).x) << i;
}

TEST_F(ShotSceneTest, TheShadowStartsWiderThanTheBallInLayerTwelve) {
  CachableTextureC texture;
  ASSERT_EQ(texture.Load(7, 20020, true), D3D_OK);
  GolfBallShadowAnimate shadow(&texture);
  EXPECT_EQ(shadow.GetSortOrder(), 12);
  EXPECT_FLOAT_EQ(shadow.GetShadowFrame()->GetScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(shadow.GetShadowFrame()->GetScaleZ(), 1.2f);
  shadow.ScaleShadow(2.0f, 3.0f);
  EXPECT_FLOAT_EQ(shadow.GetShadowFrame()->GetScaleZ(), 3.0f);

  // In flight the shadow is drawn half as strong.
  gpRenderer->SetViewer(CVector3(0, 10, 0), CVector3(1, 0, 0));
  shadow.FollowBall(APosition(50.0f, 30.0f, 0.0f), 8.0f);
  EXPECT_FLOAT_EQ(shadow.CPos().y, 8.0f);
  shadow.BallFlight(true);
  animator.AddAnimation(&shadow);
  RunFrame(animator);
  ASSERT_EQ(DrawnPictures().size(), 1u);
  EXPECT_FLOAT_EQ(LastDraws().back().alpha, 0.5f);
  shadow.BallFlight(false);
  RunFrame(animator);
  EXPECT_FLOAT_EQ(LastDraws().back().alpha, 1.0f);
}

TEST_F(ShotSceneTest, ABallBelongsToItsPlayerAndATestBallNever) {
  int deletions = 0;  // outlives the player, whose last ball counts itself on the way out
  HumanPlayer player("Ada");
  auto* first = new CountedBall(&player, &deletions);
  player.SetGolfBall(first);
  player.SetGolfBall(first);  // the same ball again is kept
  EXPECT_EQ(deletions, 0);
  player.SetGolfBall(new CountedBall(&player, &deletions));
  EXPECT_EQ(deletions, 1);
  CGolfBall* held = player.GetGolfBall();

  // The club box's ball measures a club and goes; the player's ball stays.
  {
    CGolfBall test(&player, true, false);
    EXPECT_TRUE(test.IsTestBall());
    EXPECT_EQ(test.GetPlayer(), &player);
    EXPECT_GT(test.ClubDistanceTest(3, 60), 0.0f);
    EXPECT_LT(test.ClubDistanceTest(9, 60), test.ClubDistanceTest(3, 60));
    EXPECT_LT(test.ClubDistanceTest(3, 60), test.ClubDistanceTest(3, 100));
    // A full 3 iron of a good amateur goes 200 to 260 yards.
    EXPECT_GT(test.ClubDistanceTest(3, 100), 200.0f * 36.0f);
    EXPECT_LT(test.ClubDistanceTest(3, 100), 260.0f * 36.0f);
  }
  EXPECT_EQ(player.GetGolfBall(), held);
  EXPECT_EQ(deletions, 1);

  // A copy of the player has no ball; an assignment keeps the player's own.
  {
    HumanPlayer copy(player);
    EXPECT_EQ(copy.GetGolfBall(), nullptr);
    HumanPlayer other("Bo");
    other = player;
    EXPECT_EQ(other.GetGolfBall(), nullptr);
  }
  EXPECT_EQ(deletions, 1);
  player.SetGolfBall(nullptr);
  EXPECT_EQ(deletions, 2);
  player.SetGolfBall(new CountedBall(&player, &deletions));
}

// A burst's seed comes from where it flies up; a splash far out on a big course (the main road's
// water, 20,000 inches out) overflowed the int it was mixed in, and a ball with no place at all
// was cast to an int undefined.
TEST(BallBurstTest, TheSamePlaceSeedsTheSameBurstHoweverFarOut) {
  const struct {
    APosition point;
    unsigned seed;
  } cases[] = {
      {APosition(0.0f, 0.0f, 0.0f), 0u},
      {APosition(10.5f, 3.0f, 2.9f), 10u * 7919u + 2u * 104729u},
      {APosition(4610.0f, 0.0f, 19840.0f), 4610u * 7919u + 19840u * 104729u},
      {APosition(-60000.0f, 0.0f, -25000.0f), 0u - 60000u * 7919u - 25000u * 104729u},
      // A ball thrown off every course: no number, or past the int's range, seeds as the nearest place.
      {APosition(std::nanf(""), 0.0f, std::nanf("")), 0u},
      {APosition(std::numeric_limits<float>::infinity(), 0.0f, 0.0f), 2147483647u * 7919u},
      {APosition(0.0f, 0.0f, -1e30f), 2147483648u * 104729u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BallAnimate::BurstSeed(c.point), c.seed) << c.point.x << "," << c.point.z;
    EXPECT_EQ(BallAnimate::BurstSeed(c.point), BallAnimate::BurstSeed(APosition(c.point.x, 99.0f, c.point.z)));
  }
  EXPECT_NE(BallAnimate::BurstSeed(APosition(4610.0f, 0.0f, 19840.0f)),
            BallAnimate::BurstSeed(APosition(4611.0f, 0.0f, 19840.0f)));
}

TEST_F(ShotSceneTest, TheLogoTextureNameIsKeptAsGiven) {
  CGolfBall ball(nullptr, false, true);
  EXPECT_TRUE(ball.GetFlight()->IsTournament());
  for (const std::string& name : {std::string("Logos\\Halvane"), std::string()}) {
    ball.SetLogoTexture(name);
    EXPECT_STREQ(ball.GetLogoTexture().GetString(), name.c_str());
  }
  EXPECT_TRUE(ball.GetLogoTexture().IsEmpty());
  ball.GetCorvixInfo()->ratio = 0.97f;
  EXPECT_FLOAT_EQ(ball.GetCorvixInfo()->ratio, 0.97f);
}

TEST_F(ShotSceneTest, TheFlagWavesTheSameOnEveryRunAndOnlyWithThePinInTheHole) {
  const auto run = [this](std::vector<float>& tips) {
    Anim::ResetGlobalClock();
    UpdateGlobalClock();
    WavingFlag2 flag;
    const APosition hole(80.0f, 5.0f, 80.0f);
    flag.SetPos(&hole);
    flag.SetWind(0.5f, 15.0f);
    animator.AddAnimation(&flag);
    for (int i = 0; i < 5; ++i) {
      RunFrame(animator, 70);
      tips.push_back(flag.GetClothPoint(WavingFlag2::kColumns - 1, 0).x);
    }
    animator.RemoveAnimation(&flag);
  };
  std::vector<float> first;
  std::vector<float> second;
  run(first);
  run(second);
  EXPECT_EQ(first, second);
  EXPECT_NE(first[0], first[2]);  // it moves

  WavingFlag2 flag;
  const APosition hole(80.0f, 5.0f, 80.0f);
  flag.SetPos(&hole);
  EXPECT_TRUE(flag.ForceNextFrame());
  ASSERT_NE(flag.GetFlagShadowPtr(), nullptr);
  EXPECT_FLOAT_EQ(flag.GetFlagShadowPtr()->outline[0].y, 5.0f);
  flag.ScaleUpAndDown(8.0f);
  flag.ScaleUpAndDown(-1.0f);
  EXPECT_FLOAT_EQ(flag.GetScale(), 8.0f);
  EXPECT_FLOAT_EQ(flag.GetPoleTop().y, 5.0f + 8.0f * WavingFlag2::kPoleHeight);

  CollisionInfoS onPole;
  onPole.point = APosition(80.2f, 50.0f, 80.0f);
  onPole.radius = 0.84f;
  CollisionInfoS wide = onPole;
  wide.point.x = 100.0f;
  for (const auto& [pinOut, info, hit] :
       {std::tuple{false, onPole, true}, std::tuple{false, wide, false}, std::tuple{true, onPole, false}}) {
    pinOut ? flag.TakeOutPin() : flag.PutInPin();
    EXPECT_EQ(flag.IsPinInHole(), !pinOut);
    CollisionInfoS asked = info;
    flag.DetectObjectCollision(asked);
    EXPECT_EQ(asked.hit, hit);
  }

  // With the pin out nothing is drawn; with it in, pole, shadow, the cloth's outline and its face.
  flag.ScaleUpAndDown(1.0f);
  flag.TakeOutPin();
  animator.AddAnimation(&flag);
  RunFrame(animator);
  EXPECT_EQ(LinesDrawn(), 0);
  flag.PutInPin();
  RunFrame(animator);
  EXPECT_EQ(LinesDrawn(), 4 + 1 + 2 * (WavingFlag2::kColumns - 1) + 1);
  UINT clothTriangles = 0;
  for (const DrawRecord& draw : LastDraws())
    if (draw.kind == DrawKind::Primitive && draw.label == "flag") clothTriangles += draw.primitiveCount;
  EXPECT_EQ(clothTriangles, static_cast<UINT>(2 * (WavingFlag2::kColumns - 1) * (WavingFlag2::kRows - 1)));
  animator.RemoveAnimation(&flag);

  WavingFlag2 copy(flag);
  EXPECT_NE(copy.GetFlagShadowPtr(), flag.GetFlagShadowPtr());
  EXPECT_FLOAT_EQ(copy.GetScale(), 1.0f);
  copy = flag;
  EXPECT_NE(copy.GetFlagShadowPtr(), flag.GetFlagShadowPtr());
}

TEST_F(ShotSceneTest, ABurstIsTheSameForItsSeedAndEndsWithItsTime) {
  const APosition origin(80.0f, 5.0f, 80.0f);
  Particle1Manager a(origin, 7);
  Particle1Manager b(origin, 7);
  Particle1Manager c(origin, 8);
  EXPECT_EQ(a.GetCount(), 16);
  EXPECT_FLOAT_EQ(a.ParticleAt(3, 0.5f).x, b.ParticleAt(3, 0.5f).x);
  EXPECT_NE(a.ParticleAt(3, 0.5f).x, c.ParticleAt(3, 0.5f).x);
  EXPECT_EQ(Particle1Manager(origin, 1, 0).GetCount(), 1);
  EXPECT_EQ(Particle1Manager(origin, 1, 1000).GetCount(), Particle1Manager::kMaxParticles);

  // On an animator it plays for its time, then the animator deletes it at once.
  auto* burst = new Particle1Manager(origin, 7, 16, 400);
  EXPECT_TRUE(burst->ForceNextFrame());
  animator.AddAnimation(burst);
  RunFrame(animator);
  RunFrame(animator, 200);
  EXPECT_FLOAT_EQ(burst->GetShare(), 0.5f);
  EXPECT_FALSE(burst->Done());
  // Each particle a puff facing the camera: two triangles.
  UINT puffTriangles = 0;
  for (const DrawRecord& draw : LastDraws())
    if (draw.label == "sand burst") puffTriangles += draw.primitiveCount;
  EXPECT_EQ(puffTriangles, 2u * 16u);
  RunFrame(animator, 200);
  EXPECT_TRUE(animator.GetAnimations().empty());
}

TEST_F(ShotSceneTest, TheGridDrawsOverTheSelectedPlayersGreenOnly) {
  LoadCourseWithGolfer();
  // The loaded course measures in inches: the ball on the green, 80 80 yards.
  *golfer->GetBallPosition() = Position(80.0f * 36, 5.0f * 36, 80.0f * 36);
  ColoredGrid grid;
  animator.AddAnimation(&grid);

  // Off until shown; never shown whatever the round asks.
  ColoredGrid::SetVisible(true);
  RunFrame(animator);
  EXPECT_EQ(LinesDrawn(), 0);
  ColoredGrid::SetShowState(static_cast<GridShowE>(1));
  ColoredGrid::SetGameID(game);
  ColoredGrid::SetPlayerID(0);
  RunFrame(animator);
  // The green's samples are three by three: twelve lines between them, all on flat ground.
  EXPECT_EQ(grid.GetLineCount(), 12);
  EXPECT_EQ(LinesDrawn(), 12);
  EXPECT_FLOAT_EQ(grid.GetCentre().x, 80.0f * 36);
  EXPECT_EQ(LastDraws().back().color, Anim::ToRendererColor(ColoredGrid::kFlatColor, 1.0f));

  EXPECT_FALSE(ColoredGrid::Toggle());
  RunFrame(animator);
  EXPECT_EQ(LinesDrawn(), 0);
  ColoredGrid::SetShowState(GRIDSHOW_ALWAYS);
  RunFrame(animator);
  EXPECT_EQ(LinesDrawn(), 12);
  EXPECT_TRUE(ColoredGrid::Toggle());

  // A game or player that does not exist draws nothing.
  for (const auto& [gameId, playerId] : {std::pair{game + 5, 0}, std::pair{game, 1}, std::pair{-1, -1}}) {
    ColoredGrid::SetGameID(gameId);
    ColoredGrid::SetPlayerID(playerId);
    RunFrame(animator);
    EXPECT_EQ(LinesDrawn(), 0) << gameId << " " << playerId;
  }
  animator.RemoveAnimation(&grid);
}

TEST_F(ShotSceneTest, SteepGroundColoursTheGridRed) {
  CourseData::CourseDescription course = Support::SmallCourse(kGreenCourse, 1);
  // The green's east column raised: its lines to the rest of the green are steep.
  for (int r = 7; r <= 9; ++r) course.grid.heights[static_cast<std::size_t>(r * 11 + 9)] = 6.0f;
  LoadCourseWithGolfer(course);
  *golfer->GetBallPosition() = Position(80.0f * 36, 5.0f * 36, 80.0f * 36);
  ColoredGrid::SetGameID(game);
  ColoredGrid::SetShowState(GRIDSHOW_ALWAYS);
  ColoredGrid grid;
  animator.AddAnimation(&grid);
  RunFrame(animator);
  int steep = 0;
  for (const DrawRecord& draw : LastDraws())
    steep += draw.kind == DrawKind::Line && draw.color == Anim::ToRendererColor(ColoredGrid::kSteepColor, 1.0f);
  EXPECT_EQ(steep, 3);
  animator.RemoveAnimation(&grid);
}

TEST_F(ShotSceneTest, ElementsDeletedThroughTheirFramePartGoWholeOnce) {
  for (AnimFrame* frame :
       std::vector<AnimFrame*>{new WavingFlag2(), new Particle1Manager(APosition(), 3), new ColoredGrid()})
    delete frame;
  // Deleted through the animation part while on an animator, it leaves the animator too.
  auto* flag = new WavingFlag2();
  animator.AddAnimation(flag);
  delete static_cast<Animate*>(flag);
  EXPECT_TRUE(animator.GetAnimations().empty());
}

TEST_F(ShotSceneTest, CameraZeroIsThereWhileACourseIsLoaded) {
  EXPECT_EQ(booted.kernel.CameraManager()->GetNumCameras(), 0);
  EXPECT_EQ(command.GetCamera(), nullptr);
  EXPECT_FALSE(command.Select(0));
  EXPECT_FALSE(command.IsTransition());
  CameraTransition move;
  EXPECT_EQ(command.ExecuteTransitions(&move, 1), 0);

  LoadCourseWithGolfer();
  EXPECT_EQ(booted.kernel.CameraManager()->GetNumCameras(), 1);
  EXPECT_TRUE(command.Select(0));
  EXPECT_FALSE(command.Select(1));
  Camera* camera = command.GetCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetId(), 0);
  EXPECT_TRUE(camera->ForceNextFrame());
  EXPECT_NE(Camera::GetRenderCursor(), nullptr);

  booted.kernel.CourseManager()->CleanUp();
  EXPECT_EQ(booted.kernel.CameraManager()->GetNumCameras(), 0);
  EXPECT_EQ(command.GetCamera(), nullptr);
}

TEST_F(ShotSceneTest, ACameraGivenTwoTransitionsReachesTheirTargetsAfterTheSetTime) {
  Camera* camera = LoadedCamera();
  ASSERT_NE(camera, nullptr);
  camera->PlaceAt(APosition(0.0f, 50.0f, 0.0f), APosition(0.0f, 0.0f, 100.0f));

  // As the designer's viewer fills them: where the camera goes, and what it looks at.
  CameraTransition records[2];
  records[0].code = CAMERA_TRANSITION_POSITION;
  records[0].x = 40.0f;
  records[0].y = 60.0f;
  records[0].z = 20.0f;
  records[0].element = 1;
  records[0].flags = 7;
  records[1].code = CAMERA_TRANSITION_TARGET;
  records[1].x = 80.0f;
  records[1].y = 5.0f;
  records[1].z = 80.0f;
  records[1].element = 2;
  for (CameraTransition& record : records) record.time = 20;  // two seconds
  EXPECT_NE(command.ExecuteTransitions(records, 2), 0);
  EXPECT_TRUE(command.IsTransition());
  EXPECT_TRUE(camera->IsAbsoluteLocation());
  EXPECT_FLOAT_EQ(camera->GetAbsoluteLocation().x, 40.0f);

  clock->Advance(1000);
  EXPECT_TRUE(command.IsTransition());
  EXPECT_TRUE(camera->IsViewChanged());
  const APosition halfway = *camera->GetPosition();
  EXPECT_GT(halfway.x, 0.0f);
  EXPECT_LT(halfway.x, 40.0f);
  // The approach slows towards its end: past half the way at half the time.
  EXPECT_GT(halfway.x, 20.0f);

  clock->Advance(1000);
  EXPECT_FALSE(command.IsTransition());
  const APosition end = *command.GetCamera()->GetPosition();
  EXPECT_FLOAT_EQ(end.x, 40.0f);
  EXPECT_FLOAT_EQ(end.y, 60.0f);
  EXPECT_FLOAT_EQ(end.z, 20.0f);
  EXPECT_FLOAT_EQ(camera->GetLookAt().x, 80.0f);
  EXPECT_FLOAT_EQ(camera->GetLookAt().z, 80.0f);
  // It looks from its place to the target, and knows the ground below it.
  const APosition look = *camera->GetOrientation();
  EXPECT_NEAR(look.x * look.x + look.y * look.y + look.z * look.z, 1.0f, 1e-5f);
  EXPECT_NEAR(look.x / look.z, 40.0f / 60.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->GetTerrainElevUnderCamera(), 5.0f * 36);  // the ground, 5 yards up, in inches

  // A time of 0 jumps at once; records of other codes, or switched off, are passed over.
  records[0].time = records[1].time = 0;
  records[0].x = 10.0f;
  records[1].active = 0;
  EXPECT_NE(command.ExecuteTransitions(records, 2), 0);
  EXPECT_FALSE(command.IsTransition());
  EXPECT_FLOAT_EQ(camera->GetPosition()->x, 10.0f);
  EXPECT_FLOAT_EQ(camera->GetLookAt().x, 80.0f);
  EXPECT_EQ(command.ExecuteTransitions(nullptr, 2), 0);
  EXPECT_EQ(command.ExecuteTransitions(records, 0), 0);
}

TEST_F(ShotSceneTest, ACameraOnAnAnimatorMovesEveryFrame) {
  Camera camera(3);
  camera.PlaceAt(APosition(), APosition(0.0f, 0.0f, 1.0f));
  CameraTransition step;
  step.code = CAMERA_TRANSITION_POSITION;
  step.x = 100.0f;
  step.time = 10;
  ASSERT_TRUE(camera.StartTransitions(&step, 1));
  animator.AddAnimation(&camera);
  RunFrame(animator, 500);
  EXPECT_GT(camera.GetPosition()->x, 0.0f);
  EXPECT_LT(camera.GetPosition()->x, 100.0f);
  RunFrame(animator, 500);
  EXPECT_FLOAT_EQ(camera.GetPosition()->x, 100.0f);
  animator.RemoveAnimation(&camera);
  camera.SetFollowingGame(2);
  camera.SetTeeType(static_cast<TeeType>(3));
  const Camera copy(camera);
  EXPECT_EQ(copy.GetFollowingGame(), 2);
  EXPECT_EQ(copy.GetTeeType(), 3);
  EXPECT_EQ(copy.GetFollowingPlayer(), -1);
  EXPECT_EQ(copy.GetAttachment(), nullptr);
}

TEST_F(ShotSceneTest, TheLetterboxCoversTheViewOverItsTime) {
  Camera* camera = LoadedCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->GetLetterBoxAmount(), 0.0f);
  ASSERT_NE(command.LetterBox(0.2f, 2.0f, TRANSITION_START_NOW), 0);
  EXPECT_FLOAT_EQ(camera->GetLetterBoxAmount(), 0.0f);
  clock->Advance(1000);
  EXPECT_FLOAT_EQ(camera->GetLetterBoxAmount(), 0.1f);
  clock->Advance(5000);
  EXPECT_FLOAT_EQ(camera->GetLetterBoxAmount(), 0.2f);
  ASSERT_NE(command.LetterBox(0.0f, 0.0f, TRANSITION_START_NOW), 0);
  EXPECT_FLOAT_EQ(camera->GetLetterBoxAmount(), 0.0f);
}

TEST_F(ShotSceneTest, PathsStartStillAndRunOverTheirTime) {
  const ApproachPath fresh;
  EXPECT_FLOAT_EQ(fresh.GetDelta(), 0.0f);
  EXPECT_EQ(fresh.GetAnswers(), 0);
  EXPECT_FLOAT_EQ(fresh.GetStepLength(), 0.0f);
  EXPECT_FALSE(fresh.IsRunning());
  EXPECT_TRUE(fresh.IsDone());
  EXPECT_EQ(fresh.GetMilliseconds(), 0u);

  BezierPath line;
  ASSERT_TRUE(line.SetThrough({APosition(0, 0, 0), APosition(100, 0, 0)}));
  // Deleted through its base, an approach path goes whole.
  std::unique_ptr<TransitionPath> approach = std::make_unique<ApproachPath>();
  approach->Start(line, 1000);
  TransitionPath plain;
  plain.Start(line, 1000);
  clock->Advance(500);
  EXPECT_FLOAT_EQ(plain.GetCurrentPosition().x, 50.0f);
  EXPECT_FLOAT_EQ(approach->GetCurrentPosition().x, 75.0f);
  EXPECT_FLOAT_EQ(static_cast<ApproachPath&>(*approach).GetDelta(), 0.75f);
  clock->Advance(250);
  EXPECT_NEAR(approach->GetCurrentPosition().x, 93.75f, 1e-3f);
  EXPECT_NEAR(static_cast<ApproachPath&>(*approach).GetDelta(), 0.1875f, 1e-5f);
  EXPECT_NEAR(static_cast<ApproachPath&>(*approach).GetStepLength(), 18.75f, 1e-3f);
  const TransitionPath copy(plain);
  EXPECT_EQ(copy.GetMilliseconds(), 1000u);
  clock->Advance(250);
  EXPECT_TRUE(copy.IsDone());
  EXPECT_FLOAT_EQ(plain.GetCurrentPosition().x, 100.0f);
}

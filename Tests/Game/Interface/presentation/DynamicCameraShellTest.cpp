// The dynamic camera on the real kernel: which camera script it loads, the
// scripted shot views and their waits, the flag view, the free camera's keys
// and the right-button mouse look.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Animator/GlobalClock.h"
#include "Game/Interface/presentation/CameraFixture.h"
#include "Host/Backend.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"
#include "model/settings/RenderSettings.h"
#include "presentation/DynamicCameraShell.h"
#include "scene/course/GolfBall.h"
#include "scene/course/WavingFlag2.h"

namespace {

using namespace CameraTesting;
using TestCamera = TestCameraOf<DynamicCameraShell>;

// Adds to the camera fixture what mouse look needs: the middle of the camera's own rectangle, the
// Shift key and the pointer. The look factors are static and the key state belongs to the shared
// input device, so both are set back when a test ends.
class DynamicCameraTest : public CameraFixture<TestCamera> {
 protected:
  DynamicCameraTest() {
    DynamicCameraShell::ResetMouseLookFactors();
    const CRect own(*camera->GetRect());
    centre = POINT{own.left + own.Width() / 2, own.top + own.Height() / 2};
  }
  ~DynamicCameraTest() override {
    SetShift(false);
    DynamicCameraShell::ResetMouseLookFactors();
  }

  // Takes a plain number so that a test can store a value outside the known script types.
  void SetScriptType(DWORD type) {
    CSystemCommand().GetRenderSettings()->CameraScriptType(static_cast<CAMERASCRIPTTYPE>(type));
  }
  bool Message(int id, LPARAM param = 0) { return camera->OnShellMessage(ShellMessage{0, id, 0, param}); }
  bool Mouse(UINT message, POINT at) { return camera->OnMouse(ShellMouseEvent{message, 0, 0, at}); }
  static void SetShift(bool down) {
    // Sets the general and the left Shift key together, as a press of the left key would.
    Platform::Host::TheBackend().input.ApplyToDevice({static_cast<BYTE>(VK_SHIFT), static_cast<BYTE>(VK_LSHIFT), down});
  }
  // The count kept by ShowCursor: the pointer is visible at 0 and above, and hidden below 0.
  static int DisplayCount() { return Platform::Host::TheBackend().cursor.displayCount; }
  static POINT Cursor() {
    POINT at{};
    GetCursorPos(&at);
    return at;
  }
  // What the camera shows at the clock's present time. While a move runs, the answer changes as
  // the clock advances.
  static CameraData Data() {
    CameraData data;
    EXPECT_TRUE(CCameraCommand().GetLastCameraData(data));
    return data;
  }
  // Puts the kernel camera at a place looking at a point, still.
  static void PlaceCamera(const APosition& at, const APosition& look) {
    CCameraCommand().GetCamera()->PlaceAt(at, look);
  }

  // The middle of the camera, where mouse look keeps the pointer.
  POINT centre{};
};

// Radians of a pixel move at the start factors.
float Across(float pixels) { return pixels * 3.0f * 0.035f * std::numbers::pi_v<float> / 180.0f; }
// At the start factors a pixel gives 3 * 0.18 = 0.54 degrees down and 3 * 0.035 = 0.105 degrees
// across, so 10 pixels down are 5.4 degrees and 20 across are 2.1.
float Down(float pixels) { return pixels * 3.0f * 0.18f * std::numbers::pi_v<float> / 180.0f; }

// ---------------------------------------------------------------------------
// The camera script

struct ScriptCase {
  DWORD type;
  const char* name;
};

class CameraScriptChoiceTest : public DynamicCameraTest, public testing::WithParamInterface<ScriptCase> {};

TEST_P(CameraScriptChoiceTest, TheRenderSettingsNameTheScriptAndItAnswersEveryShotView) {
  SetScriptType(GetParam().type);
  // Booting may have loaded scripts already; only the load that follows is to be compared.
  State().scriptsLoaded.clear();
  camera->LoadCameraScript();
  EXPECT_EQ(State().scriptsLoaded, std::vector<std::string>{GetParam().name});
  ScriptCommand& script = camera->GetCameraScript();
  EXPECT_STREQ(State().scripts.Find(script.GetScriptSet())->GetScriptName(), GetParam().name);
  // Our own script files have a view for every event.
  for (int (ScriptCommand::*view)() :
       {&ScriptCommand::ViewTee, &ScriptCommand::ViewPreshot, &ScriptCommand::ViewSwing, &ScriptCommand::ViewBall,
        &ScriptCommand::ViewLanding, &ScriptCommand::ViewPostshot, &ScriptCommand::ViewEndOfHole})
    EXPECT_GE((script.*view)(), 0) << State().scriptCalls.back();
}

// Type 4 has no script of its own and must fall back to AutoCamera, the script of type 0.
INSTANTIATE_TEST_SUITE_P(Types, CameraScriptChoiceTest,
                         testing::Values(ScriptCase{0, "AutoCamera"}, ScriptCase{1, "BallCamera"},
                                         ScriptCase{2, "SnapCamera"}, ScriptCase{3, "FixedCamera"},
                                         ScriptCase{4, "AutoCamera"}),
                         [](const testing::TestParamInfo<ScriptCase>& info) {
                           // The type is added because the names given to a suite must differ, and
                           // AutoCamera occurs twice.
                           return std::string(info.param.name) + std::to_string(info.param.type);
                         });

TEST_F(DynamicCameraTest, AChangedOptionReloadsTheScriptOnTheNextSettingsMessage) {
  SetScriptType(CAMERASCRIPT_BALL);
  camera->LoadCameraScript();
  SetScriptType(CAMERASCRIPT_FIXED);
  State().scriptsLoaded.clear();
  Forget();
  EXPECT_TRUE(Message(GM_RENDERSETTINGSCHANGED));
  // One load, straight from the message: no tick is needed for the new script to take over.
  EXPECT_EQ(State().scriptsLoaded, std::vector<std::string>{"FixedCamera"});
  EXPECT_EQ(State().scriptCalls, Calls{"BallCamera Unload"}) << "the old script is given up first";
  EXPECT_GE(camera->GetCameraScript().ViewBall(), 0);
}

TEST_F(DynamicCameraTest, WithoutAScriptEveryViewFallsBack) {
  // A script that does not load leaves the camera's script given up, as here.
  camera->LoadCameraScript();
  // Unloading leaves the script command without a script, so each view it is asked for fails.
  camera->GetCameraScript().Unload();
  camera->GetFlags().Set(LiveView);
  Forget();
  Post({CAMERA_VIEW_BALL, CAMERA_VIEW_LANDING, CAMERA_VIEW_POSTSHOT, CAMERA_VIEW_END_OF_HOLE, CAMERA_VIEW_TEE});
  // Five commands are queued, and nine ticks leave room for the further states that the tee view
  // goes through.
  for (int tick = 0; tick < 9; ++tick) Tick();
  // The loop names each unwanted call in its failure, while the comparison after it fixes the
  // number of calls to one.
  for (const std::string& call : State().cameraCalls) EXPECT_EQ(call, "DefaultView 1") << "no scripted move";
  EXPECT_EQ(State().cameraCalls, Calls{"DefaultView 1"}) << "the tee view ends in the swing view's fallback";
  EXPECT_EQ(Queued(), std::vector<int>{CAMERA_VIEW_SETTLED});
}

// ---------------------------------------------------------------------------
// The dynamic states as one table.

struct DynamicCase {
  // Also becomes the test's name, so it may hold only letters and digits and must differ from row
  // to row.
  const char* name;
  bool moving;  // a camera move runs through the step
  DWORD flags;  // the camera's flags before
  std::vector<int> before;
  std::vector<int> after;
  Calls cameraCalls;
  DWORD flagsAfter;  // the flags after, within kWatched
};

// A row speaks for these bits alone; a change to any other flag passes unnoticed. The control mask
// covers the user view, mouse look and the fly keys.
constexpr DWORD kWatched = BallViewShown | UserControlMask | LiveView;
// One view line for each shot view.
const char* const kShotViews =
    "situation ViewBall\nview B follow 500\nsituation ViewLanding\nview L landing 500\n"
    "situation ViewPostshot\nview P side 500\nsituation ViewEndOfHole\nview E pin 500\n";

// Each row is one tick: flags and queue before, then kernel calls, queue and flags after. In
// BallViewOncePerFlight the ball view leaves the front, a move to shot view 0 starts, a transition
// takes its place and BallViewShown is set; the next row starts with that bit, so the view is
// dropped. The number after MoveToShotView is the view kind of the script line: 0 follow, 1
// landing, 2 side, 4 pin. SwingWaitsForTheTransition gains LiveView although the swing itself
// still waits.
const DynamicCase kDynamicCases[] = {
    {"BallViewOncePerFlight",
     false,
     LiveView,
     {CAMERA_VIEW_BALL, CAMERA_VIEW_SETTLED},
     {CAMERA_VIEW_TRANSITION, CAMERA_VIEW_SETTLED},
     {"MoveToShotView 0"},
     LiveView | BallViewShown},
    {"BallViewAlreadyShown", false, LiveView | BallViewShown, {CAMERA_VIEW_BALL}, {}, {}, LiveView | BallViewShown},
    {"BallViewUnderUserView", false, LiveView | UserView, {CAMERA_VIEW_BALL}, {}, {}, LiveView | UserView},
    {"BallViewUnderMouseLook", false, LiveView | MouseLook, {CAMERA_VIEW_BALL}, {}, {}, LiveView | MouseLook},
    {"BallViewWhileFlying", false, LiveView | FlyDown, {CAMERA_VIEW_BALL}, {}, {}, LiveView | FlyDown},
    {"LandingDropsQueuedLandings",
     false,
     LiveView,
     {CAMERA_VIEW_LANDING, CAMERA_VIEW_SETTLED, CAMERA_VIEW_LANDING},
     {CAMERA_VIEW_TRANSITION, CAMERA_VIEW_SETTLED},
     {"MoveToShotView 1"},
     LiveView},
    {"LandingUnderUserControlKeepsTheQueue",
     false,
     LiveView | FlyLeft,
     {CAMERA_VIEW_LANDING, CAMERA_VIEW_LANDING},
     {CAMERA_VIEW_LANDING},
     {},
     LiveView | FlyLeft},
    {"Postshot", false, LiveView, {CAMERA_VIEW_POSTSHOT}, {CAMERA_VIEW_TRANSITION}, {"MoveToShotView 2"}, LiveView},
    {"PostshotUnderUserView", false, LiveView | UserView, {CAMERA_VIEW_POSTSHOT}, {}, {}, LiveView | UserView},
    {"EndOfHoleDropsTheShotViews",
     false,
     LiveView | UserView,
     {CAMERA_VIEW_END_OF_HOLE, CAMERA_VIEW_BALL, CAMERA_VIEW_SWING, CAMERA_VIEW_SETTLED, CAMERA_VIEW_LANDING,
      CAMERA_VIEW_POSTSHOT},
     {CAMERA_VIEW_TRANSITION, CAMERA_VIEW_SETTLED},
     {"MoveToShotView 4"},
     LiveView | UserView},
    {"SwingWaitsForTheTransition",
     true,
     BallViewShown,
     {CAMERA_VIEW_SWING, CAMERA_VIEW_BALL},
     {CAMERA_VIEW_SWING, CAMERA_VIEW_BALL},
     {},
     LiveView | BallViewShown},
    {"SwingThenDropsTheShotViews",
     false,
     LiveView | BallViewShown | FlyUp,
     {CAMERA_VIEW_SWING, CAMERA_VIEW_BALL, CAMERA_VIEW_LANDING, CAMERA_VIEW_SETTLED, CAMERA_VIEW_POSTSHOT,
      CAMERA_VIEW_SWING},
     {CAMERA_VIEW_SETTLED, CAMERA_VIEW_SETTLED},
     {"DefaultView 1"},
     LiveView},
    {"DefaultViewBehindATransition",
     true,
     LiveView,
     {CAMERA_DEFAULT_VIEW, CAMERA_VIEW_SETTLED},
     {CAMERA_VIEW_TRANSITION, CAMERA_DEFAULT_VIEW, CAMERA_VIEW_SETTLED},
     {},
     LiveView},
    {"DefaultViewWhenStill", false, LiveView, {CAMERA_DEFAULT_VIEW}, {}, {"DefaultView 1"}, LiveView},
    {"DropView", false, LiveView, {CAMERA_VIEW_DROP}, {}, {"DefaultView 2"}, LiveView},
    {"FlagViewWaits",
     false,
     LiveView,
     {CAMERA_VIEW_FLAG, CAMERA_VIEW_SETTLED},
     {CAMERA_WAIT_AFTER_FLAG, CAMERA_VIEW_SETTLED},
     {"ViewFlagDynamic"},
     LiveView},
    {"State211DoesNothing", false, LiveView, {211, CAMERA_VIEW_SETTLED}, {CAMERA_VIEW_SETTLED}, {}, LiveView},
};

class DynamicStateTest : public DynamicCameraTest, public testing::WithParamInterface<DynamicCase> {};

TEST_P(DynamicStateTest, StepMovesTheQueueAndTheKernelAsTheTableSays) {
  const DynamicCase& c = GetParam();
  UseScript(kShotViews);
  camera->GetFlags().Set(c.flags);
  Post(c.before);
  // The move starts once flags and queue are in place, and the calls it makes itself are forgotten
  // before the tick that is measured.
  if (c.moving) StartCameraMove();
  Forget();
  Tick();
  EXPECT_EQ(State().cameraCalls, c.cameraCalls);
  EXPECT_EQ(Queued(), c.after);
  // Masked before the comparison, so the flags in the table need to list only the watched bits.
  EXPECT_EQ(camera->GetFlags().GetMask(kWatched), c.flagsAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, DynamicStateTest, testing::ValuesIn(kDynamicCases),
                         [](const testing::TestParamInfo<DynamicCase>& info) { return std::string(info.param.name); });

// The preshot view becomes a swing view at the front, which keeps its place while the move of 1000
// ms from the script runs. Once the move is over it ends and takes the queued ball view with it,
// as in the table above.
TEST_F(DynamicCameraTest, TheSwingViewFrontsItselfUntilThePreshotMoveEnds) {
  UseScript("situation ViewPreshot\nview P 2 1000\n");
  camera->GetFlags().Set(LiveView);
  Post({CAMERA_VIEW_PRESHOT, CAMERA_VIEW_BALL});
  Tick();
  EXPECT_EQ(Support::PeekQueue(*camera), (std::vector<int>{CAMERA_VIEW_SWING, CAMERA_VIEW_BALL}));
  Tick();
  EXPECT_EQ(Support::PeekQueue(*camera), (std::vector<int>{CAMERA_VIEW_SWING, CAMERA_VIEW_BALL}));
  clock->Advance(1000);
  Tick();
  EXPECT_EQ(Queued(), std::vector<int>{CAMERA_VIEW_SETTLED});
}

TEST_F(DynamicCameraTest, TheFlagShowsForFourSecondsAndWavesLarger) {
  CCourse* course = booted.kernel.CourseManager()->GetCourse(-1);
  ASSERT_NE(course, nullptr);
  camera->GetFlags().Set(LiveView);
  Post({CAMERA_VIEW_FLAG});
  Tick();
  // The view enlarges the flag on the course itself, not a copy held by the camera.
  EXPECT_FLOAT_EQ(course->GetWavingFlag()->GetScale(), DynamicCameraShell::kFlagScale);
  // At 3999 ms the wait still stands at the front; one millisecond more ends it, so the limit is
  // exactly four seconds.
  clock->Advance(3999);
  Tick();
  EXPECT_EQ(Support::PeekQueue(*camera), std::vector<int>{CAMERA_WAIT_AFTER_FLAG});
  clock->Advance(1);
  Tick();
  EXPECT_EQ(Support::PeekQueue(*camera), std::vector<int>{CAMERA_DEFAULT_VIEW});
  // The default view waits behind a running move.
  StartCameraMove();
  Tick();
  // The default view is not lost: a transition is put before it, and it stays queued until the
  // move is over.
  EXPECT_EQ(Queued(), (std::vector<int>{CAMERA_VIEW_TRANSITION, CAMERA_DEFAULT_VIEW}));
}

TEST_F(DynamicCameraTest, HoldingTheFlagRefrontsItselfForThreeSeconds) {
  // Called directly to start the flag's time, from which the hold is measured. The wait it queues
  // is removed by the next line, so that the hold stands alone.
  camera->CameraViewFlag();
  Queued();
  Post({CAMERA_HOLD_FLAG, CAMERA_VIEW_SETTLED});
  clock->Advance(2999);
  Tick();
  // The hold takes itself off and goes back to the front, so the command behind it cannot
  // overtake.
  EXPECT_EQ(Support::PeekQueue(*camera), (std::vector<int>{CAMERA_HOLD_FLAG, CAMERA_VIEW_SETTLED}));
  clock->Advance(1);
  Tick();
  EXPECT_EQ(Queued(), std::vector<int>{CAMERA_VIEW_SETTLED});
}

TEST_F(DynamicCameraTest, TheFlagViewWithoutACourseStillRunsItsWait) {
  // No course is left, so there is no flag to enlarge; the kernel must still be asked for the view
  // and the wait must still be queued.
  booted.kernel.CourseManager()->CleanUp();
  camera->CameraViewFlag();
  EXPECT_EQ(State().cameraCalls, Calls{"ViewFlagDynamic"});
  EXPECT_EQ(Queued(), std::vector<int>{CAMERA_WAIT_AFTER_FLAG});
}

// ---------------------------------------------------------------------------
// The kernel's shot and flag views, about Ada's ball at rest on the tee

TEST_F(DynamicCameraTest, ShotViewsStandAboutTheBallAndThePin) {
  const APosition ball = *ada->GetBallPosition();
  const APosition pin = CGameCommand(0).GetHole(0)->PinPosition();
  // The aim as a direction over the ground, of length 1. Subtracting a multiple of it goes behind
  // the ball, adding one goes towards the target. At 36 units to a yard, 480 units are about 13
  // yards.
  const float dx = std::sin(ada->AimAngle());
  const float dz = std::cos(ada->AimAngle());
  CCameraCommand kernel;
  struct {
    CameraShotView view;
    APosition at;
  } rows[] = {
      {SHOT_VIEW_FOLLOW, APosition(ball.x - dx * 480, ball.y + 180, ball.z - dz * 480)},
  };
  for (const auto& row : rows) {
    // A duration of 0 puts the camera there at once, so its place can be read without moving the
    // clock.
    ASSERT_EQ(kernel.MoveToShotView(row.view, 0), 1) << row.view;
    const CameraData data = Data();
    EXPECT_NEAR(data.position.DistanceFrom(row.at), 0.0f, 0.5f) << row.view;
    EXPECT_NEAR(data.target.DistanceFrom(ball), 0.0f, 0.5f) << row.view;
  }
  // The landing view comes from afar to stand near where the ball rests, looking a little above it
  // (where the ball comes down from); a still view already that near stays where it is.
  PlaceCamera(APosition(ball.x - dx * 7200, ball.y + 600, ball.z - dz * 7200), ball);
  ASSERT_EQ(kernel.MoveToShotView(SHOT_VIEW_LANDING, 0), 1);
  // 600 units beyond the ball along the aim and 150 above it, so a camera coming from behind ends
  // up on the far side.
  const APosition landing(ball.x + dx * 600, ball.y + 150, ball.z + dz * 600);
  EXPECT_NEAR(Data().position.DistanceFrom(landing), 0.0f, 0.5f);
  EXPECT_NEAR(Data().target.DistanceFrom(APosition(ball.x, ball.y + 120, ball.z)), 0.0f, 0.5f);
  const APosition near(ball.x - dx * 480, ball.y + 180, ball.z - dz * 480);
  PlaceCamera(near, ball);
  // The same request from 480 units behind the ball: this is near enough, so the camera is not
  // carried over to the other side.
  ASSERT_EQ(kernel.MoveToShotView(SHOT_VIEW_LANDING, 0), 1);
  EXPECT_NEAR(Data().position.DistanceFrom(near), 0.0f, 0.5f);
  // The pin view stands beyond the pin on the ball's line to it.
  ASSERT_EQ(kernel.MoveToShotView(SHOT_VIEW_PIN, 0), 1);
  const APosition at = Data().position;
  // Measured over the ground only, so the height of the view does not matter here.
  EXPECT_NEAR(std::hypot(at.x - pin.x, at.z - pin.z), 480.0f, 0.5f);
  // Farther from the ball than the pin is, so the pin stands between the two.
  EXPECT_GT(std::hypot(at.x - ball.x, at.z - ball.z), std::hypot(pin.x - ball.x, pin.z - ball.z));
  // The turn stays where it stands.
  ASSERT_EQ(kernel.MoveToShotView(SHOT_VIEW_TURN, 0), 1);
  EXPECT_NEAR(Data().position.DistanceFrom(at), 0.0f, 0.01f);
  // A value that names no view is refused with 0 and not taken for one of the others.
  EXPECT_EQ(kernel.MoveToShotView(static_cast<CameraShotView>(9), 0), 0);

  // The flag view is a move that ends looking at the flag.
  ASSERT_EQ(kernel.ViewFlagDynamic(), 1);
  EXPECT_TRUE(kernel.IsTransition());
  clock->Advance(CCameraCommand::kFlagViewMs);
  EXPECT_FALSE(kernel.IsTransition());
  // The camera looks 48 units above the foot of the pin, not at the hole in the ground.
  EXPECT_NEAR(Data().target.DistanceFrom(APosition(pin.x, pin.y + 48, pin.z)), 0.0f, 0.5f);
}

// Ada's ball struck along the tee's z: 200 yards in four seconds, 25 yards up at its highest,
// leaving the club at the launch given.
class StruckBall : public CGolfBall {
 public:
  StruckBall(CPlayer* player, std::uint64_t launchMs) : CGolfBall(player, false, false) {
    const APosition start = *player->GetBallPosition();
    // Both ends are included, so there are 81 samples at steps of 50 ms, the last at 80 * 50 =
    // 4000 ms.
    for (int i = 0; i <= kSamples; ++i) {
      const float t = static_cast<float>(i) / kSamples;
      // The height is 0 at both ends and greatest at t = 0.5: 3600 * 0.5 * 0.5 = 900 units, which
      // is 25 yards. The full way of 7200 units is 200 yards.
      GetFlight()->AddSample(APosition(start.x, start.y + 3600.0f * t * (1.0f - t), start.z + 7200.0f * t),
                             static_cast<DWORD>(i) * 50);
    }
    // The flight is complete before the strike gives it its launch time.
    Strike(launchMs);
  }
  // The ball's frame on the frame clock, as its animator would step it.
  void Step() {
    // The frame clock is brought up to date first, since the ball's next frame is taken from it.
    UpdateGlobalClock();
    NextFrame(0.0f);
  }
  static constexpr int kSamples = 80;
};

// A shot view asked for at the swing waits until the club has reached the ball: the strike is seen
// from where the camera stands, its own frame too (a cut at the launch's time showed the ball still
// on the tee from the new place).
TEST_F(DynamicCameraTest, AShotViewAskedForAtTheSwingMovesOnceTheBallHasLeft) {
  const APosition eye(ada->GetBallPosition()->x, 72.0f, ada->GetBallPosition()->z - 240.0f);
  PlaceCamera(eye, APosition(eye.x, 0.0f, eye.z + 3600.0f));
  auto* ball = new StruckBall(ada, clock->NowMs() + 450);
  ada->SetGolfBall(ball);
  CCameraCommand kernel;
  // Even with a duration of 0 the view does not jump now, because the club reaches the ball only
  // 450 ms from here.
  ASSERT_EQ(kernel.MoveToShotView(SHOT_VIEW_SIDE, 0), 1);
  clock->Advance(400);
  EXPECT_TRUE(kernel.IsTransition());
  EXPECT_EQ(Data().position.DistanceFrom(eye), 0.0f) << "the strike is not seen yet";
  // Exactly the launch time. The camera must still not have moved by the smallest amount, so the
  // distance is compared with 0 and not with a tolerance.
  clock->Advance(50);
  EXPECT_EQ(Data().position.DistanceFrom(eye), 0.0f) << "the strike's own frame";
  // 50 ms after the launch the camera has cut to the side, more than 600 units from where it
  // stood, yet the move still counts as running.
  clock->Advance(50);
  EXPECT_TRUE(kernel.IsTransition()) << "the cut's hold";
  EXPECT_GT(Data().position.DistanceFrom(eye), 600.0f) << "beside the ball's way";
}

// The chase holds where it stands until the club reaches the ball, then comes over to the ball
// and goes with it from behind, along its line and above it, never far from it and never looking
// steeply down; it settles behind the ball at rest and is over. Asked again for the same flight
// (the landing view) it goes on as it was.
TEST_F(DynamicCameraTest, TheChaseWaitsForTheStrikeThenGoesWithTheBall) {
  const APosition tee = *ada->GetBallPosition();
  const APosition eye(tee.x, tee.y + 72.0f, tee.z - 240.0f);
  PlaceCamera(eye, APosition(eye.x, tee.y, eye.z + 3600.0f));
  auto* ball = new StruckBall(ada, clock->NowMs() + 450);
  ada->SetGolfBall(ball);
  CCameraCommand kernel;
  ASSERT_EQ(kernel.MoveToShotView(SHOT_VIEW_CHASE, 1200), 1);
  Camera& view = *kernel.GetCamera();
  ASSERT_TRUE(view.IsChasing());
  // Nine looks, from 0 to 400 ms; the last step leaves the clock exactly at the strike, where the
  // flight loop begins.
  for (int ms = 0; ms < 450; ms += 50) {
    EXPECT_TRUE(kernel.IsTransition()) << ms;
    EXPECT_EQ(Data().position.DistanceFrom(eye), 0.0f) << ms << " ms: the strike is seen from the swing view";
    clock->Advance(50);
  }
  float farthest = 0.0f;
  float steepest = 0.0f;
  for (int ms = 0; ms <= 4000; ms += 50) {
    // The ball is stepped before the camera is read, so both are compared at the same moment of
    // the flight.
    ball->Step();
    // Asked again halfway through the flight. If this began a new chase, the camera would count as
    // moving once more and the next check would fail.
    if (ms == 2000) ASSERT_EQ(kernel.MoveToShotView(SHOT_VIEW_CHASE, 1200), 1);
    // The 1200 ms count from the strike and not from the request, which came 450 ms earlier.
    EXPECT_EQ(kernel.IsTransition(), ms < 1200) << ms << ": it counts as moving while it comes over";
    const CameraData data = Data();
    const APosition at = ball->GetPosition();
    farthest = std::max(farthest, data.position.DistanceFrom(at));
    // Pitch is negative when looking down, so the sign is turned to find the steepest look.
    steepest = std::max(steepest, -data.pitch);
    if (ms >= 1200) {
      EXPECT_LT(data.position.z, at.z) << ms << ": behind the ball";
      EXPECT_GT(data.position.y, at.y) << ms << ": above it";
      // A cosine above 0.95 keeps the look within about 18 degrees of the ball's line along z.
      EXPECT_GT(std::cos(data.pan), 0.95f) << ms << ": looking along its way";
    }
    clock->Advance(50);
  }
  // 40 yards at 36 units each, 1440 units; the flight is five times as long, so a camera left
  // behind at the tee would fail.
  EXPECT_LT(farthest, 40.0f * 36.0f);
  EXPECT_LT(steepest, 45.0f * std::numbers::pi_v<float> / 180.0f) << "never steeply down on the grass";
  // At rest: behind it, and over once settled.
  for (int ms = 0; ms < 2000; ms += 50) {
    ball->Step();
    kernel.IsTransition();
    clock->Advance(50);
  }
  EXPECT_FALSE(view.IsChasing());
  const APosition rest = ball->GetPosition();
  // The distance kept behind depends on the length of the flight, so it is asked for with the 7200
  // units of this one.
  EXPECT_NEAR(Data().position.z, rest.z - Camera::ChaseBehind(7200.0f), 60.0f);
  EXPECT_NEAR(Data().position.x, rest.x, 1.0f);
  // Without a ball to follow there is no chase.
  ada->SetGolfBall(nullptr);
  EXPECT_EQ(kernel.MoveToShotView(SHOT_VIEW_CHASE, 1200), 0);
}

// ---------------------------------------------------------------------------
// Messages

TEST_F(DynamicCameraTest, MessagesActAndGoOnToTheBase) {
  auto* child = new RootTap;
  camera->AddChild(child);
  camera->GetFlags().Set(FreeFlyMask | UserView);
  Message(GM_MODALOPENED);
  // An opened dialog ends the fly keys but leaves the user view, so the camera does not fall back
  // to the scripted views because of it.
  EXPECT_EQ(camera->GetFlags().GetMask(UserControlMask), static_cast<DWORD>(UserView)) << "only the fly keys end";
  // The answer differs from message to message, yet the child sees all three, as the last check
  // shows: a handled message is still passed on.
  EXPECT_FALSE(Message(GM_MOUSEAIM));
  EXPECT_TRUE(Message(GM_TEEMOVEMODE, 1));
  EXPECT_EQ(State().cameraCalls, Calls{"DefaultView 1"});
  EXPECT_TRUE(camera->GetFlags().GetFlag(TeeMoveMode));
  EXPECT_EQ(child->seen, (Sent{{GM_MODALOPENED, 0}, {GM_MOUSEAIM, 0}, {GM_TEEMOVEMODE, 1}}));
}

// ---------------------------------------------------------------------------
// The free camera's keys

TEST_F(DynamicCameraTest, OppositeFlyKeysMoveForwardAndLeftOnly) {
  // One press of each key, so the four bits are set together; the move itself is called by hand
  // below.
  for (UINT key : {'W', 'S', 'A', 'D'}) EXPECT_TRUE(Key(key));
  EXPECT_EQ(camera->GetFlags().GetMask(FreeFlyMask), static_cast<DWORD>(FlyForward | FlyBackward | FlyLeft | FlyRight));
  Queued();
  Forget();
  camera->CameraFreeMove();
  // Forward is tried before backward and left before right, so opposite keys do not cancel out and
  // the later one of a pair is ignored.
  EXPECT_EQ(State().cameraCalls, (Calls{"MoveForward", "MoveLeft"}));
}

TEST_F(DynamicCameraTest, AHeldKeyKeepsTheFreeMoveGoingUntilItsKeyUp) {
  EXPECT_TRUE(Key('F'));
  EXPECT_TRUE(Support::PeekQueue(*camera).empty()) << "the first press only marks the key";
  EXPECT_TRUE(Key('F'));  // the key's repeat
  EXPECT_EQ(Support::PeekQueue(*camera), std::vector<int>{CAMERA_FREE_MOVE});
  Forget();
  // The free move queues itself again while a key is down: two ticks move up twice and still leave
  // one command waiting.
  Tick();
  Tick();
  EXPECT_EQ(State().cameraCalls, (Calls{"MoveUp", "MoveUp"}));
  EXPECT_EQ(Support::PeekQueue(*camera), std::vector<int>{CAMERA_FREE_MOVE});
  EXPECT_TRUE(Key('F', WM_KEYUP));
  EXPECT_EQ(camera->GetFlags().GetMask(FreeFlyMask), 0u) << "the bit goes at once";
  Forget();
  // The command left in the queue finds no key down. It ends without a move and does not queue
  // itself again.
  Tick();
  EXPECT_TRUE(State().cameraCalls.empty());
  EXPECT_TRUE(Queued().empty());
}

TEST_F(DynamicCameraTest, ADialogOrTheSwingViewEndsTheFlight) {
  for (UINT key : {'V', 'D'}) Key(key);
  Message(GM_MODALOPENED);
  EXPECT_EQ(camera->GetFlags().GetMask(FreeFlyMask), 0u);
  // This script has no shot views at all, so the flight must end because of the swing view itself
  // and not through a scripted move.
  UseScript("situation BeginShot\nsay A silent 10\n");
  for (UINT key : {'W', 'F'}) Key(key);
  camera->CameraViewSwing();
  EXPECT_EQ(camera->GetFlags().GetMask(UserControlMask), 0u);
}

TEST_F(DynamicCameraTest, OtherKeysGoToTheCameraKeysAndTheSpeedKeys) {
  EXPECT_TRUE(Key('3'));
  EXPECT_EQ(State().cameraCalls, Calls{"DefaultView 3"});
  EXPECT_TRUE(Key(187));
  // The speed is static and so is asked of the class, not of this camera.
  EXPECT_NEAR(CameraShell::GetFreeCameraSpeed(), 2.2f, 1e-5f);
  // An unknown key is answered with false, which leaves it to others.
  EXPECT_FALSE(Key('Q'));
  EXPECT_FALSE(Key('W', WM_CHAR)) << "a typed character is no fly key";
  EXPECT_EQ(camera->GetFlags().GetMask(FreeFlyMask), 0u);
}

// ---------------------------------------------------------------------------
// Mouse look

TEST_F(DynamicCameraTest, RightButtonHidesAndCentresThePointerThenPutsItBack) {
  // The pointer must start out visible; otherwise the signs checked below would say nothing about
  // the button.
  ASSERT_EQ(DisplayCount(), 0);
  EXPECT_TRUE(Mouse(WM_RBUTTONDOWN, {300, 200}));
  EXPECT_TRUE(camera->GetFlags().GetFlag(MouseLook));
  EXPECT_LT(DisplayCount(), 0);
  EXPECT_EQ(Cursor().x, centre.x);
  EXPECT_EQ(Cursor().y, centre.y);
  // The point of the press is kept, because the pointer itself is moved to the middle at once.
  EXPECT_EQ(camera->GetSavedCursor().x, 300);
  // The release comes at another place, yet the pointer returns to the point of the press and not
  // to this one. The answer is false, so the release goes on to others.
  EXPECT_FALSE(Mouse(WM_RBUTTONUP, {512, 384}));
  EXPECT_FALSE(camera->GetFlags().GetFlag(MouseLook));
  EXPECT_GE(DisplayCount(), 0);
  EXPECT_EQ(Cursor().x, 300);
  EXPECT_EQ(Cursor().y, 200);
  // The saved point is cleared, so a later release cannot bring the pointer back here.
  EXPECT_EQ(camera->GetSavedCursor().x, 0);
}

// A release whose press went elsewhere (a dialog, the tee move) shows nothing:
// the pointer is shown already and another shell balances the count.
TEST_F(DynamicCameraTest, ARightButtonUpWithoutItsPressLeavesTheDisplayCount) {
  ASSERT_EQ(DisplayCount(), 0);
  Mouse(WM_RBUTTONUP, {40, 50});
  EXPECT_EQ(DisplayCount(), 0);
  // A press with its release brings the count back to exactly 0. One step too many either way
  // would add up over repeated use.
  Mouse(WM_RBUTTONDOWN, {300, 200});
  Mouse(WM_RBUTTONUP, {centre.x, centre.y});
  EXPECT_EQ(DisplayCount(), 0);
}

TEST_F(DynamicCameraTest, ARightButtonUpWithoutASavedPointLeavesThePointer) {
  // A saved x of 0 stands for no saved point, so a press at the left edge, such as (0, 200), is
  // treated the same as none.
  for (POINT pressed : {POINT{0, 0}, POINT{0, 200}}) {
    Mouse(WM_RBUTTONDOWN, pressed);
    // Moves the pointer off the centre, so the check can tell one left alone from one put back.
    SetCursorPos(40, 50);
    Mouse(WM_RBUTTONUP, {40, 50});
    EXPECT_EQ(Cursor().x, 40);
    EXPECT_EQ(Cursor().y, 50);
    // Not moving the pointer back must not keep it hidden.
    EXPECT_GE(DisplayCount(), 0);
  }
}

TEST_F(DynamicCameraTest, ShiftOrFlyingPansAndPitchesAboutTheCamerasPlace) {
  for (bool flying : {false, true}) {
    PlaceCamera(APosition(0, 100, 0), APosition(0, 100, 1000));
    // Either condition is enough alone: the first round holds Shift without a fly key, the second
    // has the fly bit without Shift.
    camera->GetFlags().Set(flying ? static_cast<DWORD>(FlyForward) : 0u);
    SetShift(!flying);
    Mouse(WM_RBUTTONDOWN, {300, 200});
    // Moves are measured from the centre: 20 pixels right turn the pan by -2.1 degrees, and 10
    // pixels up raise the pitch by 5.4.
    Mouse(WM_MOUSEMOVE, {centre.x + 20, centre.y - 10});
    const CameraData data = Data();
    EXPECT_NEAR(data.pan, -Across(20), 1e-4f) << flying;
    EXPECT_NEAR(data.pitch, Down(10), 1e-4f) << flying;
    EXPECT_NEAR(data.position.y, 100.0f, 1e-3f) << "turned where it stands";
    EXPECT_EQ(Cursor().x, centre.x) << "back at the centre for the next move";
    Mouse(WM_RBUTTONUP, {centre.x, centre.y});
  }
}

TEST_F(DynamicCameraTest, PitchStopsAtTheLimitOnlyTowardsIt) {
  SetShift(true);
  // Looking almost straight down (o.y about -0.995).
  PlaceCamera(APosition(0, 1000, 0), APosition(0, 0, 100));
  const float start = Data().pitch;
  Mouse(WM_RBUTTONDOWN, {300, 200});
  Mouse(WM_MOUSEMOVE, {centre.x, centre.y + 30});
  EXPECT_NEAR(Data().pitch, start, 1e-4f) << "further down is refused";
  // The limit depends on the direction of the move. If it refused any turn near the vertical, the
  // camera could not get away from looking straight down.
  Mouse(WM_MOUSEMOVE, {centre.x, centre.y - 30});
  EXPECT_NEAR(Data().pitch, start + Down(30), 1e-4f) << "back up is let through";
  Mouse(WM_RBUTTONUP, {centre.x, centre.y});
  // The same looking almost straight up.
  PlaceCamera(APosition(0, 0, 0), APosition(0, 1000, 100));
  // Near the top the signs are reversed: moving up is refused and moving down is let through.
  const float up = Data().pitch;
  Mouse(WM_RBUTTONDOWN, {300, 200});
  Mouse(WM_MOUSEMOVE, {centre.x, centre.y - 30});
  EXPECT_NEAR(Data().pitch, up, 1e-4f);
  Mouse(WM_MOUSEMOVE, {centre.x, centre.y + 30});
  EXPECT_NEAR(Data().pitch, up - Down(30), 1e-4f);
}

TEST_F(DynamicCameraTest, RotateModeTurnsTheCameraWithinItsBounds) {
  PlaceCamera(APosition(0, 100, -1000), APosition(0, 100, 0));
  // Neither Shift nor a fly key is down, so the drag changes the rotation angles and not pan and
  // pitch.
  Mouse(WM_RBUTTONDOWN, {300, 200});
  Mouse(WM_MOUSEMOVE, {centre.x + 40, centre.y});
  CameraData data = Data();
  EXPECT_NEAR(data.rotY, -Across(40), 1e-4f);
  EXPECT_NEAR(data.position.z, -1000.0f, 1e-2f) << "turned where it stands";
  // Twelve drags of 100 pixels would add up to 648 degrees, far past either bound, so the result
  // must be the bound itself.
  for (int step = 0; step < 12; ++step) Mouse(WM_MOUSEMOVE, {centre.x, centre.y + 100});
  EXPECT_NEAR(Data().rotX, DynamicCameraShell::kMaxRotateX, 1e-3f) << "a long drag down stops";
  for (int step = 0; step < 12; ++step) Mouse(WM_MOUSEMOVE, {centre.x, centre.y - 100});
  EXPECT_NEAR(Data().rotX, DynamicCameraShell::kMinRotateX, 1e-3f) << "a long drag up stops";
  // What was dragged beyond the bound is not stored: 10 pixels down give 5.4 degrees above the
  // minimum straight away.
  Mouse(WM_MOUSEMOVE, {centre.x, centre.y + 10});
  EXPECT_NEAR(Data().rotX, DynamicCameraShell::kMinRotateX + Down(10), 1e-3f) << "and turns back at once";
}

TEST_F(DynamicCameraTest, MovingWithoutMouseLookLeavesTheCamera) {
  PlaceCamera(APosition(0, 100, -1000), APosition(0, 100, 0));
  Forget();
  // Without a press the move is not handled, so it is left to others and no kernel call is made.
  EXPECT_FALSE(Mouse(WM_MOUSEMOVE, {centre.x + 40, centre.y + 40}));
  EXPECT_NEAR(Data().position.z, -1000.0f, 1e-3f);
  EXPECT_TRUE(State().cameraCalls.empty());
}

TEST_F(DynamicCameraTest, TeeMoveModeKeepsTheRightButtonFromMouseLook) {
  Message(GM_TEEMOVEMODE, 1);
  // The press counts as handled all the same, but it neither hides the pointer nor starts the
  // look.
  EXPECT_TRUE(Mouse(WM_RBUTTONDOWN, {300, 200}));
  EXPECT_FALSE(camera->GetFlags().GetFlag(MouseLook));
  EXPECT_EQ(DisplayCount(), 0);
}

}  // namespace

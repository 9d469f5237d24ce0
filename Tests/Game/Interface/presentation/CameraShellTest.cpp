// The camera shell on the real kernel: its base camera states, keys, the
// free camera's speed, the pointer hit tests and whether a human sets up his
// shot on the live view.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/KernelState.h"
#include "Game/Interface/presentation/CameraFixture.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/Backend.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/device/Render3D.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/views/CameraTransition.h"
#include "presentation/CameraShell.h"
#include "round/PlayerControlShell.h"
#include "scene/course/Camera.h"
#include "scene/course/GolfBall.h"

namespace {

using namespace CameraTesting;
using TestCamera = TestCameraOf<CameraShell>;
using CameraShellTest = CameraFixture<TestCamera>;

// ---------------------------------------------------------------------------
// The base handlers as one table.

struct StateCase {
  // Also becomes the test's name suffix, so each row needs its own name made of letters, digits or
  // underscores, as GoogleTest demands.
  const char* name;
  const char* script;  // the camera script's text
  bool moving;         // a camera move runs through the step
  DWORD flags;         // the camera's flags before
  // Posted in this order, so the first entry is the front of the queue and the one a tick handles.
  std::vector<int> before;
  // A handler called directly finds the queue exactly as posted, whereas a tick takes the front
  // code off first: {210, CAMERA_VIEW_SETTLED} ends as {CAMERA_VIEW_SETTLED}.
  std::function<void(TestCamera&)> step;  // null: one tick
  std::vector<int> after;
  // This list and the two below are compared whole and in order, so an extra, missing or swapped
  // call or message fails the row just as a wrong one does.
  Calls scriptCalls;
  Calls cameraCalls;
  Sent sent;
  // Runs after the queue is filled and any camera move has begun. The default lets a row that
  // needs no preparation leave it out.
  std::function<void(TestCamera&)> setup = nullptr;  // before the records are cleared
};

// Answers none of the three view events, so the view steps find no response and fall through to
// DefaultView. The lookups themselves still show up in scriptCalls.
const char* const kNoViews = "situation BeginShot\nsay A silent 10\n";
// With a response to ViewTee the tee step ends in MoveToView and does not go on to the preshot and
// swing steps.
const char* const kTeeView = "situation ViewTee\nsay T silent 10\n";
// With a response to ViewPreshot the swing step is not run at once but queued in front of whatever
// already waits.
const char* const kPreshotView = "situation ViewPreshot\nsay P silent 10\n";

// Names the focus without taking it. The CAMERA_FOCUS code in the row's queue takes it during the
// tick, which is why GM_HOLESETUP then carries 1, the game's number.
void FocusOnGameOne(TestCamera& camera) { camera.SetNextFocus(1, 0); }

// Rows with flags 0 start with the view off, so a step that turns it on first sends GM_CAMERAON
// and GM_STARTANIMATING. The first row adds up from the later ones: that pair, then GM_HOLESETUP
// and GM_CAMERAREADY from the tee step, nothing from preshot, and the same two again from the
// swing step. In the free move rows, forward wins over backward when both flags are set, and a
// second CAMERA_FREE_MOVE further back in the queue is dropped, so one code at most is left.
const StateCase kStateCases[] = {
    {"TeeWithoutTeeViewRunsAllThreeViews",
     kNoViews,
     false,
     0,
     {},
     &CameraShell::CameraViewTee,
     {CAMERA_VIEW_SETTLED},
     {"camera ViewTee", "camera ViewPreshot", "camera ViewSwing"},
     {"DefaultView 1"},
     {{GM_CAMERAON, 0},
      {GM_STARTANIMATING, 0},
      {GM_HOLESETUP, 0},
      {GM_CAMERAREADY, 0},
      {GM_HOLESETUP, 0},
      {GM_CAMERAREADY, 0}}},
    {"TeeWithATeeViewMovesTheCamera",
     kTeeView,
     false,
     LiveView,
     {},
     &CameraShell::CameraViewTee,
     {},
     {"camera ViewTee"},
     {"MoveToView 0"},
     {{GM_HOLESETUP, 0}, {GM_CAMERAREADY, 0}}},
    {"PreshotWithAResponseFrontsTheSwingView",
     kPreshotView,
     false,
     LiveView,
     {CAMERA_VIEW_SETTLED},
     &CameraShell::CameraViewPreshot,
     {CAMERA_VIEW_SWING, CAMERA_VIEW_SETTLED},
     {"camera ViewPreshot"},
     {"MoveToView 2"},
     {}},
    {"SwingWithoutSwingViewTakesDefaultViewOne",
     kNoViews,
     false,
     LiveView,
     {},
     &CameraShell::CameraViewSwing,
     {CAMERA_VIEW_SETTLED},
     {"camera ViewSwing"},
     {"DefaultView 1"},
     {{GM_HOLESETUP, 0}, {GM_CAMERAREADY, 0}}},
    {"TransitionHoldsTheQueueTurningTheViewOn",
     kNoViews,
     true,
     0,
     {CAMERA_DEFAULT_VIEW},
     &CameraShell::CameraViewTransition,
     {CAMERA_VIEW_TRANSITION, CAMERA_DEFAULT_VIEW},
     {},
     {},
     {{GM_CAMERAON, 0}, {GM_STARTANIMATING, 0}}},
    {"TransitionLetsGoOnceStill",
     kNoViews,
     false,
     0,
     {CAMERA_DEFAULT_VIEW},
     &CameraShell::CameraViewTransition,
     {CAMERA_DEFAULT_VIEW},
     {},
     {},
     {}},
    {"OtherPlayerSetsDefaultViewTheFirstTime",
     kNoViews,
     false,
     LiveView,
     {},
     &CameraShell::CameraViewOtherPlayer,
     {CAMERA_VIEW_SETTLED},
     {},
     {"DefaultView 1"},
     {{GM_HOLESETUP, 0}}},
    {"OtherPlayerLeavesTheViewAfterwards",
     kNoViews,
     false,
     LiveView | OtherPlayerViewSet,
     {},
     &CameraShell::CameraViewOtherPlayer,
     {CAMERA_VIEW_SETTLED},
     {},
     {},
     {{GM_HOLESETUP, 0}}},
    {"FlyOverTurnsTheViewOnAndWaits",
     kNoViews,
     false,
     0,
     {CAMERA_VIEW_SETTLED},
     &CameraShell::CameraFlyOver,
     {CAMERA_VIEW_TRANSITION, CAMERA_VIEW_SETTLED},
     {},
     {"FlyOverHole"},
     {{GM_CAMERAON, 0}, {GM_STARTANIMATING, 0}}},
    {"State210DoesNothing", kNoViews, false, 0, {210, CAMERA_VIEW_SETTLED}, nullptr, {CAMERA_VIEW_SETTLED}, {}, {}, {}},
    {"State211DoesNothing", kNoViews, false, 0, {211, CAMERA_VIEW_SETTLED}, nullptr, {CAMERA_VIEW_SETTLED}, {}, {}, {}},
    {"State212DoesNothing", kNoViews, false, 0, {212, CAMERA_VIEW_SETTLED}, nullptr, {CAMERA_VIEW_SETTLED}, {}, {}, {}},
    {"CameraOnTellsTheRoot",
     kNoViews,
     false,
     0,
     {CAMERA_ON},
     nullptr,
     {},
     {},
     {},
     {{GM_CAMERAON, 0}, {GM_STARTANIMATING, 0}}},
    {"CameraOffTellsTheRoot", kNoViews, false, LiveView, {CAMERA_OFF}, nullptr, {}, {}, {}, {{GM_STOPANIMATING, 0}}},
    {"FocusTellsTheRootTheGame",
     kNoViews,
     false,
     0,
     {CAMERA_FOCUS},
     nullptr,
     {},
     {},
     {},
     {{GM_HOLESETUP, 1}},
     &FocusOnGameOne},
    {"FreeMoveStepsEachAxisOnceAndKeepsFlying",
     kNoViews,
     false,
     FlyForward | FlyBackward | FlyLeft | FlyUp,
     {CAMERA_FREE_MOVE, CAMERA_VIEW_SETTLED, CAMERA_FREE_MOVE},
     nullptr,
     {CAMERA_FREE_MOVE, CAMERA_VIEW_SETTLED},
     {},
     {"MoveForward", "MoveLeft", "MoveUp"},
     {}},
    {"FreeMoveStopsWithoutFlyKeys",
     kNoViews,
     false,
     UserView,
     {CAMERA_FREE_MOVE, CAMERA_FREE_MOVE},
     nullptr,
     {},
     {},
     {},
     {}},
};

// Joins the camera fixture with the table, so every row gets a freshly built kernel, owner and
// camera and cannot inherit flags or codes from the row before.
class CameraStateTest : public CameraShellTest, public testing::WithParamInterface<StateCase> {};

// The preparation goes through the same kernel and root that the checks look at, so its order
// matters: script, flags, queue, camera move and setup come first, then the records are cleared,
// then the one step runs.
TEST_P(CameraStateTest, StepMovesTheQueueAndTheKernelAsTheTableSays) {
  const StateCase& c = GetParam();
  UseScript(c.script);
  camera->GetFlags().Set(c.flags);
  Post(c.before);
  if (c.moving) StartCameraMove();
  if (c.setup) c.setup(*camera);
  // Starting the camera move or running the setup may leave calls and messages behind. Clearing
  // here, as the last thing before the step, makes the records hold the step's own effects and
  // nothing else.
  Forget();
  if (c.step)
    c.step(*camera);
  else
    Tick();
  EXPECT_EQ(State().scriptCalls, c.scriptCalls);
  EXPECT_EQ(State().cameraCalls, c.cameraCalls);
  EXPECT_EQ(tap->seen, c.sent);
  // Reading the queue empties it, so it is compared once, after everything else.
  EXPECT_EQ(Queued(), c.after);
}

// Uses the row's name in place of the default running number, so a failure names its case and rows
// can be reordered freely.
INSTANTIATE_TEST_SUITE_P(Table, CameraStateTest, testing::ValuesIn(kStateCases),
                         [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// The swing step takes over the focus set by SetNextFocus, here from Ada at index 0 to Bo at index
// 1, in both the shell and the kernel camera. It also ends that player's fast forward and clears
// the user's control flags, while LiveView outlives the clearing.
TEST_F(CameraShellTest, SwingViewTakesTheNextPlayerAndHandsTheViewBack) {
  UseScript(kNoViews);
  CPlayer* bo = CGameCommand(0).GetPlayer(1);
  bo->SetFastForward(true);
  camera->GetFlags().Set(LiveView | UserView | MouseLook | FlyUp);
  camera->SetNextFocus(0, 1);
  camera->CameraViewSwing();
  EXPECT_EQ(camera->GetPlayerIndex(), 1);
  EXPECT_EQ(CCameraCommand().GetCamera()->GetFollowingPlayer(), 1);
  EXPECT_FALSE(bo->FastForward());
  EXPECT_EQ(camera->GetFlags().GetMask(UserControlMask), 0u);
  EXPECT_TRUE(camera->GetFlags().GetFlag(LiveView));
  EXPECT_EQ(Queued(), std::vector<int>{CAMERA_VIEW_SETTLED});
}

// The transition step queues itself again as long as the kernel reports a move. Since Queued
// empties the queue in between, the second call starts from nothing, and an empty queue afterwards
// shows that it did not post itself again.
TEST_F(CameraShellTest, AScriptedViewIsACameraMoveThatHoldsTheQueueUntilItEnds) {
  UseScript(kTeeView);
  camera->GetFlags().Set(LiveView);
  camera->CameraViewTee();
  CCameraCommand kernel;
  EXPECT_TRUE(kernel.IsTransition()) << "the tee view is a camera move";
  camera->CameraViewTransition();
  EXPECT_EQ(Queued(), std::vector<int>{CAMERA_VIEW_TRANSITION});
  // The move is timed by the test's clock, which stands still by itself, so it ends here and not
  // by the number of steps run.
  clock->Advance(ScriptCommand::kViewMoveMs);
  camera->CameraViewTransition();
  EXPECT_TRUE(Queued().empty());
  // Without a loaded script the view lookup gives a negative number, the sign that there is no
  // such view.
  camera->GetCameraScript().Unload();
  EXPECT_LT(camera->GetCameraScript().ViewTee(), 0);
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(CameraShellTest, DigitsChooseTheDefaultViewsAndFiveIsTheUsersOwn) {
  // The character code minus '0' is the view number: '7' gives 7 and so \"DefaultView 7\". Records
  // and flags are reset each round so that UserView, set by 5, is judged for the current digit
  // alone.
  for (UINT digit = '0'; digit <= '9'; ++digit) {
    Forget();
    camera->GetFlags().Set(0);
    EXPECT_TRUE(Key(digit));
    const int view = static_cast<int>(digit - '0');
    EXPECT_EQ(State().cameraCalls, Calls{"DefaultView " + std::to_string(view)});
    EXPECT_EQ(camera->GetFlags().GetFlag(UserView), view == 5) << view;
  }
  Forget();
  // A key release is neither taken nor acted on, otherwise each press would choose the view twice.
  EXPECT_FALSE(Key('5', WM_KEYUP));
  EXPECT_TRUE(State().cameraCalls.empty());
}

TEST_F(CameraShellTest, ETogglesTheShotTargetOnlyForAPlayerAllowedItAndIsTakenEitherWay) {
  // Turning the target on calls ShotTarget; turning it off goes back to default view 1. Both are
  // seen through the kernel's call record, cleared between presses.
  ASSERT_TRUE(ada->AllowShotTarget());
  EXPECT_TRUE(Key('E'));
  EXPECT_TRUE(camera->IsShotTargetOn());
  EXPECT_EQ(State().cameraCalls, Calls{"ShotTarget"});
  Forget();
  EXPECT_TRUE(Key('E'));
  EXPECT_FALSE(camera->IsShotTargetOn());
  EXPECT_EQ(State().cameraCalls, Calls{"DefaultView 1"});

  // A left click while it shows turns it off too.
  Key('E');
  Forget();
  EXPECT_TRUE(camera->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, {500, 400}}));
  EXPECT_FALSE(camera->IsShotTargetOn());
  EXPECT_EQ(State().cameraCalls, Calls{"DefaultView 1"});

  Key('E');
  // The target has to be showing before the level is raised, since a player who may not use it
  // could not turn it on. The next E therefore meets a set flag and a player no longer allowed it.
  ada->SetDifficultyLevel(PlayerTraitsInterp::kHardest);
  ASSERT_FALSE(ada->AllowShotTarget());
  Forget();
  EXPECT_TRUE(Key('E'));
  EXPECT_FALSE(camera->IsShotTargetOn()) << "the flag goes, the view stays";
  EXPECT_TRUE(State().cameraCalls.empty());
}

// One key press: the speed before, whether shift is held, the virtual key code, and the speed
// after.
struct SpeedCase {
  float start;
  bool shift;
  UINT key;
  float expected;
};

class CameraSpeedTest : public CameraShellTest, public testing::WithParamInterface<SpeedCase> {};

// Shift halves the step, 0.1 in place of 0.2. The speed is static, so it is set outright before
// the key and put back by the fixture afterwards.
TEST_P(CameraSpeedTest, PlusAndMinusStepTheFreeCameraSpeedWithinItsBounds) {
  const SpeedCase& c = GetParam();
  auto& input = Platform::Host::TheBackend().input;
  // The camera reads shift from the thread's key state and not from the key event, so it is set
  // there before the key is sent.
  input.ApplyToThread({static_cast<BYTE>(VK_SHIFT), static_cast<BYTE>(VK_LSHIFT), c.shift});
  CameraShell::ResetFreeCameraSpeed(c.start);
  EXPECT_TRUE(Key(c.key));
  // Lets go of shift before the check, so that a failed expectation cannot leave it held for later
  // tests.
  input.ApplyToThread({static_cast<BYTE>(VK_SHIFT), static_cast<BYTE>(VK_LSHIFT), false});
  EXPECT_NEAR(CameraShell::GetFreeCameraSpeed(), c.expected, 1e-5f);
}

// Key 187 raises the speed and 189 lowers it. Two rows run into the bounds: 12.05 + 0.1 would be
// 12.15 but stops at 12.1, and 0.25 - 0.2 would be 0.05 but stops at 0.1. The last row takes the
// small step from the same start and stays inside at 0.15.
INSTANTIATE_TEST_SUITE_P(Keys, CameraSpeedTest,
                         testing::Values(SpeedCase{12.05f, true, 187, 12.1f}, SpeedCase{2.0f, false, 187, 2.2f},
                                         SpeedCase{2.0f, true, 189, 1.9f}, SpeedCase{0.25f, false, 189, 0.1f},
                                         SpeedCase{0.25f, true, 189, 0.15f}));

TEST_F(CameraShellTest, TheFreeCameraStepsTwentyFourInchesAtTheStartSpeed) {
  CCameraCommand kernel;
  // Eye and target share x and height, so forward is purely along z and the whole step can be read
  // from that one coordinate.
  kernel.GetCamera()->PlaceAt(APosition(0.0f, 100.0f, 0.0f), APosition(0.0f, 100.0f, 1000.0f));
  camera->GetFlags().Set(FlyForward);
  camera->CameraFreeMove();
  EXPECT_NEAR(kernel.GetCamera()->GetPosition()->z, 24.0f, 1e-3f);
  EXPECT_EQ(Queued(), std::vector<int>{CAMERA_FREE_MOVE});
}

// Tee move mode is switched by the message's last value, 1 for on and 0 for off, and the same
// right click is tried before, during and after it.
TEST_F(CameraShellTest, RightButtonIsSwallowedOnlyInTeeMoveModeAndADeadViewOwnsTheCursor) {
  const ShellMouseEvent right{WM_RBUTTONDOWN, MK_RBUTTON, 0, {500, 400}};
  EXPECT_FALSE(camera->OnMouse(right));
  EXPECT_TRUE(camera->OnShellMessage(ShellMessage{0, GM_TEEMOVEMODE, 0, 1}));
  EXPECT_TRUE(camera->OnMouse(right));
  camera->OnShellMessage(ShellMessage{0, GM_TEEMOVEMODE, 0, 0});
  EXPECT_FALSE(camera->OnMouse(right));

  const ShellMouseEvent move{WM_MOUSEMOVE, 0, 0, {500, 400}};
  // Set by hand to show that a view that is off also clears a leftover ball cursor flag when it
  // takes the cursor.
  camera->GetFlags().Set(CursorOverBall);
  EXPECT_TRUE(camera->OnSetCursor(move)) << "nothing else sets a cursor over a dead view";
  EXPECT_FALSE(camera->GetFlags().GetFlag(CursorOverBall));
  camera->GetFlags().Set(LiveView);
  EXPECT_FALSE(camera->OnSetCursor(move));
}

TEST_F(CameraShellTest, PriorityFollowsTheKernelsViewsOnTopAndTheBallCursorIsLoaded) {
  EXPECT_EQ(camera->GetPriority(), 100u);
  // The value is read on each call, so the change shows at once without telling the camera. The
  // fixture's destructor puts it back.
  State().viewsOnTop = true;
  EXPECT_EQ(camera->GetPriority(), 50u);
  EXPECT_NE(CameraShell::GetBallCursor(), nullptr);
}

TEST_F(CameraShellTest, EndingShowsTheGolfersAgain) {
  // The golfer must really be hidden first, or the last check would pass without the camera doing
  // anything.
  CGameCommand(0).HidePlayers(true, false);
  EXPECT_FALSE(ada->GetBody()->IsShown());
  owner.RemoveAllChildren();
  // The camera has left its owner and must not be used again. The fixture's destructor goes
  // through the owner and does not need this pointer.
  camera = nullptr;
  EXPECT_TRUE(ada->GetBody()->IsShown());
}

// ---------------------------------------------------------------------------
// Hit tests

class CameraHitTest : public CameraShellTest {
 protected:
  // The viewer stands 36 high, half the golfer's 72, and looks along positive z, so larger z is
  // farther away and negative z lies behind. Hits are measured from the middle column kept in
  // centre.
  CameraHitTest() {
    gpRenderer->SetViewer(CVector3(0.0f, 36.0f, 0.0f), CVector3(0.0f, 0.0f, 1.0f));
    centre = gpDisplay->FullScreenRect().Width() / 2;
  }
  // The golfer's upright box as the renderer shows it.
  CRect BodyOnScreen(float x, float z) {
    *ada->GetBodyPosition() = Position(x, 0.0f, z);
    // Two opposite corners are enough: the feet 12 to one side and the head 12 to the other.
    // Screen y grows downwards, so the feet have the larger y, and the min and max below put the
    // edges in the order a CRect needs.
    POINT low;
    POINT high;
    EXPECT_TRUE(gpRenderer->GlobalToScreen(APosition(x - 12.0f, 0.0f, z), &low));
    EXPECT_TRUE(gpRenderer->GlobalToScreen(APosition(x + 12.0f, 72.0f, z), &high));
    return CRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y));
  }
  bool OnGolfer(LONG x, LONG y) {
    CPoint point(x, y);
    return camera->IsPointOnGolfer(&point);
  }
  bool OnBall(POINT at, LONG dx, LONG dy) {
    CPoint point(at.x + dx, at.y + dy);
    return camera->IsPointOnBall(&point);
  }
  // Gives the golfer a ball lying there; where it shows on the screen.
  POINT PlaceBall(float x, float z) {
    // The ball is made once per test and only moved after that, so a test may place it several
    // times.
    if (!ada->GetGolfBall()) ada->SetGolfBall(new CGolfBall(ada, false, false));
    const Position at(x, 0.0f, z);
    ada->GetGolfBall()->BallMove(&at);
    // Stays at -1, -1 when the position has no place on the screen, which callers use to tell that
    // case.
    POINT screen{-1, -1};
    gpRenderer->GlobalToScreen(at, &screen);
    return screen;
  }

  LONG centre = 0;
};

TEST_F(CameraHitTest, AGolferLeftOfTheMiddleReachesTenPixelsPastIt) {
  const CRect box = BodyOnScreen(-300.0f, 600.0f);
  // The box must end left of the middle, or the stretch to centre + 10 could not be told from the
  // golfer's own width.
  ASSERT_LT(box.right, centre);
  const LONG y = (box.top + box.bottom) / 2;
  // The right edge is the first column outside, as usual for a rectangle: centre + 9 is the last
  // hit. The left edge counts as inside, so a miss starts at box.left - 1.
  EXPECT_TRUE(OnGolfer(centre + 9, y));
  EXPECT_FALSE(OnGolfer(centre + 10, y));
  EXPECT_TRUE(OnGolfer(box.left, y));
  EXPECT_FALSE(OnGolfer(box.left - 1, y));
}

TEST_F(CameraHitTest, AGolferRightOfTheMiddleReachesTenPixelsBeforeIt) {
  const CRect box = BodyOnScreen(300.0f, 600.0f);
  ASSERT_GT(box.left, centre);
  const LONG y = (box.top + box.bottom) / 2;
  // Here the stretched edge is the left one, which is inside, so centre - 10 still hits; the
  // mirrored case above already misses at centre + 10.
  EXPECT_TRUE(OnGolfer(centre - 10, y));
  EXPECT_FALSE(OnGolfer(centre - 11, y));
}

TEST_F(CameraHitTest, AGolferWithoutPlaceOnScreenGrowsBySixthAndThirdOfTheView) {
  *ada->GetBodyPosition() = Position(0.0f, 0.0f, -600.0f);
  const CRect view(*camera->GetRect());
  // The sixth and third below are plain negative numbers only because the view starts at 0, 0.
  ASSERT_EQ(view.TopLeft(), CPoint(0, 0));
  // The empty box, reaching 10 past the middle, grown left by a sixth of the view and up by a third.
  const LONG left = -view.Width() / 6;
  // With the fixture's 1024 by 768 camera, left is -170 (integer division drops the rest) and top
  // is -256. The bottom stays at 0 and is outside, so row -1 hits and row 0 does not.
  const LONG top = -view.Height() / 3;
  EXPECT_TRUE(OnGolfer(left, top));
  EXPECT_FALSE(OnGolfer(left - 1, top));
  EXPECT_FALSE(OnGolfer(left, top - 1));
  EXPECT_TRUE(OnGolfer(centre + 9, -1));
  EXPECT_FALSE(OnGolfer(centre + 9, 0));
}

TEST_F(CameraHitTest, ASmallGolferIsAtLeastThirtyPixelsEachWay) {
  const CRect box = BodyOnScreen(0.0f, 20000.0f);
  ASSERT_LT(box.Height(), 30);
  // The box ends 10 past the middle, so it is at least 20 wide there; then 30 about its middle.
  const LONG width = centre + 10 - box.left;
  ASSERT_LT(width, 30);
  // The difference is negative, so this moves the edge outwards by half of what is lacking: a
  // width of 20 gives (20 - 30) / 2 = -5. The hits then run from left to left + 29, thirty columns
  // in all, and the height works the same way.
  const LONG left = box.left + (width - 30) / 2;
  const LONG top = box.top + (box.Height() - 30) / 2;
  EXPECT_TRUE(OnGolfer(left, top));
  EXPECT_TRUE(OnGolfer(left + 29, top + 29));
  EXPECT_FALSE(OnGolfer(left - 1, top));
  EXPECT_FALSE(OnGolfer(left + 30, top));
  EXPECT_FALSE(OnGolfer(left, top - 1));
  EXPECT_FALSE(OnGolfer(left, top + 30));
}

TEST_F(CameraHitTest, AHiddenGolferIsNeverHit) {
  const CRect box = BodyOnScreen(0.0f, 600.0f);
  const LONG y = (box.top + box.bottom) / 2;
  // Shows that the point hits while the golfer is visible, so the later miss can come from nothing
  // but hiding him.
  EXPECT_TRUE(OnGolfer(centre, y));
  ada->GetBody()->Show(false);
  EXPECT_FALSE(OnGolfer(centre, y));
}

TEST_F(CameraHitTest, TheBallIsHitWithinTwentyPixelsOfWhereItShows) {
  EXPECT_FALSE(OnBall(POINT{centre, 400}, 0, 0)) << "no ball animation";
  const POINT at = PlaceBall(0.0f, 600.0f);
  EXPECT_TRUE(OnBall(at, 0, 0));
  // Each axis is checked by itself: 19 across and 19 up is about 27 pixels away and still hits, so
  // the area is a square and not a circle. At exactly 20 on either axis it misses.
  EXPECT_TRUE(OnBall(at, 19, -19));
  EXPECT_FALSE(OnBall(at, 20, 0));
  EXPECT_FALSE(OnBall(at, 0, -20));
}

TEST_F(CameraHitTest, ABallOffTheScreenOrBehindTheCameraIsNeverHit) {
  // This far to the side the ball still gets screen coordinates, but beyond the right edge. Even a
  // point exactly on them must miss.
  const POINT off = PlaceBall(5000.0f, 600.0f);
  ASSERT_GT(off.x, gpRenderer->Width());
  EXPECT_FALSE(OnBall(off, 0, 0));
  const POINT behind = PlaceBall(0.0f, -600.0f);
  EXPECT_EQ(behind.x, -1) << "no place on the screen";
  EXPECT_FALSE(OnBall(POINT{centre, 384}, 0, 0));
  // Steps of 16 are smaller than the 39 columns a ball's hit area spans, so no such area crossing
  // this row could slip between two tries.
  for (LONG x = 0; x <= 1024; x += 16) EXPECT_FALSE(OnBall(POINT{x, 384}, 0, 0)) << x;
}

TEST_F(CameraHitTest, AViewedIndexWithoutPlayerHitsNothing) {
  BodyOnScreen(0.0f, 600.0f);
  // Golfer and ball are both put in view first, so the misses come from the index 7, which has no
  // player in this game.
  const POINT at = PlaceBall(0.0f, 600.0f);
  camera->SetNextFocus(0, 7);
  camera->CameraFocus();
  EXPECT_FALSE(OnGolfer(centre, 300));
  EXPECT_FALSE(OnBall(at, 0, 0));
}

// The limit is the parent's right edge less 50: 1024 - 50 = 974, and 1004 lies beyond it. A left
// edge below 0 is brought back to 0. The top is kept in both cases.
TEST_F(CameraShellTest, ACameraNearTheParentsRightEdgeMovesFiftyPixelsInside) {
  camera->AssignRect(RECT{1004, 100, 1204, 300});
  camera->OnParentRectChanged(RECT{0, 0, 1024, 768}, SIZE{1024, 768});
  EXPECT_EQ(camera->GetRect()->left, 974);
  EXPECT_EQ(camera->GetRect()->top, 100);

  camera->AssignRect(RECT{-40, 10, 160, 210});
  camera->OnParentRectChanged(RECT{0, 0, 1024, 768}, SIZE{1024, 768});
  EXPECT_EQ(camera->GetRect()->left, 0);
  EXPECT_EQ(camera->GetRect()->top, 10);
}

// ---------------------------------------------------------------------------
// A human setting up his shot, with the level's real controllers

class HumanInPreshotTest : public RoundShellTest {
 protected:
  // The order of selection fixes the indices used below: Ada is 0 and Bo is 1. The cameras and
  // game shells are fetched after LoadLevel, and the game is the one the first camera is due to
  // show.
  HumanInPreshotTest() {
    PlayerControlShell::ResetFirstView();
    LoadHeath();
    Select("Ada", 0);
    Select<AIGolfer>("Bo", 0);
    level = AddLevel();
    EXPECT_EQ(level->LoadLevel(nullptr, false), 0);
    camera = level->GetCameras().front();
    game = level->GetGameShell(camera->GetNextGame());
  }
  // The test leaves the replay setting on, and both this and the first view state outlast the
  // fixture, so they are reset for whatever runs next.
  ~HumanInPreshotTest() override {
    Settings().SetIsLoadedReplay(false);
    PlayerControlShell::ResetFirstView();
  }

  // Views that player with those codes queued on his controller, the view on.
  bool Asks(int player, const std::vector<int>& codes, bool live = true) {
    // Keeps the camera's game and changes the player alone; CameraFocus then makes that player the
    // viewed one.
    camera->SetNextFocus(camera->GetNextGame(), player);
    camera->CameraFocus();
    camera->GetFlags().SetFlag(LiveView, live);
    // An index without a controller skips the queueing but still asks the camera, which has to
    // cope with finding none.
    if (PlayerControlShell* control = game->FindPlayerControl(player)) {
      // Codes left from the previous question would otherwise add to these, since all questions
      // share the same controllers.
      control->ClearCommands();
      for (int code : codes) control->PostCommand(code);
    }
    return camera->IsHumanInPreshot();
  }

  GameLevelShell* level = nullptr;
  CameraShell* camera = nullptr;
  GameShell* game = nullptr;
};

// The first question meets every condition and each later one breaks a single one. A wait for the
// swing's end queued along with the set-up code is enough for a no. The replay question comes last
// because its setting stays on until the fixture ends.
TEST_F(HumanInPreshotTest, OnlyALocalHumanSettingUpHisShotOnALiveView) {
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(Asks(0, {PLAYERCONTROL_SET_UP_SHOT}));
  EXPECT_FALSE(Asks(0, {PLAYERCONTROL_SET_UP_SHOT, PLAYERCONTROL_WAIT_SWING_END}));
  EXPECT_FALSE(Asks(0, {}));
  EXPECT_FALSE(Asks(1, {PLAYERCONTROL_SET_UP_SHOT})) << "a computer's controller";
  EXPECT_FALSE(Asks(0, {PLAYERCONTROL_SET_UP_SHOT}, false)) << "the view is off";
  EXPECT_FALSE(Asks(5, {PLAYERCONTROL_SET_UP_SHOT})) << "no controller";
  Settings().SetIsLoadedReplay(true);
  EXPECT_FALSE(Asks(0, {PLAYERCONTROL_SET_UP_SHOT})) << "a loaded replay";
}

}  // namespace

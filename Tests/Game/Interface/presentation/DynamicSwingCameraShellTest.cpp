// The level's swing camera on a loaded level of the real kernel: who swings
// with the click meter, the meter shown and handed over, the swing's start and
// its wait for the next set-up, the pointer over the golfer, the clicks and
// keys that start the swing, and where the meter box stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Animator/GlobalClock.h"
#include "Engine/KernelState.h"
#include "Game/Interface/hud/RecordingHud.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/ByteOrder.h"
#include "Host/InputScript.h"
#include "Support/ShellQueries.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "hud/ClickMeterShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/RotateBtnShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/players/RemotePlayer.h"
#include "model/players/SwingInfo.h"
#include "model/settings/RegEntry.h"
#include "presentation/DynamicSwingCameraShell.h"
#include "round/PlayerControlShell.h"
#include "scene/course/GolfBall.h"
#include "scene/course/GolferHitBox.h"
#include "scene/course/TerrainSlopeAnimate.h"
#include "scene/frames/TriClickMeter.h"

namespace {

using Words = std::vector<int>;

// The pointer's display count (left as it was).
int DisplayCount() {
  const int count = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return count;
}

void ResetDisplayCount() {
  while (ShowCursor(TRUE) < 0) {
  }
  while (ShowCursor(FALSE) >= 0) {
  }
  ShowCursor(TRUE);
}

// Ada (a human of this machine who swings with the click meter), Bo (a
// computer) and Rem (another machine's) in the watched pairing, the hole
// under way, the level's camera viewing Ada.
class SwingCameraTest : public RoundShellTest {
 protected:
  SwingCameraTest() {
    PlayerControlShell::ResetFirstView();
    ResetDisplayCount();
    LoadHeath();
    ada = Select("Ada", 0);
    ada->SetControlMethod(1024);
    bo = Select<AIGolfer>("Bo", 0);
    auto remote = std::make_unique<RemotePlayer>(AIGolfer("Rem"));
    remote->Pairing(0);
    rem = remote.get();
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(remote));
    level = AddLevel();
    EXPECT_EQ(level->LoadLevel(nullptr, false), 0);
    camera = dynamic_cast<DynamicSwingCameraShell*>(level->GetCameras().front());
    level->RemoveChild(level->GetInterfaceControl());
    hud = new RecordingHud(camera);
    level->AddChild(hud);
    level->SetInterfaceControl(hud);
    game = level->GetGameShell(0);
    EXPECT_TRUE(CGameCommand(game->GetGameId()).StartHole());
    tap = new MessageTap;
    root.AddChild(tap);
    View(Index(ada));
  }
  ~SwingCameraTest() override {
    Settings().SetIsLoadedReplay(false);
    State().swingInputs.clear();
    PlayerControlShell::ResetFirstView();
    ResetDisplayCount();
  }

  int Index(CPlayer* player) { return CGameCommand(game->GetGameId()).GetPlayerId(player); }
  void View(int player) {
    camera->SetNextFocus(game->GetGameId(), player);
    camera->CameraFocus();
  }
  PlayerControlShell* Control() { return game->FindPlayerControl(Index(ada)); }
  // Ada sets up her shot on a live view: those codes in her controller's queue.
  void Preshot(const Words& codes = {PLAYERCONTROL_SET_UP_SHOT}) {
    camera->GetFlags().SetFlag(LiveView, true);
    Control()->ClearCommands();
    for (int code : codes) Control()->PostCommand(code);
  }
  void Tick() { level->ProcessChild(camera); }
  TriClickMeter* Meter() { return camera->GetClickMeterBox()->GetMeter(); }
  bool Shown() { return camera->GetFlags().GetFlag(ClickMeterShown); }
  std::vector<LPARAM> Sent(int id) {
    std::vector<LPARAM> params;
    for (const MessageTap::Seen& seen : tap->Of(id)) params.push_back(seen.param);
    return params;
  }
  bool Cursor(POINT at) { return camera->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, at}); }
  int Queued(int code) {
    int count = 0;
    for (int queued : Support::PeekQueue(*Control())) count += queued == code;
    return count;
  }
  // Puts Ada at her ball there (the ball at that place, she at its address) and
  // answers her box on the screen.
  CRect AtBall(float x, float z) {
    gpRenderer->SetViewer(CVector3(0.0f, 36.0f, 0.0f), CVector3(0.0f, 0.0f, 1.0f));
    const Position ball(x, 0.0f, z);
    ada->GetBallPosition()->UpdatePosition(ball);
    Position stand(ball);
    Control()->GetPlayerCommand().CalculateIdealPosition(stand);
    // On the ground the view is taken from (the ball's test is flat).
    stand.y = 0.0f;
    *ada->GetBodyPosition() = stand;
    POINT low;
    POINT high;
    EXPECT_TRUE(gpRenderer->GlobalToScreen(APosition(stand.x - 12.0f, 0.0f, stand.z), &low));
    EXPECT_TRUE(gpRenderer->GlobalToScreen(APosition(stand.x + 12.0f, 72.0f, stand.z), &high));
    return CRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y));
  }

  // The tee view: Ada on the ground her ball lies on, the eye behind the ball along her aim and
  // above her head, looking down the line of play with the ball and the arrow before it on the
  // screen.
  void TeeView() {
    const Position& ball = *ada->GetBallPosition();
    ada->GetBodyPosition()->y = ball.y;
    const float ax = std::sin(ada->AimAngle()), az = std::cos(ada->AimAngle());
    gpRenderer->SetViewer(CVector3(ball.x - 150.0f * ax, ball.y + 80.0f, ball.z - 150.0f * az),
                          CVector3(ax, -0.45f, az));
  }
  bool Mouse(UINT message, UINT keys, POINT at) { return level->OnMouse(ShellMouseEvent{message, keys, 0, at}); }

  CPlayer* ada = nullptr;
  CPlayer* bo = nullptr;
  CPlayer* rem = nullptr;
  GameLevelShell* level = nullptr;
  DynamicSwingCameraShell* camera = nullptr;
  RecordingHud* hud = nullptr;
  GameShell* game = nullptr;
  MessageTap* tap = nullptr;
};

TEST_F(SwingCameraTest, OnlyALocalHumanWhoSwingsWithClicksUsesTheMeter) {
  ASSERT_NE(camera, nullptr);
  struct Case {
    const char* who;
    CPlayer* player;
    DWORD method;
    bool replay;
    bool uses;
  };
  for (const Case& c : {Case{"human 1024", ada, 1024, false, true}, Case{"human 2048", ada, 2048, false, true},
                        Case{"human 256", ada, 256, false, false}, Case{"human 512", ada, 512, false, false},
                        Case{"human in a loaded replay", ada, 1024, true, false},
                        Case{"computer", bo, 1024, false, false}, Case{"remote", rem, 2048, false, false}}) {
    c.player->SetControlMethod(c.method);
    Settings().SetIsLoadedReplay(c.replay);
    EXPECT_EQ(camera->UsesClickMeter(c.player), c.uses) << c.who;
  }
  Settings().SetIsLoadedReplay(false);
  ada->SetControlMethod(2048);
  EXPECT_TRUE(camera->UsesClickMeter(nullptr)) << "the viewed player";
  View(7);
  EXPECT_FALSE(camera->UsesClickMeter(nullptr)) << "no controller";
}

TEST_F(SwingCameraTest, TheMeterIsShownAndHeldWhileTheViewedPlayerUsesIt) {
  Tick();
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Meter()->InUse());
  EXPECT_EQ(ada->ClickMeter(), Meter());
  // The very tick the viewed player is one who does not use it, it goes.
  View(Index(bo));
  Tick();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Meter()->InUse());
  EXPECT_EQ(ada->ClickMeter(), nullptr);
  EXPECT_EQ(bo->ClickMeter(), nullptr);
  View(Index(ada));
  Tick();
  EXPECT_EQ(ada->ClickMeter(), Meter());
  // The display's fades take it with them; the tee and pre-shot views reset it.
  Meter()->SetNewSwing(nullptr, ada);
  camera->CameraViewPreshot();
  EXPECT_TRUE(Meter()->IsIdle());
  // Ending the level takes the box: nobody holds the meter after.
  session->RemoveChild(level);
  EXPECT_EQ(ada->ClickMeter(), nullptr);
}

TEST_F(SwingCameraTest, TheSwingStartRunsTheControllersSwingAtOnceAndHidesThePointer) {
  Engine::SwingInput swing;
  swing.club = 0;
  swing.power = 0.9f;
  State().swingInputs.push_back(swing);
  Preshot();
  camera->SetForcedPlayer(2);
  camera->GetFlags().SetFlag(CursorOverBall | OtherPlayerViewSet, true);
  // Input behind the click that started it.
  PostMessageA(nullptr, WM_KEYDOWN, VK_SPACE, 0);
  PostMessageA(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  camera->PostCommand(CAMERA_SWING_START);
  camera->ExecuteCommand(CAMERA_SWING_START);

  EXPECT_EQ(Queued(PLAYERCONTROL_SWING), 0) << "popped and processed in the same tick";
  EXPECT_EQ(Queued(PLAYERCONTROL_SET_UP_SHOT), 0);
  EXPECT_EQ(Sent(GM_SWINGSTARTED).size(), 1u);
  EXPECT_EQ(Sent(GM_HIDEHUDFORSWING), std::vector<LPARAM>{600});
  EXPECT_LT(DisplayCount(), 0);
  EXPECT_EQ(camera->GetForcedPlayer(), -1);
  EXPECT_FALSE(camera->GetFlags().GetFlag(CursorOverBall));
  EXPECT_FALSE(camera->GetFlags().GetFlag(OtherPlayerViewSet));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  EXPECT_EQ(Support::PeekQueue(*camera), Words{CAMERA_SWING_WAIT}) << "every queued start dropped";
}

TEST_F(SwingCameraTest, TheWaitEndsOnlyWhenTheNextSetUpHeadsTheControllersQueue) {
  ShowCursor(FALSE);
  camera->GetFlags().SetFlag(UserView | FlyForward, true);
  Preshot({PLAYERCONTROL_BALL_IN_FLIGHT, PLAYERCONTROL_SET_UP_SHOT});
  camera->PostCommand(CAMERA_SWING_WAIT);
  Tick();
  EXPECT_TRUE(Sent(GM_SHOWHUD).empty()) << "queued, not first";
  EXPECT_EQ(Support::PeekQueue(*camera), Words{CAMERA_SWING_WAIT});
  Preshot({PLAYERCONTROL_SET_UP_SHOT, PLAYERCONTROL_BALL_IN_FLIGHT});
  Tick();
  EXPECT_EQ(Sent(GM_SHOWHUD), std::vector<LPARAM>{600});
  EXPECT_FALSE(camera->GetFlags().GetMask(UserControlMask));
  EXPECT_GE(DisplayCount(), 0);
  EXPECT_TRUE(Support::PeekQueue(*camera).empty());
}

TEST_F(SwingCameraTest, AVanishedControllerEndsTheWaitWithTheDisplayBack) {
  ShowCursor(FALSE);
  View(7);
  camera->PostCommand(CAMERA_SWING_WAIT);
  Tick();
  EXPECT_EQ(Sent(GM_SHOWHUD), std::vector<LPARAM>{600});
  EXPECT_GE(DisplayCount(), 0);
  EXPECT_TRUE(Support::PeekQueue(*camera).empty());
}

TEST_F(SwingCameraTest, ThePointerOverTheGolferAtHisBallAddressesOnce) {
  const CRect box = AtBall(-300.0f, 600.0f);
  const LONG centre = gpDisplay->FullScreenRect().Width() / 2;
  ASSERT_LT(box.right, centre);
  ASSERT_TRUE(Control()->GetPlayerCommand().AtBallPosition());
  const LONG y = (box.top + box.bottom) / 2;
  Preshot();
  // The meter off the screen: only the golfer counts.
  camera->ShowClickMeter(false);
  // The golfer's box reaches 100 pixels past the middle.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Cursor(POINT{centre + 99, y}));
  EXPECT_EQ(GetCursor(), CameraShell::GetBallCursor());
  EXPECT_TRUE(camera->GetFlags().GetFlag(CursorOverBall));
  EXPECT_EQ(Queued(PLAYERCONTROL_ADDRESS_BALL), 1) << "however often the cursor is asked for";
  EXPECT_EQ(Sent(GM_CURSOROVERBALL).size(), 3u);
  EXPECT_FALSE(Cursor(POINT{centre + 100, y}));
  EXPECT_FALSE(Cursor(POINT{centre + 100, y}));
  EXPECT_FALSE(camera->GetFlags().GetFlag(CursorOverBall));
  EXPECT_EQ(Queued(PLAYERCONTROL_UNADDRESS_BALL), 1);
  // Never over while a transition is queued.
  Preshot();
  camera->PostCommand(CAMERA_VIEW_TRANSITION);
  EXPECT_FALSE(Cursor(POINT{centre + 50, y}));
  EXPECT_EQ(Queued(PLAYERCONTROL_UNADDRESS_BALL), 1);
  EXPECT_EQ(Queued(PLAYERCONTROL_ADDRESS_BALL), 0);
  camera->ClearCommands();
  // Away from the ball, not over either; a point on the shown meter counts.
  Tick();
  ASSERT_TRUE(Shown());
  const CRect meter(Meter()->GetMeterRect());
  EXPECT_TRUE(Cursor(meter.CenterPoint()));
  *ada->GetBodyPosition() = Position(-300.0f, 0.0f, 900.0f);
  EXPECT_FALSE(Cursor(meter.CenterPoint()));
}

TEST_F(SwingCameraTest, ALeftClickOverTheGolferStartsTheSwingInTheSameEvent) {
  const CRect box = AtBall(-300.0f, 600.0f);
  const POINT on = box.CenterPoint();
  Preshot();
  // Not over the golfer: the dynamic camera's.
  EXPECT_FALSE(camera->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, on}));
  ASSERT_TRUE(Cursor(on));
  hud->executed.clear();
  // The swing reads her meter: the press is its start, a press 600 ms on sets
  // 60 % power, the space bar as the marker falls back through the snap line
  // the accuracy.
  ASSERT_FALSE(Platform::QueueInputScript("after 600 mouse click left 10 10\nafter 600 key press Space\n"));
  EXPECT_TRUE(camera->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, on}));
  EXPECT_EQ(hud->executed, Words{HUD_HIDE_AIM_ARROW});
  // The swing is read while the loop goes on: each pass the clock moves on by a tick, the input
  // due is taken and the controller ticks. Until the power click the marker rises pass by pass.
  EXPECT_EQ(ada->GetSwing(), nullptr);
  float marker = Meter()->ComputeNewAngle();
  int rising = 0;
  for (int pass = 0; pass < 100 && Queued(PLAYERCONTROL_SWING) > 0; ++pass) {
    Platform::GetClock().SleepMs(50);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      EXPECT_FALSE((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
                   (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST))
          << "the swing takes the hands' messages";
    if (!Meter()->IsPowerSet() && Meter()->ComputeNewAngle() > marker) ++rising;
    marker = Meter()->ComputeNewAngle();
    game->ProcessChild(Control());
  }
  EXPECT_GE(rising, 8) << "the marker moved between the clicks";
  EXPECT_EQ(Queued(PLAYERCONTROL_SWING), 0);
  ASSERT_NE(ada->GetSwing(), nullptr);
  EXPECT_NEAR(ada->GetSwing()->power, 0.6f, 0.02f);
  EXPECT_NEAR(ada->GetSwing()->accuracy, 0.0f, 0.1f);
  EXPECT_EQ(ada->GetSwing()->control, 1024u);
  EXPECT_EQ(Sent(GM_HIDEHUDFORSWING).size(), 1u);
  EXPECT_EQ(Support::PeekQueue(*camera), Words{CAMERA_SWING_WAIT});
}

// Seen from behind along either axis of the ground, or aslant, the golfer's box is as wide as his
// body on the screen: seen along an axis, it once shrank to a sliver at his feet and a press on his
// side missed him.
TEST_F(SwingCameraTest, TheGolfersBoxKeepsHisWidthFromEveryHeading) {
  AtBall(0.0f, 600.0f);
  const Position& feet = *ada->GetBodyPosition();
  for (float heading : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f}) {
    SCOPED_TRACE(heading);
    const float ax = std::sin(heading), az = std::cos(heading);
    // Four yards behind him, at eye height, looking at his middle.
    gpRenderer->SetViewer(CVector3(feet.x - 144.0f * ax, feet.y + 60.0f, feet.z - 144.0f * az),
                          CVector3(ax, -0.1f, az));
    POINT left{}, right{};
    const float sx = std::cos(heading), sz = -std::sin(heading);
    ASSERT_TRUE(gpRenderer->GlobalToScreen(APosition(feet.x - 8.0f * sx, feet.y + 36.0f, feet.z - 8.0f * sz), &left));
    ASSERT_TRUE(gpRenderer->GlobalToScreen(APosition(feet.x + 8.0f * sx, feet.y + 36.0f, feet.z + 8.0f * sz), &right));
    const CRect body = GolferBodyBox(*ada);
    // His sides, 8 inches either way across the view, lie in his box.
    EXPECT_TRUE(body.PtInRect(left)) << left.x << " not in " << body.left << ".." << body.right;
    EXPECT_TRUE(body.PtInRect(right)) << right.x << " not in " << body.left << ".." << body.right;
  }
}

// In the tee view the golfer's box, reaching past the screen's middle, lies over the whole aiming
// arrow. The arrow beyond his body is still grabbed and dragged to aim; his body stays his.
TEST_F(SwingCameraTest, InTheTeeViewTheArrowBeyondTheGolfersBodyAimsAndHisBodyStillSwings) {
  AtBall(0.0f, 600.0f);
  Preshot();
  ASSERT_TRUE(Control()->GetPlayerCommand().AtBallPosition());
  hud->SelectGame(game->GetGameId());
  hud->SelectPlayer(Index(ada));
  RotateBtnShell* rotate = hud->GetRotateButton();
  rotate->PlaceArrow(ada->GetBallPosition(), ada->AimAngle());
  rotate->SetAimArrowVisible(true, true);
  TeeView();
  const CRect arrow = rotate->GetAimArrow()->GetBoundingRect();
  const CRect body = GolferBodyBox(*ada);
  ASSERT_FALSE(arrow.IsRectEmpty());
  ASSERT_FALSE(body.IsRectEmpty());
  // On the arrow's far corner, past the golfer's side; the meter off the screen.
  camera->ShowClickMeter(false);
  const bool golferOnLeft = body.CenterPoint().x < arrow.CenterPoint().x;
  const POINT beyond{golferOnLeft ? arrow.right - 4 : arrow.left + 4, arrow.top + 4};
  ASSERT_TRUE(arrow.PtInRect(beyond));
  ASSERT_FALSE(camera->IsPointOnGolferBodyOrMeter(beyond));
  ASSERT_TRUE(camera->IsPointOnGolferOrMeter(beyond)) << "the golfer's own box covers the arrow";

  // Over the arrow the pointer is the arrow's; a press and a 10-pixel drag right turn the aim 3 degrees left.
  const float aim = ada->AimAngle();
  EXPECT_TRUE(level->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, beyond}));
  EXPECT_NE(GetCursor(), CameraShell::GetBallCursor());
  EXPECT_FALSE(camera->GetFlags().GetFlag(CursorOverBall));
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, MK_LBUTTON, beyond));
  EXPECT_TRUE(rotate->IsDragging());
  SetCursorPos(beyond.x + 10, beyond.y);
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, POINT{beyond.x + 10, beyond.y});
  EXPECT_NEAR(ada->AimAngle(), aim - std::numbers::pi_v<float> / 60.0f, 1e-4f);
  Mouse(WM_MOUSEMOVE, 0, beyond);
  EXPECT_FALSE(rotate->IsDragging());
  EXPECT_TRUE(Sent(GM_HIDEHUDFORSWING).empty()) << "no swing";
  EXPECT_TRUE(rotate->IsArrowShown());

  // On his body, with the arrow shown beyond it, a press is his: the swing starts.
  TeeView();
  const POINT on = body.CenterPoint();
  Preshot();
  hud->executed.clear();
  EXPECT_TRUE(level->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, on}));
  EXPECT_EQ(GetCursor(), CameraShell::GetBallCursor());
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, MK_LBUTTON, on));
  EXPECT_FALSE(rotate->IsDragging());
  EXPECT_EQ(hud->executed, (Words{HUD_CURSOR_OVER_BALL, HUD_HIDE_AIM_ARROW}));
  EXPECT_EQ(Sent(GM_HIDEHUDFORSWING).size(), 1u);
}

// From the take-away to the next address the golfer is out of his preshot: wherever the pointer
// goes (over the golfer, over the arrow's place) the aiming arrow stays hidden through the mouse
// stroke, the flight, the ball at rest and the wait for the next set-up; at the next address it
// shows again.
TEST_F(SwingCameraTest, TheArrowStaysHiddenFromTheTakeAwayToTheNextAddressWhateverThePointerDoes) {
  ada->SetControlMethod(512);
  // Ada plays on alone.
  for (CPlayer* other : {bo, rem}) {
    PlayerCommand command;
    ASSERT_TRUE(command.Select(game->GetGameId(), Index(other)));
    ASSERT_TRUE(command.PickupBall());
  }
  ASSERT_TRUE(Control()->GetPlayerCommand().StartTurn());
  AtBall(-300.0f, 600.0f);
  TeeView();
  const POINT on = GolferBodyBox(*ada).CenterPoint();
  Preshot();
  hud->SelectGame(game->GetGameId());
  hud->SelectPlayer(Index(ada));
  RotateBtnShell* rotate = hud->GetRotateButton();
  ASSERT_TRUE(level->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, on}));
  ASSERT_TRUE(rotate->IsArrowShown()) << "at address the pointer over her shows the arrow";
  const CRect arrow = rotate->GetAimArrow()->GetBoundingRect();
  ASSERT_FALSE(arrow.IsRectEmpty());

  // The press on her takes the club away; the stroke is pulled back and pushed through.
  ASSERT_FALSE(Platform::QueueInputScript(
      "after 100 mouse down left 400 200\nafter 100 mouse move 400 280\nafter 100 mouse move 400 360\n"
      "after 100 mouse move 400 190\nafter 100 mouse up left 400 190\n"));
  ASSERT_TRUE(Mouse(WM_LBUTTONDOWN, MK_LBUTTON, on));
  bool swung = false;
  bool waited = false;
  for (int pass = 0; pass < 2000 && !waited; ++pass) {
    Platform::GetClock().SleepMs(100);
    UpdateGlobalClock();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    game->ProcessChild(Control());
    Tick();
    level->ProcessChild(hud);
    swung = swung || ada->GetSwing() != nullptr;
    waited = swung && camera->FindCommand(CAMERA_SWING_WAIT, false) == -1;
    if (waited) break;
    for (POINT at : {on, POINT(arrow.CenterPoint())}) {
      level->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, at});
      level->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, at});
      hud->ExecuteCommand(HUD_CURSOR_OVER_BALL);
      ASSERT_FALSE(rotate->IsArrowShown()) << "pass " << pass;
      ASSERT_FALSE(hud->IsAimAllowed()) << "pass " << pass;
    }
  }
  ASSERT_TRUE(swung);
  ASSERT_TRUE(waited) << "the wait for the next set-up ended";
  EXPECT_EQ(Sent(GM_SHOWHUD).size(), 1u);

  // The next address: at her ball again, the pointer over her shows the arrow.
  AtBall(ada->GetBallPosition()->x, ada->GetBallPosition()->z);
  TeeView();
  EXPECT_TRUE(hud->IsAimAllowed());
  EXPECT_TRUE(level->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, GolferBodyBox(*ada).CenterPoint()}));
  EXPECT_TRUE(rotate->IsArrowShown());
}

TEST_F(SwingCameraTest, SpaceWithAnIdleMeterStartsTheSwingOnceAndABusyMeterLeavesIt) {
  Preshot();
  Tick();
  hud->executed.clear();
  // A start already queued swallows the key.
  camera->PostCommand(CAMERA_SWING_START);
  EXPECT_TRUE(camera->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_SPACE}));
  EXPECT_TRUE(hud->executed.empty());
  EXPECT_EQ(Sent(GM_HIDEHUDFORSWING).size(), 0u);
  camera->ClearCommands();
  // A busy meter: the key goes on to the dynamic camera's keys.
  Meter()->SetNewSwing(nullptr, ada);
  EXPECT_FALSE(camera->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_SPACE}));
  Meter()->ResetMeter();
  // A player without the meter: likewise.
  ada->SetControlMethod(512);
  EXPECT_FALSE(camera->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_SPACE}));
  ada->SetControlMethod(1024);
  EXPECT_TRUE(camera->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_SPACE}));
  EXPECT_EQ(hud->executed, Words{HUD_HIDE_AIM_ARROW});
  EXPECT_EQ(Sent(GM_HIDEHUDFORSWING).size(), 1u);
  EXPECT_EQ(Support::PeekQueue(*camera), Words{CAMERA_SWING_WAIT});
}

// The meter box's place, by the screen the display was last laid out for.
class MeterPlaceTest : public SwingCameraTest {
 protected:
  void Store(std::int32_t width, std::int32_t height) {
    std::uint8_t bytes[4];
    Platform::StoreLE<std::int32_t>(bytes, width);
    CreateRegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey)
        .SetValue(IndicatorShell::kScreenWidthValue, bytes, sizeof bytes, REG_BINARY);
    Platform::StoreLE<std::int32_t>(bytes, height);
    CreateRegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey)
        .SetValue(IndicatorShell::kScreenHeightValue, bytes, sizeof bytes, REG_BINARY);
  }
};

TEST_F(MeterPlaceTest, TheBoxStandsAtItsDesignPointScaledByTheScreenWidth) {
  const CRect screen = gpDisplay->FullScreenRect();
  const float scale = static_cast<float>(screen.Width()) / 1024.0f;
  const POINT design{static_cast<LONG>(840.0f * scale), static_cast<LONG>(545.0f * scale)};
  const LONG side = static_cast<LONG>(185.0f * scale);
  for (bool same : {true, false}) {
    Store(same ? screen.Width() : 1024, same ? screen.Height() : 700);
    auto other = std::make_unique<DynamicSwingCameraShell>(RECT{0, 0, screen.Width(), screen.Height()});
    const CRect box(*other->GetClickMeterBox()->GetRect());
    EXPECT_EQ(box.TopLeft(), CPoint(design)) << same;
    EXPECT_EQ(box.Width(), side) << same;
    EXPECT_EQ(other->GetClickMeterBox()->GetParent(), other.get());
  }
}

}  // namespace

// The human's controller on the real kernel: the swing through the kernel,
// the golfer dragged and moved with the mouse, the tee-box key, and the best
// shots and automatic replays when a shot comes to rest.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/players/AIGolfer.h"
#include "round/PlayerControls.h"

namespace {

// Lets the tests run one handler at a time and put the controller straight into a state. BeginDrag
// sets only the saved point and the flag; it does not hide the pointer or move it, so a test that
// depends on those arranges them itself.
class TestHuman : public HumanPlayerControl {
 public:
  using HumanPlayerControl::HumanPlayerControl;
  using HumanPlayerControl::RunHandler;
  // A drag under way from that saved point.
  void BeginDrag(POINT saved) {
    savedPointer = saved;
    flags.SetFlag(CONTROLLER_DRAGGING, true);
  }
  bool Dragging() const { return GetFlags().GetFlag(CONTROLLER_DRAGGING); }
  ScriptCommand& Replays() { return replayScript; }
  // The controller in that state without running it.
  void Enter(int state) {
    PostCommandFront(state);
    PopCommand();
  }
};

// Puts a controller for player 0 into a started game. One tap hangs under the root and one under
// the session, which separates what is announced to the shells from what is handed over for
// sending. The taps are not emptied between steps, so their counts grow over a whole test.
class HumanControlTest : public RoundShellTest {
 protected:
  HumanControlTest() {
    PlayerControlShell::ResetFirstView();
    LoadHeath();
    ann = Select("Ann", 0);
    Select<AIGolfer>("Bo", 0);
    gameId = CGameCommand().Create(0);
    CGameCommand game(gameId);
    EXPECT_TRUE(game.StartGame(nullptr));
    EXPECT_TRUE(game.StartHole());
    // The taps are added only once the hole has started, so nothing sent during the start is in
    // their counts.
    rootTap = new MessageTap;
    root.AddChild(rootTap);
    sessionTap = new MessageTap;
    session->AddChild(sessionTap);
    human = new TestHuman(gameId, 0);
    owner.AddChild(human);
    owner.ProcessChild(human);
    human->AssignRect(RECT{0, 0, 1024, 768});
    // Whatever the first processing queued is dropped, so a later PeekCommand shows what the
    // handler under test posted.
    human->ClearCommands();
  }
  ~HumanControlTest() override {
    owner.RemoveAllChildren();
    // ShowCursor keeps a counter, and the pointer is visible only while it is 0 or more. A test
    // may end below that, so the counter is raised until it no longer is.
    while (ShowCursor(TRUE) < 0) {
    }
  }

  // The packets of that type the session was handed.
  int Packets(DWORD type) const {
    int found = 0;
    for (const MessageTap::Seen& seen : sessionTap->Of(GM_SENDPACKET)) found += seen.type == type;
    return found;
  }
  static bool MouseMessageWaiting() {
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_NOREMOVE) != FALSE;
  }
  static ShellMouseEvent Mouse(UINT message, LONG x, LONG y) { return ShellMouseEvent{message, 0, 0, POINT{x, y}}; }
  // The golfer stands there, the renderer looking down +z from the origin at eye height.
  CRect PlaceGolfer(float x, float z) {
    // The eye is at 36, half the golfer's 72, so the golfer stands evenly above and below the line
    // of sight. The box is 24 wide: at x -300 its corners are projected from -312 and -288.
    gpRenderer->SetViewer(CVector3(0.0f, 36.0f, 0.0f), CVector3(0.0f, 0.0f, 1.0f));
    *ann->GetBodyPosition() = Position(x, 0.0f, z);
    POINT low;
    POINT high;
    EXPECT_TRUE(gpRenderer->GlobalToScreen(APosition(x - 12.0f, 0.0f, z), &low));
    EXPECT_TRUE(gpRenderer->GlobalToScreen(APosition(x + 12.0f, 72.0f, z), &high));
    return CRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y));
  }
  bool RootHas(int command) { return root.FindCommand(command, false) != -1; }

  int gameId = -1;
  CPlayer* ann = nullptr;
  CGolfShell owner{RECT{0, 0, 1024, 768}};
  TestHuman* human = nullptr;
  MessageTap* rootTap = nullptr;
  MessageTap* sessionTap = nullptr;
};

// ---------------------------------------------------------------------------
// The swing

TEST_F(HumanControlTest, ARefusedSwingMissesTheBallAndTheMouseMessagesGoEitherWay) {
  // An empty entry is a swing without input: the handler goes on to the missed ball with no
  // packet, no notice and no stroke. The move posted next must still be gone afterwards.
  State().swingInputs.push_back(std::nullopt);
  PostMessageA(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  human->RunHandler(PLAYERCONTROL_SWING);
  EXPECT_EQ(human->PeekCommand(), PLAYERCONTROL_MISSED_BALL);
  EXPECT_EQ(Packets(PACKET_TURN_START), 0);
  EXPECT_EQ(Packets(PACKET_SWING), 0);
  EXPECT_TRUE(rootTap->Of(GM_SWINGSTARTED).empty());
  EXPECT_FALSE(MouseMessageWaiting());
  EXPECT_EQ(ann->GetStrokesThisHole(), 0);

  // Only the command queue is emptied; the taps still hold the first run. That run sent no swing
  // packet and no notice, so the single ones counted below belong to this swing.
  human->ClearCommands();
  Engine::SwingInput swing;
  swing.power = 0.5f;
  State().swingInputs.push_back(swing);
  PostMessageA(nullptr, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  human->RunHandler(PLAYERCONTROL_SWING);
  EXPECT_EQ(human->PeekCommand(), PLAYERCONTROL_BALL_IN_FLIGHT);
  EXPECT_EQ(Packets(PACKET_SWING), 1);
  EXPECT_EQ(rootTap->Of(GM_SWINGSTARTED).size(), 1u);
  EXPECT_FALSE(MouseMessageWaiting());
  EXPECT_EQ(ann->GetStrokesThisHole(), 1);
}

TEST_F(HumanControlTest, WaitingForTheTurnReportsAStrokeToTheSession) {
  human->RunHandler(PLAYERCONTROL_WAIT_TURN);
  EXPECT_EQ(Packets(PACKET_STROKE), 1);
}

// ---------------------------------------------------------------------------
// The pointer on the golfer

struct OverCase {
  const char* name;
  float x;  // where the golfer stands (the renderer looks down +z)
  LONG dx;  // the point: from the screen's middle when fromMiddle, else from the box's left
  bool fromMiddle;
  bool viewed;
  bool over;
};

std::ostream& operator<<(std::ostream& out, const OverCase& c) { return out << c.name; }

class OverGolferTest : public HumanControlTest, public testing::WithParamInterface<OverCase> {};

TEST_P(OverGolferTest, ThePointIsOnTheGolfersBox) {
  const OverCase& c = GetParam();
  const CRect box = PlaceGolfer(c.x, 600.0f);
  PlayerCommand player;
  ASSERT_TRUE(player.Select(gameId, 0));
  player.ViewPlayer(c.viewed ? 1 : 0);
  const LONG middle = gpDisplay->FullScreenRect().Width() / 2;
  const LONG x = (c.fromMiddle ? middle : box.left) + c.dx;
  EXPECT_EQ(human->IsOverGolfer(POINT{x, (box.top + box.bottom) / 2}), c.over);
}

// The golfer counts from the outer edge of the box to a little past the middle of the screen,
// beyond the box's inner edge. At -300 that is from box.left to middle + 9, with middle + 10
// already outside; at 300, middle - 10 is inside and middle - 11 is not.
INSTANTIATE_TEST_SUITE_P(Boxes, OverGolferTest,
                         testing::Values(OverCase{"LeftOfTheMiddleReachesNinePast", -300.0f, 9, true, true, true},
                                         OverCase{"LeftOfTheMiddleNotTenPast", -300.0f, 10, true, true, false},
                                         OverCase{"LeftOfTheMiddleFromItsLeftEdge", -300.0f, 0, false, true, true},
                                         OverCase{"LeftOfTheMiddleNotBeforeIt", -300.0f, -1, false, true, false},
                                         OverCase{"RightOfTheMiddleReachesTenBefore", 300.0f, -10, true, true, true},
                                         OverCase{"RightOfTheMiddleNotElevenBefore", 300.0f, -11, true, true, false},
                                         OverCase{"AGolferNotViewedIsNeverUnderThePointer", -300.0f, 0, false, false,
                                                  false}),
                         [](const testing::TestParamInfo<OverCase>& info) { return std::string(info.param.name); });

TEST_F(HumanControlTest, APressOnTheGolferWhileLiftedStartsTheDragAndOneElsewhereIsOnlyTaken) {
  const CRect box = PlaceGolfer(-300.0f, 600.0f);
  const LONG y = (box.top + box.bottom) / 2;
  // Not lifted: the press is not the controller's.
  EXPECT_FALSE(human->OnLeftButtonDown(Mouse(WM_LBUTTONDOWN, box.left, y)));
  human->Enter(PLAYERCONTROL_LIFT_BALL);
  EXPECT_TRUE(human->OnLeftButtonDown(Mouse(WM_LBUTTONDOWN, box.left - 5, y)));
  EXPECT_FALSE(human->Dragging());

  EXPECT_TRUE(human->OnLeftButtonDown(Mouse(WM_LBUTTONDOWN, box.left, y)));
  EXPECT_TRUE(human->Dragging());
  EXPECT_EQ(human->GetSavedPointer().x, box.left);
  POINT at;
  // Starting the drag moves the pointer to the middle of the 1024 by 768 screen; the place of the
  // press is kept in the saved pointer.
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 512);
  EXPECT_EQ(at.y, 384);
  // The pointer is hidden while dragging.
  EXPECT_EQ(ShowCursor(TRUE), 0);
  // ShowCursor returns the counter after the change. The 0 above therefore means it stood at -1,
  // hidden exactly once, and this call puts that back.
  ShowCursor(FALSE);

  // Over the golfer the drag pointer, elsewhere the other.
  human->ExecuteCommand(PLAYERCONTROL_LIFT_BALL);
  human->Enter(PLAYERCONTROL_LIFT_BALL);
  EXPECT_TRUE(human->OnSetCursor(Mouse(WM_MOUSEMOVE, box.left, y)));
  EXPECT_EQ(GetCursor(),
            LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(HumanPlayerControl::kOverGolferCursorId)));
  EXPECT_TRUE(human->OnSetCursor(Mouse(WM_MOUSEMOVE, box.left - 5, y)));
  EXPECT_EQ(GetCursor(), LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(HumanPlayerControl::kAwayCursorId)));
  human->Enter(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_FALSE(human->OnSetCursor(Mouse(WM_MOUSEMOVE, box.left, y)));
}

TEST_F(HumanControlTest, AHundredPixelMoveShiftsTheGolferByTheLimitNotMore) {
  // The saved point differs from the middle, so a move measured from it would not come out as zero
  // at 512, 384.
  human->BeginDrag(POINT{300, 300});
  ann->AimAngle(0.0f, 0);
  const Position before = *ann->GetBodyPosition();
  EXPECT_TRUE(human->OnMouseMove(Mouse(WM_MOUSEMOVE, 512 + 100, 384)));
  const Position right = *ann->GetBodyPosition();
  // A move of 100 pixels is limited to 6.75. The distance over x and z is taken, so the check
  // holds whichever way the golfer steps. The accumulated move is a whole number, so 6.75 counts
  // as 6.
  EXPECT_NEAR(std::hypot(right.x - before.x, right.z - before.z), 6.75f, 1e-3f);
  EXPECT_EQ(human->GetAccumulatedMove().x, 6);
  // Down the screen is forward along the aim (+z at aim 0).
  EXPECT_TRUE(human->OnMouseMove(Mouse(WM_MOUSEMOVE, 512, 384 + 100)));
  EXPECT_NEAR(ann->GetBodyPosition()->z - right.z, 6.75f, 1e-3f);
  EXPECT_EQ(human->GetAccumulatedMove().y, 6);
  EXPECT_EQ(rootTap->Of(GM_MOUSEAIM).size(), 2u);
  // A pointer at the middle moves nothing and tells nobody.
  EXPECT_TRUE(human->OnMouseMove(Mouse(WM_MOUSEMOVE, 512, 384)));
  EXPECT_EQ(rootTap->Of(GM_MOUSEAIM).size(), 2u);
}

TEST_F(HumanControlTest, ADragBegunAtTheScreensEdgeStillEndsAndTheDropGoesOn) {
  // BeginDrag does not hide the pointer, so the test does, stopping when the counter reaches -1 as
  // a real press leaves it.
  while (ShowCursor(FALSE) >= 0) {
  }
  // An x of 0 is a valid saved point. The end of a drag has to follow the flag, not a test of the
  // point for zero, or a drag begun at the left edge would never end.
  human->BeginDrag(POINT{0, 300});
  EXPECT_TRUE(human->OnLeftButtonUp(Mouse(WM_LBUTTONUP, 0, 300)));
  EXPECT_FALSE(human->Dragging());
  EXPECT_EQ(Support::DrainQueue(*human), (std::vector<int>{PLAYERCONTROL_PASS_TICK, PLAYERCONTROL_LIFT_BALL}));
  POINT at;
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 300);
  // The pointer shows again.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  // No drag: the release is not the controller's.
  EXPECT_FALSE(human->OnLeftButtonUp(Mouse(WM_LBUTTONUP, 0, 300)));
}

TEST_F(HumanControlTest, TheTeeMoveKeyNeedsTheHonour) {
  CGameCommand game(gameId);
  // With two players, the one without the honour is 1 - honour. If player 1 has it, only the
  // refusal is checked, because human plays for player 0.
  const int honour = game.PlayerHasHonors(0) ? 0 : 1;
  auto* other = new TestHuman(gameId, 1 - honour);
  owner.AddChild(other);
  other->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'X'});
  EXPECT_FALSE(other->GetFlags().GetFlag(CONTROLLER_TEE_MOVE));
  if (honour == 0) {
    human->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'X'});
    EXPECT_TRUE(human->GetFlags().GetFlag(CONTROLLER_TEE_MOVE));
    // While it lasts the golfer plays no idle motion; a press ends it.
    human->ClearCommands();
    human->RunHandler(PLAYERCONTROL_IDLE_MOTION);
    EXPECT_TRUE(human->OnLeftButtonDown(Mouse(WM_LBUTTONDOWN, 10, 10)));
    EXPECT_FALSE(human->GetFlags().GetFlag(CONTROLLER_TEE_MOVE));
  }
}

// ---------------------------------------------------------------------------
// Best shots and replays

class BestShotTest : public HumanControlTest {
 protected:
  BestShotTest() {
    Settings().SetBestShotVal(0.0f);
    Settings().SetBestPuttVal(0.0f);
  }
  // Goes straight to the handler for a ball at rest, with type 6 treated as a putt. The hole mark
  // is set but not removed, so a putt after a holed one still finds the ball in the hole. Emptying
  // the root's queue first makes RootHas answer for this putt alone.
  void Putt(float inches, bool holed) {
    ann->SetLastShotType(static_cast<ShotTypeE>(6));
    ann->SetDistanceHit(inches);
    if (holed) ann->GetBallPosition()->SetAttribute(LIE_IN_THE_HOLE);
    root.ClearCommands();
    human->RunHandler(PLAYERCONTROL_BALL_AT_REST);
  }
  void UseReplayScript() {
    const std::string path = Support::MakeTempFolder("replay") + "/Replay.scr";
    ASSERT_TRUE(Support::WriteTextFile(path, "situation ReplayShot\nsay R silent 10\n"));
    ScriptCommand& script = human->Replays();
    script.Create();
    std::string error;
    ASSERT_TRUE(State().scripts.LoadInto(script.GetScriptSet(), path, "Replay", error)) << error;
  }
};

TEST_F(BestShotTest, ABestPuttNeedsTheBallInTheHoleAndALongerPutt) {
  Putt(300.0f, false);
  EXPECT_EQ(Settings().GetBestPuttVal(), 0.0f);
  EXPECT_FALSE(RootHas(APPSHELL_SAVE_RECORD_SHOT2));
  Putt(300.0f, true);
  EXPECT_EQ(Settings().GetBestPuttVal(), 300.0f);
  EXPECT_TRUE(RootHas(APPSHELL_SAVE_RECORD_SHOT2));
  // 200 is below the stored 300, so the record stays and no save is posted, though the ball is
  // still holed.
  Putt(200.0f, true);
  EXPECT_EQ(Settings().GetBestPuttVal(), 300.0f);
  EXPECT_FALSE(RootHas(APPSHELL_SAVE_RECORD_SHOT2));
}

TEST_F(BestShotTest, ALongShotTowardTheHoleIsTheBestShot) {
  ann->SetLastShotType(static_cast<ShotTypeE>(0));
  ann->SetDistanceHit(9000.0f);
  human->RunHandler(PLAYERCONTROL_BALL_AT_REST);
  EXPECT_GT(Settings().GetBestShotVal(), 0.0f);
  EXPECT_TRUE(RootHas(APPSHELL_SAVE_RECORD_SHOT1));
}

TEST_F(BestShotTest, APracticeGameKeepsNoRecordButStillMarksTheReplay) {
  // The type is changed after the hole began, so it is the setting at the moment of rest that
  // holds the record back.
  Settings().GameType(PLAYGOLF_PRACTICE);
  UseReplayScript();
  Putt(300.0f, true);
  EXPECT_EQ(Settings().GetBestPuttVal(), 0.0f);
  EXPECT_FALSE(RootHas(APPSHELL_SAVE_RECORD_SHOT2));
  // 0 is a marked replay and -1 means none, so a check for a pending replay has to compare with
  // -1, not with zero.
  EXPECT_EQ(human->GetPendingReplay(), 0);
  EXPECT_TRUE(RootHas(APPSHELL_QUICK_SAVE_SHOT));
  // A replay already marked is saved again.
  Putt(300.0f, true);
  EXPECT_TRUE(RootHas(APPSHELL_QUICK_SAVE_SHOT));
}

TEST_F(BestShotTest, WithoutAReplayLineOrWhenFastForwardingNothingIsMarked) {
  Putt(10.0f, false);
  EXPECT_EQ(human->GetPendingReplay(), -1);
  EXPECT_FALSE(RootHas(APPSHELL_QUICK_SAVE_SHOT));
  // With a replay line now in place, fast forward alone is left as the reason for not marking.
  UseReplayScript();
  ann->SetFastForward(true);
  Putt(10.0f, false);
  EXPECT_EQ(human->GetPendingReplay(), -1);
  EXPECT_FALSE(RootHas(APPSHELL_QUICK_SAVE_SHOT));
}

}  // namespace

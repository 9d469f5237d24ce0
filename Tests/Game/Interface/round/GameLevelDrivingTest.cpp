// The level's per-tick driving on a loaded level of the real kernel: the
// viewed player, the HUD commands and menus of each controller state, the
// confirmation of a human's finished shot, and the camera states.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Clubs.h"
#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Game/Interface/hud/RecordingHud.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Support/ShellQueries.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/Hole.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/players/RemotePlayer.h"
#include "model/views/CameraTransition.h"
#include "presentation/CameraShell.h"
#include "round/PlayerControlShell.h"

namespace {

using Words = std::vector<int>;

// A level whose drivers a test calls; it records the menus it builds and the
// children it ticks. The camera is never ticked: what heads its queue then is
// what the drivers asked of it.
class DrivingLevel : public RecreationalLevelShell {
 public:
  using GameLevelShell::SelectViewedPlayer;
  using GameLevelShell::UpdateCameras;
  using GameLevelShell::UpdateInterface;
  using RecreationalLevelShell::RecreationalLevelShell;

  // The HUD is counted and still passed on to the real level. Cameras are not: the head of their
  // queue is noted, the queue is emptied and success is returned. Each recorded value therefore
  // comes from what was posted since the previous camera tick, not from an older request.
  bool ProcessChild(CShell* child) override {
    if (child == GetInterfaceControl()) hudTicks++;
    if (dynamic_cast<CameraShell*>(child)) {
      cameraTicks.push_back(child->PeekCommand());
      child->ClearCommands();
      return true;
    }
    return GameLevelShell::ProcessChild(child);
  }
  // The three menu calls leave a word instead of building anything, so a test can compare which
  // menus were asked for and in what order.
  void BuildMainMenu() override { menus.push_back("main"); }
  void BuildDropMenu(bool forDropZone) override { menus.push_back(forDropZone ? "drop zone" : "drop"); }
  void ClearMenu() override { menus.push_back("clear"); }

  int hudTicks = 0;
  Words cameraTicks;
  std::vector<std::string> menus;
};

// A loaded level with four players in group 0: Ann at index 0 is human, Bo at 1 and Cy at 2 are
// computer golfers, and Rem at 3 is remote. Tests put a game or controller shell into a state with
// Enter, call one of the level's drivers, and then read the recording HUD, the menu and camera
// lists and the two message taps.
class DrivingTest : public RoundShellTest {
 protected:
  // The order matters: players are selected before the level is added and loaded, because the
  // level's shells are looked up afterwards. Forget comes last, so nothing recorded during
  // construction reaches a test's expectations.
  DrivingTest() {
    LoadHeath();
    Select("Ann", 0);
    Select<AIGolfer>("Bo", 0);
    Select<AIGolfer>("Cy", 0);
    auto remote = std::make_unique<RemotePlayer>(AIGolfer("Rem"));
    remote->Pairing(0);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(remote));
    level = AddLevel<DrivingLevel>();
    EXPECT_EQ(level->LoadLevel(nullptr, false), 0);
    camera = level->GetCameras().front();
    // The HUD root is one that records.
    level->RemoveChild(level->GetInterfaceControl());
    hud = new RecordingHud(camera);
    level->AddChild(hud);
    // ProcessChild recognises the HUD by comparing with the level's interface control. The
    // recorder must be registered here as well as added as a child, or its ticks would not be
    // counted.
    level->SetInterfaceControl(hud);
    hud->SelectGame(0);
    hud->SelectPlayer(0);
    game = level->GetGameShell(0);
    // The hole is under way and the ball lies on the green.
    Enter(game, GAMESHELL_PLAY_HOLE);
    EXPECT_TRUE(CGameCommand(0).StartHole());
    CPlayer* ann = CGameCommand(0).GetPlayer(0);
    // The ball is moved to the pin's position after the hole has started, which gives the states
    // at rest a valid ball to work on.
    ann->GetBallPosition()->UpdatePosition(ann->GetCurrentHole()->PinPosition());
    rootTap = new MessageTap;
    root.AddChild(rootTap);
    sessionTap = new MessageTap;
    session->AddChild(sessionTap);
    Forget();
  }

  PlayerControlShell* Control(int player) { return game->FindPlayerControl(player); }
  // The shell in that state without running it, its queue emptied.
  static void Enter(CShell* shell, int state) {
    // Clearing first drops whatever an earlier step left queued. Posting and popping then makes
    // the state the current one without its handler running. Commands meant to be queued behind
    // the state must be posted after this call.
    shell->ClearCommands();
    shell->PostCommand(state);
    shell->PopCommand();
  }
  void View(int player) { hud->SelectPlayer(player); }
  // Empties all the records at once: HUD commands, menus, tick counts, camera heads and both taps.
  void Forget() {
    hud->executed.clear();
    hud->posted.clear();
    level->menus.clear();
    level->hudTicks = 0;
    level->cameraTicks.clear();
    rootTap->Clear();
    sessionTap->Clear();
  }
  // The root messages of those ids, in order.
  Words ToRoot(const Words& ids) {
    // The result is grouped by the ids as passed in, not by arrival. Asked for GM_SHOWHUD and then
    // GM_LIECHANGED, it lists a lie message second even if it came first.
    Words seen;
    for (int id : ids)
      for (std::size_t i = 0; i < rootTap->Of(id).size(); ++i) seen.push_back(id);
    return seen;
  }
  // The confirmations handed to the session.
  int Confirmations() {
    int found = 0;
    // Only a menu command packet with word 28205 for game 0 counts. The total runs from the last
    // time the tap was cleared, so repeated checks in a test see a running sum and not the latest
    // call alone.
    for (const MessageTap::Seen& seen : sessionTap->Of(GM_SENDPACKET))
      found += seen.type == PACKET_MENU_COMMAND && seen.word == 28205 && seen.game == 0;
    return found;
  }
  // Drives the cameras once and returns the state asked for in that pass. An idle head and no
  // camera tick at all both become -1, so a test cannot tell those two apart here.
  int CameraGot() {
    level->cameraTicks.clear();
    level->UpdateCameras();
    const int head = level->cameraTicks.empty() ? SHELL_IDLE : level->cameraTicks.back();
    return head == SHELL_IDLE ? -1 : head;
  }

  // These point into the shell tree built by the constructor; the fixture itself never deletes
  // them.
  DrivingLevel* level = nullptr;
  CameraShell* camera = nullptr;
  RecordingHud* hud = nullptr;
  GameShell* game = nullptr;
  MessageTap* rootTap = nullptr;
  MessageTap* sessionTap = nullptr;
};

// ---------------------------------------------------------------------------
// The interface by controller state

struct InterfaceCase {
  // One row of the table: the controller state to enter, then what a single interface update must
  // leave behind. Commands the HUD ran at once and commands posted to its queue are kept apart,
  // and toRoot covers only the two message ids the test asks about.
  const char* name;
  int state;
  Words executed;
  Words posted;
  std::vector<std::string> menus;
  Words toRoot;
  bool hudTicked;
};

std::ostream& operator<<(std::ostream& out, const InterfaceCase& c) { return out << c.name; }

class InterfaceTableTest : public DrivingTest, public testing::WithParamInterface<InterfaceCase> {};

TEST_P(InterfaceTableTest, TheControllersStateBecomesHudCommandsAndMenus) {
  const InterfaceCase& c = GetParam();
  Enter(Control(0), c.state);
  // One update per row, on a queue that holds nothing else, so the lists must match exactly. An
  // extra command or menu fails the row just as a missing one does.
  level->UpdateInterface();
  EXPECT_EQ(hud->executed, c.executed);
  EXPECT_EQ(hud->posted, c.posted);
  EXPECT_EQ(level->menus, c.menus);
  EXPECT_EQ(ToRoot({GM_SHOWHUD, GM_LIECHANGED}), c.toRoot);
  EXPECT_EQ(level->hudTicks, c.hudTicked ? 1 : 0);
  // The viewed controller has the screen.
  EXPECT_GT(CRect(*Control(0)->GetRect()).Width(), 0);
}

// Only PostShot and SetUpShot let the HUD tick; the other states hold it still. FinishReplay and
// Concession look empty because their effects fall outside these columns: the buttons of a loaded
// replay and the confirmation packet have tests of their own below. The row names become part of
// the test names, so they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    States, InterfaceTableTest,
    testing::Values(
        InterfaceCase{"StartTurn",
                      PLAYERCONTROL_START_TURN,
                      {HUD_SHOT_STARTED},
                      {HUD_REFRESH_MINI_SCORE},
                      {"main"},
                      {GM_SHOWHUD},
                      false},
        InterfaceCase{
            "FinishTurn", PLAYERCONTROL_FINISH_TURN, {HUD_NONE}, {HUD_REFRESH_MINI_SCORE}, {"clear"}, {}, false},
        InterfaceCase{"Gimme", PLAYERCONTROL_TAKE_GIMME, {HUD_NONE}, {}, {"clear"}, {}, false},
        InterfaceCase{"Concede", PLAYERCONTROL_CONCEDE_HOLE, {HUD_NONE}, {}, {"clear"}, {}, false},
        InterfaceCase{"CameraForward",
                      PLAYERCONTROL_CAMERA_FORWARD,
                      {HUD_HIDE_AIM_ARROW, HUD_TURN_START},
                      {},
                      {"drop"},
                      {},
                      false},
        InterfaceCase{"CameraBackward",
                      PLAYERCONTROL_CAMERA_BACKWARD,
                      {HUD_HIDE_AIM_ARROW, HUD_TURN_START},
                      {},
                      {"drop"},
                      {},
                      false},
        InterfaceCase{
            "BeginDrop", PLAYERCONTROL_BEGIN_DROP, {HUD_HIDE_AIM_ARROW, HUD_TURN_START}, {}, {"drop zone"}, {}, false},
        InterfaceCase{
            "DropZone", PLAYERCONTROL_DROP_ZONE, {HUD_HIDE_AIM_ARROW, HUD_TURN_START}, {}, {"drop zone"}, {}, false},
        InterfaceCase{
            "PassTick", PLAYERCONTROL_PASS_TICK, {HUD_HIDE_AIM_ARROW, HUD_TURN_START}, {}, {"drop"}, {}, false},
        InterfaceCase{"BallAtRestOnTheTee", PLAYERCONTROL_BALL_AT_REST, {HUD_BALL_AT_REST}, {}, {}, {}, false},
        InterfaceCase{"UnaddressedBall", PLAYERCONTROL_UNADDRESS_BALL, {HUD_HIDE_AIM_ARROW}, {}, {}, {}, false},
        InterfaceCase{"MissedBall", PLAYERCONTROL_MISSED_BALL, {HUD_SHOT_STARTED}, {}, {}, {}, false},
        InterfaceCase{"FinishReplay", PLAYERCONTROL_FINISH_REPLAY, {}, {}, {}, {}, false},
        InterfaceCase{"Concession", PLAYERCONTROL_TAKE_CONCESSION, {}, {}, {}, {}, false},
        InterfaceCase{"PostShot", PLAYERCONTROL_POST_SHOT, {}, {}, {}, {}, true},
        InterfaceCase{"SetUpShot", PLAYERCONTROL_SET_UP_SHOT, {}, {}, {}, {}, true}),
    [](const testing::TestParamInfo<InterfaceCase>& info) { return std::string(info.param.name); });

TEST_F(DrivingTest, TheDropMenuFlagFollowsTheDropsStart) {
  Enter(Control(0), PLAYERCONTROL_BEGIN_DROP);
  level->UpdateInterface();
  EXPECT_TRUE(level->dropMenuOn);
  // The next stage of the drop must switch the flag off again, even though the table expects the
  // same drop zone menu for both states.
  Enter(Control(0), PLAYERCONTROL_DROP_ZONE);
  level->UpdateInterface();
  EXPECT_FALSE(level->dropMenuOn);
  // A concession is confirmed at once.
  Enter(Control(0), PLAYERCONTROL_TAKE_CONCESSION);
  level->UpdateInterface();
  EXPECT_EQ(Confirmations(), 1);
}

TEST_F(DrivingTest, ALoadedReplaysEndPutsItsTwoButtonsOnTheMenuBar) {
  Settings().SetIsLoadedReplay(true);
  ASSERT_NE(gpMenuToolBar, nullptr);
  // A button already on the bar shows that the update replaces the contents. Two buttons remain,
  // and this one is no longer among them.
  gpMenuToolBar->AddButton(28286, 0);
  Enter(Control(0), PLAYERCONTROL_FINISH_REPLAY);
  level->UpdateInterface();
  Settings().SetIsLoadedReplay(false);
  EXPECT_EQ(gpMenuToolBar->GetButtonCount(0), 2);
  EXPECT_NE(gpMenuToolBar->FindButton(28209), nullptr);
  EXPECT_NE(gpMenuToolBar->FindButton(28247), nullptr);
  EXPECT_EQ(gpMenuToolBar->FindButton(28286), nullptr);
  EXPECT_TRUE(gpMenuToolBar->IsShown());
}

// ---------------------------------------------------------------------------
// The confirmation of a finished shot

TEST_F(DrivingTest, AHumansShotIsConfirmedMoreThan300MsAfterTheLastTickAtRest) {
  // The times to follow: ticks at rest at 0 and 200 ms, then checks at 500 and 501 ms. Counted
  // from the second tick, 500 is exactly 300 ms and too early, while 501 is more than 300 and
  // confirms. Had the wait run from the first tick, the check at 500 would already have confirmed.
  Enter(Control(0), PLAYERCONTROL_BALL_AT_REST);
  level->UpdateInterface();
  clock->Advance(200);
  // Every tick at rest starts the wait again.
  level->UpdateInterface();
  EXPECT_EQ(level->autoContinueMs, 300u);
  Enter(Control(0), PLAYERCONTROL_POST_SHOT);
  clock->Advance(300);
  level->UpdateInterface();
  EXPECT_EQ(Confirmations(), 0);
  clock->Advance(1);
  level->UpdateInterface();
  EXPECT_EQ(Confirmations(), 1);
  // The wait is reset to 0 by the confirmation, and that keeps the following update from sending a
  // second one.
  EXPECT_EQ(level->autoContinueMs, 0u);
  level->UpdateInterface();
  EXPECT_EQ(Confirmations(), 1);
}

TEST_F(DrivingTest, NoConfirmationWhileTheGolferMovesOrTheCameraTravels) {
  Enter(Control(0), PLAYERCONTROL_BALL_AT_REST);
  level->UpdateInterface();
  Enter(Control(0), PLAYERCONTROL_POST_SHOT);
  CPlayer* ann = CGameCommand(0).GetPlayer(0);
  // The motion lasts 2,000 ms from now. At 1,000 ms the 300 ms wait is long over, so only the
  // moving golfer holds the confirmation back.
  ann->GetBody()->PlayMotion(Platform::GetClock().NowMs() + 2000);
  clock->Advance(1000);
  level->UpdateInterface();
  EXPECT_EQ(Confirmations(), 0);

  CCameraCommand kernel;
  ASSERT_TRUE(kernel.Select(0));
  CameraTransition record;
  record.code = CAMERA_TRANSITION_POSITION;
  record.x = 100.0f;
  record.time = 30;
  ASSERT_EQ(kernel.ExecuteTransitions(&record, 1), 1);
  // At 2,500 ms the golfer's motion has ended but the camera is still travelling, as the two
  // assertions establish. This isolates the camera as the remaining reason to hold back. Another
  // 5,000 ms lets it arrive, and the shot is confirmed.
  clock->Advance(1500);
  ASSERT_FALSE(ann->GetBody()->IsMotionInProgress());
  ASSERT_TRUE(kernel.IsTransition());
  level->UpdateInterface();
  EXPECT_EQ(Confirmations(), 0);
  clock->Advance(5000);
  level->UpdateInterface();
  EXPECT_EQ(Confirmations(), 1);
}

TEST_F(DrivingTest, AComputersShotIsNeverConfirmedAndFastForwardTakesOneMs) {
  View(1);
  Enter(Control(1), PLAYERCONTROL_BALL_AT_REST);
  level->UpdateInterface();
  Enter(Control(1), PLAYERCONTROL_POST_SHOT);
  // Far longer than a human's 300 ms, so silence here means that the computer's shot is left alone
  // and not merely late.
  clock->Advance(5000);
  level->UpdateInterface();
  EXPECT_EQ(Confirmations(), 0);

  View(0);
  CGameCommand(0).GetPlayer(0)->SetFastForward(true);
  Enter(Control(0), PLAYERCONTROL_BALL_AT_REST);
  level->UpdateInterface();
  // Fast forward shortens the wait from 300 ms to 1 ms. The limit must still be exceeded, which is
  // why the clock then moves by 2.
  EXPECT_EQ(level->autoContinueMs, 1u);
  Enter(Control(0), PLAYERCONTROL_POST_SHOT);
  clock->Advance(2);
  level->UpdateInterface();
  EXPECT_EQ(Confirmations(), 1);
}

TEST_F(DrivingTest, ABallAtRestOutOfPlayTellsTheLieOnEveryTick) {
  CPlayer* ann = CGameCommand(0).GetPlayer(0);
  ASSERT_TRUE(ann->GetBallPosition()->IsValid());
  Enter(Control(0), PLAYERCONTROL_BALL_AT_REST);
  level->UpdateInterface();
  EXPECT_TRUE(rootTap->Of(GM_LIECHANGED).empty());
  for (DWORD lie : {LIE_OUT_OF_BOUNDS, LIE_WATER, LIE_HAZARD, LIE_UNPLAYABLE}) {
    // Each pass puts the ball back on the pin before giving it the bad lie, so one lie does not
    // carry over into the next. Two updates must send two messages, because the lie is told on
    // each tick and not only when it changes.
    ann->GetBallPosition()->UpdatePosition(ann->GetCurrentHole()->PinPosition());
    ann->GetBallPosition()->SetAttribute(lie);
    rootTap->Clear();
    level->UpdateInterface();
    level->UpdateInterface();
    ASSERT_EQ(rootTap->Of(GM_LIECHANGED).size(), 2u) << lie;
    EXPECT_EQ(rootTap->Of(GM_LIECHANGED)[0].param, 0);
  }
}

// ---------------------------------------------------------------------------
// The viewed player

TEST_F(DrivingTest, TheViewedPlayerIsTheCurrentOneUnlessTheCameraForcesAnother) {
  const int current = CGameCommand(0).GetPlayerId();
  level->SelectViewedPlayer();
  EXPECT_EQ(hud->GetPlayerIndex(), current);
  EXPECT_EQ(camera->GetNextPlayer(), current);
  // Forcing player 2 overrides the current player for both the HUD and the camera's next target.
  // Setting -1 at the end removes the override.
  camera->SetForcedPlayer(2);
  level->SelectViewedPlayer();
  EXPECT_EQ(hud->GetPlayerIndex(), 2);
  EXPECT_EQ(camera->GetNextGame(), 0);
  EXPECT_EQ(camera->GetNextPlayer(), 2);
  camera->SetForcedPlayer(-1);
}

// ---------------------------------------------------------------------------
// The camera states

struct CameraCase {
  // One row: the current and queued states of the game and of player 0's controller, and the
  // camera state they must lead to. A state of 0 makes the test enter the default,
  // GAMESHELL_PLAY_HOLE or PLAYERCONTROL_SET_UP_SHOT, while a queued value of 0 posts nothing.
  const char* name;
  int gameState;     // 0: left as it is
  int gameQueued;    // 0: nothing
  int controlState;  // 0: left as it is
  int controlQueued;
  int camera;  // what the camera is asked, -1 nothing
};

std::ostream& operator<<(std::ostream& out, const CameraCase& c) { return out << c.name; }

class CameraTableTest : public DrivingTest, public testing::WithParamInterface<CameraCase> {};

TEST_P(CameraTableTest, TheFirstMatchingRowPostsItsCameraState) {
  const CameraCase& c = GetParam();
  Enter(game, c.gameState ? c.gameState : GAMESHELL_PLAY_HOLE);
  // Posted after Enter, since Enter empties the queue.
  if (c.gameQueued) game->PostCommand(c.gameQueued);
  Enter(Control(0), c.controlState ? c.controlState : PLAYERCONTROL_SET_UP_SHOT);
  if (c.controlQueued) Control(0)->PostCommand(c.controlQueued);
  EXPECT_EQ(CameraGot(), c.camera);
}

// Several rows satisfy two conditions on purpose, to pin down which wins. A ball at rest alone
// asks for the postshot view, yet a queued hole start, the end of the speed test or the end of the
// hole takes precedence. BallAtRest also has a turn status queued, and still gets its view instead
// of being treated as waiting. WaitingTurnFirstTick expects nothing because that wait has only
// just begun.
INSTANTIATE_TEST_SUITE_P(
    Rows, CameraTableTest,
    testing::Values(
        CameraCase{"StartHoleQueued", 0, GAMESHELL_START_HOLE, PLAYERCONTROL_BALL_AT_REST, 0, CAMERA_OFF},
        CameraCase{"ResumeHoleQueued", 0, GAMESHELL_RESUME_HOLE, 0, 0, CAMERA_OFF},
        CameraCase{"AfterSpeedTest", GAMESHELL_AFTER_SPEED_TEST, 0, PLAYERCONTROL_BALL_AT_REST, 0, CAMERA_VIEW_TEE},
        CameraCase{"FinishHole", GAMESHELL_FINISH_HOLE, 0, PLAYERCONTROL_BALL_AT_REST, 0, CAMERA_VIEW_END_OF_HOLE},
        CameraCase{"DropZone", 0, 0, PLAYERCONTROL_DROP_ZONE, 0, CAMERA_VIEW_DROP},
        CameraCase{"BeginDrop", 0, 0, PLAYERCONTROL_BEGIN_DROP, 0, CAMERA_VIEW_DROP},
        CameraCase{"StartTurn", 0, 0, PLAYERCONTROL_START_TURN, 0, CAMERA_VIEW_PRESHOT},
        CameraCase{"BallAtRest", 0, 0, PLAYERCONTROL_BALL_AT_REST, PLAYERCONTROL_TURN_STATUS, CAMERA_VIEW_POSTSHOT},
        CameraCase{"BallInFlight", 0, 0, PLAYERCONTROL_BALL_IN_FLIGHT, 0, CAMERA_VIEW_LANDING},
        CameraCase{"WaitingTurnFirstTick", 0, 0, 0, PLAYERCONTROL_TURN_STATUS, -1},
        CameraCase{"SettingUp", 0, 0, 0, 0, -1}),
    [](const testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

TEST_F(DrivingTest, TheNewHolesSpeedTestStartsOnceTheGameIsInItsFirstState) {
  Enter(game, GAMESHELL_START_HOLE);
  level->cameraTicks.clear();
  level->UpdateCameras();
  EXPECT_TRUE(level->speedTestRunning);
  EXPECT_TRUE(level->speedTestForNewHole);
  ASSERT_EQ(rootTap->Of(GM_STARTSPEEDTEST).size(), 1u);
  // The message parameter carries the address of a bool, not the flag itself, so it has to be read
  // through a pointer.
  EXPECT_TRUE(*reinterpret_cast<const bool*>(rootTap->Of(GM_STARTSPEEDTEST)[0].param));
  // The level turned the camera off for the test.
  EXPECT_EQ(level->cameraTicks, Words{CAMERA_OFF});
}

TEST_F(DrivingTest, ALocalTurnAsksForThePreshotViewEachTimeARemoteOneOnceUntilCleared) {
  View(3);
  // Player 3 is the remote golfer, and this makes sure of it before relying on the different rule.
  // The first update asks for the view and marks it as asked, so the second gets -1 with nothing
  // else changed.
  ASSERT_EQ(Control(3)->GetControlType(), 3);
  Enter(Control(3), PLAYERCONTROL_START_TURN);
  EXPECT_EQ(CameraGot(), CAMERA_VIEW_PRESHOT);
  EXPECT_EQ(CameraGot(), -1);
  // A mulligan next clears the mark: the view is asked again.
  Enter(Control(3), PLAYERCONTROL_SET_UP_SHOT);
  Control(3)->PostCommand(PLAYERCONTROL_TAKE_MULLIGAN);
  EXPECT_EQ(CameraGot(), -1);
  Enter(Control(3), PLAYERCONTROL_START_TURN);
  EXPECT_EQ(CameraGot(), CAMERA_VIEW_PRESHOT);

  View(0);
  Enter(Control(0), PLAYERCONTROL_START_TURN);
  EXPECT_EQ(CameraGot(), CAMERA_VIEW_PRESHOT);
  EXPECT_EQ(CameraGot(), CAMERA_VIEW_PRESHOT);
}

// The next golfer's turn may begin while the last ball still rolls (a putt holed from its strike):
// his preshot view waits until that ball has come to rest, so it is seen to its end.
TEST_F(DrivingTest, TheNextGolfersPreshotViewWaitsForTheLastBallToComeToRest) {
  Engine::RoundGame* round = Engine::StateOf(&booted.kernel)->FindRound(0);
  ASSERT_NE(round, nullptr);
  Engine::SwingInput swing;
  swing.club = Engine::CLUB_PUTTER;
  swing.power = 0.5f;
  // Ann's putt is struck and the clock is left alone, so her ball is still in flight when Bo's
  // turn starts.
  ASSERT_TRUE(round->PlaySwing(0, swing, 0));
  ASSERT_TRUE(round->IsBallInFlight(0));
  View(1);
  Enter(Control(1), PLAYERCONTROL_START_TURN);
  EXPECT_EQ(CameraGot(), -1) << "Ann's ball is still on its way";
  PlayerCommand ann;
  ASSERT_TRUE(ann.Select(0, 0));
  // Once the ball has been waited out, the same controller state gets its view without being
  // entered again. The earlier refusal only postponed the request and did not use it up.
  ann.WaitForBall();
  EXPECT_EQ(CameraGot(), CAMERA_VIEW_PRESHOT);
}

TEST_F(DrivingTest, AWaitingViewedPlayerSeesTheCurrentPlayerAfterThreeSeconds) {
  const int current = CGameCommand(0).GetPlayerId();
  // Picks a computer golfer who is not the current player: 2 when the current one is 1, otherwise
  // 1.
  const int waiting = current == 1 ? 2 : 1;
  View(waiting);
  Enter(Control(waiting), PLAYERCONTROL_SET_UP_SHOT);
  Control(waiting)->PostCommand(PLAYERCONTROL_WAIT_HOLE_OUT);
  // This first update starts the wait. Exactly 3,000 ms later is still too early, and 3,001 turns
  // the camera. That restarts the count, so a further 1,000 ms gives nothing.
  EXPECT_EQ(CameraGot(), -1);
  clock->Advance(3000);
  EXPECT_EQ(CameraGot(), -1);
  clock->Advance(1);
  EXPECT_EQ(CameraGot(), CAMERA_VIEW_OTHER_PLAYER);
  // The wait starts again.
  clock->Advance(1000);
  EXPECT_EQ(CameraGot(), -1);

  // The current player himself waiting is not turned away from.
  View(current);
  Enter(Control(current), PLAYERCONTROL_SET_UP_SHOT);
  Control(current)->PostCommand(PLAYERCONTROL_TURN_STATUS);
  clock->Advance(5000);
  // The result is ignored; the call only gives any wait a fresh start. The 3,001 ms that follow
  // would be enough to turn the camera for another player, so -1 shows that the current player is
  // exempt.
  CameraGot();
  clock->Advance(3001);
  EXPECT_EQ(CameraGot(), -1);
}

TEST_F(DrivingTest, WithoutAWatchedGroupTheCamerasAreNotDriven) {
  Settings().WatchGroup(-1);
  // A ball at rest would normally ask for the postshot view, so an empty list means that the
  // drivers stopped before reaching the camera. The watched group is put back before the check.
  Enter(Control(0), PLAYERCONTROL_BALL_AT_REST);
  level->UpdateCameras();
  Settings().WatchGroup(0);
  EXPECT_TRUE(level->cameraTicks.empty());
}

TEST_F(DrivingTest, TheGolfersVisibilityIsSetAtMostOnceASecond) {
  // Idle motion serves as the probe here. The console toggle switches it off, and the level
  // switches it on again when it sets the golfers' visibility, so its return shows that the
  // setting was made.
  Control(1)->OnShellMessage(ShellMessage{0, GM_CONSOLETOGGLE, 0, 0});
  ASSERT_FALSE(Control(1)->IsIdleMotionEnabled());
  clock->Advance(1000);
  level->UpdateCameras();
  EXPECT_TRUE(Control(1)->IsIdleMotionEnabled());
  // Two golfers are kept on a machine without high-detail objects.
  EXPECT_EQ(level->GetVisibleGolfers(), 2);
  Control(1)->OnShellMessage(ShellMessage{0, GM_CONSOLETOGGLE, 0, 0});
  // At 999 ms after the last setting the toggle's effect must still stand. One more millisecond
  // completes the second, and the next update restores idle motion.
  clock->Advance(999);
  level->UpdateCameras();
  EXPECT_FALSE(Control(1)->IsIdleMotionEnabled());
  clock->Advance(1);
  level->UpdateCameras();
  EXPECT_TRUE(Control(1)->IsIdleMotionEnabled());
}

}  // namespace

// The player controller on the real kernel: its state table, the turn cycle
// of a hole, its timed rules on the fake clock, the golfer's motions, aim and
// the tee-box move mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/ByteOrder.h"
#include "Support/ShellQueries.h"
#include "Win32/Cursor.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/Hole.h"
#include "model/kernel/NetworkPacket.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
#include "round/PlayerControls.h"
#include "scene/course/Camera.h"

namespace {

// A controller whose swing is the kernel's own shot for the golfer, handed
// off as every controller's swing is.
class KernelSwingController : public PlayerControlShell {
 public:
  KernelSwingController(int game, int player) : PlayerControlShell(game, player) {}

  ControlType GetControlType() override { return kControlComputer; }
  void Swing() override {
    Engine::RoundGame* round = Engine::StateOf(CGolfKernel::GetKernel())->FindRound(gameId);
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->PlayShot(playerIndex));
    PlayerControlShell::Swing();
  }

  // The drops are not built yet: a required drop is left to the kernel's shot.
  void ShowDropZone() override { SetUpShot(); }

  using PlayerControlShell::RunHandler;
  void SetPendingReplay(int replay) { pendingReplay = replay; }
  void SetRedropCount(int count) { redropCount = count; }
  void SetAddressed(bool on) { addressed = on ? 1 : 0; }
  std::size_t QueuedMotions() const { return motionQueue.size(); }
  std::size_t QueuedAims() const { return aimQueue.size(); }
};

// A controller kind whose handlers a test runs one by one.
template <class Kind>
class Exposed : public Kind {
 public:
  using Kind::Kind;
  using Kind::RunHandler;
};

class PlayerControlTest : public RoundShellTest {
 protected:
  PlayerControlTest() : PlayerControlTest(false) {}
  // Two computer golfers, or with `humanSecond` a computer and a human.
  explicit PlayerControlTest(bool humanSecond) {
    PlayerControlShell::ResetFirstView();
    LoadHeath();
    Select<AIGolfer>("Ada", 0);
    if (humanSecond)
      Select<HumanPlayer>("Bo", 0);
    else
      Select<AIGolfer>("Bo", 0);
    gameId = CGameCommand().Create(0);
    CGameCommand game(gameId);
    EXPECT_TRUE(game.StartGame(nullptr));
    EXPECT_TRUE(game.StartHole());
    rootTap = new MessageTap;
    root.AddChild(rootTap);
    sessionTap = new MessageTap;
    session->AddChild(sessionTap);
    State().scriptEvents.clear();
  }
  ~PlayerControlTest() override {
    owner.RemoveAllChildren();
    CSystemCommand().GetRenderSettings()->SetHSTLowest(false);
    PlayerControlShell::ResetFirstView();
  }

  // A started controller whose first (empty) tick has passed.
  KernelSwingController* Add(int player) {
    auto* controller = new KernelSwingController(gameId, player);
    owner.AddChild(controller);
    Tick(controller);
    return controller;
  }
  // One tick as the game shell gives it: the next code, then Process.
  static int Tick(PlayerControlShell* controller) {
    CGolfShell* parent = static_cast<CGolfShell*>(controller->GetParent());
    parent->ProcessChild(controller);
    return controller->GetState();
  }
  void Advance(std::uint64_t ms) { clock->Advance(ms); }

  PlayerCommand Player(int index) {
    PlayerCommand player;
    EXPECT_TRUE(player.Select(gameId, index));
    return player;
  }
  // The motion-script events of that name given so far.
  int Events(const std::string& name) {
    return static_cast<int>(std::count_if(State().scriptEvents.begin(), State().scriptEvents.end(),
                                          [&](const auto& event) { return event.name == name; }));
  }
  // The codes of a shell's queue, which empties it.
  static std::vector<int> Queued(CShell* shell) { return Support::DrainQueue(*shell); }

  int gameId = -1;
  CGolfShell owner;
  MessageTap* rootTap = nullptr;
  MessageTap* sessionTap = nullptr;
};

// ---------------------------------------------------------------------------
// The state table

struct TableCase {
  int code;
  std::vector<int> before;  // queued first, in order
  std::vector<int> after;   // the queue once the handler ran
};

// Failures name the row, not its bytes.
void PrintTo(const TableCase& row, std::ostream* out) {
  const auto list = [out](const std::vector<int>& codes) {
    *out << '{';
    for (std::size_t i = 0; i < codes.size(); ++i) *out << (i ? ", " : "") << codes[i];
    *out << '}';
  };
  *out << "code " << row.code << ", before ";
  list(row.before);
  *out << ", after ";
  list(row.after);
}

class StateTableTest : public PlayerControlTest, public testing::WithParamInterface<TableCase> {};

TEST_P(StateTableTest, TheHandlerLeavesTheQueueAsTheTableSays) {
  // Player 1 waits: Ada (0) has the honour on the first tee.
  KernelSwingController* controller = Add(1);
  for (int code : GetParam().before) controller->PostCommand(code);
  controller->RunHandler(GetParam().code);
  EXPECT_EQ(Queued(controller), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Codes, StateTableTest,
                         testing::Values(
                             // Codes without a handler, and the empty state, change nothing.
                             TableCase{0, {107, 117}, {107, 117}}, TableCase{104, {107}, {107}}, TableCase{164, {}, {}},
                             TableCase{130, {133}, {133}}, TableCase{159, {}, {}}, TableCase{161, {108}, {108}},
                             TableCase{156, {}, {}}, TableCase{171, {}, {}},
                             // Re-posts at the front.
                             TableCase{169, {107}, {109, 107}}, TableCase{167, {108}, {126, 108}},
                             TableCase{145, {117}, {131, 117}},
                             // The wait for the turn drops the shot and the hole-out, then checks the turn.
                             TableCase{129, {107, 131, 106}, {117, 106}},
                             // Not next with the honour elsewhere: the status is checked again.
                             TableCase{117, {117, 117, 106}, {117, 106}},
                             // The hole-out wait goes to the back, or stays before a pending swing.
                             TableCase{131, {107, 117, 125, 119, 106}, {106, 131}}, TableCase{131, {103}, {131, 103}},
                             // Alone on his side, the team never holds the golfer.
                             TableCase{128, {106}, {117, 106}},
                             // Finishing drops the post-shot and motion codes and checks the turn.
                             TableCase{110, {108, 106, 133, 132}, {117, 132}},
                             // The post-shot tick waits at the back.
                             TableCase{108, {106, 110}, {110, 108}},
                             // A ball at rest ends the flight.
                             TableCase{118, {118}, {167}},
                             // Address and unaddress wait for a queued aim.
                             TableCase{132, {142}, {142}}, TableCase{133, {142}, {142}},
                             // The tee move needs the honour.
                             TableCase{170, {107, 132}, {107, 132}},
                             // In the preshot the check goes back to the turn status.
                             TableCase{160, {}, {117}}),
                         [](const testing::TestParamInfo<TableCase>& info) {
                           return "Code" + std::to_string(info.param.code) + "_Row" + std::to_string(info.index);
                         });

TEST_F(PlayerControlTest, KernelStepsOfTheTable) {
  KernelSwingController* controller = Add(0);
  CPlayer* ada = Player(0).GetPlayer();
  const std::pair<int, ShotTypeE> shotTypes[] = {{149, SHOT_POWER}, {150, SHOT_FULL}, {151, SHOT_SPIN},
                                                 {152, SHOT_PITCH}, {153, SHOT_BUMP}, {154, SHOT_PUTT},
                                                 {155, SHOT_CHIP}};
  for (const auto& [code, type] : shotTypes) {
    controller->RunHandler(code);
    EXPECT_EQ(ada->GetShotType(), type) << code;
  }
  // 136 lets the golfer walk to his ball.
  ada->SetMoveToBall(false);
  controller->RunHandler(136);
  EXPECT_TRUE(ada->MoveToBall());
  // 158 sends the root to the replay record book and forgets the backup.
  ASSERT_TRUE(Settings().SaveBackUp());
  Queue();
  controller->RunHandler(158);
  EXPECT_EQ(Queue(), std::vector<int>{APPSHELL_REPLAY_RECORD_BOOK});
  EXPECT_FALSE(Settings().BackUpExists());
  // An unviewed golfer's flight goes straight to the post-shot wait.
  Player(0).ViewPlayer(0);
  controller->RunHandler(118);
  EXPECT_EQ(Queued(controller), std::vector<int>{108});
  EXPECT_EQ(Events("BallInFlight"), 0);
  Player(0).ViewPlayer(1);
  // After the shot, before the turn is finished, the preshot check goes to the post-shot wait.
  Player(0).SetPostshot();
  controller->RunHandler(160);
  EXPECT_EQ(Queued(controller), std::vector<int>{108});
  // 129 gives the caddie its wait and plays the stance change.
  controller->RunHandler(129);
  EXPECT_TRUE(controller->GetFlags().GetFlag(CONTROLLER_TURN_WAITED));
  EXPECT_EQ(Events("GolferStanceChange"), 1);
  EXPECT_EQ(Queued(controller->GetCaddie()), std::vector<int>{101});
}

// ---------------------------------------------------------------------------
// The turn cycle

TEST_F(PlayerControlTest, AViewedGolferGoesThroughTheTurnCycle) {
  KernelSwingController* ada = Add(0);
  ASSERT_TRUE(ada->IsViewed());
  ada->PostCommand(PLAYERCONTROL_WAIT_TURN);
  std::vector<int> codes;
  bool swung = false;
  bool continued = false;
  for (int tick = 0; tick < 400; ++tick) {
    const int code = Tick(ada);
    if (code != 0 && (codes.empty() || codes.back() != code)) codes.push_back(code);
    if (code == PLAYERCONTROL_SET_UP_SHOT && !swung) {
      ada->PostCommand(PLAYERCONTROL_SWING);
      swung = true;
    }
    if (code == PLAYERCONTROL_POST_SHOT && !continued) {
      ada->PostCommand(PLAYERCONTROL_FINISH_TURN);
      continued = true;
    }
    if (continued && code == PLAYERCONTROL_TURN_STATUS) break;
    Advance(100);
  }
  const std::vector<int> expected{129, 117, 169, 109, 107, 103, 118, 167, 126, 108, 110, 117};
  EXPECT_EQ(codes, expected);
  // The session hears of the turn's start and end, for this game and golfer.
  const auto packets = sessionTap->Of(GM_SENDPACKET);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0].type, PACKET_TURN_START);
  EXPECT_EQ(packets[1].type, PACKET_TURN_END);
  for (const auto& packet : packets) {
    EXPECT_EQ(packet.game, static_cast<DWORD>(gameId));
    EXPECT_EQ(packet.player, 0u);
  }
  EXPECT_EQ(rootTap->Of(GM_SWINGSTARTED).size(), 1u);
  EXPECT_GE(Events("BallInFlight"), 1);
  EXPECT_EQ(Events("BallAtRest"), 1);
}

TEST_F(PlayerControlTest, TwoGolfersPlayAHoleThroughTheRealTurnCycle) {
  std::vector<KernelSwingController*> controllers{Add(0), Add(1)};
  for (auto* controller : controllers) controller->PostCommand(PLAYERCONTROL_WAIT_TURN);
  CGameCommand game(gameId);
  std::vector<int> swings(2, 0);
  std::vector<bool> waitedHoleOut(2, false);
  // Ticks on past the hole's end, so the last golfer in sees it too.
  int after = 0;
  for (int tick = 0; tick < 20000 && after < 100; ++tick) {
    if (game.PlayHole() == 0) ++after;
    for (auto* controller : controllers) {
      const int code = Tick(controller);
      const int index = controller->GetPlayerIndex();
      if (code == PLAYERCONTROL_SET_UP_SHOT && controller->FindCommand(PLAYERCONTROL_SWING, false) == -1) {
        controller->PostCommand(PLAYERCONTROL_SWING);
        ++swings[static_cast<std::size_t>(index)];
      }
      // The player continues once the ball is at rest.
      if (code == PLAYERCONTROL_POST_SHOT && controller->FindCommand(PLAYERCONTROL_FINISH_TURN, false) == -1)
        controller->PostCommand(PLAYERCONTROL_FINISH_TURN);
      if (code == PLAYERCONTROL_WAIT_HOLE_OUT) waitedHoleOut[static_cast<std::size_t>(index)] = true;
    }
    Advance(250);
  }
  EXPECT_EQ(game.PlayHole(), 0) << "the hole did not end";
  for (int index = 0; index < 2; ++index) {
    CPlayer* player = Player(index).GetPlayer();
    EXPECT_GT(swings[static_cast<std::size_t>(index)], 0) << index;
    // Penalties may add strokes to the swings.
    EXPECT_GE(player->GetStrokesThisHole(), swings[static_cast<std::size_t>(index)]) << index;
    // A golfer who holed out waits for the others.
    if (Player(index).IsBallInCup()) {
      EXPECT_TRUE(waitedHoleOut[static_cast<std::size_t>(index)]) << index;
    }
  }
  EXPECT_EQ(sessionTap->Of(GM_SENDPACKET).size(), static_cast<std::size_t>(2 * (swings[0] + swings[1])));
}

// ---------------------------------------------------------------------------
// Timed rules

TEST_F(PlayerControlTest, PostShotFinishesTheTurnAfterThirtySecondsButNeverInALoadedReplay) {
  for (bool loadedReplay : {false, true}) {
    Settings().SetIsLoadedReplay(loadedReplay);
    KernelSwingController* ada = Add(0);
    Player(0).SetPreshot();
    ada->RunHandler(PLAYERCONTROL_POST_SHOT);  // the first tick stamps the shot
    Advance(PlayerControlShell::kPostShotFinishMs);
    EXPECT_EQ(Tick(ada), PLAYERCONTROL_POST_SHOT);
    EXPECT_EQ(ada->PeekCommand(), PLAYERCONTROL_POST_SHOT) << "exactly 30 s still waits";
    Advance(1);
    EXPECT_EQ(Tick(ada), PLAYERCONTROL_POST_SHOT);
    EXPECT_EQ(Tick(ada), loadedReplay ? PLAYERCONTROL_POST_SHOT : PLAYERCONTROL_FINISH_TURN) << loadedReplay;
    owner.RemoveAllChildren();
  }
  Settings().SetIsLoadedReplay(false);
}

TEST_F(PlayerControlTest, AViewedGolferNextToPlayRestartsHisTurnAfterTenSeconds) {
  // Ada is in her turn on the tee: Bo is not next, and notes the time.
  ASSERT_TRUE(Player(0).StartTurn());
  KernelSwingController* bo = Add(1);
  bo->RunHandler(PLAYERCONTROL_TURN_STATUS);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_TURN_STATUS});
  // She has played but her turn goes on: Bo is next to play without the honour.
  ASSERT_TRUE(State().FindRound(gameId)->PlayShot(0));
  ASSERT_TRUE(Player(1).IsNextToPlay());
  ASSERT_FALSE(CGameCommand(gameId).PlayerHasHonors(1));
  bo->PostCommand(PLAYERCONTROL_TURN_STATUS);
  Advance(PlayerControlShell::kNextToPlayRestartMs);
  EXPECT_EQ(Tick(bo), PLAYERCONTROL_TURN_STATUS);
  EXPECT_EQ(bo->PeekCommand(), PLAYERCONTROL_TURN_STATUS);
  Advance(1);
  EXPECT_EQ(Tick(bo), PLAYERCONTROL_TURN_STATUS);
  EXPECT_EQ(Tick(bo), PLAYERCONTROL_RESTART_TURN);
  EXPECT_EQ(Tick(bo), PLAYERCONTROL_START_TURN);
}

TEST_F(PlayerControlTest, TwoCameraReadyMessages300MsApartStartOnePreshotMotion) {
  KernelSwingController* ada = Add(0);
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  const ShellMessage ready{0, GM_CAMERAREADY, 0, 0};
  ada->OnShellMessage(ready);
  Advance(300);
  ada->OnShellMessage(ready);
  EXPECT_EQ(Events("GolferPreshot"), 1);
  EXPECT_EQ(Events("GolferStanceChange"), 1);
  Advance(201);
  ada->OnShellMessage(ready);
  EXPECT_EQ(Events("GolferPreshot"), 2);
}

TEST_F(PlayerControlTest, CameraReadyWhileWaitingPlaysAWaitingMotion) {
  KernelSwingController* bo = Add(1);
  bo->PostCommand(PLAYERCONTROL_TURN_STATUS);
  EXPECT_FALSE(bo->UpdatePreshotMotion());
  EXPECT_EQ(Events("GolferWaitTurnMotion"), 1);
  EXPECT_EQ(Events("GolferPreshot"), 0);
}

TEST_F(PlayerControlTest, AnUnaddressPostedSoonAfterTheAddressWaitsForTwoSeconds) {
  KernelSwingController* ada = Add(0);
  ada->SetAddressed(false);
  ada->RunHandler(PLAYERCONTROL_ADDRESS_BALL);
  EXPECT_EQ(Events("GolferAddressBall"), 1);
  EXPECT_TRUE(ada->IsAddressing());
  Advance(1500);
  ada->PostCommand(PLAYERCONTROL_UNADDRESS_BALL);
  int ticks = 0;
  while (Events("GolferUnaddressBall") == 0 && ticks < 100) {
    Tick(ada);
    ++ticks;
    if (Events("GolferUnaddressBall") == 0) Advance(50);
  }
  EXPECT_EQ(Events("GolferUnaddressBall"), 1);
  // It waited the address's 2,000 ms: ten ticks of 50 ms after 1,500 ms.
  EXPECT_EQ(ticks, 11);
  EXPECT_FALSE(ada->IsAddressing());
  EXPECT_FALSE(ada->IsAddressed());
  EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_UNADDRESS_BALL, false), -1);
}

TEST_F(PlayerControlTest, AnIdleMotionFollowsTwoSecondsOfStillness) {
  KernelSwingController* bo = Add(1);
  bo->PostCommand(PLAYERCONTROL_TURN_STATUS);
  // No activity yet: a waiting motion at once, then none while the body moves
  // or until 2,000 ms of stillness have passed.
  bo->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(Events("GolferWaitTurnMotion"), 1);
  Advance(1000);  // still moving: the golfer is busy now
  bo->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  Advance(Engine::RoundGame::kMotionMs - 1000);  // the motion is over
  bo->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  Advance(PlayerControlShell::kIdleAfterMs - (Engine::RoundGame::kMotionMs - 1000));
  bo->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(Events("GolferWaitTurnMotion"), 1);
  Advance(1);
  bo->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(Events("GolferWaitTurnMotion"), 2);
}

TEST_F(PlayerControlTest, OnTheLowestSettingsNoIdleMotionPlaysUntilTheBallIsHoled) {
  CSystemCommand().GetRenderSettings()->SetHSTLowest(true);
  KernelSwingController* ada = Add(0);
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  ada->QueueMotion(7, 0);
  ada->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(Events("GolferAmbientMotion"), 0);
  EXPECT_EQ(ada->QueuedMotions(), 1u);
  EXPECT_FALSE(Player(0).IsBodyMoving());
  Player(0).GetBallPosition()->SetAttribute(LIE_IN_THE_HOLE);
  ada->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(ada->QueuedMotions(), 0u);
  EXPECT_TRUE(Player(0).IsBodyMoving());
}

TEST_F(PlayerControlTest, TheAimChangeAddressesAndTheConsoleToggleStillsTheGolfer) {
  KernelSwingController* bo = Add(1);
  bo->PostCommand(PLAYERCONTROL_TURN_STATUS);
  bo->OnShellMessage(ShellMessage{0, GM_AIMCHANGED, 0, 0});
  EXPECT_TRUE(bo->IsAddressed());
  EXPECT_TRUE(bo->IsAddressing());
  // The aim change was activity: no waiting motion for 2,000 ms.
  bo->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(Events("GolferWaitTurnMotion"), 0);
  Advance(PlayerControlShell::kIdleAfterMs + 1);
  bo->OnShellMessage(ShellMessage{0, GM_CONSOLETOGGLE, 0, 0});
  bo->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(Events("GolferWaitTurnMotion"), 0);
  bo->OnShellMessage(ShellMessage{0, GM_CONSOLETOGGLE, 0, 0});
  bo->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(Events("GolferWaitTurnMotion"), 1);
}

// ---------------------------------------------------------------------------
// Finishing with a pending replay

TEST_F(PlayerControlTest, APendingReplayRunsBeforeTheTurnFinishesWhenReplaysAreShown) {
  CSystemCommand().GetMachineSettings()->ShowAutoReplay(true);
  KernelSwingController* ada = Add(0);
  ada->SetPendingReplay(1);
  ada->RunHandler(PLAYERCONTROL_FINISH_TURN);
  const auto finished = rootTap->Of(GM_TURNFINISHED);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].type, PACKET_PLAYER_SYNC);
  EXPECT_EQ(finished[0].subType, 1u);
  EXPECT_EQ(finished[0].game, static_cast<DWORD>(gameId));
  EXPECT_EQ(finished[0].player, 0u);
  EXPECT_EQ(ada->GetPendingReplay(), -1);
  EXPECT_TRUE(sessionTap->Of(GM_SENDPACKET).empty()) << "the turn is not over yet";
  EXPECT_EQ(Tick(ada), PLAYERCONTROL_REPLAY);
  EXPECT_EQ(Tick(ada), PLAYERCONTROL_WAIT_SWING_END);
  EXPECT_EQ(Tick(ada), PLAYERCONTROL_FINISH_REPLAY);
  ShowCursor(FALSE);
  EXPECT_EQ(Tick(ada), PLAYERCONTROL_FINISH_TURN);
  EXPECT_EQ(rootTap->Of(GM_TURNFINISHED).size(), 1u);
  EXPECT_EQ(sessionTap->Of(GM_SENDPACKET).size(), 1u);
  EXPECT_TRUE(Player(0).IsTurnFinished());
  CSystemCommand().GetMachineSettings()->ShowAutoReplay(false);
}

TEST_F(PlayerControlTest, APendingReplayIsForgottenWhenReplaysAreNotShown) {
  CSystemCommand().GetMachineSettings()->ShowAutoReplay(false);
  KernelSwingController* ada = Add(0);
  ada->SetPendingReplay(1);
  ada->RunHandler(PLAYERCONTROL_FINISH_TURN);
  EXPECT_TRUE(rootTap->Of(GM_TURNFINISHED).empty());
  EXPECT_EQ(ada->GetPendingReplay(), -1);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_TURN_STATUS});
  EXPECT_EQ(sessionTap->Of(GM_SENDPACKET).size(), 1u);
}

// ---------------------------------------------------------------------------
// Tee moves

TEST_F(PlayerControlTest, TheTeeMoveModeNeedsTheHonourAndTheBallOnTheTee) {
  KernelSwingController* bo = Add(1);
  bo->SetTeeMoveMode(true);  // Ada has the honour
  KernelSwingController* ada = Add(0);
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  Player(0).GetBallPosition()->UpdatePosition();  // its own lie, off the tee
  ada->SetTeeMoveMode(true);
  EXPECT_TRUE(rootTap->Of(GM_TEEMOVEMODE).empty());
  EXPECT_FALSE(bo->GetFlags().GetFlag(CONTROLLER_TEE_MOVE));
  EXPECT_FALSE(ada->GetFlags().GetFlag(CONTROLLER_TEE_MOVE));
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_SET_UP_SHOT});
}

TEST_F(PlayerControlTest, TheTeeMoveModeOnAndOff) {
  KernelSwingController* ada = Add(0);
  ASSERT_TRUE(Player(0).IsBallOnTee());
  for (int code : {PLAYERCONTROL_SET_UP_SHOT, PLAYERCONTROL_ADDRESS_BALL, PLAYERCONTROL_UNADDRESS_BALL})
    ada->PostCommand(code);
  ada->RunHandler(PLAYERCONTROL_BEGIN_TEE_MOVE);
  ASSERT_EQ(rootTap->Of(GM_TEEMOVEMODE).size(), 1u);
  EXPECT_EQ(rootTap->Of(GM_TEEMOVEMODE)[0].param, 1);
  EXPECT_TRUE(ada->GetFlags().GetFlag(CONTROLLER_TEE_MOVE));
  EXPECT_TRUE(Queued(ada).empty());
  // The pointer is hidden: showing it once brings the count back to 0 at most.
  EXPECT_LT(ShowCursor(FALSE), -1);
  ShowCursor(TRUE);

  // The golfer slid along the tee; the ball follows to his ideal place.
  CPlayer* player = Player(0).GetPlayer();
  Position slid(player->GetPosition());
  slid.x += 6.0f;
  Player(0).MoveBodyDirect(slid);
  Position ideal(player->GetPosition());
  Player(0).CalculateIdealPosition(ideal);
  ada->SetTeeMoveMode(false);
  ASSERT_EQ(rootTap->Of(GM_TEEMOVEMODE).size(), 2u);
  EXPECT_EQ(rootTap->Of(GM_TEEMOVEMODE)[1].param, 0);
  EXPECT_FALSE(ada->GetFlags().GetFlag(CONTROLLER_TEE_MOVE));
  EXPECT_GE(ShowCursor(FALSE), -1);
  ShowCursor(TRUE);
  EXPECT_EQ(Tick(ada), PLAYERCONTROL_MOVE_BALL_POSITION);
  EXPECT_NEAR(Player(0).GetBallPosition()->x, ideal.x, 0.01f);
  EXPECT_NEAR(Player(0).GetBallPosition()->z, ideal.z, 0.01f);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_SET_UP_SHOT});
}

// ---------------------------------------------------------------------------
// Queued motions and aims

TEST_F(PlayerControlTest, AQueuedMotionPlaysOnceAtTheNextStillIdleMotion) {
  KernelSwingController* bo = Add(1);
  Player(1).DoMotion(1);  // the body is busy
  bo->QueueMotion(7221, 0);
  EXPECT_EQ(Tick(bo), PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(bo->QueuedMotions(), 1u);
  Advance(Engine::RoundGame::kMotionMs);
  bo->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  EXPECT_EQ(bo->QueuedMotions(), 0u);
  EXPECT_TRUE(Player(1).IsBodyMoving());
  // Twice more for an extra of 2.
  Advance(Engine::RoundGame::kMotionMs);
  bo->QueueMotion(5, 2);
  EXPECT_EQ(bo->QueuedMotions(), 3u);
}

TEST_F(PlayerControlTest, AQueuedAimWaitsBehindEveryCodeQueuedBeforeIt) {
  KernelSwingController* ada = Add(0);
  CPlayer* player = Player(0).GetPlayer();
  ada->PostCommand(PLAYERCONTROL_SHOT_TYPE_1);
  ada->PostCommand(PLAYERCONTROL_ADDRESS_BALL);
  ada->QueueAim(0.75f);
  EXPECT_EQ(Tick(ada), PLAYERCONTROL_SHOT_TYPE_1);
  // The address waits for the aim and is gone.
  EXPECT_EQ(Tick(ada), PLAYERCONTROL_ADDRESS_BALL);
  EXPECT_NE(player->AimAngle(), 0.75f);
  EXPECT_EQ(Tick(ada), PLAYERCONTROL_AIM);
  EXPECT_FLOAT_EQ(player->AimAngle(), 0.75f);
  EXPECT_FLOAT_EQ(player->GetBody()->GetFacing(), 0.75f);
  EXPECT_FALSE(player->GetBody()->IsTurning());
  EXPECT_EQ(ada->QueuedAims(), 0u);
}

TEST_F(PlayerControlTest, AimWithoutABodyKeepsTheAngle) {
  KernelSwingController* ada = Add(0);
  CPlayer* player = Player(0).GetPlayer();
  Golfer* body = player->GetBody();
  ASSERT_NE(body, nullptr);
  player->SetBody(nullptr);
  const float before = player->AimAngle();
  ada->QueueAim(1.25f);
  EXPECT_EQ(Tick(ada), PLAYERCONTROL_AIM);
  EXPECT_FLOAT_EQ(player->AimAngle(), before);
  EXPECT_EQ(ada->QueuedAims(), 1u);
  player->SetBody(body);
  ada->RunHandler(PLAYERCONTROL_AIM);
  EXPECT_FLOAT_EQ(player->AimAngle(), 1.25f);
}

// ---------------------------------------------------------------------------
// First view of a loaded game

TEST_F(PlayerControlTest, ALoadedGamePutsCameraZeroOnItsFirstPlayerOncePerRun) {
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
  camera.GetCamera()->SetFollowingGame(gameId);
  Settings().SetGameJustLoaded(true);
  KernelSwingController* bo = Add(1);
  bo->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_EQ(camera.GetCamera()->GetFollowingPlayer(), 1);
  EXPECT_FALSE(PlayerControlShell::IsFirstView());
  KernelSwingController* ada = Add(0);
  ada->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_EQ(camera.GetCamera()->GetFollowingPlayer(), 1);
  Settings().SetGameJustLoaded(false);
}

}  // namespace

// ---------------------------------------------------------------------------
// Drops, concessions, the local and the computer controllers

TEST_F(PlayerControlTest, ADropKeepsItsFirstSpotAndHoldsTheDropsEventsBackUntilItEnds) {
  KernelSwingController* ada = Add(0);
  PlayerCommand player = Player(0);
  const Position first = *player.GetBallPosition();
  ada->RunHandler(PLAYERCONTROL_BEGIN_DROP);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_LIFT_BALL});
  EXPECT_FLOAT_EQ(ada->GetDropSpot().x, first.x);
  EXPECT_FLOAT_EQ(ada->GetDropSpot().z, first.z);
  // A redrop starts from the first drop's spot, wherever the ball went.
  ada->SetRedropCount(1);
  player.GetBallPosition()->x += 400.0f;
  ada->RunHandler(PLAYERCONTROL_BEGIN_DROP);
  EXPECT_FLOAT_EQ(ada->GetDropSpot().x, first.x);
  ada->SetRedropCount(0);
  Queued(ada);

  ASSERT_GT(ScriptCommand().GetScriptCount(), 0);
  ada->RunHandler(PLAYERCONTROL_DROP_BALL);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_FINISH_DROP});
  ScriptCommand first0(0);
  EXPECT_FALSE(first0.AreEventsEnabled(2));
  // A drop abandoned after the ball was let go lets the events through again.
  ada->RunHandler(PLAYERCONTROL_CANCEL_DROP);
  EXPECT_TRUE(first0.AreEventsEnabled(2));
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_TURN_STATUS});
  // Each camera step goes back to the lifted ball.
  for (int code : {PLAYERCONTROL_CAMERA_FORWARD, PLAYERCONTROL_CAMERA_BACKWARD}) {
    ada->RunHandler(code);
    EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_LIFT_BALL}) << code;
  }
}

TEST_F(PlayerControlTest, EachDropCameraStepMovesCameraZero384InchesAlongItsView) {
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
  Camera& view = *camera.GetCamera();
  KernelSwingController* ada = Add(0);
  const struct {
    int code;
    float along;
  } steps[] = {{PLAYERCONTROL_CAMERA_FORWARD, 384.0f}, {PLAYERCONTROL_CAMERA_BACKWARD, -384.0f}};
  for (const auto& step : steps) {
    // Looking along x and z at once: the step follows the view, not an axis.
    view.PlaceAt(APosition(1000.0f, 200.0f, 1000.0f), APosition(1600.0f, 200.0f, 1800.0f));
    const APosition from = *view.GetPosition();
    const APosition d = *view.GetOrientation();
    ada->RunHandler(step.code);
    const APosition* to = view.GetPosition();
    EXPECT_NEAR(to->x - from.x, d.x * step.along, 0.01f) << step.code;
    EXPECT_NEAR(to->z - from.z, d.z * step.along, 0.01f) << step.code;
    EXPECT_NEAR(std::hypot(to->x - from.x, to->y - from.y, to->z - from.z), 384.0f, 0.01f) << step.code;
    Queued(ada);
  }
}

// A free drop tells a human golfer he has relief; a computer drops without a word.
class MixedPairingTest : public PlayerControlTest {
 protected:
  MixedPairingTest() : PlayerControlTest(true) {}
};

TEST_F(MixedPairingTest, TheFreeReliefNoticeIsShownOnlyToAHuman) {
  const struct {
    int player;
    bool free;
    bool notice;
  } cases[] = {{0, true, false}, {1, false, false}, {1, true, true}};
  for (const auto& c : cases) {
    auto* control = new Exposed<HumanPlayerControl>(gameId, c.player);
    owner.AddChild(control);
    PlayerCommand player = Player(c.player);
    player.GetPlayer()->SetMustDrop(true);
    if (c.free) player.GetBallPosition()->SetAttribute(LIE_FREE_DROP | LIE_ROUGH);
    RemoteMessage::Flush(0);
    control->RunHandler(PLAYERCONTROL_DROP_ZONE);
    const bool shown = !RemoteMessage::Shown().empty() &&
                       std::string(RemoteMessage::Shown().back().GetText().GetString()).find(c.player ? "Bo" : "Ada") !=
                           std::string::npos;
    EXPECT_EQ(shown, c.notice) << c.player << " " << c.free;
    owner.RemoveChild(control);
    player.GetPlayer()->SetMustDrop(false);
  }
  RemoteMessage::Flush(0);
}

TEST_F(PlayerControlTest, AnUnviewedDropEndsWithoutWaitingAndStillFinishesTheTurn) {
  KernelSwingController* ada = Add(0);
  ada->RunHandler(PLAYERCONTROL_DROP_BALL);
  Queued(ada);
  Player(0).ViewPlayer(0);
  ada->RunHandler(PLAYERCONTROL_FINISH_DROP);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_TURN_STATUS});
  EXPECT_TRUE(Player(0).GetPlayer()->FinishedTurn());
  EXPECT_TRUE(ScriptCommand(0).AreEventsEnabled(2));
  Player(0).ViewPlayer(1);
}

TEST_F(PlayerControlTest, ConcedingAndTheGimmeFinishTheTurnWithTheirNotices) {
  KernelSwingController* ada = Add(0);
  RemoteMessage::Flush(0);
  ada->RunHandler(PLAYERCONTROL_CONCEDE_HOLE);
  EXPECT_EQ(rootTap->Of(GM_HOLECONCEDED).size(), 1u);
  ASSERT_FALSE(RemoteMessage::Shown().empty());
  EXPECT_NE(std::string(RemoteMessage::Shown().back().GetText().GetString()).find("Ada"), std::string::npos);
  EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_FINISH_TURN, false), 0);
  // The concession goes to every machine as the menu's 28216.
  sessionTap->Clear();
  ada->RunHandler(PLAYERCONTROL_SEND_CONCEDE);
  const auto sent = sessionTap->Of(GM_SENDPACKET);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, PACKET_MENU_COMMAND);
  EXPECT_EQ(sent[0].word, 28216);
  RemoteMessage::Flush(0);
}

// The local controller's turn record carries its state, or 0 where the peer
// takes it in any state.
TEST_F(PlayerControlTest, ASynchronizeCarriesTheStateOrZero) {
  auto* local = new Exposed<HumanPlayerControl>(gameId, 1);
  owner.AddChild(local);
  Tick(local);
  const struct {
    int state;
    std::int32_t carried;
  } cases[] = {{PLAYERCONTROL_TURN_STATUS, PLAYERCONTROL_TURN_STATUS},
               {PLAYERCONTROL_MOVE_TO_POSITION, 0},
               {PLAYERCONTROL_MOVE_BALL_POSITION, 0},
               {PLAYERCONTROL_WAIT_FOR_TEAM, 0}};
  for (const auto& c : cases) {
    local->ClearCommands();
    local->PostCommand(c.state);
    Tick(local);
    sessionTap->Clear();
    local->SendSynchronize();
    const auto sent = sessionTap->Of(GM_SENDPACKET);
    ASSERT_EQ(sent.size(), 1u) << c.state;
    EXPECT_EQ(sent[0].type, PACKET_PLAYER_SYNC);
    EXPECT_EQ(sent[0].word, c.carried) << c.state;
  }
}

TEST_F(PlayerControlTest, TheLocalPlayerIsAskedBeforeConcedingOnlyAfterAWaitedTurn) {
  auto* local = new Exposed<HumanPlayerControl>(gameId, 1);
  owner.AddChild(local);
  Tick(local);
  const std::size_t boxes = booted.sink.Boxes().size();
  sessionTap->Clear();
  local->RunHandler(PLAYERCONTROL_SEND_CONCEDE);
  EXPECT_EQ(booted.sink.Boxes().size(), boxes);
  EXPECT_TRUE(sessionTap->Of(GM_SENDPACKET).empty());
  // After a waited turn: No sends nothing and forgets the wait.
  local->RunHandler(PLAYERCONTROL_WAIT_TURN);
  booted.sink.QueueAnswer(IDNO);
  sessionTap->Clear();
  local->RunHandler(PLAYERCONTROL_SEND_CONCEDE);
  EXPECT_EQ(booted.sink.Boxes().size(), boxes + 1);
  EXPECT_NE(booted.sink.Boxes().back().text.find("Bo"), std::string::npos);
  EXPECT_FALSE(local->GetFlags().GetFlag(CONTROLLER_TURN_WAITED));
  EXPECT_TRUE(sessionTap->Of(GM_SENDPACKET).empty());
  // Yes concedes on every machine.
  local->RunHandler(PLAYERCONTROL_WAIT_TURN);
  booted.sink.QueueAnswer(IDYES);
  sessionTap->Clear();
  local->RunHandler(PLAYERCONTROL_SEND_CONCEDE);
  const auto sent = sessionTap->Of(GM_SENDPACKET);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].word, 28216);
}

class ComputerControlTest : public PlayerControlTest {
 protected:
  Exposed<ComputerPlayerControl>* AddComputer(int player) {
    auto* controller = new Exposed<ComputerPlayerControl>(gameId, player);
    owner.AddChild(controller);
    Tick(controller);
    return controller;
  }
  // Ticks (advancing the clock by the step each) until the code is queued;
  // the program time it took, or -1 when it never came within the limit.
  std::int64_t MsUntilQueued(PlayerControlShell* controller, int code, std::uint64_t step, std::uint64_t limit) {
    for (std::uint64_t elapsed = 0; elapsed <= limit; elapsed += step) {
      if (controller->FindCommand(code, false) >= 0) return static_cast<std::int64_t>(elapsed);
      Tick(controller);
      Advance(step);
    }
    return -1;
  }
};

TEST_F(ComputerControlTest, WithoutACameraTheComputerPlaysAfterTheFallback) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  const std::int64_t ms = MsUntilQueued(ada, PLAYERCONTROL_SWING, 250, 40'000);
  ASSERT_GE(ms, 0) << "the computer never swung";
  // 20 s for the camera, then 1.5 s at the ball.
  EXPECT_GT(ms, 20'000 + 1'500);
  EXPECT_LT(ms, 20'000 + 1'500 + 4'000);
}

TEST_F(ComputerControlTest, AReadyCameraLetsTheComputerPlayAfterItsWaitAtTheBall) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  player.MoveBody(player.GetBallPosition(), false);
  ASSERT_TRUE(player.AtBallPosition());
  ada->OnShellMessage(ShellMessage{0, GM_CAMERAREADY, 0, 0});
  ASSERT_TRUE(ada->IsCameraReady());
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  const std::int64_t ms = MsUntilQueued(ada, PLAYERCONTROL_SWING, 250, 10'000);
  ASSERT_GE(ms, 0) << "the computer never swung";
  EXPECT_GT(ms, 1'500);
  EXPECT_LT(ms, 1'500 + 2'000);
}

TEST_F(ComputerControlTest, TheComputerContinuesOneSecondAfterItsShotUntilTheFinishArrives) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  sessionTap->Clear();
  ada->RunHandler(PLAYERCONTROL_POST_SHOT);
  EXPECT_TRUE(sessionTap->Of(GM_SENDPACKET).empty());
  Advance(1'100);
  ada->RunHandler(PLAYERCONTROL_POST_SHOT);
  ada->RunHandler(PLAYERCONTROL_POST_SHOT);
  const auto sent = sessionTap->Of(GM_SENDPACKET);
  ASSERT_EQ(sent.size(), 2u);
  for (const auto& packet : sent) {
    EXPECT_EQ(packet.type, PACKET_MENU_COMMAND);
    EXPECT_EQ(packet.word, 28205);
  }
}

TEST_F(ComputerControlTest, AnUnviewedComputerPicksUpAtOnce) {
  for (int code : {PLAYERCONTROL_SET_UP_SHOT, PLAYERCONTROL_SWING, PLAYERCONTROL_BALL_IN_FLIGHT}) {
    SCOPED_TRACE(code);
    Exposed<ComputerPlayerControl>* bo = AddComputer(1);
    Player(1).ViewPlayer(0);
    sessionTap->Clear();
    bo->PostCommand(PLAYERCONTROL_IDLE_MOTION);
    bo->RunHandler(code);
    EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_WAIT_HOLE_OUT});
    EXPECT_TRUE(Player(1).GetPlayer()->FinishedTurn());
    const auto sent = sessionTap->Of(GM_SENDPACKET);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, PACKET_PICKUP);
    EXPECT_EQ(sent[1].type, PACKET_PLAYER_INFORMATION);
    owner.RemoveAllChildren();
    Player(1).ViewPlayer(1);
  }
}

// Puts the player's ball that far from the pin of the hole in play.
void PlaceBallFromPin(PlayerCommand& player, float inches, unsigned long lie) {
  CPlayer* golfer = player.GetPlayer();
  const APosition pin = golfer->GetCurrentHole()->PinPosition();
  Position* ball = golfer->GetBallPosition();
  ball->x = pin.x + inches;
  ball->z = pin.z;
  ball->SetAttribute(lie);
}

struct GimmeCase {
  float inches;
  int gimme;
  PLAYGOLFTYPE type;
  bool taken;
};
std::ostream& operator<<(std::ostream& out, const GimmeCase& c) {
  return out << c.inches << " in, gimme " << c.gimme << ", type " << c.type;
}

class ComputerGimmeTest : public ComputerControlTest, public testing::WithParamInterface<GimmeCase> {};

// The computer that finds no swing takes a gimme only when one is fair.
TEST_P(ComputerGimmeTest, WithoutASwingTheComputerTakesAGimmeOnlyWithinTheDistance) {
  const GimmeCase& c = GetParam();
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  PlaceBallFromPin(player, c.inches, 0);
  // The kernel finds no swing for a golfer who must drop.
  player.GetPlayer()->SetMustDrop(true);
  Settings().GimmieDistance(c.gimme);
  Settings().GameType(c.type);
  player.MoveBody(player.GetBallPosition(), false);
  ada->OnShellMessage(ShellMessage{0, GM_CAMERAREADY, 0, 0});
  RemoteMessage::Flush(0);
  ada->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  Advance(ComputerPlayerControl::kAtBallWaitMs + 1);
  ada->ClearCommands();
  ada->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_FINISH_TURN, false) >= 0, c.taken);
  EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_SWING, false), -1);
  EXPECT_EQ(!RemoteMessage::Shown().empty(), c.taken);
  Settings().GameType(PLAYGOLF_LOCAL);
  RemoteMessage::Flush(0);
}

INSTANTIATE_TEST_SUITE_P(Distances, ComputerGimmeTest,
                         testing::Values(GimmeCase{20.0f, 24, PLAYGOLF_LOCAL, true},
                                         GimmeCase{24.4f, 24, PLAYGOLF_LOCAL, true},
                                         GimmeCase{24.6f, 24, PLAYGOLF_LOCAL, false},
                                         GimmeCase{0.0f, 24, PLAYGOLF_LOCAL, false},
                                         GimmeCase{20.0f, 24, PLAYGOLF_LAN, false}));

TEST_F(ComputerControlTest, AcceleratedPlayContinuesOnTheFirstTickAfterTheShot) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  auto* golfer = dynamic_cast<AIGolfer*>(Player(0).GetPlayer());
  ASSERT_NE(golfer, nullptr);
  golfer->GetAIAbility()->values.values[AIValues::kAcceleratePlay] = 1.0f;
  sessionTap->Clear();
  ada->RunHandler(PLAYERCONTROL_POST_SHOT);
  const auto sent = sessionTap->Of(GM_SENDPACKET);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].word, 28205);
  golfer->GetAIAbility()->values.values[AIValues::kAcceleratePlay] = 0.0f;
}

TEST_F(ComputerControlTest, WhileSettingUpSevenIdleTicksInTenAreSkipped) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  SetRandomSeed(42);
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  constexpr int kTicks = 200;
  for (int tick = 0; tick < kTicks; ++tick) {
    // Each tick finds the golfer still and rested.
    Advance(Engine::RoundGame::kMotionMs + PlayerControlShell::kIdleAfterMs + 1);
    ada->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  }
  const int played = Events("GolferAmbientMotion");
  EXPECT_GT(played, kTicks * 2 / 10);
  EXPECT_LT(played, kTicks * 4 / 10);
}

// Both of the computer's waits inside one tick end by themselves.
TEST_F(ComputerControlTest, AnUnviewedPickUpEndsThoughNoSwingIsEverFound) {
  Exposed<ComputerPlayerControl>* bo = AddComputer(1);
  PlayerCommand player = Player(1);
  player.GetPlayer()->SetMustDrop(true);
  ASSERT_FALSE(dynamic_cast<AIGolfer*>(player.GetPlayer())->FindSwing());
  player.ViewPlayer(0);
  bo->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_WAIT_HOLE_OUT});
  EXPECT_TRUE(player.GetPlayer()->FinishedTurn());
  player.ViewPlayer(1);
}

// A watched computer golfer the kernel finds no swing for (its ball is due a drop) does not set
// the shot up for ever: the drop is placed and it swings.
TEST_F(ComputerControlTest, AWatchedComputerWithNoSwingDropsAndSwingsInsteadOfStalling) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  player.MoveBody(player.GetBallPosition(), false);
  ada->OnShellMessage(ShellMessage{0, GM_CAMERAREADY, 0, 0});
  ASSERT_TRUE(player.BeginDrop());
  ASSERT_FALSE(dynamic_cast<AIGolfer*>(player.GetPlayer())->FindSwing());
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_GE(MsUntilQueued(ada, PLAYERCONTROL_SWING, 250, 30'000), 0) << "the set-up never ended";
  EXPECT_FALSE(player.IsDropRequired());
}

TEST_F(ComputerControlTest, TheSwingGoesOnThoughTheBodyNeverStops) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  // On the stopped fake clock the motion started here never ends.
  player.DoMotion(1);
  ASSERT_TRUE(player.IsBodyMoving());
  ada->RunHandler(PLAYERCONTROL_SWING);
  EXPECT_TRUE(player.IsBodyMoving());
  // It swung (or, refused, set up again): either way the tick ended.
  EXPECT_TRUE(ada->FindCommand(PLAYERCONTROL_BALL_IN_FLIGHT, false) >= 0 ||
              ada->FindCommand(PLAYERCONTROL_SET_UP_SHOT, false) >= 0);
}

TEST_F(ComputerControlTest, AGimmeIsOfferedToEveryMachineBeforeThePostShotWait) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  // The game plays on its own copy of the settings.
  Engine::StateOf(CGolfKernel::GetKernel())->FindGame(gameId)->settings.GimmieDistance(24);
  PlaceBallFromPin(player, 12.0f, LIE_GREEN);
  ASSERT_TRUE(player.IsGimmieAvailable());
  sessionTap->Clear();
  ada->RunHandler(PLAYERCONTROL_BALL_AT_REST);
  const auto sent = sessionTap->Of(GM_SENDPACKET);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].type, PACKET_MENU_COMMAND);
  EXPECT_EQ(sent[0].word, 28208);
  EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_POST_SHOT, false) >= 0, true);
}

TEST_F(PlayerControlTest, AnUnplayableDropIsRedroppedOnceThenPlaced) {
  KernelSwingController* ada = Add(0);
  PlayerCommand player = Player(0);
  ada->RunHandler(PLAYERCONTROL_BEGIN_DROP);
  ada->RunHandler(PLAYERCONTROL_LIFT_BALL);
  Queued(ada);
  const Position spot = ada->GetDropSpot();
  Advance(Engine::RoundGame::kMotionMs + 1);
  // The first result is unplayable: redropped at the spot, the zone shown again.
  player.GetBallPosition()->SetAttribute(LIE_UNPLAYABLE);
  ada->RunHandler(PLAYERCONTROL_FINISH_DROP);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_DROP_ZONE});
  EXPECT_EQ(ada->GetRedropCount(), 1);
  EXPECT_FLOAT_EQ(player.GetBallPosition()->x, spot.x);
  // The second is placed, and the count starts again.
  Advance(Engine::RoundGame::kMotionMs + 1);
  player.GetBallPosition()->SetAttribute(LIE_UNPLAYABLE);
  ada->RunHandler(PLAYERCONTROL_FINISH_DROP);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_TURN_STATUS});
  EXPECT_EQ(ada->GetRedropCount(), 0);
  EXPECT_FALSE(player.IsBallUnplayable());
  EXPECT_TRUE(player.GetPlayer()->FinishedTurn());
}

// ---------------------------------------------------------------------------
// The remote controller, the replays and a peer's records

// A remote controller whose queues and clock a test looks into.
class ExposedRemote : public RemotePlayerControl {
 public:
  using RemotePlayerControl::RemotePlayerControl;
  using RemotePlayerControl::RunHandler;
  std::size_t Swings() const { return swingQueue.size(); }
  std::size_t Syncs() const { return syncQueue.size(); }
  std::size_t Infos() const { return infoQueue.size(); }
  std::size_t Bodies() const { return bodyPositionQueue.size(); }
  std::size_t Motions() const { return motionQueue.size(); }
  void Stamp(ClockChannel channel) { controllerClock.Stamp(channel); }
  void SetDropSpot(const Position& spot) { dropSpot = spot; }
};

class RemoteControlTest : public PlayerControlTest {
 protected:
  RemoteControlTest() { RemotePlayerControl::ResetFirstRestart(); }
  ~RemoteControlTest() override {
    RemotePlayerControl::ResetFirstRestart();
    CGameSettings& live = Settings();
    live.SetIsLoadedReplay(false);
    live.SetReplayStarted(false);
    live.SetReplayRunning(false);
  }

  ExposedRemote* AddRemote(int player) {
    auto* controller = new ExposedRemote(gameId, player);
    owner.AddChild(controller);
    Tick(controller);
    return controller;
  }
  // The golfer's own record as his machine would send it, from that state.
  PlayerInformation Record(int player, int state, int holeStep = 0, int strokes = -1) {
    PlayerInformation record;
    Player(player).GetCurrentInformation(record);
    record.word0 = static_cast<DWORD>(state);
    record.half12 = static_cast<WORD>(record.half12 + holeStep);
    if (strokes >= 0) record.half14 = static_cast<WORD>(strokes);
    return record;
  }
  // The swing the golfer's machine plays from where his ball lies: the
  // kernel's shot, played and taken back.
  SWINGINFO_MSG SwingOf(int player) {
    PlayerCommand golfer = Player(player);
    PlayerInformation before;
    golfer.GetCurrentInformation(before);
    Engine::RoundGame* round = State().FindRound(gameId);
    EXPECT_TRUE(round && round->PlayShot(player));
    const SWINGINFO_MSG swing = *golfer.GetPlayer()->GetSwing();
    golfer.WaitForBall();
    EXPECT_TRUE(golfer.SetInformation(before, PlayerControlShell::kWholeInformation));
    return swing;
  }
  static ShellMessage MessageOf(const PacketPtr& packet) {
    return ShellMessage{0, static_cast<int>(packet->GetType()), 0, reinterpret_cast<LPARAM>(packet.get())};
  }
};

TEST_F(RemoteControlTest, ASynchronizeRecordAppliesOnlyInTheStateItWasSentFrom) {
  const struct {
    const char* what;
    bool viewed;
    int state;     // the record's
    int holeStep;  // the record's hole past the golfer's
    int strokes;   // the record's strokes (the golfer has 1)
    bool quitter;
    bool applied;
    std::size_t kept;
  } cases[] = {
      {"a quitter's", true, 0, 0, 1, true, false, 0},
      {"an earlier hole's", true, 0, -1, 1, false, false, 0},
      {"fewer strokes", true, 0, 0, 0, false, false, 0},
      {"a later hole's", true, 0, 1, 0, false, false, 1},
      {"the state it was sent from", true, PLAYERCONTROL_WAIT_FOR_TEAM, 0, 1, false, true, 0},
      {"state 0 with equal strokes", true, 0, 0, 1, false, true, 0},
      {"another state", true, PLAYERCONTROL_SET_UP_SHOT, 0, 1, false, false, 1},
      {"more strokes", true, PLAYERCONTROL_WAIT_FOR_TEAM, 0, 2, false, false, 1},
      {"unviewed, another state", false, PLAYERCONTROL_SET_UP_SHOT, 0, 2, false, true, 0},
      {"unviewed, the restart", false, PLAYERCONTROL_RESTART_TURN, 0, 1, false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExposedRemote* bo = AddRemote(1);
    CPlayer* golfer = Player(1).GetPlayer();
    golfer->SetStrokesThisHole(1);
    golfer->MarkQuitter(c.quitter);
    bo->ClearCommands();
    bo->PostCommand(PLAYERCONTROL_WAIT_FOR_TEAM);
    ASSERT_EQ(Tick(bo), PLAYERCONTROL_WAIT_FOR_TEAM);
    bo->ClearCommands();
    Player(1).ViewPlayer(c.viewed ? 1 : 0);
    PlayerInformation record = Record(1, c.state, c.holeStep, c.strokes);
    record.word18 = 3;  // three mulligans used: only the record says so
    bo->ReceiveSynchronize(&record);
    EXPECT_EQ(bo->ProcessSynchronize(), c.applied);
    EXPECT_EQ(golfer->GetMulligansUsed() == 3, c.applied);
    EXPECT_EQ(bo->Syncs(), c.kept);
    if (c.holeStep > 0) {
      // Kept until the golfer gets there.
      golfer->RunningHoleNumber(golfer->RunningHoleNumber(-1) + 1);
      golfer->SetStrokesThisHole(0);
      EXPECT_TRUE(bo->ProcessSynchronize());
      EXPECT_EQ(golfer->GetMulligansUsed(), 3);
      golfer->RunningHoleNumber(golfer->RunningHoleNumber(-1) - 1);
    }
    golfer->MarkQuitter(false);
    golfer->SetMulligansUsed(0);
    Player(1).ViewPlayer(1);
    owner.RemoveChild(bo);
  }
}

TEST_F(RemoteControlTest, TheFirstRestartNeedsNoRecordAndLaterOnesWaitForOneOrFifteenSeconds) {
  ExposedRemote* ada = AddRemote(0);
  ASSERT_TRUE(Player(0).IsNextToPlay());
  EXPECT_TRUE(RemotePlayerControl::IsFirstRestart());
  ada->RunHandler(PLAYERCONTROL_RESTART_TURN);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_START_TURN});
  EXPECT_FALSE(RemotePlayerControl::IsFirstRestart());
  // Later: the turn waits for the peer's record...
  ada->Stamp(PlayerControlShell::kHonourChannel);
  ada->RunHandler(PLAYERCONTROL_RESTART_TURN);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_RESTART_TURN});
  Advance(RemotePlayerControl::kRestartWaitMs);
  ada->RunHandler(PLAYERCONTROL_RESTART_TURN);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_RESTART_TURN});
  // ...at most fifteen seconds when viewed and next to play,
  Advance(1);
  ada->RunHandler(PLAYERCONTROL_RESTART_TURN);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_START_TURN});
  // and a record sent from the restart itself restarts it at once.
  ada->Stamp(PlayerControlShell::kHonourChannel);
  PlayerInformation record = Record(0, PLAYERCONTROL_RESTART_TURN);
  ada->ReceiveSynchronize(&record);
  ada->PostCommand(PLAYERCONTROL_RESTART_TURN);
  Tick(ada);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_START_TURN});
  EXPECT_EQ(ada->Syncs(), 0u);
  // A golfer whose machine went restarts at once.
  Player(0).GetPlayer()->SetGoneFromGame(true);
  ada->RunHandler(PLAYERCONTROL_RESTART_TURN);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_START_TURN});
  Player(0).GetPlayer()->SetGoneFromGame(false);
  // Making another remote controller lets the next restart go at once again.
  AddRemote(1);
  EXPECT_TRUE(RemotePlayerControl::IsFirstRestart());
}

TEST_F(RemoteControlTest, ABallAtRestWaitsForTheRecordAtMostTwentySeconds) {
  ExposedRemote* ada = AddRemote(0);
  ada->Stamp(PlayerControlShell::kBallRestChannel);
  ada->RunHandler(PLAYERCONTROL_QUEUE_BALL_AT_REST);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_QUEUE_BALL_AT_REST});
  Advance(RemotePlayerControl::kBallAtRestWaitMs + 1);
  ada->RunHandler(PLAYERCONTROL_QUEUE_BALL_AT_REST);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_BALL_AT_REST});
  // The peer's record lets it go at once; a mulligan waits the same way.
  ada->Stamp(PlayerControlShell::kBallRestChannel);
  PlayerInformation record = Record(0, 0);
  ada->ReceiveSynchronize(&record);
  ada->RunHandler(PLAYERCONTROL_QUEUE_BALL_AT_REST);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_BALL_AT_REST});
  ada->PostCommand(PLAYERCONTROL_LIFT_BALL);
  ada->RunHandler(PLAYERCONTROL_TAKE_MULLIGAN);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_TAKE_MULLIGAN});
}

TEST_F(RemoteControlTest, AReceivedSwingIsPlayedWhenAddressedAndTheCameraIsReady) {
  ExposedRemote* ada = AddRemote(0);
  const PacketPtr packet = BuildSwingPacket(SwingOf(0), gameId, 0);
  EXPECT_TRUE(ada->OnShellMessage(MessageOf(packet)));
  EXPECT_EQ(ada->Swings(), 1u);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_WAIT_REMOTE_SWING});
  // No camera ready yet: the swing waits.
  ada->RunHandler(PLAYERCONTROL_WAIT_REMOTE_SWING);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_WAIT_REMOTE_SWING});
  ada->OnShellMessage(ShellMessage{0, GM_CAMERAREADY, 0, 0});
  Advance(Engine::RoundGame::kMotionMs);
  ada->RunHandler(PLAYERCONTROL_WAIT_REMOTE_SWING);
  EXPECT_TRUE(ada->IsAddressing());
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_WAIT_REMOTE_SWING});
  Advance(Engine::RoundGame::kMotionMs);
  ada->RunHandler(PLAYERCONTROL_WAIT_REMOTE_SWING);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_SWING});
  // Bo waits on the same tee marker, which is in nobody's way.
  ada->RunHandler(PLAYERCONTROL_SWING);
  EXPECT_EQ(ada->Swings(), 0u);
  EXPECT_EQ(Player(0).GetPlayer()->GetStrokesThisHole(), 1);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_BALL_IN_FLIGHT});
  // A swing of the stroke played already is dropped, and the turn waits on for its own.
  SWINGINFO_MSG stale = SwingOf(0);
  stale.strokes = 0;
  ada->QueueSwing(&stale);
  Queued(ada);
  testing::internal::CaptureStderr();
  ada->RunHandler(PLAYERCONTROL_SWING);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("Swing refused: game " + std::to_string(gameId) + " golfer 0: hole "), std::string::npos)
      << logged;
  EXPECT_TRUE(Queued(ada).empty());
  EXPECT_EQ(ada->Swings(), 0u);
  EXPECT_EQ(Player(0).GetPlayer()->GetStrokesThisHole(), 1);
  // One of the stroke due that does not fit the golfer's ball is a missed ball.
  SWINGINFO_MSG astray = SwingOf(0);
  astray.start.x += 100.0f;
  ada->QueueSwing(&astray);
  Queued(ada);
  ada->RunHandler(PLAYERCONTROL_SWING);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_MISSED_BALL});
  EXPECT_EQ(ada->Swings(), 0u);
}

TEST_F(RemoteControlTest, ASwingFromAnOccupiedSpotIsPlayedFifteenSecondsAfterItArrived) {
  ExposedRemote* ada = AddRemote(0);
  // Bo, off the tee, stands on Ada's ball.
  Player(1).GetPlayer()->GetBodyPosition()->UpdatePosition(*Player(0).GetBallPosition());
  Player(1).GetBallPosition()->UpdatePosition();
  ASSERT_FALSE(Player(1).GetBallPosition()->IsThis(LIE_ON_THE_TEE));
  SWINGINFO_MSG swing = SwingOf(0);
  ada->QueueSwing(&swing);
  Queued(ada);
  ada->RunHandler(PLAYERCONTROL_SWING);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_SWING});
  EXPECT_EQ(ada->Swings(), 1u);
  Advance(RemotePlayerControl::kOccupiedSwingWaitMs + 1);
  ada->RunHandler(PLAYERCONTROL_SWING);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_BALL_IN_FLIGHT});
  EXPECT_EQ(ada->Swings(), 0u);
}

// A swing whose packet ran ahead of this machine's round (a later stroke or
// hole) is neither addressed nor played until the turn sets it up.
TEST_F(RemoteControlTest, ASwingForALaterHoleWaitsForTheTurnThatSetsItUp) {
  ExposedRemote* ada = AddRemote(0);
  CPlayer* golfer = Player(0).GetPlayer();
  const int hole = golfer->RunningHoleNumber(-1);
  ada->OnShellMessage(ShellMessage{0, GM_CAMERAREADY, 0, 0});
  SWINGINFO_MSG swing = SwingOf(0);
  swing.hole = hole + 1;
  ada->QueueSwing(&swing);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_WAIT_REMOTE_SWING});
  ada->RunHandler(PLAYERCONTROL_WAIT_REMOTE_SWING);
  ada->RunHandler(PLAYERCONTROL_SWING);
  EXPECT_TRUE(Queued(ada).empty());
  EXPECT_FALSE(ada->IsAddressing());
  EXPECT_EQ(ada->Swings(), 1u);
  EXPECT_EQ(golfer->GetStrokesThisHole(), 0);
  // Set up on its own hole, the turn waits for it again.
  ada->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_SET_UP_SHOT});
  golfer->RunningHoleNumber(hole + 1);
  ada->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_EQ(Queued(ada), (std::vector<int>{PLAYERCONTROL_SET_UP_SHOT, PLAYERCONTROL_WAIT_REMOTE_SWING}));
  golfer->RunningHoleNumber(hole);
}

TEST_F(RemoteControlTest, WithEmptyQueuesTheSwingAndTheDropDoNothing) {
  ExposedRemote* ada = AddRemote(0);
  const Position body = *Player(0).GetPlayer()->GetBodyPosition();
  ada->RunHandler(PLAYERCONTROL_SWING);
  ada->RunHandler(PLAYERCONTROL_DROP_BALL);
  EXPECT_TRUE(Queued(ada).empty());
  EXPECT_EQ(Player(0).GetPlayer()->GetStrokesThisHole(), 0);
  EXPECT_EQ(Player(0).GetPlayer()->GetBodyPosition()->x, body.x);
  // A received drop position is where the golfer drops, once his turn waits on the drop.
  Position spot = *Player(0).GetBallPosition();
  spot.x += 30.0f;
  const PacketPtr packet = BuildBodyPositionPacket(spot, gameId, 0);
  EXPECT_TRUE(ada->OnShellMessage(MessageOf(packet)));
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_DROP_BALL});
  Player(0).GetPlayer()->SetMustDrop(true);
  ada->PostCommand(PLAYERCONTROL_LIFT_BALL);
  ada->RunHandler(PLAYERCONTROL_DROP_BALL);
  EXPECT_EQ(ada->Bodies(), 0u);
  EXPECT_FLOAT_EQ(ada->GetDropSpot().x, spot.x);
  Player(0).GetPlayer()->SetMustDrop(false);
  const PacketPtr cancel = BuildCancelDropPacket(gameId, 0);
  Queued(ada);
  EXPECT_TRUE(ada->OnShellMessage(MessageOf(cancel)));
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_CANCEL_DROP});
}

// A peer's drop is played when this golfer's turn gets to it: on the hole and
// strokes of the peer's newest record, with the turn waiting on a drop or a
// shot. Packets run ahead of a golfer who is a shot or a hole behind.
TEST_F(RemoteControlTest, APeersDropWaitsForTheGolfersTurnAtItsHoleAndStrokes) {
  ExposedRemote* ada = AddRemote(0);
  CPlayer* golfer = Player(0).GetPlayer();
  const int hole = golfer->RunningHoleNumber(-1);
  const Position start = ada->GetDropSpot();
  Position spot = *Player(0).GetBallPosition();
  spot.x += 30.0f;
  // The peer restarts the turn (its record), then drops there.
  const auto receive = [&](int strokes) {
    PlayerInformation record = Record(0, PLAYERCONTROL_RESTART_TURN, 0, strokes);
    ada->ReceiveSynchronize(&record);
    const PacketPtr packet = BuildBodyPositionPacket(spot, gameId, 0);
    EXPECT_TRUE(ada->OnShellMessage(MessageOf(packet)));
    ada->ClearCommands();
  };
  golfer->SetMustDrop(true);

  // Early: sent after the golfer's next stroke; he waits on his drop one stroke before.
  receive(1);
  ada->PostCommand(PLAYERCONTROL_LIFT_BALL);
  ada->RunHandler(PLAYERCONTROL_DROP_BALL);
  EXPECT_EQ(ada->Bodies(), 1u);
  EXPECT_FLOAT_EQ(ada->GetDropSpot().x, start.x);
  // Nor is it played before his turn, though he has got to its stroke.
  golfer->SetStrokesThisHole(1);
  Queued(ada);
  ada->PostCommand(PLAYERCONTROL_TURN_STATUS);
  ada->RunHandler(PLAYERCONTROL_DROP_BALL);
  EXPECT_EQ(ada->Bodies(), 1u);
  // His turn gets to the drop: played at once.
  Queued(ada);
  ada->RunHandler(PLAYERCONTROL_LIFT_BALL);
  EXPECT_EQ(ada->Bodies(), 0u);
  EXPECT_FLOAT_EQ(ada->GetDropSpot().x, spot.x);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_FINISH_DROP});

  // On time: his turn already waits on the drop when it comes.
  receive(1);
  ada->PostCommand(PLAYERCONTROL_LIFT_BALL);
  ada->RunHandler(PLAYERCONTROL_DROP_BALL);
  EXPECT_EQ(ada->Bodies(), 0u);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_FINISH_DROP});

  // Stale: one for a hole he has finished, or a stroke he has passed, is forgotten.
  for (const int laterHole : {1, 0}) {
    SCOPED_TRACE(laterHole);
    receive(1);
    golfer->RunningHoleNumber(hole + laterHole);
    golfer->SetStrokesThisHole(laterHole ? 0 : 3);
    ada->SetDropSpot(start);
    ada->RunHandler(PLAYERCONTROL_LIFT_BALL);
    EXPECT_EQ(ada->Bodies(), 0u);
    EXPECT_FLOAT_EQ(ada->GetDropSpot().x, start.x);
    EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_LIFT_BALL});
    golfer->RunningHoleNumber(hole);
  }
  golfer->SetMustDrop(false);
}

// The peer sends a record only after playing the swings and drops that came
// before it. Applied ahead of them here, it would carry the golfer past
// strokes never replayed: it waits until they are played.
TEST_F(RemoteControlTest, ARecordWaitsForTheSwingOrDropThePeerSentBeforeIt) {
  enum Replay { kSwing, kDrop, kCancelledDrop };
  const struct {
    const char* what;
    Replay before;
  } cases[] = {{"a swing", kSwing}, {"a drop", kDrop}, {"a cancelled drop", kCancelledDrop}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExposedRemote* ada = AddRemote(0);
    CPlayer* golfer = Player(0).GetPlayer();
    Position spot = *golfer->GetBallPosition();
    spot.x += 30.0f;
    if (c.before == kSwing) {
      SWINGINFO_MSG swing = SwingOf(0);
      ada->QueueSwing(&swing);
    } else {
      golfer->SetMustDrop(true);
      if (c.before == kDrop)
        ada->QueueBodyPosition(&spot);
      else
        ada->QueueCancelDrop();
    }
    ada->ClearCommands();
    // What the peer's golfer is once he has played it, sent from any state.
    PlayerInformation after = Record(0, 0, 0, c.before == kSwing ? 1 : 0);
    after.turnFlags &= ~static_cast<DWORD>(TURN_MUST_DROP);
    after.word18 = 3;  // three mulligans used: only the record says so
    ada->ReceiveSynchronize(&after);
    EXPECT_FALSE(ada->ProcessSynchronize());
    EXPECT_EQ(golfer->GetMulligansUsed(), 0);
    EXPECT_EQ(ada->Syncs(), 1u);
    EXPECT_EQ(ada->Swings() + ada->Bodies(), 1u);
    // Played here, it lets the record through.
    if (c.before == kSwing) {
      ada->RunHandler(PLAYERCONTROL_SWING);
      EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
    } else {
      ada->PostCommand(PLAYERCONTROL_LIFT_BALL);
      ada->RunHandler(PLAYERCONTROL_LIFT_BALL);
      if (c.before == kDrop) EXPECT_FLOAT_EQ(ada->GetDropSpot().x, spot.x);
    }
    EXPECT_EQ(ada->Swings() + ada->Bodies(), 0u);
    EXPECT_TRUE(ada->ProcessSynchronize());
    EXPECT_EQ(golfer->GetMulligansUsed(), 3);
    EXPECT_FALSE(golfer->MustDrop());
    golfer->SetMulligansUsed(0);
    golfer->SetStrokesThisHole(0);
    golfer->SetMustDrop(false);
    owner.RemoveChild(ada);
  }
}

// The record the peer sent as the turn restarted says the golfer must still
// drop. When the turn here went on without it (its wait ran out) and the drop
// is played, the record is stale: applied at the next restart, it would send
// the golfer back into a drop no packet will end.
TEST_F(RemoteControlTest, ARecordSentBeforeADropPlayedHereIsForgotten) {
  ExposedRemote* ada = AddRemote(0);
  CPlayer* golfer = Player(0).GetPlayer();
  golfer->SetMustDrop(true);
  PlayerInformation restart = Record(0, PLAYERCONTROL_RESTART_TURN);
  ASSERT_TRUE(restart.turnFlags & TURN_MUST_DROP);
  ada->ReceiveSynchronize(&restart);
  Position spot = *golfer->GetBallPosition();
  spot.x += 30.0f;
  ada->QueueBodyPosition(&spot);
  ada->ClearCommands();
  ada->PostCommand(PLAYERCONTROL_LIFT_BALL);
  ada->RunHandler(PLAYERCONTROL_LIFT_BALL);
  EXPECT_EQ(ada->Bodies(), 0u);
  EXPECT_EQ(ada->Syncs(), 0u);
  golfer->SetMustDrop(false);
  ada->ClearCommands();
  ada->PostCommand(PLAYERCONTROL_RESTART_TURN);
  Tick(ada);
  EXPECT_FALSE(golfer->MustDrop());
}

// The turn of a holed golfer can finish twice (this machine's own wait ran
// out before the peer's continue came): the second finish has nothing to
// pick up. It neither waits for another record nor takes the next hole's,
// which a peer ahead may have sent already.
TEST_F(RemoteControlTest, ASecondFinishOfAHoledTurnTakesNoOtherRecord) {
  ExposedRemote* bo = AddRemote(1);
  CPlayer* golfer = Player(1).GetPlayer();
  const int hole = golfer->RunningHoleNumber(-1);
  PlayerInformation record = Record(1, 0);
  bo->QueuePlayerInformation(&record);
  bo->ClearCommands();
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_EQ(bo->Infos(), 0u);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_WAIT_HOLE_OUT});
  const int strokes = golfer->GetStrokesThisHole();
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_TRUE(Queued(bo).empty());
  PlayerInformation next = Record(1, 0, 1, 5);
  next.word18 = 3;  // three mulligans used: only the record says so
  bo->QueuePlayerInformation(&next);
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_TRUE(Queued(bo).empty());
  EXPECT_EQ(bo->Infos(), 1u);
  EXPECT_EQ(golfer->GetStrokesThisHole(), strokes);
  EXPECT_EQ(golfer->GetMulligansUsed(), 0);
  // On that hole its pick-up takes it.
  golfer->RunningHoleNumber(hole + 1);
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_EQ(bo->Infos(), 0u);
  EXPECT_EQ(golfer->GetMulligansUsed(), 3);
  golfer->RunningHoleNumber(hole);
  golfer->SetMulligansUsed(0);
}

// An unviewed golfer's swings are never played: his record applies at once
// and takes the swing it covers with it.
TEST_F(RemoteControlTest, AnUnviewedGolfersRecordForgetsTheSwingItCovers) {
  ExposedRemote* ada = AddRemote(0);
  Player(0).ViewPlayer(0);
  SWINGINFO_MSG swing = SwingOf(0);
  ada->QueueSwing(&swing);
  PlayerInformation after = Record(0, 0, 0, 1);
  ada->ReceiveSynchronize(&after);
  EXPECT_TRUE(ada->ProcessSynchronize());
  EXPECT_EQ(Player(0).GetPlayer()->GetStrokesThisHole(), 1);
  EXPECT_EQ(ada->Swings(), 0u);
  Player(0).ViewPlayer(1);
}

// The round starting here after the peer has played on: the records are
// applied up to the first swing still to be replayed, not to the peer's end.
TEST_F(RemoteControlTest, ApplyInformationStopsAtTheFirstRecordBehindASwing) {
  ExposedRemote* ada = AddRemote(0);
  PlayerInformation restart = Record(0, PLAYERCONTROL_RESTART_TURN, 0, 0);
  restart.word18 = 3;
  ada->ReceiveSynchronize(&restart);
  SWINGINFO_MSG swing = SwingOf(0);
  ada->QueueSwing(&swing);
  for (int strokes : {1, 5}) {
    PlayerInformation record = Record(0, 0, 0, strokes);
    ada->ReceiveSynchronize(&record);
  }
  ada->ClearCommands();
  ada->RunHandler(PLAYERCONTROL_APPLY_INFORMATION);
  EXPECT_EQ(Player(0).GetPlayer()->GetMulligansUsed(), 3);
  EXPECT_EQ(Player(0).GetPlayer()->GetStrokesThisHole(), 0);
  EXPECT_EQ(ada->Syncs(), 2u);
  EXPECT_EQ(ada->Swings(), 1u);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_TURN_STATUS});
  Player(0).GetPlayer()->SetMulligansUsed(0);
}

// A peer's cancelled drop waits for the golfer's turn at its hole and strokes
// as his drop does: on arrival it undoes no drop of an earlier turn here.
TEST_F(RemoteControlTest, APeersCancelledDropWaitsForTheGolfersTurn) {
  ExposedRemote* ada = AddRemote(0);
  CPlayer* golfer = Player(0).GetPlayer();
  // The peer's golfer declared his ball unplayable on his second stroke and took it back.
  PlayerInformation record = Record(0, PLAYERCONTROL_RESTART_TURN, 0, 1);
  ada->ReceiveSynchronize(&record);
  ada->ClearCommands();
  const PacketPtr cancel = BuildCancelDropPacket(gameId, 0);
  EXPECT_TRUE(ada->OnShellMessage(MessageOf(cancel)));
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_CANCEL_DROP});
  // Here he is still dropping before his first stroke: that drop stays.
  golfer->SetMustDrop(true);
  ada->PostCommand(PLAYERCONTROL_LIFT_BALL);
  ada->RunHandler(PLAYERCONTROL_CANCEL_DROP);
  EXPECT_TRUE(golfer->MustDrop());
  EXPECT_EQ(ada->Bodies(), 1u);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_LIFT_BALL});
  // He drops and plays; on his second stroke he declares the ball
  // unplayable, and the cancel takes that back.
  golfer->SetMustDrop(false);
  golfer->SetStrokesThisHole(1);
  ASSERT_TRUE(Player(0).BeginDrop());
  ASSERT_EQ(golfer->GetStrokesThisHole(), 2);
  ada->PostCommand(PLAYERCONTROL_LIFT_BALL);
  ada->RunHandler(PLAYERCONTROL_LIFT_BALL);
  EXPECT_FALSE(golfer->MustDrop());
  EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
  EXPECT_EQ(ada->Bodies(), 0u);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_TURN_STATUS});
}

// No drop is due here when the peer's golfer declared his ball unplayable: the
// drop his turn gets is declared here too (its stroke counted), and a redrop
// after it still belongs to that turn.
TEST_F(RemoteControlTest, APeersDropFromAPlayableLieDeclaresItUnplayableFirst) {
  ExposedRemote* ada = AddRemote(0);
  CPlayer* golfer = Player(0).GetPlayer();
  Position spot = *Player(0).GetBallPosition();
  spot.x += 30.0f;
  PlayerInformation record = Record(0, PLAYERCONTROL_RESTART_TURN, 0, 0);
  ada->ReceiveSynchronize(&record);
  const PacketPtr packet = BuildBodyPositionPacket(spot, gameId, 0);
  ada->ClearCommands();
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_TRUE(ada->OnShellMessage(MessageOf(packet)));
  ada->RunHandler(PLAYERCONTROL_DROP_BALL);
  EXPECT_EQ(ada->Bodies(), 0u);
  EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
  EXPECT_TRUE(golfer->MustDrop());
  EXPECT_FLOAT_EQ(ada->GetDropSpot().x, spot.x);
  EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_SET_UP_SHOT, false), -1);
  // The redrop of the same turn, a stroke on.
  Queued(ada);
  ada->PostCommand(PLAYERCONTROL_LIFT_BALL);
  spot.x += 6.0f;
  const PacketPtr redrop = BuildBodyPositionPacket(spot, gameId, 0);
  EXPECT_TRUE(ada->OnShellMessage(MessageOf(redrop)));
  ada->RunHandler(PLAYERCONTROL_DROP_BALL);
  EXPECT_EQ(ada->Bodies(), 0u);
  EXPECT_FLOAT_EQ(ada->GetDropSpot().x, spot.x);
  EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
}

// The peer's packets for another golfer are left for the controller they name.
TEST_F(RemoteControlTest, PacketsForAnotherPlayerOrGameStayAvailableToOtherShells) {
  ExposedRemote* ada = AddRemote(0);
  ExposedRemote* bo = AddRemote(1);
  SWINGINFO_MSG swing = SwingOf(1);
  Position spot = *Player(1).GetBallPosition();
  PlayerInformation information = Record(1, 0);
  const PacketPtr packets[] = {BuildSwingPacket(swing, gameId, 1), BuildBodyPositionPacket(spot, gameId, 1),
                               BuildCancelDropPacket(gameId, 1), BuildPlayerInformationPacket(information, gameId, 1)};
  for (const PacketPtr& packet : packets) {
    SCOPED_TRACE(packet->GetType());
    EXPECT_FALSE(ada->OnShellMessage(MessageOf(packet)));
    // The owner offers it on: Bo takes it.
    EXPECT_TRUE(owner.OnShellMessage(MessageOf(packet)));
    packet->SetGameID(static_cast<DWORD>(gameId + 1));
    EXPECT_FALSE(owner.OnShellMessage(MessageOf(packet)));
  }
  EXPECT_EQ(ada->Swings() + ada->Bodies() + ada->Infos(), 0u);
  EXPECT_EQ(bo->Swings(), 1u);
  EXPECT_EQ(bo->Bodies(), 2u);  // the drop and the cancelled drop
  EXPECT_EQ(bo->Infos(), 1u);
  // A payload that is not the record's size is no record.
  const PacketPtr cut =
      std::make_unique<NetworkPacket>(PACKET_SWING, 0, 4, reinterpret_cast<const unsigned char*>("abcd"));
  cut->SetGameID(static_cast<DWORD>(gameId));
  cut->SetPlayerID(1);
  EXPECT_FALSE(bo->OnShellMessage(MessageOf(cut)));
  EXPECT_EQ(bo->Swings(), 1u);
}

TEST_F(RemoteControlTest, APickUpWaitsForThePeersRecordAndTakesIt) {
  ExposedRemote* bo = AddRemote(1);
  CPlayer* golfer = Player(1).GetPlayer();
  golfer->SetFinishedTurn(true);
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_PICK_UP_BALL});
  EXPECT_FALSE(golfer->FinishedTurn());
  PlayerInformation record = Record(1, 0);
  record.turnFlags |= TURN_FINISHED;
  record.word18 = 3;  // three mulligans used: only the record says so
  bo->QueuePlayerInformation(&record);
  // Viewed: the record waits for the pick-up.
  EXPECT_TRUE(Queued(bo).empty());
  bo->PostCommand(PLAYERCONTROL_FINISH_TURN);
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_EQ(golfer->GetMulligansUsed(), 3);
  EXPECT_EQ(bo->Infos(), 0u);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_WAIT_HOLE_OUT});
  // Unviewed, a record picks up at once.
  Player(1).ViewPlayer(0);
  bo->QueuePlayerInformation(&record);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_PICK_UP_BALL});
  Player(1).ViewPlayer(1);
  // A golfer whose machine went picks up without a record.
  ExposedRemote* ada = AddRemote(0);
  Player(0).GetPlayer()->SetGoneFromGame(true);
  ada->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_WAIT_HOLE_OUT});
  Player(0).GetPlayer()->SetGoneFromGame(false);
}

// The golfer's ball was holed here and the game went on to the next hole
// before the peer's record of the finished one was taken (a slow peer, or a
// busy machine): the wait ends with that hole. It neither waits on for a
// record of the new hole, which the peer sends only when that one ends, nor
// lets the late record start such a wait, viewed or not.
TEST_F(RemoteControlTest, APickUpTheGameOutranEndsWithItsHole) {
  ExposedRemote* bo = AddRemote(1);
  CPlayer* golfer = Player(1).GetPlayer();
  const int hole = golfer->RunningHoleNumber(-1);
  bo->ClearCommands();
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  ASSERT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_PICK_UP_BALL});
  PlayerInformation late = Record(1, 0);
  bo->QueuePlayerInformation(&late);
  // The next hole: its turn is under way behind the old wait.
  golfer->RunningHoleNumber(hole + 1);
  bo->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_SET_UP_SHOT});
  EXPECT_EQ(bo->Infos(), 0u);
  // The record arriving later still, viewed or not, starts nothing.
  for (int viewed : {1, 0}) {
    SCOPED_TRACE(viewed);
    Player(1).ViewPlayer(viewed);
    EXPECT_TRUE(bo->OnShellMessage(MessageOf(BuildPlayerInformationPacket(late, gameId, 1))));
    EXPECT_TRUE(Queued(bo).empty());
    EXPECT_EQ(bo->Infos(), 0u);
  }
  Player(1).ViewPlayer(1);
  // The new hole's pick-up waits for the new hole's record and takes it.
  golfer->SetFinishedTurn(true);
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_PICK_UP_BALL});
  PlayerInformation next = Record(1, 0);
  next.half12 = static_cast<WORD>(hole + 1);
  next.word18 = 2;  // two mulligans used: only the record says so
  bo->QueuePlayerInformation(&next);
  bo->RunHandler(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_EQ(bo->Infos(), 0u);
  EXPECT_EQ(golfer->GetMulligansUsed(), 2);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_WAIT_HOLE_OUT});
  golfer->RunningHoleNumber(hole);
  golfer->SetMulligansUsed(0);
}

TEST_F(RemoteControlTest, ResetStatesKeepsAndAppliesOnlyTheNewestRecord) {
  ExposedRemote* bo = AddRemote(1);
  for (int strokes : {1, 2, 4}) {
    PlayerInformation record = Record(1, PLAYERCONTROL_SET_UP_SHOT, 0, strokes);
    bo->ReceiveSynchronize(&record);
  }
  SWINGINFO_MSG swing = SwingOf(1);
  Position spot = *Player(1).GetBallPosition();
  bo->QueueSwing(&swing);
  bo->QueueBodyPosition(&spot);
  bo->QueueMotion(5, 1);
  bo->ResetStates();
  EXPECT_EQ(Player(1).GetPlayer()->GetStrokesThisHole(), 4);
  EXPECT_EQ(bo->Syncs() + bo->Swings() + bo->Bodies() + bo->Motions(), 0u);
  EXPECT_TRUE(Queued(bo).empty());
}

TEST_F(RemoteControlTest, ApplyInformationAppliesEveryRecordOldestFirstButNotTheBody) {
  ExposedRemote* bo = AddRemote(1);
  CPlayer* golfer = Player(1).GetPlayer();
  const Position body = *golfer->GetBodyPosition();
  for (int strokes : {2, 1}) {
    PlayerInformation record = Record(1, PLAYERCONTROL_SET_UP_SHOT, 0, strokes);
    record.positions[1].x += 100.0f;
    bo->ReceiveSynchronize(&record);
  }
  bo->RunHandler(PLAYERCONTROL_APPLY_INFORMATION);
  EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
  EXPECT_EQ(golfer->GetBodyPosition()->x, body.x);
  EXPECT_EQ(bo->Syncs(), 0u);
  EXPECT_TRUE(bo->GetFlags().GetFlag(CONTROLLER_TURN_WAITED));
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_TURN_STATUS});
  // 165 forgets the records instead.
  PlayerInformation record = Record(1, 0, 0, 3);
  bo->ReceiveSynchronize(&record);
  bo->RunHandler(PLAYERCONTROL_CLEAR_INFORMATION);
  EXPECT_EQ(bo->Syncs(), 0u);
  EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
  EXPECT_EQ(Queued(bo), (std::vector<int>{PLAYERCONTROL_TURN_STATUS, PLAYERCONTROL_WAIT_SWING_END}));
}

TEST_F(RemoteControlTest, AReplayHidesTheHudWaitsForTheSwingAndChecksTheTurnAfter) {
  const struct {
    const char* what;
    bool finishQueued;
    bool loadedReplay;
    bool statusPosted;
  } cases[] = {{"chosen from the menu", false, false, true},
               {"before the turn's finish", true, false, false},
               {"in a loaded replay", false, true, false}};
  ExposedRemote* ada = AddRemote(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().SetIsLoadedReplay(c.loadedReplay);
    rootTap->Clear();
    if (c.finishQueued) ada->PostCommand(PLAYERCONTROL_FINISH_TURN);
    ada->PostCommand(PLAYERCONTROL_POST_SHOT);
    ada->RunHandler(PLAYERCONTROL_REPLAY);
    EXPECT_EQ(rootTap->Of(GM_HIDEHUD).size(), 1u);
    EXPECT_TRUE(Settings().IsReplayStarted());
    EXPECT_EQ(ada->PeekCommand(), PLAYERCONTROL_WAIT_SWING_END);
    EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_POST_SHOT, false), -1);
    ada->PostCommand(PLAYERCONTROL_ADDRESS_BALL);
    EXPECT_EQ(Tick(ada), PLAYERCONTROL_WAIT_SWING_END);
    EXPECT_EQ(ada->PeekCommand(), PLAYERCONTROL_FINISH_REPLAY);
    EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_ADDRESS_BALL, false), -1);
    EXPECT_EQ(Tick(ada), PLAYERCONTROL_FINISH_REPLAY);
    EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_TURN_STATUS, false) != -1, c.statusPosted);
    EXPECT_FALSE(Settings().IsReplayStarted());
    EXPECT_EQ(rootTap->Of(GM_SHOWHUD).size(), 1u);
    ShowCursor(FALSE);
    Queued(ada);
  }
}

TEST_F(RemoteControlTest, AnActionPacketActsOnlyForItsOwnRemoteGolfer) {
  ExposedRemote* ada = AddRemote(0);
  auto* local = new Exposed<HumanPlayerControl>(gameId, 1);
  owner.AddChild(local);
  Tick(local);
  const PacketPtr motion = BuildPlayerActionPacket(SUBTYPE_GOLFER_MOTION, std::int32_t{5}, gameId, 0);
  const PacketPtr otherPlayer = BuildPlayerActionPacket(SUBTYPE_GOLFER_MOTION, std::int32_t{5}, gameId, 1);
  const PacketPtr otherGame = BuildPlayerActionPacket(SUBTYPE_GOLFER_MOTION, std::int32_t{5}, gameId + 1, 0);
  EXPECT_FALSE(ada->ApplyActionPacket(MessageOf(otherPlayer)));
  EXPECT_FALSE(ada->ApplyActionPacket(MessageOf(otherGame)));
  // A peer never moves a golfer who plays here.
  EXPECT_FALSE(local->ApplyActionPacket(MessageOf(otherPlayer)));
  EXPECT_TRUE(Queued(local).empty());
  EXPECT_EQ(ada->Motions(), 0u);
  // The motion plays once.
  EXPECT_TRUE(ada->ApplyActionPacket(MessageOf(motion)));
  EXPECT_EQ(ada->Motions(), 1u);
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_IDLE_MOTION});
  // A club, a synchronize record and an aim.
  const PacketPtr club = BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{3}, gameId, 0);
  EXPECT_TRUE(ada->ApplyActionPacket(MessageOf(club)));
  EXPECT_EQ(Player(0).GetPlayer()->GetClub(), 3);
  EXPECT_EQ(Events("GolferStanceChange"), 1);
  PlayerInformation record = Record(0, 0);
  const PacketPtr sync = BuildPlayerSyncPacket(record, gameId, 0);
  EXPECT_TRUE(ada->ApplyActionPacket(MessageOf(sync)));
  EXPECT_EQ(ada->Syncs(), 1u);
  const PacketPtr aim = BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.25f, gameId, 0);
  EXPECT_TRUE(ada->ApplyActionPacket(MessageOf(aim)));
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_AIM});
  // A payload of another size, or a sub-type no controller applies, is refused.
  const std::uint8_t two[2] = {1, 2};
  for (DWORD subType : {DWORD{SUBTYPE_GOLFER_MOTION}, DWORD{SUBTYPE_AIM_RIGHT}, DWORD{SUBTYPE_MOVE_BODY},
                        DWORD{SUBTYPE_SYNCHRONIZE}, DWORD{SUBTYPE_CHANGE_CLUB}, DWORD{SUBTYPE_REFRESH_HUD}}) {
    auto bad = std::make_unique<NetworkPacket>(PACKET_PLAYER_ACTION, 0, 2, two);
    bad->SetSubType(subType);
    bad->SetGameID(static_cast<DWORD>(gameId));
    bad->SetPlayerID(0);
    EXPECT_FALSE(ada->ApplyActionPacket(MessageOf(bad))) << subType;
  }
  EXPECT_TRUE(Queued(ada).empty());
  EXPECT_EQ(ada->Syncs(), 1u);
}

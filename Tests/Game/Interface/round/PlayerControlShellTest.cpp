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
#include "Game/Interface/round/PlayerControlFixture.h"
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

using namespace PlayerControlTesting;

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

// The remote controller on the real kernel: a peer's swings, drops and records played
// here in the order and at the times the peer's machine played them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

using namespace PlayerControlTesting;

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
  std::size_t Aims() const { return aimQueue.size(); }
  float OldestAim() const { return aimQueue.front(); }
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

// A peer's concession (its menu's Pick Up, given to every machine) is for the turn its golfer
// was in: this machine, still behind on the hole before or on a swing the peer played before it,
// plays it there and not sooner. Given up here early, the hole still to finish would be lost and
// the next one never conceded.
TEST_F(RemoteControlTest, APeersConcessionWaitsForTheTurnItWasMadeIn) {
  ExposedRemote* ada = AddRemote(0);
  Engine::RoundGame& round = *State().FindRound(gameId);
  CGameCommand game(gameId);
  const int hole = game.GetHoleNumber();
  // The peer played a swing here, then restarted the next hole's turn and picked up on its tee.
  SWINGINFO_MSG swing = SwingOf(0);
  ada->QueueSwing(&swing);
  PlayerInformation nextTee = Record(0, PLAYERCONTROL_RESTART_TURN, 1, 0);
  ada->ReceiveSynchronize(&nextTee);
  ada->QueueConcession();
  ada->ClearCommands();
  ada->RunHandler(PLAYERCONTROL_CONCEDE_HOLE);
  EXPECT_FALSE(round.IsPickedUp(0));
  EXPECT_FALSE(Player(0).GetPlayer()->WasHoleConceded(hole));
  EXPECT_EQ(Queued(ada), std::vector<int>{PLAYERCONTROL_CONCEDE_HOLE});
  // This machine gets to that tee: the hole ends here (its swing played, the strokes counted).
  ada->RunHandler(PLAYERCONTROL_SWING);
  ASSERT_EQ(Player(0).GetPlayer()->GetStrokesThisHole(), 1);
  game.FinishHole();
  ASSERT_TRUE(game.StartHole());
  ASSERT_EQ(game.GetHoleNumber(), hole + 1);
  ada->ClearCommands();
  // The hole's start emptied the queue: the turn's set-up finds the concession due.
  ada->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_GE(ada->FindCommand(PLAYERCONTROL_CONCEDE_HOLE, false), 0);
  ada->RunHandler(PLAYERCONTROL_CONCEDE_HOLE);
  EXPECT_TRUE(round.IsPickedUp(0));
  EXPECT_TRUE(Player(0).GetPlayer()->WasHoleConceded(hole + 1));
  EXPECT_FALSE(Player(0).GetPlayer()->WasHoleConceded(hole));
  // Played once: a second 166 finds nothing more to concede.
  Queued(ada);
  ada->RunHandler(PLAYERCONTROL_CONCEDE_HOLE);
  EXPECT_TRUE(Queued(ada).empty());
  RemoteMessage::Flush(0);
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

// A peer's records past what any turn needs: each queue keeps the newest it may
// hold, no more codes to play them are queued than it may hold, and the drop is
// told once.
TEST_F(RemoteControlTest, APeersRecordsPastTheBoundKeepTheNewestAndQueueNoMoreCodes) {
  const SWINGINFO_MSG swing = SwingOf(0);
  const Position spot = *Player(0).GetBallPosition();
  const PlayerInformation record = Record(0, 0);
  using Feed = std::function<bool(ExposedRemote&, int)>;
  using Held = std::function<std::size_t(const ExposedRemote&)>;
  const auto message = [](ExposedRemote& to, PacketPtr packet) { return to.OnShellMessage(MessageOf(packet)); };
  const auto action = [](ExposedRemote& to, PacketPtr packet) { return to.ApplyActionPacket(MessageOf(packet)); };
  const float step = 0.001f;
  const struct {
    const char* what;
    Feed feed;
    Held held;
    std::vector<int> codes;  // that play them
  } cases[] = {
      {"swings",
       [&](ExposedRemote& to, int) { return message(to, BuildSwingPacket(swing, gameId, 0)); },
       [](const ExposedRemote& r) { return r.Swings(); },
       {PLAYERCONTROL_WAIT_REMOTE_SWING}},
      {"synchronize records",
       [&](ExposedRemote& to, int) { return action(to, BuildPlayerSyncPacket(record, gameId, 0)); },
       [](const ExposedRemote& r) { return r.Syncs(); },
       {}},
      {"pick-up records",
       [&](ExposedRemote& to, int) {
         // Unviewed: each record would queue its pick-up at once.
         Player(0).ViewPlayer(0);
         const bool taken = message(to, BuildPlayerInformationPacket(record, gameId, 0));
         Player(0).ViewPlayer(1);
         return taken;
       },
       [](const ExposedRemote& r) { return r.Infos(); },
       {PLAYERCONTROL_PICK_UP_BALL}},
      {"drops",
       [&](ExposedRemote& to, int) { return message(to, BuildBodyPositionPacket(spot, gameId, 0)); },
       [](const ExposedRemote& r) { return r.Bodies(); },
       {PLAYERCONTROL_DROP_BALL, PLAYERCONTROL_CANCEL_DROP}},
      {"drops",
       [&](ExposedRemote& to, int) { return message(to, BuildCancelDropPacket(gameId, 0)); },
       [](const ExposedRemote& r) { return r.Bodies(); },
       {PLAYERCONTROL_DROP_BALL, PLAYERCONTROL_CANCEL_DROP}},
      {"aims",
       [&](ExposedRemote& to, int i) {
         return action(to, BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, step * static_cast<float>(i), gameId, 0));
       },
       [](const ExposedRemote& r) { return r.Aims(); },
       {PLAYERCONTROL_AIM}},
      {"golfer motions",
       [&](ExposedRemote& to, int i) {
         return action(to, BuildPlayerActionPacket(SUBTYPE_GOLFER_MOTION, std::int32_t{1 + i % 4}, gameId, 0));
       },
       [](const ExposedRemote& r) { return r.Motions(); },
       {PLAYERCONTROL_IDLE_MOTION}},
  };
  const std::size_t bound = PlayerControlShell::kPeerRecordsHeld;
  const int sent = static_cast<int>(bound) + 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExposedRemote* ada = AddRemote(0);
    ada->ClearCommands();
    testing::internal::CaptureStderr();
    for (int i = 0; i < sent; ++i) ASSERT_TRUE(c.feed(*ada, i)) << i;
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.held(*ada), bound);
    const std::vector<int> queued = Queued(ada);
    const auto codes = std::count_if(queued.begin(), queued.end(), [&](int code) {
      return std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
    });
    EXPECT_EQ(static_cast<std::size_t>(codes), c.codes.empty() ? 0 : bound);
    const std::string told = "Peer records dropped: game " + std::to_string(gameId) + " golfer 0: more than " +
                             std::to_string(bound) + " " + c.what + " waited; the oldest go\n";
    EXPECT_EQ(logged, told);
    if (std::string(c.what) == "aims") EXPECT_FLOAT_EQ(ada->OldestAim(), step * static_cast<float>(sent - bound));
  }
}

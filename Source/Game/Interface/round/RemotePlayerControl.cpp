#include "round/RemotePlayerControl.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "Utils/Utils.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/players/Team.h"

namespace {

// No turn was restarted since a remote controller was made.
bool gFirstRestart = false;

// A record sent from this state applies in no state but its own.
constexpr int kRestartState = PLAYERCONTROL_RESTART_TURN;
// Idle ticks skipped while the shot is set up: eight in ten.
constexpr int kIdleSkipBelow = 80;

// A peer's record that no golfer can have (strokes past the limit, a ball off the course) is
// told once it is turned away.
void TraceRefused(int gameId, int player, const PlayerInformation& record) {
  std::fprintf(stderr, "Peer record refused: game %d golfer %d: hole %d strokes %d is no golfer's\n", gameId, player,
               record.half12, record.half14);
}

const NetworkPacket* PacketOf(const ShellMessage& message) {
  return reinterpret_cast<const NetworkPacket*>(message.param);
}

// A peer's record that would undo the finished turn of a member whose side
// still awaits its choice here.
bool WaitsForTeamChoice(const CPlayer& player, const PlayerInformation& record) {
  const CTeam* team = player.GetTeam();
  return team && team->ChoosesShots() && !team->IsShotSelected() && player.FinishedTurn() &&
         !(record.turnFlags & TURN_FINISHED) && static_cast<int>(record.half14) == player.GetStrokesThisHole();
}

// Whether the record's ball lies where the golfer's does now, the ball his side chose: both
// machines fly a ball alike to the bit.
bool IsChosenBall(const CPlayer& player, const PlayerInformation& record) {
  constexpr float kSameSpot = 1.0f;
  const Position& ball = *const_cast<CPlayer&>(player).GetBallPosition();
  const Position& told = record.positions[0];
  return std::fabs(told.x - ball.x) <= kSameSpot && std::fabs(told.y - ball.y) <= kSameSpot &&
         std::fabs(told.z - ball.z) <= kSameSpot;
}

}  // namespace

RemotePlayerControl::RemotePlayerControl(int gameIdIn, int playerIndexIn)
    : PlayerControlShell(gameIdIn, playerIndexIn) {
  gFirstRestart = true;
}

bool RemotePlayerControl::IsFirstRestart() { return gFirstRestart; }
void RemotePlayerControl::ResetFirstRestart() { gFirstRestart = false; }

bool RemotePlayerControl::IsForMe(const NetworkPacket& packet) const {
  return static_cast<int>(packet.GetGameID()) == gameId && static_cast<int>(packet.GetPlayerID()) == playerIndex;
}

bool RemotePlayerControl::HasWaitedOnPeer(ClockChannel channel, DWORD ms) {
  return playerCommand.IsViewed() && playerCommand.IsNextToPlay() && controllerClock.LastStamp(channel) > ms;
}

// ---------------------------------------------------------------------------
// The peer's packets

bool RemotePlayerControl::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case PACKET_PLAYER_INFORMATION: return ReceiveInformationPacket(message);
    case PACKET_SWING: return ReceiveSwingPacket(message);
    case PACKET_BODY_POSITION: return ReceiveBodyPositionPacket(message);
    default: return PlayerControlShell::OnShellMessage(message);
  }
}

bool RemotePlayerControl::ReceiveSwingPacket(const ShellMessage& message) {
  const NetworkPacket* packet = PacketOf(message);
  SWINGINFO_MSG swing;
  if (!packet || !IsForMe(*packet) || !ReadSwing(*packet, swing)) return false;
  QueueSwing(&swing);
  return true;
}

bool RemotePlayerControl::ReceiveInformationPacket(const ShellMessage& message) {
  const NetworkPacket* packet = PacketOf(message);
  PlayerInformation information;
  if (!packet || !IsForMe(*packet) || packet->GetSubType() != SUBTYPE_PLAYER_INFORMATION ||
      !ReadInformation(*packet, information))
    return false;
  // The record of a hole the golfer has left here comes too late: it picks
  // nothing up, and must not start a wait for the next hole's.
  CPlayer* player = playerCommand.GetPlayer();
  if (player && static_cast<int>(information.half12) < player->RunningHoleNumber(-1)) return true;
  QueuePlayerInformation(&information);
  return true;
}

bool RemotePlayerControl::ReceiveBodyPositionPacket(const ShellMessage& message) {
  const NetworkPacket* packet = PacketOf(message);
  if (!packet || !IsForMe(*packet)) return false;
  if (packet->GetSubType() == SUBTYPE_CANCEL_DROP) {
    QueueCancelDrop();
    return true;
  }
  Position position;
  if (packet->GetSubType() != SUBTYPE_DROP_AT || !ReadPosition(*packet, position)) return false;
  QueueBodyPosition(&position);
  return true;
}

void RemotePlayerControl::ReceiveSynchronize(PlayerInformation* information) {
  if (!information) return;
  MakeRoomForPeerRecord(syncQueue, "synchronize records");
  syncQueue.push_back({std::make_unique<PlayerInformation>(*information), ++peerArrivals});
  peerHole = information->half12;
  peerStrokes = information->half14;
}

bool RemotePlayerControl::UpdatePreshotMotion() {
  PlayerControlShell::UpdatePreshotMotion();
  cameraReady = 1;
  return false;
}

// ---------------------------------------------------------------------------
// The synchronize records

bool RemotePlayerControl::ProcessSynchronize() {
  CPlayer* player = playerCommand.GetPlayer();
  if (!player) return false;
  const int hole = player->RunningHoleNumber(-1);
  const int strokes = player->GetStrokesThisHole();
  for (auto it = syncQueue.begin(); it != syncQueue.end(); ++it) {
    const PlayerInformation& record = **it;
    const int recordHole = record.half12;
    const int recordStrokes = record.half14;
    if (player->IsQuitter() || recordHole < hole || (recordStrokes < strokes && recordHole == hole)) {
      // Behind what this machine has counted: a record the turn outran, or a
      // peer's claim of fewer strokes than its golfer played here.
      std::fprintf(stderr,
                   "Peer record passed over: game %d golfer %d: hole %d strokes %d, counted here hole %d strokes %d\n",
                   gameId, playerIndex, recordHole, recordStrokes, hole, strokes);
      syncQueue.erase(it);
      return false;
    }
    // A later hole's record waits until the golfer gets there.
    if (recordHole > hole) continue;
    // His side has chosen the ball he plays on here: a record of this stroke that tells his turn
    // finished, or his ball elsewhere, was told before the peer made the same choice, and would put
    // back the ball the choice took him from.
    if (recordStrokes == strokes && playerCommand.PlaysChosenBall() &&
        ((record.turnFlags & TURN_FINISHED) || !IsChosenBall(*player, record))) {
      std::fprintf(stderr,
                   "Peer record passed over: game %d golfer %d: hole %d strokes %d, told before his side chose its "
                   "ball\n",
                   gameId, playerIndex, recordHole, recordStrokes);
      syncQueue.erase(it);
      return false;
    }
    // So does one the peer sent after a swing or drop still to be played
    // here, and every record after it.
    if (WaitsForReplays(it->arrival)) return false;
    // So does one that would undo the finished turn of a member whose side
    // still awaits its choice here: the peer, running ahead, sent it after
    // making the choice, and the choice here clears the turn anyway.
    if (WaitsForTeamChoice(*player, record)) return false;
    const int state = static_cast<int>(record.word0);
    const bool anyState = !playerCommand.IsViewed() && state != kRestartState;
    const bool matches = (state == 0 || state == GetState()) && recordStrokes == strokes;
    if (anyState || matches) {
      // A record no golfer can have (strokes past the limit, a ball off the
      // course) sets nothing, and its arrival cuts short no replay.
      if (!player->SetCurrentInformation(record, kWholeInformation)) {
        TraceRefused(gameId, playerIndex, record);
        syncQueue.erase(it);
        return false;
      }
      ForgetReplaysBefore(it->arrival);
      syncQueue.erase(it);
      player->SetShotZone();
      return true;
    }
  }
  return false;
}

void RemotePlayerControl::ProcessAllSynchronize(int limit) {
  for (int i = 1; i < limit && ProcessSynchronize(); ++i) {
  }
}

void RemotePlayerControl::ResetStates() {
  swingQueue.clear();
  bodyPositionQueue.clear();
  // Only the newest record still says where the player is.
  while (syncQueue.size() > 1) syncQueue.pop_front();
  if (!syncQueue.empty()) {
    const PlayerInformation& newest = *syncQueue.front();
    if (CPlayer* player = playerCommand.GetPlayer()) {
      // A record no golfer can have leaves his flags as they are too.
      if (player->SetCurrentInformation(newest, kWholeInformation))
        player->SetBaseFlags(newest.turnFlags);
      else
        TraceRefused(gameId, playerIndex, newest);
    }
    syncQueue.pop_front();
  }
  PlayerControlShell::ResetStates();
}

void RemotePlayerControl::UpdateTurnStatus() {
  PlayerControlShell::UpdateTurnStatus();
  ProcessAllSynchronize(INT_MAX);
}

void RemotePlayerControl::WaitHoleOut() {
  PlayerControlShell::WaitHoleOut();
  ProcessSynchronize();
}

void RemotePlayerControl::SetUpShot() {
  PlayerControlShell::SetUpShot();
  ProcessSynchronize();
  // A concession that came before the turn got here is played now.
  if (!concessionQueue.empty() && !IsQueued(PLAYERCONTROL_CONCEDE_HOLE)) PostCommand(PLAYERCONTROL_CONCEDE_HOLE);
  // A drop or a swing that came before the turn got here is played now.
  if (!RunDueDrop(true) && !swingQueue.empty() && !IsSwingAhead() && !IsQueued(PLAYERCONTROL_WAIT_REMOTE_SWING) &&
      !IsQueued(PLAYERCONTROL_SWING))
    PostCommand(PLAYERCONTROL_WAIT_REMOTE_SWING);
}

void RemotePlayerControl::WaitForTeam() {
  PlayerControlShell::WaitForTeam();
  ProcessSynchronize();
}

void RemotePlayerControl::RestartTurn() {
  if (!ProcessSynchronize() && !gFirstRestart && !HasWaitedOnPeer(kHonourChannel, kRestartWaitMs) &&
      !playerCommand.IsGone()) {
    PostCommandFront(PLAYERCONTROL_RESTART_TURN);
    return;
  }
  PlayerControlShell::RestartTurn();
  gFirstRestart = false;
}

void RemotePlayerControl::QueueBallAtRest() {
  if (!ProcessSynchronize() && !HasWaitedOnPeer(kBallRestChannel, kBallAtRestWaitMs)) {
    PostCommandFront(PLAYERCONTROL_QUEUE_BALL_AT_REST);
    return;
  }
  PlayerControlShell::QueueBallAtRest();
}

void RemotePlayerControl::TakeMulligan() {
  Drop(PLAYERCONTROL_LIFT_BALL);
  if (!ProcessSynchronize() && !HasWaitedOnPeer(kBallRestChannel, kBallAtRestWaitMs)) {
    PostCommandFront(PLAYERCONTROL_TAKE_MULLIGAN);
    return;
  }
  PlayerControlShell::TakeMulligan();
}

// ---------------------------------------------------------------------------
// The swing

bool RemotePlayerControl::IsSwingAhead() {
  CPlayer* player = playerCommand.GetPlayer();
  if (swingQueue.empty() || !player) return false;
  const SWINGINFO_MSG& swing = *swingQueue.front();
  const int hole = player->RunningHoleNumber(-1);
  return swing.hole > hole || (swing.hole == hole && swing.strokes > player->GetStrokesThisHole());
}

bool RemotePlayerControl::DropPlayedSwings() {
  CPlayer* player = playerCommand.GetPlayer();
  if (!player) return swingQueue.empty();
  const int hole = player->RunningHoleNumber(-1);
  // A stroke this machine has counted already is not played twice: its swing
  // goes, and the turn waits on for its own (a mulligan has undone its stroke
  // by the time its new swing comes up).
  while (!swingQueue.empty()) {
    const SWINGINFO_MSG& swing = *swingQueue.front();
    if (swing.hole > hole || (swing.hole == hole && swing.strokes >= player->GetStrokesThisHole())) return false;
    std::fprintf(stderr, "Swing refused: game %d golfer %d: hole %d stroke %d was played here\n", gameId, playerIndex,
                 swing.hole, swing.strokes + 1);
    swingQueue.pop_front();
  }
  return true;
}

void RemotePlayerControl::WaitRemoteSwing() {
  // A swing for a later stroke waits for the turn that sets it up; one for a
  // stroke played here does not make the golfer address his ball.
  if (!playerCommand.IsViewed() || DropPlayedSwings() || IsSwingAhead()) return;
  if (playerCommand.IsBodyMoving() || cameraReady == 0) {
    PostCommandFront(PLAYERCONTROL_WAIT_REMOTE_SWING);
  } else if (flags.GetFlag(CONTROLLER_ADDRESSING)) {
    PostCommandFront(PLAYERCONTROL_SWING);
  } else {
    AddressBall();
    PostCommandFront(PLAYERCONTROL_WAIT_REMOTE_SWING);
  }
}

void RemotePlayerControl::Swing() {
  CPlayer* player = playerCommand.GetPlayer();
  // 171 brings a swing with it; without one there is nothing to play.
  if (!player || DropPlayedSwings() || IsSwingAhead()) return;
  const SWINGINFO_MSG& swing = *swingQueue.front();
  player->SetSwing(&swing);
  Position from(&swing.start);
  from.UpdatePosition(swing.start);
  // Someone stands where the peer played from: wait, unless he has kept the
  // viewed game waiting too long already.
  if (playerCommand.IsPlayerLocation(from) && !HasWaitedOnPeer(kPeerSwingChannel, kOccupiedSwingWaitMs)) {
    PostCommandFront(PLAYERCONTROL_SWING);
    return;
  }
  player->AimAngle(swing.aim, 0);
  player->UpdateBodyPosition(from, false, false, true);
  if (playerCommand.Swing(nullptr)) {
    PlayerControlShell::Swing();
  } else {
    std::fprintf(stderr, "Swing refused: game %d golfer %d: not a swing from his ball that lands where it says\n",
                 gameId, playerIndex);
    PostCommandFront(PLAYERCONTROL_MISSED_BALL);
  }
  ForgetRecordsBefore(swingQueue.front().arrival);
  swingQueue.pop_front();
}

void RemotePlayerControl::MissedBall() {
  const CPlayer* player = playerCommand.GetPlayer();
  const Golfer* body = player ? player->GetBody() : nullptr;
  if (body && body->IsMotionInProgress()) {
    PostCommandFront(PLAYERCONTROL_MISSED_BALL);
    return;
  }
  PlayerControlShell::MissedBall();
}

void RemotePlayerControl::IdleMotion() {
  if (IsQueued(PLAYERCONTROL_SET_UP_SHOT) && random(100) < kIdleSkipBelow) return;
  PlayerControlShell::IdleMotion();
}

// ---------------------------------------------------------------------------
// Picking up and dropping

void RemotePlayerControl::PickUpBall() {
  CPlayer* player = playerCommand.GetPlayer();
  if (!player) return;
  const int hole = player->RunningHoleNumber(-1);
  // The record of a hole over here is stale; a later hole's waits for it.
  while (!infoQueue.empty() && infoQueue.front()->half12 < hole) infoQueue.pop_front();
  // A wait the game outran: the golfer's ball was holed here, so his hole
  // ended before the peer's record of it came. That wait is over; it must not
  // become a wait for a record of this hole, which the peer never sends.
  if (awaitedPickUpHole >= 0 && awaitedPickUpHole < hole) {
    awaitedPickUpHole = -1;
    return;
  }
  if (infoQueue.empty() || infoQueue.front()->half12 != hole) {
    // The hole's record was taken: a second finish of the turn (the peer's
    // continue after this machine's own) has nothing more to pick up.
    if (pickedUpHole == hole) return;
    // A golfer whose machine went sends no record any more: he picks up without.
    if (playerCommand.IsGone()) {
      awaitedPickUpHole = -1;
      PlayerControlShell::PickUpBall();
      return;
    }
    // The peer's record of the pick-up is still to come.
    awaitedPickUpHole = hole;
    player->SetFinishedTurn(false);
    PostCommandFront(PLAYERCONTROL_PICK_UP_BALL);
    return;
  }
  const PlayerInformation& record = *infoQueue.front();
  Drop(PLAYERCONTROL_FINISH_TURN);
  player->SetBaseFlags(record.turnFlags);
  if (!player->SetCurrentInformation(record, kTurnInformation)) TraceRefused(gameId, playerIndex, record);
  if (CTeam* team = player->GetTeam()) team->MemberPickedUp(player);
  infoQueue.pop_front();
  pickedUpHole = hole;
  awaitedPickUpHole = -1;
  PlayerControlShell::PickUpBall();
}

void RemotePlayerControl::LiftBall() {
  if (!RunDueDrop(true)) PlayerControlShell::LiftBall();
}

void RemotePlayerControl::DropBall() {
  // 124 comes with the peer's drop position; it is played only once this
  // golfer's turn waits on a drop or a shot, else when the turn gets there.
  RunDueDrop(IsQueued(PLAYERCONTROL_LIFT_BALL) || IsQueued(PLAYERCONTROL_SET_UP_SHOT));
}

void RemotePlayerControl::CancelDrop() {
  // 148 comes with the peer's cancelled drop, which waits for its turn as a drop does.
  RunDueDrop(IsQueued(PLAYERCONTROL_LIFT_BALL) || IsQueued(PLAYERCONTROL_SET_UP_SHOT));
}

void RemotePlayerControl::ConcedeHole() {
  // 166 comes with the peer's concession, which is played on the hole and turn it was made in:
  // a machine behind the peer's must not give up the hole its golfer is still finishing here.
  if (ConcessionWaits() && !IsQueued(PLAYERCONTROL_CONCEDE_HOLE)) PostCommand(PLAYERCONTROL_CONCEDE_HOLE);
}

bool RemotePlayerControl::ConcessionWaits() {
  CPlayer* player = playerCommand.GetPlayer();
  if (!player) return false;
  const int hole = player->RunningHoleNumber(-1);
  while (!concessionQueue.empty() && concessionQueue.front().hole < hole) concessionQueue.pop_front();
  if (concessionQueue.empty()) return false;
  const QueuedConcession concession = concessionQueue.front();
  if (concession.hole != hole || player->GetStrokesThisHole() < concession.strokes ||
      WaitsForReplays(concession.arrival))
    return true;
  concessionQueue.pop_front();
  PlayerControlShell::ConcedeHole();
  return !concessionQueue.empty();
}

bool RemotePlayerControl::RunDueDrop(bool inTurn) {
  CPlayer* player = playerCommand.GetPlayer();
  if (!player) return false;
  const int hole = player->RunningHoleNumber(-1);
  const int strokes = player->GetStrokesThisHole();
  const bool dropping = playerCommand.IsDropRequired();
  // A drop the golfer declared counts its stroke before a redrop comes.
  const auto stale = [&](const QueuedDrop& drop) {
    return drop.hole < hole || (drop.hole == hole && drop.strokes + 1 < strokes);
  };
  while (!bodyPositionQueue.empty() && stale(bodyPositionQueue.front())) bodyPositionQueue.pop_front();
  if (!inTurn || bodyPositionQueue.empty()) return false;
  const QueuedDrop drop = bodyPositionQueue.front();
  const bool redrop = dropping && drop.strokes + 1 == strokes;
  if (drop.hole != hole || (drop.strokes != strokes && !redrop)) return false;
  bodyPositionQueue.pop_front();
  ForgetRecordsBefore(drop.arrival);
  // The peer's golfer gave up the drop: with none begun here (he had only
  // declared his ball unplayable) there is nothing to undo.
  if (drop.cancel) {
    if (dropping) PlayerControlShell::CancelDrop();
    return true;
  }
  // The drop takes the place of a shot being set up; when none is due here,
  // the peer's golfer declared his ball unplayable.
  if (dropping)
    Drop(PLAYERCONTROL_SET_UP_SHOT);
  else
    BeginDrop();
  playerCommand.MoveBody(&drop.spot, false);
  dropSpot.UpdatePosition(drop.spot);
  PlayerControlShell::DropBall();
  return true;
}

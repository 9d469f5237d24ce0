// The replay half of PlayerControlShell (the player's last shot shown
// again), the packets a peer sends for the player and the queues of records
// that wait for the handler consuming them.
#include <cstdio>

#include "Win32/Cursor.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/Player.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"
#include "round/PlayerControlShell.h"
#include "scene/course/GolfBall.h"
#include "shell/ShellRegistry.h"

namespace {

// How long the HUD takes to hide or show around a replay (ms).
constexpr LPARAM kHudFadeMs = 600;

// The pointer is used untested, so a caller needs the game settings to exist already.
CGameSettings& LiveSettings() { return *CSystemCommand().GetGameSettings(); }

}  // namespace

// ---------------------------------------------------------------------------
// Replays

void PlayerControlShell::Replay() {
  // A replay runs as a chain of steps: this one starts the shot, WaitSwingEnd repeats until the
  // swing is over, and FinishReplay restores the HUD, the cursor and the turn. The queued
  // POST_SHOT goes because it could finish the turn while the shot is still being shown.
  SendToRootShell(GM_HIDEHUD, kHudFadeMs);
  playerCommand.ReplayShot();
  Drop(PLAYERCONTROL_POST_SHOT);
  PostCommandFront(PLAYERCONTROL_WAIT_SWING_END);
  LiveSettings().SetReplayStarted(true);
}

void PlayerControlShell::WaitSwingEnd() {
  // Both must hold for the wait to go on, so clearing the running flag elsewhere ends a replay
  // early. That flag is not the started flag which Replay sets.
  if (LiveSettings().IsReplayRunning() && playerCommand.IsSwingInProgress()) {
    PostCommandFront(PLAYERCONTROL_WAIT_SWING_END);
    return;
  }
  const CPlayer* player = playerCommand.GetPlayer();
  if (CGolfBall* ball = player ? player->GetGolfBall() : nullptr) ball->WaitForBall();
  // Address steps left over from before the replay would move the golfer once it is over.
  Drop(PLAYERCONTROL_UNADDRESS_BALL);
  Drop(PLAYERCONTROL_ADDRESS_BALL);
  PostCommandFront(PLAYERCONTROL_FINISH_REPLAY);
}

void PlayerControlShell::FinishReplay() {
  playerCommand.ReplayFinish();
  CGameSettings& live = LiveSettings();
  // A turn whose finish is queued ends as it was going to.
  if (!live.IsLoadedReplay() && !IsQueued(PLAYERCONTROL_FINISH_TURN)) PostCommandFront(PLAYERCONTROL_TURN_STATUS);
  // Both flags are cleared whichever way the turn goes on, also for a loaded replay, where no next
  // step is queued here.
  live.SetReplayStarted(false);
  live.SetReplayRunning(false);
  CCameraCommand camera;
  if (camera.Select(0)) camera.LetterBox(0.0f, 0.0f, TRANSITION_START_NOW);
  SendToRootShell(GM_SHOWHUD, kHudFadeMs);
  ShowCursor(TRUE);
}

// ---------------------------------------------------------------------------
// The peers' records

void PlayerControlShell::ApplyInformation() {
  flags.SetFlag(CONTROLLER_TURN_WAITED, true);
  // A record behind a swing or drop still to be played waits for it, and so
  // does every record after it.
  while (!syncQueue.empty() && !WaitsForReplays(syncQueue.front().arrival)) {
    // Matters for a golfer who is not viewed: WaitsForReplays lets the record through at once, and
    // the swings, drops and concessions it overtakes are discarded, as the record already holds
    // their outcome. For a viewed golfer the loop test has shown that no older ones are waiting.
    ForgetReplaysBefore(syncQueue.front().arrival);
    playerCommand.SetInformation(*syncQueue.front(), kTurnInformation);
    playerCommand.SetShotZone();
    syncQueue.pop_front();
  }
  if (CPlayer* player = gameCommand.GetPlayer(playerIndex)) player->SetLastClub(player->GetLastClub());
  PostCommandFront(PLAYERCONTROL_TURN_STATUS);
}

// The waiting records are thrown away without being applied; queued swings, drops and concessions
// stay.
void PlayerControlShell::ClearInformation() {
  syncQueue.clear();
  PostCommand(PLAYERCONTROL_WAIT_SWING_END);
  PostCommandFront(PLAYERCONTROL_TURN_STATUS);
}

void PlayerControlShell::TellPeerRecordsDropped(const char* kind) {
  // One line is printed for all kinds together: once dropped swings were reported, dropped aims
  // stay silent while the mark is set.
  if (toldRecordsDropped) return;
  toldRecordsDropped = true;
  std::fprintf(stderr, "Peer records dropped: game %d golfer %d: more than %zu %s waited; the oldest go\n", gameId,
               playerIndex, kPeerRecordsHeld, kind);
}

// Counts the queued commands that match any of the codes and stops posting at kPeerRecordsHeld, so
// a flood of packets cannot grow the command queue without end. Only the first code is posted; the
// others just count. Three DROP_BALL and two CANCEL_DROP commands count as five for either caller.
// The list must not be empty.
void PlayerControlShell::PostForPeerRecord(std::initializer_list<int> codes, bool front) {
  std::size_t queued = 0;
  for (int i = 0; i < mCommands.GetSize(); ++i)
    for (int code : codes) queued += static_cast<int>(mCommands[i]) == code ? 1 : 0;
  if (queued >= kPeerRecordsHeld) return;
  if (front)
    PostCommandFront(*codes.begin());
  else
    PostCommand(*codes.begin());
}

void PlayerControlShell::QueueSwing(SWINGINFO_MSG* swing) {
  if (!swing) return;
  MakeRoomForPeerRecord(swingQueue, "swings");
  // The swing is copied, so the caller's message may go away afterwards. The arrival number comes
  // from one counter shared with drops and concessions, which lets records in different queues be
  // put in order.
  swingQueue.push_back({std::make_unique<SWINGINFO_MSG>(*swing), ++peerArrivals});
  PostForPeerRecord({PLAYERCONTROL_WAIT_REMOTE_SWING}, false);
  controllerClock.Stamp(kPeerSwingChannel);
}

// Tells which hole and stroke a peer's record belongs to. A peerHole of 0 or more was named by the
// peer and is used with peerStrokes; a negative one falls back on the local player's own hole and
// strokes. Without a player it fails and the outputs stay untouched.
bool PlayerControlShell::PeerTurn(int& hole, int& strokes) {
  CPlayer* player = playerCommand.GetPlayer();
  if (!player) return false;
  const bool named = peerHole >= 0;
  hole = named ? peerHole : player->RunningHoleNumber(-1);
  strokes = named ? peerStrokes : player->GetStrokesThisHole();
  return true;
}

bool PlayerControlShell::QueueDrop(const Position& spot, bool cancel) {
  int hole = 0;
  int strokes = 0;
  if (!PeerTurn(hole, strokes)) return false;
  MakeRoomForPeerRecord(bodyPositionQueue, "drops");
  bodyPositionQueue.push_back({spot, hole, strokes, cancel, ++peerArrivals});
  return true;
}

void PlayerControlShell::QueueConcession() {
  int hole = 0;
  int strokes = 0;
  if (!PeerTurn(hole, strokes)) return;
  MakeRoomForPeerRecord(concessionQueue, "concessions");
  concessionQueue.push_back({hole, strokes, ++peerArrivals});
}

void PlayerControlShell::QueueBodyPosition(Position* position) {
  // Either code plays the oldest drop or cancelled drop waiting.
  if (position && QueueDrop(*position, false))
    PostForPeerRecord({PLAYERCONTROL_DROP_BALL, PLAYERCONTROL_CANCEL_DROP}, false);
}

void PlayerControlShell::QueueCancelDrop() {
  // A cancellation shares the queue of the drops, which keeps it behind a drop that arrived
  // earlier; the cancel mark tells them apart, not the empty position.
  QueueDrop(Position(), true);
  PostForPeerRecord({PLAYERCONTROL_CANCEL_DROP, PLAYERCONTROL_DROP_BALL}, false);
}

// True when a viewed golfer still has something older to play. Testing the front of each queue is
// enough because arrivals are added in rising order: a swing numbered 4 holds back record 5, a
// swing numbered 6 does not.
bool PlayerControlShell::WaitsForReplays(std::uint64_t arrival) {
  if (!playerCommand.IsViewed()) return false;
  return (!swingQueue.empty() && swingQueue.front().arrival < arrival) ||
         (!bodyPositionQueue.empty() && bodyPositionQueue.front().arrival < arrival) ||
         (!concessionQueue.empty() && concessionQueue.front().arrival < arrival);
}

void PlayerControlShell::ForgetReplaysBefore(std::uint64_t arrival) {
  std::erase_if(swingQueue, [arrival](const auto& swing) { return swing.arrival < arrival; });
  std::erase_if(bodyPositionQueue, [arrival](const QueuedDrop& drop) { return drop.arrival < arrival; });
  std::erase_if(concessionQueue,
                [arrival](const QueuedConcession& concession) { return concession.arrival < arrival; });
}

// The reverse of ForgetReplaysBefore: here the state records give way to a swing. Those with a
// lower arrival number are removed and reported one by one; an equal number stays.
void PlayerControlShell::ForgetRecordsBefore(std::uint64_t arrival) {
  std::erase_if(syncQueue, [&](const auto& record) {
    if (record.arrival >= arrival) return false;
    // The swing played after it says where the golfer is now.
    std::fprintf(stderr, "Peer record passed over: game %d golfer %d: hole %d strokes %d, older than a swing played\n",
                 gameId, playerIndex, record->half12, record->half14);
    return true;
  });
}

void PlayerControlShell::QueuePlayerInformation(PlayerInformation* information) {
  if (!information) return;
  MakeRoomForPeerRecord(infoQueue, "pick-up records");
  infoQueue.push_back(std::make_unique<PlayerInformation>(*information));
  // For a viewed golfer the record only waits in the queue. Otherwise the pick-up is posted to the
  // front, as there is nothing on screen to wait for.
  if (!playerCommand.IsViewed()) PostForPeerRecord({PLAYERCONTROL_PICK_UP_BALL}, true);
}

void PlayerControlShell::ChangeClub(int club) {
  playerCommand.ChangeClub(club);
  // Comes after the club change so that the stance is taken with the new club.
  motionScript.GolferStanceChange();
}

// ---------------------------------------------------------------------------
// A peer's actions

bool PlayerControlShell::ApplyActionPacket(const ShellMessage& message) {
  const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
  // A peer acts only for its own golfers, whose controllers here are remote.
  if (!packet || GetControlType() != kControlRemote || static_cast<int>(packet->GetGameID()) != gameId ||
      static_cast<int>(packet->GetPlayerID()) != playerIndex)
    return false;
  PlayerAction action;
  // The result says whether the packet was used: one for another golfer, one that cannot be read
  // and an unknown subtype all give false and change nothing here.
  if (!ReadPlayerAction(*packet, action)) return false;
  switch (action.subType) {
    case SUBTYPE_AIM_RIGHT:
    // Aims and golfer motions are queued because they may have to wait for the golfer's body; the
    // other actions are handled straight away.
    case SUBTYPE_AIM_LEFT: QueueAim(action.angle); return true;
    case SUBTYPE_ROTATE_TO_FLAG: playerCommand.RotateToFlag(); return true;
    case SUBTYPE_GOLFER_MOTION: QueueMotion(static_cast<std::uint32_t>(action.value), 0); return true;
    case SUBTYPE_MOVE_BODY:
    case SUBTYPE_DROP_AT:
      playerCommand.MoveBody(&action.position, true);
      // The body has to be moved first, since the drop is made from where the golfer stands.
      if (action.subType == SUBTYPE_DROP_AT) playerCommand.DropBall();
      return true;
    case SUBTYPE_MOVE_BALL: playerCommand.MoveBall(&action.position); return true;
    case SUBTYPE_SYNCHRONIZE: ReceiveSynchronize(&action.information); return true;
    case SUBTYPE_CHANGE_CLUB: ChangeClub(action.value); return true;
    default: return false;
  }
}

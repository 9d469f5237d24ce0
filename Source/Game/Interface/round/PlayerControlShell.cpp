/*
 * Runs one golfer's turn as a state machine: each pass of Process runs the handler of the current
 * command, and handlers move the turn on by posting further commands. A step that has to wait
 * posts itself again, at the front to go on at once or at the back to let others in. The usual
 * path goes from UpdateTurnStatus through StartTurn, SetUpShot, Swing, BallInFlight and PostShot
 * to FinishTurn, and from there back to the turn status or on to waiting for the team or the
 * hole's end. The handlers share the command queue, the clock channels that time their delays and
 * the addressed mark, so a handler that changes step first drops the commands that no longer
 * apply. The idle motions depend on which commands are queued.
 */
#include "round/PlayerControlShell.h"

#include "AppShell.h"
#include "SessionShell.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/APosition.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "round/GameLevelShell.h"
#include "round/InRoundPackets.h"
#include "round/ShotShell.h"
#include "shell/ShellRegistry.h"

namespace {

// A loaded game or replay has not put camera 0 on its first player yet.
bool gFirstView = true;

// The flags of the packets a turn sends to the session.
// The caddie's codes: the turn starts, the golfer waits for it.
constexpr int kCaddieWaitTurn = 101;
constexpr int kCaddieTurnStart = 102;
// The message the controller offers to HandleMessage1134.
constexpr int kMessage1134 = 1134;

CGameSettings& LiveSettings() { return *CSystemCommand().GetGameSettings(); }

}  // namespace

// ---------------------------------------------------------------------------
// Caddie

CaddieShell::CaddieShell(int gameId, int playerIndex) { mPlayer.Select(gameId, playerIndex); }

bool CaddieShell::Process() { return CGolfShell::Process(); }

// ---------------------------------------------------------------------------
// Life

PlayerControlShell::PlayerControlShell(int gameIdIn, int playerIndexIn)
    : playerIndex(playerIndexIn), gameId(gameIdIn), caddie(new CaddieShell(gameIdIn, playerIndexIn)) {
  // The game shell asks about the player before the controller starts.
  gameCommand.Select(gameId);
  playerCommand.Select(gameId, playerIndex);
}

PlayerControlShell::~PlayerControlShell() {
  // A caddie that never joined the controller is its alone to delete.
  if (caddie && caddie->GetParent() != this) delete caddie;
}

void PlayerControlShell::OnChildLeaving(CShell* child) {
  // Later steps test this pointer before they use it, and the destructor would otherwise look at a
  // caddie that has already left.
  if (child == caddie) caddie = nullptr;
}

bool PlayerControlShell::IsFirstView() { return gFirstView; }
void PlayerControlShell::ResetFirstView() { gFirstView = true; }

void PlayerControlShell::Start() {
  CGolfShell::Start();
  // The first tick after Start does nothing.
  PostCommandFront(SHELL_IDLE);
  gameCommand.Select(gameId);
  playerCommand.Select(gameId, playerIndex);
  // The scripts are loaded only when the game is shown here, so a controller of a hidden game runs
  // its turns without them.
  if (gameCommand.IsViewed()) {
    playerCommand.ViewPlayer(1);
    replayScript.LoadFromFile("Replay", nullptr);
    replayScript.SelectGame(gameId);
    replayScript.SelectPlayer(playerIndex);
    motionScript.LoadMotionScript(gameId, playerIndex);
  }
  // A start of an ancestor starts the controller again; the caddie joins once.
  if (caddie && caddie->GetParent() != this) AddChild(caddie);
}

// The handler runs before the base class, so whatever it posts is already queued when the base
// class does its own step.
bool PlayerControlShell::Process() {
  RunHandler(GetState());
  return CGolfShell::Process();
}

bool PlayerControlShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case PACKET_PLAYER_ACTION:
    case PACKET_PLAYER_SYNC: ApplyActionPacket(message); break;
    // Flips the switch that IdleMotion tests first, so while it is off queued motions wait as
    // well.
    case GM_CONSOLETOGGLE: idleMotionEnabled = !idleMotionEnabled; break;
    case GM_CAMERAREADY: UpdatePreshotMotion(); break;
    case GM_AIMCHANGED:
      addressed = 1;
      flags.SetFlag(CONTROLLER_ADDRESSING, true);
      controllerClock.Stamp(kActivityChannel);
      break;
    case kMessage1134: HandleMessage1134(); break;
    default: break;
  }
  // The base class gets each message, including those handled above; the result of
  // ApplyActionPacket is not used.
  return CGolfShell::OnShellMessage(message);
}

// Maps a command code to its handler. An unknown code returns false and does nothing, which
// Process ignores, so a new command needs a case here or it is silently skipped.
bool PlayerControlShell::RunHandler(int code) {
  switch (code) {
    case PLAYERCONTROL_SWING: Swing(); break;
    case PLAYERCONTROL_IDLE_MOTION: IdleMotion(); break;
    case PLAYERCONTROL_SET_UP_SHOT: SetUpShot(); break;
    case PLAYERCONTROL_POST_SHOT: PostShot(); break;
    case PLAYERCONTROL_START_TURN: StartTurn(); break;
    case PLAYERCONTROL_FINISH_TURN: FinishTurn(); break;
    case PLAYERCONTROL_TAKE_GIMME: TakeGimme(); break;
    case PLAYERCONTROL_TAKE_MULLIGAN: TakeMulligan(); break;
    case PLAYERCONTROL_LIFT_BALL: LiftBall(); break;
    case PLAYERCONTROL_CAMERA_FORWARD: CameraForward(); break;
    case PLAYERCONTROL_CAMERA_BACKWARD: CameraBackward(); break;
    case PLAYERCONTROL_FINISH_DROP: FinishDrop(); break;
    case PLAYERCONTROL_TURN_STATUS: UpdateTurnStatus(); break;
    case PLAYERCONTROL_BALL_IN_FLIGHT: BallInFlight(); break;
    case PLAYERCONTROL_BEGIN_DROP: BeginDrop(); break;
    case PLAYERCONTROL_REPLAY: Replay(); break;
    case PLAYERCONTROL_WAIT_SWING_END: WaitSwingEnd(); break;
    case PLAYERCONTROL_DROP_BALL: DropBall(); break;
    case PLAYERCONTROL_DROP_ZONE: ShowDropZone(); break;
    case PLAYERCONTROL_BALL_AT_REST: BallAtRest(); break;
    case PLAYERCONTROL_WAIT_FOR_TEAM: WaitForTeam(); break;
    case PLAYERCONTROL_WAIT_TURN: WaitTurn(); break;
    case PLAYERCONTROL_WAIT_HOLE_OUT: WaitHoleOut(); break;
    case PLAYERCONTROL_ADDRESS_BALL: AddressBall(); break;
    case PLAYERCONTROL_UNADDRESS_BALL: UnaddressBall(); break;
    case PLAYERCONTROL_ALLOW_MOVE_TO_BALL: AllowMoveToBall(); break;
    case PLAYERCONTROL_AIM: Aim(); break;
    case PLAYERCONTROL_MOVE_TO_POSITION: MoveToPosition(); break;
    case PLAYERCONTROL_MOVE_BALL_POSITION: MoveBallPosition(); break;
    case PLAYERCONTROL_PICK_UP_BALL: PickUpBall(); break;
    case PLAYERCONTROL_APPLY_INFORMATION: ApplyInformation(); break;
    case PLAYERCONTROL_MISSED_BALL: MissedBall(); break;
    case PLAYERCONTROL_CANCEL_DROP: CancelDrop(); break;
    case PLAYERCONTROL_SHOT_TYPE_0: SetShotType(0); break;
    case PLAYERCONTROL_SHOT_TYPE_1: SetShotType(1); break;
    case PLAYERCONTROL_SHOT_TYPE_2: SetShotType(2); break;
    case PLAYERCONTROL_SHOT_TYPE_3: SetShotType(3); break;
    case PLAYERCONTROL_SHOT_TYPE_4: SetShotType(4); break;
    case PLAYERCONTROL_SHOT_TYPE_6: SetShotType(6); break;
    case PLAYERCONTROL_SHOT_TYPE_7: SetShotType(7); break;
    case PLAYERCONTROL_SUGGEST_SWING: SuggestSwing(); break;
    case PLAYERCONTROL_FINISH_REPLAY: FinishReplay(); break;
    case PLAYERCONTROL_REMOVE_BACKUP: RemoveBackup(); break;
    case PLAYERCONTROL_CHECK_PRESHOT: CheckPreshot(); break;
    case PLAYERCONTROL_STATE_161: HandleState161(); break;
    case PLAYERCONTROL_RE_HIT: ReHit(); break;
    case PLAYERCONTROL_SAVE_BODY_POSITION: SaveBodyPosition(); break;
    case PLAYERCONTROL_CLEAR_INFORMATION: ClearInformation(); break;
    case PLAYERCONTROL_CONCEDE_HOLE: ConcedeHole(); break;
    case PLAYERCONTROL_QUEUE_BALL_AT_REST: QueueBallAtRest(); break;
    case PLAYERCONTROL_SEND_CONCEDE: SendConcedeCommand(); break;
    case PLAYERCONTROL_RESTART_TURN: RestartTurn(); break;
    case PLAYERCONTROL_BEGIN_TEE_MOVE: BeginTeeMove(); break;
    case PLAYERCONTROL_WAIT_REMOTE_SWING: WaitRemoteSwing(); break;
    case PLAYERCONTROL_TAKE_CONCESSION: TakeConcession(); break;
    default: return false;
  }
  return true;
}

// Takes out each copy of the command, not just the first, because several handlers can queue the
// same code more than once. The loop ends when the search returns -1.
void PlayerControlShell::Drop(int code) {
  while (FindCommand(code, true) != -1) {
  }
}

void PlayerControlShell::SendPacket(PacketPtr packet) {
  // The packet is handed over with the move and must not be used afterwards. Under a root that is
  // not a CAppShell nothing is sent.
  if (auto* root = dynamic_cast<CAppShell*>(GetRootShell())) root->SendToSession(GM_SENDPACKET, std::move(packet));
}

void PlayerControlShell::SendTurnPacket(DWORD type) { SendPacket(BuildTurnPacket(type, gameId, playerIndex)); }

void PlayerControlShell::SendMenuCommand(int command) {
  SendPacket(BuildMenuCommandPacket(command, gameId, playerIndex));
}

void PlayerControlShell::ResetStates() {
  // Of the peer queues only the motions are emptied; aims, swings, drops and records survive a
  // reset.
  motionQueue.clear();
  ClearCommands();
}

// ---------------------------------------------------------------------------
// The turn

void PlayerControlShell::WaitTurn() {
  flags.SetFlag(CONTROLLER_TURN_WAITED, true);
  // SetUpShot queues itself again on each pass, so unless it is removed here it would go on
  // preparing a shot while the golfer waits.
  Drop(PLAYERCONTROL_SET_UP_SHOT);
  Drop(PLAYERCONTROL_WAIT_HOLE_OUT);
  playerCommand.CaddyConsultation();
  motionScript.GolferStanceChange();
  // The peers are synchronized only when the kernel reports true for the wait, not on each call.
  if (playerCommand.WaitTurn()) SendSynchronize();
  PostCommandFront(PLAYERCONTROL_TURN_STATUS);
  if (caddie) caddie->PostCommand(kCaddieWaitTurn);
}

// The hub of the turn, which runs again and again until something happens. A holed ball goes to
// the hole-out wait, a viewed golfer with the honour starts the turn or takes a conceded hole, and
// otherwise the step queues itself and lets the golfer idle.
void PlayerControlShell::UpdateTurnStatus() {
  Drop(PLAYERCONTROL_TURN_STATUS);
  if (playerCommand.IsBallInCup()) {
    PostCommandFront(PLAYERCONTROL_WAIT_HOLE_OUT);
    return;
  }
  const bool viewed = playerCommand.IsViewed();
  if (viewed && gameCommand.PlayerHasHonors(playerIndex)) {
    if (gameCommand.IsHoleConceded(-1)) {
      PostCommandFront(PLAYERCONTROL_TAKE_CONCESSION);
    } else {
      PostCommandFront(PLAYERCONTROL_RESTART_TURN);
      controllerClock.Stamp(kHonourChannel);
    }
    return;
  }
  const bool next = playerCommand.IsNextToPlay();
  // While others are to play the channel is stamped on each pass, so the time since its last stamp
  // is how long this golfer has been next. That time is compared with kNextToPlayRestartMs below.
  if (!next) controllerClock.Stamp(kTurnChannel);
  // A viewed golfer next to play who never gets the honour plays on by himself.
  if ((viewed && next && controllerClock.LastStamp(kTurnChannel) > kNextToPlayRestartMs) || playerCommand.IsGone()) {
    PostCommandFront(PLAYERCONTROL_RESTART_TURN);
    return;
  }
  // With a replay queued this step does not put itself in front of it; FinishReplay brings the
  // turn status back afterwards.
  if (!IsQueued(PLAYERCONTROL_REPLAY)) PostCommandFront(PLAYERCONTROL_TURN_STATUS);
  IdleMotion();
}

void PlayerControlShell::RestartTurn() { PostCommandFront(PLAYERCONTROL_START_TURN); }

void PlayerControlShell::StartTurn() {
  pickingUp = false;
  playerCommand.StartTurn();
  addressed = 1;
  // A required drop comes before the shot is prepared. Otherwise SetUpShot is called directly, so
  // the preparation begins in this same pass.
  if (playerCommand.IsDropRequired()) {
    PostCommandFront(PLAYERCONTROL_DROP_ZONE);
  } else {
    controllerClock.Stamp(kActivityChannel);
    SetUpShot();
  }
  // Sent for both paths, so the session hears of the turn even when it opens with a drop.
  SendTurnPacket(PACKET_TURN_START);
  if (caddie) caddie->PostCommand(kCaddieTurnStart);
}

void PlayerControlShell::SetUpShot() {
  const CGameSettings& live = LiveSettings();
  if ((live.IsGameJustLoaded() || live.IsLoadedReplay()) && gFirstView) {
    CCameraCommand camera;
    if (camera.Select(0)) {
      camera.SelectPlayer(playerIndex);
      camera.DefaultView(1);
    }
    // The mark is shared by all controllers, so only the first one to set up a shot after loading
    // moves camera 0. It is cleared even if the camera could not be selected.
    gFirstView = false;
  }
  Drop(PLAYERCONTROL_POST_SHOT);
  playerCommand.SetPreshot();
  // Queued before IdleMotion is called, because IdleMotion looks for this command to choose the
  // ambient motion. It also keeps the golfer ready to play until Swing or another step drops it.
  PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  IdleMotion();
}

void PlayerControlShell::Swing() {
  if (playerCommand.IsHuman()) LiveSettings().SetReplayPlayerID(playerIndex);
  addressed = 0;
  // Everything that belongs to waiting or standing ready is taken out, or it would run between the
  // swing and the ball's flight and move the golfer again.
  for (int code : {PLAYERCONTROL_ADDRESS_BALL, PLAYERCONTROL_UNADDRESS_BALL, PLAYERCONTROL_TURN_STATUS,
                   PLAYERCONTROL_SET_UP_SHOT, PLAYERCONTROL_IDLE_MOTION})
    Drop(code);
  SendToRootShell(GM_SWINGSTARTED, 0);
  PostCommandFront(PLAYERCONTROL_BALL_IN_FLIGHT);
}

void PlayerControlShell::BallInFlight() {
  // A golfer who is not viewed has no flight to watch, so the turn goes straight to the post-shot
  // step.
  if (!playerCommand.IsViewed()) {
    PostCommandFront(PLAYERCONTROL_POST_SHOT);
    return;
  }
  motionScript.BallInFlight();
  if (LiveSettings().IsAutoReplayAllowed()) {
    const CPlayer* player = gameCommand.GetPlayer(playerIndex);
    // Only noted here and used in FinishTurn, as the ball is still moving. FinishTurn sends this
    // value on as the subtype of its record.
    if (player && player->MMIsTriggered()) pendingReplay = 1;
  }
  // Polls on each pass until both the golfer and the ball have come to rest; the shot is closed
  // only after that.
  if (playerCommand.IsBodyMoving() || playerCommand.IsBallInFlight()) {
    PostCommandFront(PLAYERCONTROL_BALL_IN_FLIGHT);
    return;
  }
  playerCommand.WaitForBall();
  playerCommand.EndTurn();
  Drop(PLAYERCONTROL_BALL_IN_FLIGHT);
  PostCommandFront(PLAYERCONTROL_QUEUE_BALL_AT_REST);
  controllerClock.Stamp(kBallRestChannel);
}

// Puts one more pass between the end of the flight and the handling of the resting ball.
void PlayerControlShell::QueueBallAtRest() { PostCommandFront(PLAYERCONTROL_BALL_AT_REST); }

void PlayerControlShell::BallAtRest() {
  motionScript.BallAtRest();
  Drop(PLAYERCONTROL_IDLE_MOTION);
  Drop(PLAYERCONTROL_UNADDRESS_BALL);
  Drop(PLAYERCONTROL_ADDRESS_BALL);
  PostShot();
}

// Called once per pass after a shot. The first call marks the shot as over, resets the redrop
// count and stamps the turn channel; later calls find it marked and leave the stamp alone, so the
// time since then grows until it exceeds kPostShotFinishMs and the turn is finished.
void PlayerControlShell::PostShot() {
  Drop(PLAYERCONTROL_IDLE_MOTION);
  if (!playerCommand.IsPostshot()) {
    playerCommand.SetPostshot();
    redropCount = 0;
    controllerClock.Stamp(kTurnChannel);
  }
  CGameSettings& live = LiveSettings();
  // A round played from a loaded replay never finishes a turn by itself.
  if (!live.IsLoadedReplay()) {
    live.SetGameJustLoaded(false);
    if (controllerClock.LastStamp(kTurnChannel) > kPostShotFinishMs) {
      // Removing earlier copies first leaves exactly one finish in the queue, even if the step has
      // been reached in more than one way.
      Drop(PLAYERCONTROL_FINISH_TURN);
      PostCommand(PLAYERCONTROL_FINISH_TURN);
      return;
    }
  }
  controllerClock.Stamp(kActivityChannel);
  PostCommand(PLAYERCONTROL_POST_SHOT);
}

void PlayerControlShell::FinishTurn() {
  Drop(PLAYERCONTROL_POST_SHOT);
  Drop(PLAYERCONTROL_IDLE_MOTION);
  Drop(PLAYERCONTROL_UNADDRESS_BALL);
  if (pendingReplay != -1) {
    const int replay = pendingReplay;
    // Cleared before the replay is queued, so the second run of FinishTurn finds -1 and really
    // finishes. If automatic replays are switched off the request is lost and the turn finishes in
    // this pass.
    pendingReplay = -1;
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    if (machine && machine->ShowAutoReplay()) {
      // The record is ours: receivers only read it while the root delivers it.
      NetworkPacket record(PACKET_PLAYER_SYNC, 0, 0, nullptr);
      record.SetSubType(static_cast<DWORD>(replay));
      record.SetGameID(static_cast<DWORD>(gameId));
      record.SetPlayerID(static_cast<DWORD>(playerIndex));
      SendToRootShell(GM_TURNFINISHED, reinterpret_cast<LPARAM>(&record));
      // The replay runs first, then the turn finishes.
      PostCommandFront(PLAYERCONTROL_FINISH_TURN);
      // Posted last and therefore in front of FINISH_TURN. FinishReplay sees that finish in the
      // queue and does not post a turn status of its own.
      PostCommandFront(PLAYERCONTROL_REPLAY);
      return;
    }
  }
  playerCommand.FinishTurn();
  // A shot the side has yet to choose comes first, even when this golfer's ball is in the cup;
  // only then is a holed ball picked up.
  if (!playerCommand.IsShotSelected()) {
    PostCommandFront(PLAYERCONTROL_WAIT_FOR_TEAM);
  } else if (playerCommand.IsBallInCup()) {
    PickUpBall();
  } else {
    PostCommandFront(PLAYERCONTROL_TURN_STATUS);
    controllerClock.Stamp(kTurnChannel);
  }
  // The early return for a replay skips this, so the session hears of the end once, after the
  // replay.
  SendTurnPacket(PACKET_TURN_END);
}

// Waits at the back of the queue while teammates still have to play, then possibly chooses the
// side's shot, and always moves on to the turn status. A player without a team passes straight
// through.
void PlayerControlShell::WaitForTeam() {
  const CPlayer* player = playerCommand.GetPlayer();
  const CTeam* team = player ? player->GetTeam() : nullptr;
  // The side's shot is still to be chosen while members are still to play.
  if (team && player->FinishedTurn() && !team->IsShotSelected() && team->MembersStillToPlay()) {
    PostCommand(PLAYERCONTROL_WAIT_FOR_TEAM);
    return;
  }
  // No pop-up asks a side choosing by itself in a game not shown here: the
  // machine its golfers play on chooses, and tells the others.
  if (team && team->ChoosesByItself() && !PlaysElsewhere(*team) && !gameCommand.IsViewed() &&
      gameCommand.GetTeamWithHonors() == team && gameCommand.IsWaitShotSelection(playerIndex)) {
    // The proposal is a place in the team's line, which is turned first into the member and then
    // into the player id that the packet and SelectShot need.
    const int chosen = gameCommand.GetPlayerId(team->GetMemberOnLine(team->ProposeShotSelection()));
    SendPacket(BuildTeamShotPacket(chosen, gameId));
    // The level applies it as it passes; the kernel takes a choice once.
    PlayerCommand choice;
    if (choice.Select(gameId, chosen)) choice.SelectShot(chosen);
  }
  PostCommandFront(PLAYERCONTROL_TURN_STATUS);
}

// Keeps a golfer who is done with the hole waiting. The commands that could start another shot or
// drop are removed on each pass, since they may have been queued in the meantime.
void PlayerControlShell::WaitHoleOut() {
  for (int code :
       {PLAYERCONTROL_SET_UP_SHOT, PLAYERCONTROL_TURN_STATUS, PLAYERCONTROL_DROP_ZONE, PLAYERCONTROL_BEGIN_DROP})
    Drop(code);
  // A pending swing stays behind the wait.
  if (IsQueued(PLAYERCONTROL_SWING))
    PostCommandFront(PLAYERCONTROL_WAIT_HOLE_OUT);
  else
    PostCommand(PLAYERCONTROL_WAIT_HOLE_OUT);
  // Has to follow the posting above, as the waiting motion is chosen only while WAIT_HOLE_OUT or
  // TURN_STATUS is queued.
  IdleMotion();
}

void PlayerControlShell::CheckPreshot() {
  // Read before SetPreshot below can change the shot's state, and kept over repeated passes while
  // the golfer is gone. Once it is 1 it is not worked out again until the post-shot step has been
  // posted.
  if (preshotCheckPending == 0)
    preshotCheckPending = playerCommand.IsPostshot() && !playerCommand.IsTurnFinished() ? 1 : 0;
  if (gameCommand.PlayerHasHonors(playerIndex)) playerCommand.SetPreshot();
  if (playerCommand.IsGone()) {
    PostCommandFront(PLAYERCONTROL_CHECK_PRESHOT);
  } else if (preshotCheckPending == 0) {
    PostCommandFront(PLAYERCONTROL_TURN_STATUS);
  } else {
    PostCommandFront(PLAYERCONTROL_POST_SHOT);
    preshotCheckPending = 0;
  }
}

void PlayerControlShell::PickUpBall() {
  // A holed ball is taken out too: only a ball still in play is a pick-up.
  const CPlayer* player = playerCommand.GetPlayer();
  // The lie is read before PickupBall takes the ball away.
  if (player && !player->GetBallPosition()->IsThis(LIE_IN_THE_HOLE)) TraceTurn("picks up");
  playerCommand.PickupBall();
  PostCommandFront(PLAYERCONTROL_WAIT_HOLE_OUT);
}

// ---------------------------------------------------------------------------
// The golfer's body

void PlayerControlShell::IdleMotion() {
  if (!idleMotionEnabled) return;
  const CPlayer* player = gameCommand.GetPlayer(playerIndex);
  // On the slowest machines the golfers stand still until the ball is holed.
  const CRenderSettings* render = CSystemCommand().GetRenderSettings();
  if (render && render->HSTLowest() && !(player && player->GetBallPosition()->IsThis(LIE_IN_THE_HOLE))) return;
  // One queued motion is started per call, and only when the body is still, so a peer's motions
  // play one after another instead of cutting each other off.
  if (!playerCommand.IsBodyMoving() && !motionQueue.empty()) {
    playerCommand.DoMotion(motionQueue.front());
    motionQueue.pop_front();
  }
  // Holding Escape starts no new idle motion. With the stamps cleared the golfer counts as rested,
  // so a motion can begin as soon as the key is released.
  if (GetKeyState(VK_ESCAPE) < 0) {
    controllerClock.ClearStamps(kActivityChannel);
    return;
  }
  if (playerCommand.IsBodyMoving()) controllerClock.Stamp(kActivityChannel);
  const Golfer* body = player ? player->GetBody() : nullptr;
  const bool still = !(body && body->IsMotionInProgress());
  // Idling needs a pause longer than kIdleAfterMs since the last activity. A channel without
  // stamps counts as rested, which is how other steps ask for a motion without delay.
  const bool rested =
      controllerClock.NumStamps(kActivityChannel) == 0 || controllerClock.LastStamp(kActivityChannel) > kIdleAfterMs;
  if (!still || !rested) return;
  controllerClock.ClearStamps(kActivityChannel);
  // The queued commands tell which motion fits: a golfer setting up a shot gets an ambient motion
  // and one waiting for others a waiting motion. In other states nothing plays and the channel
  // stays cleared, so the next suitable pass can start at once.
  if (IsQueued(PLAYERCONTROL_SET_UP_SHOT))
    motionScript.GolferAmbientMotion(addressed != 0);
  else if (IsQueued(PLAYERCONTROL_TURN_STATUS) || IsQueued(PLAYERCONTROL_WAIT_HOLE_OUT))
    motionScript.GolferWaitTurnMotion();
  else
    return;
  controllerClock.Stamp(kActivityChannel);
}

// Plays the motion that suits the camera being ready, at most once per kPreshotGapMs. True is
// returned only for the preshot motion; the waiting motion also gives false.
bool PlayerControlShell::UpdatePreshotMotion() {
  if (controllerClock.NumStamps(kPreshotChannel) != 0 && controllerClock.LastStamp(kPreshotChannel) < kPreshotGapMs)
    return false;
  controllerClock.Stamp(kPreshotChannel);
  if (GetState() == PLAYERCONTROL_START_TURN || IsQueued(PLAYERCONTROL_SET_UP_SHOT)) {
    motionScript.GolferStanceChange();
    motionScript.GolferPreshot();
    // Lets IdleMotion follow without its usual pause, while the waiting branch below stamps the
    // channel and so starts that pause anew.
    controllerClock.ClearStamps(kActivityChannel);
    return true;
  }
  if (IsQueued(PLAYERCONTROL_TURN_STATUS) || IsQueued(PLAYERCONTROL_WAIT_HOLE_OUT)) {
    motionScript.GolferWaitTurnMotion();
    controllerClock.Stamp(kActivityChannel);
  }
  return false;
}

void PlayerControlShell::AddressBall() {
  // The aim goes first.
  if (IsQueued(PLAYERCONTROL_AIM)) return;
  flags.SetFlag(CONTROLLER_ADDRESSING, true);
  Drop(PLAYERCONTROL_UNADDRESS_BALL);
  if (playerCommand.IsBodyMoving()) {
    // The body must be still before the address motion. The check keeps repeated calls from
    // filling the queue with retries.
    if (!IsQueued(PLAYERCONTROL_ADDRESS_BALL)) PostCommand(PLAYERCONTROL_ADDRESS_BALL);
    return;
  }
  // Stamped even if the golfer already stands at the ball, so each new call postpones the step
  // back in UnaddressBall.
  controllerClock.Stamp(kAddressChannel);
  if (!addressed) {
    motionScript.GolferAddressBall();
    addressed = 1;
  }
}

void PlayerControlShell::UnaddressBall() {
  if (!addressed || IsQueued(PLAYERCONTROL_AIM)) return;
  // The step back waits until the golfer is still and has been at the ball for at least
  // kUnaddressAfterMs; until then it queues itself again.
  if (playerCommand.IsBodyMoving() || controllerClock.LastStamp(kAddressChannel) < kUnaddressAfterMs) {
    PostCommand(PLAYERCONTROL_UNADDRESS_BALL);
    return;
  }
  flags.SetFlag(CONTROLLER_ADDRESSING, false);
  Drop(PLAYERCONTROL_ADDRESS_BALL);
  motionScript.GolferUnaddressBall();
  addressed = 0;
}

void PlayerControlShell::Aim() {
  CPlayer* player = gameCommand.GetPlayer(playerIndex);
  // Without a body the angle waits for one.
  if (player && player->GetBody() && !aimQueue.empty()) {
    Golfer* body = player->GetBody();
    // The turning mark is set only around the angle change, so it must be cleared again before
    // anything else uses the body.
    body->SetTurning(true);
    player->AimAngle(aimQueue.front(), 0);
    body->SetTurning(false);
    // One angle is used per call, matching the one command that QueueAim posts for each. The aim
    // arrow on the HUD is placed even if no angle was waiting.
    aimQueue.pop_front();
  }
  auto* root = dynamic_cast<CAppShell*>(GetRootShell());
  GameLevelShell* level = root && root->sessionShell ? root->sessionShell->level : nullptr;
  if (InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr)
    hud->ExecuteCommand(HUD_PLACE_AIM_ARROW);
}

// Stores the target and queues the move, which runs in a later pass. With moveBall the given
// position counts and useBall is ignored; otherwise useBall prefers the ball's own position and
// falls back on the given one when there is no ball.
void PlayerControlShell::MoveToIdealPosition(const APosition* p, bool moveBall, bool useBall) {
  if (moveBall) {
    PostCommandFront(PLAYERCONTROL_MOVE_BALL_POSITION);
    moveTarget = Position(p);
  } else {
    PostCommandFront(PLAYERCONTROL_MOVE_TO_POSITION);
    playerCommand.AllowMoveToPosition(useBall);
    const Position* ball = playerCommand.GetBallPosition();
    moveTarget = useBall && ball ? *ball : Position(p);
  }
  playerCommand.CalculateIdealPosition(moveTarget);
}

void PlayerControlShell::MoveToPosition() { playerCommand.MoveToPosition(moveTarget); }

void PlayerControlShell::MoveBallPosition() {
  playerCommand.MoveBallPosition(moveTarget);
  // The golfer follows to the same target, after the ball has been put there.
  MoveToPosition();
}

void PlayerControlShell::BeginTeeMove() { SetTeeMoveMode(true); }

void PlayerControlShell::SetTeeMoveMode(bool on) {
  // The test covers leaving the mode as well: after the honour is lost, or once the ball is off
  // the tee or flying, a call to switch it off changes nothing.
  if (!gameCommand.PlayerHasHonors(playerIndex) || !playerCommand.IsBallOnTee() || playerCommand.IsBallInFlight())
    return;
  if (on) {
    SendToRootShell(GM_TEEMOVEMODE, 1);
    Drop(PLAYERCONTROL_ADDRESS_BALL);
    Drop(PLAYERCONTROL_UNADDRESS_BALL);
    Drop(PLAYERCONTROL_SET_UP_SHOT);
    flags.SetFlag(CONTROLLER_TEE_MOVE, true);
    // Windows keeps a display count and shows the cursor while it is 0 or more. A single call may
    // not hide it: from 2 it takes three calls to reach -1.
    while (ShowCursor(FALSE) >= 0) {
    }
    return;
  }
  SendToRootShell(GM_TEEMOVEMODE, 0);
  CPlayer* player = playerCommand.GetPlayer();
  // A copy of where the golfer stands now, which becomes the target for both the ball and the
  // body.
  const Position standing(player->GetPosition());
  MoveToIdealPosition(&standing, true, true);
  flags.SetFlag(CONTROLLER_TEE_MOVE, false);
  // Counts up until the cursor is visible again: from -1 one call gives 0 and the loop ends.
  while (ShowCursor(TRUE) < 0) {
  }
  // Entering the mode removed the shot set-up, so it has to be queued again for the golfer to be
  // able to play.
  PostCommand(PLAYERCONTROL_SET_UP_SHOT);
}

void PlayerControlShell::QueueMotion(std::uint32_t motion, int extra) {
  // The motion is queued once and then again for each extra: an extra of 2 gives three entries, 0
  // gives one. A single command is posted for all of them, because IdleMotion also runs from the
  // waiting steps and takes the rest one by one.
  for (int i = 0; i <= extra; ++i) {
    MakeRoomForPeerRecord(motionQueue, "golfer motions");
    motionQueue.push_back(motion);
  }
  PostForPeerRecord({PLAYERCONTROL_IDLE_MOTION}, true);
}

void PlayerControlShell::QueueAim(float angle) {
  MakeRoomForPeerRecord(aimQueue, "aims");
  aimQueue.push_back(angle);
  // Goes to the back of the queue. While it waits there, AddressBall and UnaddressBall return
  // without doing anything.
  PostForPeerRecord({PLAYERCONTROL_AIM}, false);
}

// ---------------------------------------------------------------------------
// Small kernel steps and queries

void PlayerControlShell::AllowMoveToBall() { playerCommand.AllowMoveToBall(); }

void PlayerControlShell::SetShotType(int type) { playerCommand.SetShotType(type); }

void PlayerControlShell::RemoveBackup() {
  if (CShell* root = GetRootShell()) root->PostCommand(APPSHELL_REPLAY_RECORD_BOOK);
  LiveSettings().RemoveBackup();
}

bool PlayerControlShell::IsViewed() { return playerCommand.IsViewed(); }

bool PlayerControlShell::IsGolferShown() { return playerCommand.IsViewed() && playerCommand.IsBodyVisible(); }

bool PlayerControlShell::IsGolferBusy() {
  // A golfer who is not viewed is never busy, so nothing waits for motions that are not on screen.
  // A queued idle motion counts before it has begun.
  return playerCommand.IsViewed() && (IsQueued(PLAYERCONTROL_IDLE_MOTION) || playerCommand.IsBodyMoving());
}

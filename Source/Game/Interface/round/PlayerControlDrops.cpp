// The controller's turns that do not end in an ordinary shot from where the
// ball lies: drops, re-hits, picking up, gimmes, mulligans, concessions and a
// missed swing. The rest of the controller is PlayerControlShell.cpp.
#include <string>

#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Mfc/CString.h"
#include "Win32/DebugOutput.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/Player.h"
#include "model/players/Team.h"
#include "round/PlayerControlShell.h"
#include "shell/ShellRegistry.h"

namespace {

// On-screen notices, each with the player's alias.
constexpr DWORD kTextFreeRelief = 24277;
constexpr DWORD kTextConcedes = 24278;
constexpr DWORD kTextGimme = 24279;
// The script events a drop holds back while the ball is placed.
constexpr int kDropEventKind = 2;

}  // namespace

// A text id that GetString does not find shows nothing, and the caller's step goes on regardless.
// The golfer's alias fills the text's placeholder.
void PlayerControlShell::ShowNotice(DWORD textId) {
  CString format;
  if (!GetString(textId, format)) return;
  const std::string text = Platform::FillPlaceholders(format.GetString(), {playerCommand.GetAlias()});
  RemoteMessage(text.c_str(), false, 0);
}

// The argument must read as a phrase after the golfer's name: "picks up" on hole 7 after 3 strokes
// ends the line with "picks up (3)". A missing player counts as 0 strokes.
void PlayerControlShell::TraceTurn(const char* what) {
  const CPlayer* player = gameCommand.GetPlayer(playerIndex);
  const int strokes = player ? player->GetStrokesThisHole() : 0;
  const std::string line = "Game " + std::to_string(gameId) + " hole " + std::to_string(gameCommand.GetHoleNumber()) +
                           ": " + playerCommand.GetName() + " " + what + " (" + std::to_string(strokes) + ")\n";
  OutputDebugStringA(line.c_str());
}

void PlayerControlShell::StartDrop() {
  if (playerCommand.IsViewed()) {
    // A redrop starts from the first drop's spot.
    if (redropCount <= 0) {
      // The spot is copied before PickupBall, because DropBall later moves the body to it and
      // FinishDrop hands it to Redrop. Without a ball position the old spot stays.
      if (const Position* ball = playerCommand.GetBallPosition()) dropSpot = *ball;
    }
    playerCommand.PickupBall();
  }
  PostCommandFront(PLAYERCONTROL_LIFT_BALL);
}

// Undoes the DisableAll of DropBall one script at a time, as the events are switched on for the
// selected script. With no scripts the index starts at -1 and nothing happens. FinishDrop,
// CancelDrop and ReHit all call this, so a new way out of a drop has to call it too.
void PlayerControlShell::EnableDropEvents() {
  ScriptCommand scripts;
  for (int index = scripts.GetScriptCount() - 1; index >= 0; --index) {
    scripts.Select(index);
    scripts.EnableEvents(kDropEventKind);
  }
}

void PlayerControlShell::BeginDrop() {
  UnaddressBall();
  playerCommand.BeginDrop();
  // SetUpShot keeps queueing itself and UnaddressBall may just have queued a retry; both go, so
  // that neither runs in the middle of the drop.
  Drop(PLAYERCONTROL_SET_UP_SHOT);
  Drop(PLAYERCONTROL_UNADDRESS_BALL);
  StartDrop();
}

void PlayerControlShell::ShowDropZone() {
  if (playerCommand.IsFreeRelief() && playerCommand.IsHuman()) ShowNotice(kTextFreeRelief);
  StartDrop();
}

void PlayerControlShell::LiftBall() {
  if (playerCommand.IsViewed()) playerCommand.PickupBall();
  // This is the waiting loop of a drop: the step queues itself again for as long as a drop is
  // required, and behind the other commands so that they get their turn.
  PostCommand(playerCommand.IsDropRequired() ? PLAYERCONTROL_LIFT_BALL : PLAYERCONTROL_TURN_STATUS);
}

void PlayerControlShell::CameraForward() {
  CCameraCommand camera;
  if (camera.Select(0)) camera.MoveForward(kDropCameraStep, 0);
  PostCommandFront(PLAYERCONTROL_LIFT_BALL);
}

void PlayerControlShell::CameraBackward() {
  CCameraCommand camera;
  if (camera.Select(0)) camera.MoveBackward(kDropCameraStep, 0);
  PostCommandFront(PLAYERCONTROL_LIFT_BALL);
}

void PlayerControlShell::SaveBodyPosition() {
  // The golfer's present place replaces the spot StartDrop took from the ball.
  if (const Position* body = playerCommand.GetBodyPosition()) dropSpot = *body;
  PostCommand(PLAYERCONTROL_DROP_BALL);
}

void PlayerControlShell::DropBall() {
  // A lift step left in the queue would pick the ball up again after it was dropped.
  Drop(PLAYERCONTROL_LIFT_BALL);
  ScriptCommand().DisableAll(kDropEventKind);
  playerCommand.MoveBodyDirect(dropSpot);
  playerCommand.DropBall();
  PostCommandFront(PLAYERCONTROL_FINISH_DROP);
}

void PlayerControlShell::FinishDrop() {
  CPlayer* player = playerCommand.GetPlayer();
  if (playerCommand.IsViewed()) {
    if (playerCommand.IsBodyMoving() || playerCommand.IsBallInFlight()) {
      PostCommandFront(PLAYERCONTROL_FINISH_DROP);
      return;
    }
    playerCommand.FinishDrop();
    playerCommand.WaitForBall();
    if (playerCommand.IsBallUnplayable()) {
      // A first unplayable result gives a redrop and a second one a placed ball: redropCount goes
      // from 0 to 1 and the drop starts over, then the next unplayable ball finds 1, is placed and
      // sets the count back to 0. The early return leaves the drop events held back for the
      // redrop.
      if (redropCount < 1) {
        playerCommand.Redrop(dropSpot);
        ++redropCount;
        PostCommandFront(PLAYERCONTROL_DROP_ZONE);
        return;
      }
      playerCommand.PlaceDrop();
      redropCount = 0;
    }
    // The side gets the position only here, once a redrop or a placing has settled it.
    if (CTeam* team = player ? player->GetTeam() : nullptr) team->ShareBallPosition(*player->GetBallPosition());
  }
  EnableDropEvents();
  if (player) {
    player->SetFinishedTurn(true);
    player->SetShotZone();
  }
  TraceTurn("drops");
  PostCommandFront(PLAYERCONTROL_TURN_STATUS);
}

void PlayerControlShell::CancelDrop() {
  Drop(PLAYERCONTROL_LIFT_BALL);
  Drop(PLAYERCONTROL_FINISH_DROP);
  playerCommand.CancelDrop();
  // A drop abandoned after the ball was let go held the drop's events back.
  EnableDropEvents();
  PostCommandFront(PLAYERCONTROL_TURN_STATUS);
}

void PlayerControlShell::ReHit() {
  // Either step would carry on with the drop that the re-hit replaces.
  Drop(PLAYERCONTROL_LIFT_BALL);
  Drop(PLAYERCONTROL_FINISH_DROP);
  CPlayer* player = gameCommand.GetPlayer(playerIndex);
  if (player) player->UseReHit();
  EnableDropEvents();
  if (player) player->SetShotZone();
  PostCommandFront(PLAYERCONTROL_RESTART_TURN);
}

void PlayerControlShell::MoveToFairwayRelief() {
  const Position* ball = playerCommand.GetBallPosition();
  if (ball && dropSpot.DistanceFrom(*ball) < kFairwayReliefReach && redropCount > 2) {
    playerCommand.MoveToFairwayRelief();
    redropCount = 0;
  }
}

void PlayerControlShell::TakeGimme() {
  // PostShot marks the shot as over and may queue another POST_SHOT; FinishTurn removes that one
  // when it runs.
  PostShot();
  playerCommand.TakeGimmie();
  TraceTurn("takes a gimme");
  ShowNotice(kTextGimme);
  PostCommandFront(PLAYERCONTROL_FINISH_TURN);
}

void PlayerControlShell::TakeConcession() {
  playerCommand.TakeConcession();
  TraceTurn("is given the hole");
  // No finish is queued directly, unlike after a gimme: PostShot repeats until its delay is over
  // and then queues FINISH_TURN.
  PostShot();
}

void PlayerControlShell::ConcedeHole() {
  PostShot();
  controllerClock.Stamp(kActivityChannel);
  playerCommand.ConcedesHole();
  TraceTurn("concedes the hole");
  ShowNotice(kTextConcedes);
  SendToRootShell(GM_HOLECONCEDED, 0);
  PostCommandFront(PLAYERCONTROL_FINISH_TURN);
}

void PlayerControlShell::SendConcedeCommand() {
  // StartTurn clears this mark. The hole itself is not conceded here, the request only goes out as
  // a menu command.
  pickingUp = true;
  SendMenuCommand(kMenuCommandConcede);
}

void PlayerControlShell::TakeMulligan() {
  playerCommand.TakeMulligan();
  TraceTurn("takes a mulligan");
  PostCommandFront(PLAYERCONTROL_TURN_STATUS);
}

void PlayerControlShell::MissedBall() {
  playerCommand.MissedBall();
  PostCommandFront(PLAYERCONTROL_SET_UP_SHOT);
}

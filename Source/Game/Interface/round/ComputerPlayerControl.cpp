/*
 * Plays a computer golfer's turn by steering the steps of LocalControlShell. SetUpShot posts
 * itself again until camera, body and a short wait are done, then finds a swing and posts Swing,
 * after which PostShot sends the continue command. When the turn is not viewed, the playing steps
 * lead to PickUpBall instead. The shared state is cameraReady, addressed and the clock channels,
 * whose stamps must be cleared for a later wait to start afresh.
 */
#include "round/ComputerPlayerControl.h"

#include "Utils/Utils.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Hole.h"
#include "model/players/AIGolfer.h"
#include "model/players/Player.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "round/InRoundPackets.h"

namespace {

CGameSettings& LiveSettings() { return *CSystemCommand().GetGameSettings(); }

// The continue command that finishes the computer's turn on every machine.
constexpr int kMenuCommandContinue = 28205;

}  // namespace

// Gives null when the current player is not an AIGolfer, so callers test the result.
AIGolfer* ComputerPlayerControl::Golfer() { return dynamic_cast<AIGolfer*>(playerCommand.GetPlayer()); }

bool ComputerPlayerControl::Accelerated() {
  AIGolfer* golfer = Golfer();
  return golfer && golfer->GetAIAbility()->values.AcceleratePlay();
}

bool ComputerPlayerControl::OnShellMessage(const ShellMessage& message) {
  // The camera message is used up here by running the preshot update, and the base class does not
  // see it.
  if (message.id == GM_CAMERAREADY) {
    UpdatePreshotMotion();
    return false;
  }
  return LocalControlShell::OnShellMessage(message);
}

bool ComputerPlayerControl::UpdatePreshotMotion() {
  LocalControlShell::UpdatePreshotMotion();
  // The base update runs first, so this value is the one that stands: ready only for the player
  // with the honors.
  cameraReady = gameCommand.PlayerHasHonors(playerIndex) ? 1 : 0;
  return false;
}

void ComputerPlayerControl::WaitTurn() {
  LocalControlShell::WaitTurn();
  // InMatchSuddenDeath is never set in a practice game.
  AIGolfer* golfer = Golfer();
  if (golfer && LiveSettings().InMatchSuddenDeath()) golfer->GetAIAbility()->InitNewRound();
}

void ComputerPlayerControl::StartTurn() {
  const AIGolfer* golfer = Golfer();
  // A drop owed from earlier goes before the viewed test, so it begins even in a turn that is not
  // viewed.
  if (golfer && golfer->MustDropNextSwing()) {
    BeginDrop();
  } else if (playerCommand.IsViewed()) {
    LocalControlShell::StartTurn();
  } else {
    PickUpBall();
  }
}

void ComputerPlayerControl::SetUpShot() {
  if (!playerCommand.IsViewed()) {
    PickUpBall();
    return;
  }
  // The stamp is set only on the first pass. Stamping on each pass would restart the wait, and the
  // fallback below would never be reached.
  if (controllerClock.NumStamps(kCameraWaitChannel) == 0) controllerClock.Stamp(kCameraWaitChannel);
  // A camera that never reports ready does not hold the round up.
  if (controllerClock.LastStamp(kCameraWaitChannel) > kCameraFallbackMs) {
    cameraReady = 1;
    // The body is moved to the ball as well, since the next test needs both the camera and the
    // body.
    playerCommand.MoveBody(playerCommand.GetBallPosition(), true);
  }
  if (!cameraReady || !playerCommand.AtBallPosition()) {
    // Posting the command again instead of looping here lets other work run between tries.
    PostCommand(PLAYERCONTROL_SET_UP_SHOT);
    return;
  }
  controllerClock.ClearStamps(kCameraWaitChannel);
  if (controllerClock.NumStamps(kPeerSwingChannel) == 0) controllerClock.Stamp(kPeerSwingChannel);
  if (controllerClock.LastStamp(kPeerSwingChannel) < kAtBallWaitMs) {
    PostCommand(PLAYERCONTROL_SET_UP_SHOT);
    return;
  }
  LocalControlShell::SetUpShot();
  AIGolfer* golfer = Golfer();
  if (golfer && golfer->FindSwing()) {
    // Set up commands still queued are removed before the swing is posted, or the shot would be
    // set up again after it.
    Drop(PLAYERCONTROL_SET_UP_SHOT);
    playerCommand.AtBallPosition();
    PostCommand(PLAYERCONTROL_SWING);
    controllerClock.ClearStamps(kPeerSwingChannel);
    return;
  }
  if (!golfer) return;
  const float distance = golfer->GetDistanceFromHole(false);
  // The distance is rounded to the nearest whole number: 2.6 counts as 3, so a gimme distance of 3
  // accepts it and 2 does not.
  if (!LiveSettings().IsRemoteGame() && distance != 0.0f &&
      LiveSettings().GimmieDistance() >= static_cast<int>(distance + 0.5f)) {
    golfer->ForceHoleOut(false);
    TakeGimme();
    return;
  }
  // No swing can be found: a due drop is placed and the shot set up again; otherwise the
  // golfer picks up rather than hold the round up.
  if (playerCommand.IsDropRequired() && playerCommand.PlaceDrop()) {
    PostCommand(PLAYERCONTROL_SET_UP_SHOT);
    return;
  }
  // A drop still required at this point could not be placed, so it is cancelled before the golfer
  // picks up.
  if (playerCommand.IsDropRequired()) playerCommand.CancelDrop();
  PickUpBall();
}

void ComputerPlayerControl::Swing() {
  if (!playerCommand.IsViewed()) {
    PickUpBall();
    return;
  }
  Drop(PLAYERCONTROL_IDLE_MOTION);
  const CPlayer* player = playerCommand.GetPlayer();
  // A ball already in the hole needs no address and no swing of the player, only the base step.
  if (player && player->GetBallPosition()->IsThis(LIE_IN_THE_HOLE)) {
    LocalControlShell::Swing();
  } else {
    AddressBall();
    WaitForAddress();
    playerCommand.AtBallPosition();
    if (playerCommand.Swing(this)) {
      // The post-shot stamps are cleared so that PostShot times its pause from this shot and not
      // from an earlier one.
      controllerClock.ClearStamps(kComputerPostShotChannel);
      LocalControlShell::Swing();
    } else {
      // After a failed swing the set up goes to the front of the queue, ahead of commands already
      // waiting.
      PostCommandFront(PLAYERCONTROL_SET_UP_SHOT);
    }
  }
  // The next set up must wait for the camera again, whether or not this swing succeeded.
  cameraReady = 0;
}

void ComputerPlayerControl::WaitForAddress() {
  // The motion runs on the animations; one that never ends must not hold
  // the program, so the wait is bounded by steps and by program time.
  const DWORD start = GetAccurateTickCount();
  CAnimationCommand animations;
  for (int step = 0; step < kAddressSteps && playerCommand.IsBodyMoving(); ++step) {
    // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps round to
    // zero.
    if (GetAccurateTickCount() - start > kAddressWaitMs) break;
    animations.UpdateAnimations();
  }
}

void ComputerPlayerControl::BallInFlight() {
  if (playerCommand.IsViewed())
    LocalControlShell::BallInFlight();
  else
    PickUpBall();
}

void ComputerPlayerControl::PostShot() {
  LiveSettings().SetGameJustLoaded(false);
  LocalControlShell::PostShot();
  // PostShot may run repeatedly, and only its first pass starts the clock.
  if (controllerClock.NumStamps(kComputerPostShotChannel) == 0) controllerClock.Stamp(kComputerPostShotChannel);
  const bool rested =
      !playerCommand.IsBodyMoving() && controllerClock.LastStamp(kComputerPostShotChannel) > kContinueAfterMs;
  // The turn continues once the body is still and the pause has passed. Accelerated play waits for
  // neither.
  if (rested || Accelerated()) SendMenuCommand(kMenuCommandContinue);
}

void ComputerPlayerControl::PickUpBall() {
  if (!playerCommand.IsViewed()) {
    // The kernel may never find a swing; the golfer picks up all the same.
    AIGolfer* golfer = Golfer();
    // The search is done in the loop's condition, so the body is empty. It ends at the first swing
    // found or after kFindSwingTries.
    for (int tries = 0; golfer && tries < kFindSwingTries && !golfer->FindSwing(); ++tries) {
    }
  }
  // Queued commands go first, so no step of the abandoned shot runs after the pick up. The player
  // is marked finished before the team is told.
  ClearCommands();
  if (CPlayer* player = playerCommand.GetPlayer()) {
    player->SetFinishedTurn(true);
    player->SetPostshot();
    if (CTeam* team = player->GetTeam()) team->MemberPickedUp(player);
  }
  LocalControlShell::PickUpBall();
}

void ComputerPlayerControl::LiftBall() {
  MoveToFairwayRelief();
  // The drop is put at the front so that it follows the move before any other queued step.
  PostCommandFront(PLAYERCONTROL_DROP_BALL);
}

void ComputerPlayerControl::MoveToFairwayRelief() {
  AIGolfer* golfer = Golfer();
  if (!golfer || !golfer->MustDropNextSwing()) {
    LocalControlShell::MoveToFairwayRelief();
    return;
  }
  // The flag is cleared here so that the same drop is not begun again on the next turn.
  golfer->MustDropNextSwing(false);
  const CHole* hole = golfer->GetCurrentHole();
  Position spot = hole ? hole->MovePositionToFairway(*golfer->GetBallPosition()) : *golfer->GetBallPosition();
  // The height is set after the move and before the updates, so ball, golfer, body and waiting
  // place all get the same finished spot.
  spot.SetElevation();
  golfer->UpdateBallPosition(spot);
  golfer->UpdatePosition(spot);
  golfer->UpdateBodyPosition(spot, false, true, true);
  golfer->UpdateWaitPosition(spot);
  redropCount = 0;
}

void ComputerPlayerControl::IdleMotion() {
  // While the computer sets up a shot, seven idle ticks in ten are skipped.
  if (IsQueued(PLAYERCONTROL_SET_UP_SHOT) && random(100) <= 69) return;
  LocalControlShell::IdleMotion();
}

void ComputerPlayerControl::AddressBall() {
  if (!Accelerated()) {
    LocalControlShell::AddressBall();
    return;
  }
  // A second call leaves the stamps alone, so the times still count from the first address.
  if (addressed) return;
  playerCommand.FlushGolferAnimations();
  // A queued unaddress would undo this step, so it is removed. UnaddressBall drops the opposite
  // command in the same way.
  Drop(PLAYERCONTROL_UNADDRESS_BALL);
  controllerClock.Stamp(kAddressChannel);
  controllerClock.Stamp(kActivityChannel);
  addressed = 1;
}

void ComputerPlayerControl::UnaddressBall() {
  if (!Accelerated()) {
    LocalControlShell::UnaddressBall();
    return;
  }
  if (!addressed) return;
  playerCommand.FlushGolferAnimations();
  Drop(PLAYERCONTROL_ADDRESS_BALL);
  addressed = 0;
}

void ComputerPlayerControl::ConcedeHole() {
  cameraReady = 0;
  LocalControlShell::ConcedeHole();
}

// A team that is not human skips LocalControlShell's version and uses that of PlayerControlShell
// directly.
void ComputerPlayerControl::SendConcedeCommand() {
  if (playerCommand.IsHumanTeam())
    LocalControlShell::SendConcedeCommand();
  else
    PlayerControlShell::SendConcedeCommand();
}

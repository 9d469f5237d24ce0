/*
 * Adds the network side to the turn steps of a player on this machine. The overrides run the base
 * controller's step and send a packet before or after it, and that order decides which state the
 * peers are told of. The player's record goes out through SendSynchronize, which stamps it with
 * the controller's current state.
 */
#include "round/LocalControlShell.h"

#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Mfc/CString.h"
#include "model/Commands/ErrorCommand.h"
#include "model/players/Player.h"
#include "model/players/PlayerInformation.h"
#include "model/players/Team.h"
#include "round/InRoundPackets.h"

namespace {

// The question before conceding, with the player's alias.
constexpr DWORD kTextConcedeQuestion = 23276;
// The gimme every machine takes for the player.
constexpr int kMenuCommandGimme = 28208;

}  // namespace

LocalControlShell::LocalControlShell(int gameIdIn, int playerIndexIn) : PlayerControlShell(gameIdIn, playerIndexIn) {}

void LocalControlShell::OnSwingMessage() {
  TraceTurn("plays a stroke");
  CPlayer* player = playerCommand.GetPlayer();
  if (player) SendPacket(BuildSwingPacket(*player->GetSwing(), gameId, playerIndex));
}

void LocalControlShell::SendSynchronize() {
  PlayerInformation information;
  playerCommand.GetCurrentInformation(information);
  // The peer applies the record only in a matching state; these three match any.
  const int state = GetState();
  const bool anyState = state == PLAYERCONTROL_MOVE_TO_POSITION || state == PLAYERCONTROL_MOVE_BALL_POSITION ||
                        state == PLAYERCONTROL_WAIT_FOR_TEAM;
  // Written after GetCurrentInformation has filled the record, because it replaces whatever that
  // call left in word0.
  information.word0 = anyState ? 0 : static_cast<DWORD>(state);
  SendPacket(BuildPlayerSyncPacket(information, gameId, playerIndex));
}

void LocalControlShell::WaitTurn() {
  PlayerControlShell::WaitTurn();
  // Cleared after the base step, so motions queued by that step go as well.
  motionQueue.clear();
}

// The record is sent before the base step runs, so it carries the state the controller held on
// entry.
void LocalControlShell::UpdateTurnStatus() {
  if (playerCommand.WaitTurn()) SendSynchronize();
  PlayerControlShell::UpdateTurnStatus();
}

void LocalControlShell::WaitHoleOut() {
  if (playerCommand.WaitTurn()) SendSynchronize();
  PlayerControlShell::WaitHoleOut();
}

void LocalControlShell::WaitForTeam() {
  const CPlayer* player = playerCommand.GetPlayer();
  const CTeam* team = player ? player->GetTeam() : nullptr;
  // While team members still have to play, the test stops before playerCommand.WaitTurn is called,
  // so neither the wait nor the record happens yet. A player without a team sends nothing here.
  if (team && !team->MembersStillToPlay() && playerCommand.WaitTurn()) SendSynchronize();
  PlayerControlShell::WaitForTeam();
}

// Sent after the base step, the reverse of QueueBallAtRest, so the peers get the record as the
// restart left it.
void LocalControlShell::RestartTurn() {
  PlayerControlShell::RestartTurn();
  SendSynchronize();
}

void LocalControlShell::QueueBallAtRest() {
  SendSynchronize();
  PlayerControlShell::QueueBallAtRest();
}

// Posted at the front so that the question comes before whatever the base step queued. A drop
// still to be made holds it back.
void LocalControlShell::StartTurn() {
  PlayerControlShell::StartTurn();
  if (playerCommand.IsPickupSuggested() && !playerCommand.IsDropRequired())
    PostCommandFront(PLAYERCONTROL_SEND_CONCEDE);
}

// The flag is used up by each call, whatever the answer. Unless a wait sets it again, the next
// call returns without asking. The base concedes only on a yes.
void LocalControlShell::SendConcedeCommand() {
  const bool waited = flags.GetFlag(CONTROLLER_TURN_WAITED);
  flags.SetFlag(CONTROLLER_TURN_WAITED, false);
  if (!waited) return;
  CString format;
  GetString(kTextConcedeQuestion, format);
  const std::string text = Platform::FillPlaceholders(format.GetString(), {playerCommand.GetAlias()});
  if (CErrorCommand().Show(text.c_str(), "", MB_YESNO) == IDYES) PlayerControlShell::SendConcedeCommand();
}

void LocalControlShell::PickUpBall() {
  PlayerControlShell::PickUpBall();
  SendPacket(BuildTurnPacket(PACKET_PICKUP, gameId, playerIndex));
  // Read after the base step, so the record describes the player with the ball already picked up.
  PlayerInformation information;
  playerCommand.GetCurrentInformation(information);
  SendPacket(BuildPlayerInformationPacket(information, gameId, playerIndex));
}

void LocalControlShell::BallAtRest() {
  if (playerCommand.IsGimmieAvailable()) SendMenuCommand(kMenuCommandGimme);
  PlayerControlShell::BallAtRest();
}

void LocalControlShell::DropBall() {
  PlayerControlShell::DropBall();
  // Without a body position no packet goes out, but the wait for the ball starts all the same.
  if (const Position* body = playerCommand.GetBodyPosition())
    SendPacket(BuildBodyPositionPacket(*body, gameId, playerIndex));
  playerCommand.WaitForBall();
}

void LocalControlShell::CancelDrop() {
  PlayerControlShell::CancelDrop();
  SendPacket(BuildCancelDropPacket(gameId, playerIndex));
}

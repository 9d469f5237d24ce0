#pragma once
// The controller of a player who plays on this machine, human or computer: it
// tells the other machines what the player does (his turn record, picking
// up, drops, the swing itself, a gimme) and asks before conceding.
#include "model/players/SwingInfo.h"
#include "round/PlayerControlShell.h"

class LocalControlShell : public PlayerControlShell, public SwingMessageCallBackC {
 public:
  LocalControlShell(int gameId, int playerIndex);

  // The kernel took the player's swing: it goes to every machine.
  void OnSwingMessage() override;

  void SendSynchronize() override;
  // A local player never plays a swing received from elsewhere.
  void QueueSwing(SWINGINFO_MSG*) override {}
  void WaitTurn() override;
  void SendConcedeCommand() override;
  void WaitHoleOut() override;
  void PickUpBall() override;
  void RestartTurn() override;
  void StartTurn() override;
  void QueueBallAtRest() override;
  void BallAtRest() override;
  void CancelDrop() override;
  void DropBall() override;
  void UpdateTurnStatus() override;
  void WaitForTeam() override;
};

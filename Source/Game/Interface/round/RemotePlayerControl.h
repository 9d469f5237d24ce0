#pragma once
// The controller of a player who plays on another machine: it queues what the
// player's own machine sends (swings, drops, cancelled drops, information and
// synchronize records) and replays it in the same order of states, applying a
// turn record only once this controller has reached the state the peer sent
// it from. Waits on a quiet peer end after fixed times when the player is next
// to play on a viewed game.
#include "round/PlayerControlShell.h"

class RemotePlayerControl : public PlayerControlShell {
 public:
  // How long a viewed golfer next to play waits on the peer (ms): for the
  // record that restarts his turn, for a swing from an occupied spot, and for
  // the record after his ball came to rest.
  static constexpr DWORD kRestartWaitMs = 15'000;
  static constexpr DWORD kOccupiedSwingWaitMs = 15'000;
  static constexpr DWORD kBallAtRestWaitMs = 20'000;

  RemotePlayerControl(int gameId, int playerIndex);

  ControlType GetControlType() override { return kControlRemote; }
  bool OnShellMessage(const ShellMessage& message) override;

  // The peer's packets for this player (the message's param); false, and the
  // packet left for other shells, when it is for another player or game.
  virtual bool ReceiveSwingPacket(const ShellMessage& message);
  virtual bool ReceiveInformationPacket(const ShellMessage& message);
  virtual bool ReceiveBodyPositionPacket(const ShellMessage& message);
  // ProcessSynchronize until it applies nothing, at most limit - 1 times.
  void ProcessAllSynchronize(int limit);

  bool UpdatePreshotMotion() override;
  void ReceiveSynchronize(PlayerInformation* information) override;
  bool ProcessSynchronize() override;
  void ResetStates() override;
  // The peer places the golfer.
  void MoveToIdealPosition(const APosition*, bool, bool) override {}
  void WaitRemoteSwing() override;
  void Swing() override;
  void MissedBall() override;
  void IdleMotion() override;
  void RestartTurn() override;
  void QueueBallAtRest() override;
  void TakeMulligan() override;
  void UpdateTurnStatus() override;
  void WaitHoleOut() override;
  void SetUpShot() override;
  void WaitForTeam() override;
  void PickUpBall() override;
  void LiftBall() override;
  void DropBall() override;
  void CancelDrop() override;
  void ConcedeHole() override;

  // The process-wide first-restart flag: set by every remote controller made,
  // cleared by the first RestartTurn that restarts a turn. Tests clear it.
  static bool IsFirstRestart();
  static void ResetFirstRestart();

 private:
  // Viewed, next to play, and more than ms since the channel was stamped.
  bool HasWaitedOnPeer(ClockChannel channel, DWORD ms);
  // Whether the packet names this controller's game and player.
  bool IsForMe(const NetworkPacket& packet) const;
  // Plays the oldest queued drop or cancelled drop when the golfer has got to
  // it: in his turn (inTurn), on the hole and strokes it was made from. Drops
  // for a hole or a stroke he has passed are forgotten. Whether it played one.
  bool RunDueDrop(bool inTurn);
  // Plays the oldest queued concession once the golfer has got to the turn it was made in, after
  // what the peer sent before it; one for a hole he has left is forgotten. Whether one is still
  // to be played.
  bool ConcessionWaits();
  // The oldest queued swing is for a later hole or stroke than the golfer's:
  // its packet ran ahead of this machine's round.
  bool IsSwingAhead();
  // Drops the queued swings of strokes this machine has counted already,
  // each with a log line; true when no swing is left to play.
  bool DropPlayedSwings();
};

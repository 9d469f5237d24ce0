#pragma once
// The controller of one player of a game: a shell whose queue holds the
// player's turn states, stepped by its game shell.
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "shell/GolfShell.h"

// The controller's own codes that the game and level shells post.
enum PlayerControlState : int {
  PLAYERCONTROL_START_TURN = 109,
  PLAYERCONTROL_TURN_STATUS = 117,
  PLAYERCONTROL_WAIT_TURN = 129,
  PLAYERCONTROL_WAIT_HOLE_OUT = 131,
  PLAYERCONTROL_PICK_UP_BALL = 145,
  PLAYERCONTROL_APPLY_INFORMATION = 146,
  PLAYERCONTROL_CLEAR_INFORMATION = 165,
};

// Least form: selects its game and player, answers its kind and whether its
// player is on screen, and picks the ball up (145, then waits for the hole
// out, 131); every other code leaves it idle. Lacks the turn cycle, the
// motions, the caddie, the drops, gimmes, mulligans, concessions, replays and
// the records of network peers.
class PlayerControlShell : public CGolfShell {
 public:
  PlayerControlShell(int gameId, int playerIndex);

  // 0 human, 1 computer, 3 remote.
  virtual int GetControlType() = 0;
  // Whether the player is the one on screen.
  bool IsViewed();
  // Forgets every queued code.
  virtual void ResetStates();

  bool Process() override;

  int GetGameId() const { return gameId; }
  int GetPlayerIndex() const { return playerIndex; }

 protected:
  // Ends the player's hole without playing it on.
  virtual void PickUpBall();

  CGameCommand game;
  PlayerCommand player;
  int playerIndex;
  int gameId;
};

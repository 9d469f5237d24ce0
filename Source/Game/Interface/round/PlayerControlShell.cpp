#include "round/PlayerControlShell.h"

PlayerControlShell::PlayerControlShell(int game_, int index) : game(game_), playerIndex(index), gameId(game_) {
  player.Select(gameId, playerIndex);
}

bool PlayerControlShell::IsViewed() { return player.IsViewed(); }

void PlayerControlShell::ResetStates() { ClearCommands(); }

bool PlayerControlShell::Process() {
  if (GetState() == PLAYERCONTROL_PICK_UP_BALL) PickUpBall();
  return true;
}

void PlayerControlShell::PickUpBall() {
  player.PickupBall();
  PostCommandFront(PLAYERCONTROL_WAIT_HOLE_OUT);
}

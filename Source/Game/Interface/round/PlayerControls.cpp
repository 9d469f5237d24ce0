/*
 * Builds the controller for a golfer, testing for remoteness first so that another machine's
 * computer golfer counts as remote.
 */
#include "round/PlayerControls.h"

#include "model/players/Player.h"

PlayerControlShell* NewPlayerControl(const CPlayer& player, int gameId, int playerIndex) {
  if (player.IsRemote()) return new RemotePlayerControl(gameId, playerIndex);
  if (player.IsAIGolfer()) return new ComputerPlayerControl(gameId, playerIndex);
  return new HumanPlayerControl(gameId, playerIndex);
}

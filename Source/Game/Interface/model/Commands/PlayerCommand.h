#pragma once
// One player of one game: Select aims the command at the player of that index
// in the game; the other calls act on it. A Select that fails keeps the
// previous selection; with none, calls answer 0 or null.
#include "model/Commands/GolfCommand.h"

class CPlayer;

class PlayerCommand : public CGolfCommand {
 public:
  PlayerCommand() : mGameId(-1), mPlayerId(-1) {}

  // True when the game has a player of that index.
  bool Select(int gameId, int playerId);
  // The kernel's player, read in place.
  CPlayer* GetPlayer();

 private:
  int mGameId;
  int mPlayerId;
};

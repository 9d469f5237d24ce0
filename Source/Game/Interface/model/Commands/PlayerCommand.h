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
  // Aims at the player whose network id (CPlayer::GetRemoteID) is given, in
  // whichever game holds it.
  bool SelectRemotePlayer(int networkId);
  // The kernel's player, read in place.
  CPlayer* GetPlayer();
  // The player has left the game and takes no more turns.
  bool IsGone();
  // The player leaves the game; a golfer of this machine in a network game in
  // progress tells the other machines, which let theirs go too.
  bool LeaveGame();

 private:
  int mGameId;
  int mPlayerId;
};

#pragma once
// One game (pairing) of the round. Create makes a game and answers its id;
// Select aims the command at a game; the other calls act on the selected game.
// A Select that fails keeps the previous selection; with none, calls answer
// 0 or null.
#include "model/Commands/GolfCommand.h"

class CGameSettings;
class CPlayer;

class CGameCommand : public CGolfCommand {
 public:
  CGameCommand() : mGameId(-1) {}
  // Selects the game at once.
  explicit CGameCommand(int gameId);

  // True when the id names a game; then later calls act on it.
  bool Select(int gameId);
  int GetGameID() const { return mGameId; }

  // A new game of the session, with a copy of the live game settings; owner is
  // what the level that owns the game passes. Answers the game's id (it is not
  // selected), or -1 without a kernel.
  int Create(unsigned long owner);

  // The game's players in playing order: the player at the index, or null.
  CPlayer* GetPlayer(int index);
  int GetNumPlayers();
  // The game's own settings, read-only.
  const CGameSettings* GetSettings();

 private:
  int mGameId;
};

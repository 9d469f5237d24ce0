#pragma once
// The caddie book of a round: the course notes and tips of the hole.
#include "AppShell.h"
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that keeps the game it is given and stays open
// until closed; lacks the notes, the tips, their audio and the notes file.
class CaddieBookShell : public LeastFormScreen {
 public:
  explicit CaddieBookShell(CAppShell* owner) : LeastFormScreen(owner) {}

  // The game (pairing) whose course notes it shows.
  void SetGameId(int gameId) { mGameId = gameId; }
  int GetGameId() const { return mGameId; }

 private:
  int mGameId = 0;
};

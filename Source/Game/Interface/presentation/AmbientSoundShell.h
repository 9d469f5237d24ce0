#pragma once
// The course ambience of a round, for the game on screen.
#include "shell/GolfShell.h"

// Least form: keeps the game it plays for; lacks the ambience script and the
// background-noise steps.
class AmbientSoundShell : public CGolfShell {
 public:
  explicit AmbientSoundShell(int gameId) : mGameId(gameId) {}

  int GetGameId() const { return mGameId; }

 private:
  int mGameId;
};

#pragma once
// The who's-playing screen: the golfers of the game.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the golfer lists, adding and removing golfers.
class CWhosPlayingShell : public LeastFormScreen {
 public:
  explicit CWhosPlayingShell(CShell* parent) : LeastFormScreen(parent) {}
};

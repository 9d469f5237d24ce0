#pragma once
// The full-screen board of the side bets' winnings.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the board
// and its winnings.
class SideBetDisplayShell : public LeastFormScreen {
 public:
  explicit SideBetDisplayShell(CGolfShell* owner) : LeastFormScreen(owner) {}
};

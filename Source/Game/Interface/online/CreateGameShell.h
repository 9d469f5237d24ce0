#pragma once
// Creating a network game.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the game's name, limits and creating it.
class CCreateGameShell : public LeastFormScreen {
 public:
  CCreateGameShell() : LeastFormScreen(nullptr) {}
};

#pragma once
// A network client's wait while the host sets up the game.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the wait box and the host's messages.
class WaitForGameSetupShell : public LeastFormScreen {
 public:
  WaitForGameSetupShell() : LeastFormScreen(nullptr) {}
};

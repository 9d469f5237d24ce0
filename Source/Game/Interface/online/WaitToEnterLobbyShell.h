#pragma once
// The wait before a network game's lobby.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the wait box and entering the lobby.
class WaitToEnterLobbyShell : public LeastFormScreen {
 public:
  WaitToEnterLobbyShell() : LeastFormScreen(nullptr) {}
};

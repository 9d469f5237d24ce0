#pragma once
// The lobby screens a network session opens in its lobby state.
#include "online/CasualTab.h"
#include "online/LobbyShell.h"
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the list of
// the local network's games and joining one.
class LANLobbyShell : public LeastFormScreen {
 public:
  LANLobbyShell() : LeastFormScreen(nullptr) {}
};

// Least form: an empty screen that stays open until closed; lacks the address
// entry, hosting and joining.
class DirectIPLobbyShell : public LeastFormScreen {
 public:
  DirectIPLobbyShell() : LeastFormScreen(nullptr) {}
};

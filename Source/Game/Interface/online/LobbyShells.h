#pragma once
// The lobby screens a network session opens in its lobby state.
#include "controls/ExpandListOwner.h"
#include "model/Commands/NetworkCommand.h"
#include "shell/LeastFormScreen.h"

// Least form: an empty screen titled with its text id that stays open until
// closed; lacks the rooms, the game list and its tree, chat and joining.
class CLobbyShell : public LeastFormScreen, public CExpandListOwner {
 public:
  explicit CLobbyShell(int titleId) : LeastFormScreen(nullptr), mTitleId(titleId) {}
  int GetTitleId() const { return mTitleId; }
  int GetNumberOfGames() override { return NetworkCommand().GetNumberOfGames(); }

 private:
  int mTitleId;
};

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

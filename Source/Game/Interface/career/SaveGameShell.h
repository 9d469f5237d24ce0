#pragma once
// The save-game pop-up of a round.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the name entry, the file list and the saving.
class SaveGameShell : public LeastFormScreen {
 public:
  explicit SaveGameShell(CShell* parent) : LeastFormScreen(parent) {}
};

#pragma once
// The browser of games on the local network.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the game list and joining.
class CFindLANGameShell : public LeastFormScreen {
 public:
  explicit CFindLANGameShell(CShell* parent) : LeastFormScreen(parent) {}
};

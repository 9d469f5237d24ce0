#pragma once
// The connecting box of an internet game.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the connection steps and their texts.
class ConnectionStatusShell : public LeastFormScreen {
 public:
  ConnectionStatusShell() : LeastFormScreen(nullptr) {}
};

#pragma once
// The chat entry of a network round.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the entry line and sending.
class ChatShell : public LeastFormScreen {
 public:
  explicit ChatShell(CShell* parent) : LeastFormScreen(parent) {}
};

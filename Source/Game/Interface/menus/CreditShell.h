#pragma once
// The credits.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the rolling credits.
class CCreditShell : public LeastFormScreen {
 public:
  explicit CCreditShell(CShell* parent) : LeastFormScreen(parent) {}
};

#pragma once
// The screen that ends the demonstration game.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks its picture and the way out.
class CDemoExitShell : public LeastFormScreen {
 public:
  explicit CDemoExitShell(CShell* parent) : LeastFormScreen(parent) {}
};

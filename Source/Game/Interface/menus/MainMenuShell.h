#pragma once
// The main menu.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks its buttons, the profiles and every choice.
class CMainMenuShell : public LeastFormScreen {
 public:
  explicit CMainMenuShell(CShell* parent) : LeastFormScreen(parent) {}
};

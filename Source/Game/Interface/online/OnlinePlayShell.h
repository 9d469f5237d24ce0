#pragma once
// The host screen of the outside online front end.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the outside front end, the accelerators and blocking close.
class OnlinePlayShell : public LeastFormScreen {
 public:
  OnlinePlayShell() : LeastFormScreen(nullptr) {}
};

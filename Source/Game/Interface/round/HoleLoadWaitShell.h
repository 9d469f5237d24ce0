#pragma once
// The centred wait pop-up shown while a hole loads.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the 380x180 pop-up, its text and closing on shell message 1133.
class HoleLoadWaitShell : public LeastFormScreen {
 public:
  HoleLoadWaitShell() : LeastFormScreen(nullptr) {}
};

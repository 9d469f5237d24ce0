#pragma once
// Choosing the golfer for sim mode.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the golfer list and the choice.
class SimModeShell : public LeastFormScreen {
 public:
  explicit SimModeShell(CShell* parent) : LeastFormScreen(parent) {}
};

#pragma once
// The world-tour scenario screen.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the scenarios and starting one.
class WTScenarioShell : public LeastFormScreen {
 public:
  explicit WTScenarioShell(CShell* parent) : LeastFormScreen(parent) {}
};

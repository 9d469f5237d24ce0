#pragma once
// The quick body setup of a new golfer, opened from the main menu.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; its OK (Next)
// closes it forward with kAccepted. Lacks the body choices and making the golfer.
class SetupGolferShell : public LeastFormScreen {
 public:
  // The exit code of an accepted setup: the owner goes on to the creator.
  static constexpr int kAccepted = 31855;

  explicit SetupGolferShell(CShell* parent) : LeastFormScreen(parent) {}

  bool OnNext() override {
    SetExitCode(kAccepted);
    return LeastFormScreen::OnNext();
  }
};

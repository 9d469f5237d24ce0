#pragma once
// The title page on the way to the main menu.
#include "AppShell.h"
#include "model/Commands/SystemCommand.h"
#include "shell/LeastFormScreen.h"

// Least form: closes with the main menu at its first tick, so the start goes
// on, after the kernel has prepared its universal golfer; lacks the title
// picture, the version text and its own clock.
class TitleShell : public LeastFormScreen {
 public:
  explicit TitleShell(CShell* parent) : LeastFormScreen(parent, APPSHELL_MAIN_MENU) {}

  bool Process() override {
    CSystemCommand().InitUnivGolfer();
    return LeastFormScreen::Process();
  }
};

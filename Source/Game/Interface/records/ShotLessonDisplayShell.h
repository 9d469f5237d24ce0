#pragma once
// The card of the shot lesson being played, shown before each try: the
// lesson's title and instructions. The lesson level keeps it as its child and
// notices it has closed when its tick answers false.
#include "Win32/Messages.h"
#include "shell/GolfShell.h"

// Least form: closes on the player's input (a left click or a key press);
// lacks its full-screen panel, the lesson's title and instruction pages by
// control method, and its OK button.
class ShotLessonDisplayShell : public CGolfShell {
 public:
  ShotLessonDisplayShell() = default;

  bool OnMouse(const ShellMouseEvent& event) override {
    if (event.message != WM_LBUTTONDOWN && event.message != WM_LBUTTONDBLCLK) return CGolfShell::OnMouse(event);
    PostCommand(SHELL_CLOSE);
    return true;
  }
  bool OnKey(const ShellKeyEvent& event) override {
    if (event.message != WM_KEYDOWN) return CGolfShell::OnKey(event);
    PostCommand(SHELL_CLOSE);
    return true;
  }
};

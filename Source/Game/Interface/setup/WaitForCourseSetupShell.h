#pragma once
// The modal box a network client shows while the host picks the course. The
// host's settings (shell message 2) close it towards the course screen; a lost
// connection or a session error closes it back, so a client whose host has
// gone never waits for ever.
#include "shell/DialogScreen.h"

class Animate;
class AnimatedText;

class WaitForCourseSetupShell : public CDialogScreen {
 public:
  // The shell message that carries the host's game settings.
  static constexpr int kHostSettingsMessage = 2;
  static constexpr int kCourseSettingsScreen = 155;
  static constexpr int kBackScreen = 103;

  // On the root shell.
  WaitForCourseSetupShell();
  ~WaitForCourseSetupShell() override;

  // The modal box, its picture and its text.
  void Start() override;
  // Message 2 closes towards the course screen; a lost connection closes back.
  // Every message then goes to the dialog base.
  bool OnShellMessage(const ShellMessage& message) override;
  UINT GetPriority() override { return 1; }
  // The box takes no point of the screen.
  int QueryAtPoint(POINT, int) override { return 0; }

  Animate* GetPicture() const { return mPicture; }
  AnimatedText* GetText() const { return mText; }

 private:
  Animate* mPicture;
  AnimatedText* mText;
};

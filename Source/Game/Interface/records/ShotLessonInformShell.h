#pragma once
// The in-round pop-up that tells a career golfer about a shot he may learn:
// a title and a message; a click closes it.
#include "Win32/Messages.h"
#include "shell/GolfShell.h"

// Least form: keeps its two texts and closes on a left click; lacks its
// full-screen card, the texts drawn on it and its sound.
class ShotLessonInformShell : public CGolfShell {
 public:
  ShotLessonInformShell() = default;

  void SetTexts(int titleTextId, int messageTextId) {
    mTitleTextId = titleTextId;
    mMessageTextId = messageTextId;
  }
  int GetTitleTextId() const { return mTitleTextId; }
  int GetMessageTextId() const { return mMessageTextId; }

  bool OnMouse(const ShellMouseEvent& event) override {
    if (event.message != WM_LBUTTONDOWN && event.message != WM_LBUTTONDBLCLK) return CGolfShell::OnMouse(event);
    PostCommand(SHELL_CLOSE);
    return true;
  }

 private:
  int mTitleTextId = 0;
  int mMessageTextId = 0;
};

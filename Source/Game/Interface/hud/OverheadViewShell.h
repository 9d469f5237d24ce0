#pragma once
// The overhead view (box 9): the hole seen from above with the ball's path.
#include "hud/IndicatorShell.h"

// Least form: a closed box at its point that enables and follows the viewed
// player as every box does and keeps whether it was faded in and the last
// command it was given; lacks the view itself, its machine setting and what
// its commands do.
class OverheadViewShell : public IndicatorShell {
 public:
  OverheadViewShell(CAnimatedDisplayShell* owner, POINT topLeft) : IndicatorShell(owner, topLeft, INDICATOR_OVERHEAD) {
    MoveTo(topLeft);
  }

  void FadeIn(DWORD ms) override {
    mFadedIn = true;
    IndicatorShell::FadeIn(ms);
  }
  void FadeOut(DWORD ms) override {
    mFadedIn = false;
    IndicatorShell::FadeOut(ms);
  }
  bool IsFadedIn() const { return mFadedIn; }
  bool ExecuteCommand(int code) override {
    mLastCommand = code;
    return true;
  }
  int GetLastCommand() const { return mLastCommand; }

 private:
  bool mFadedIn = false;
  int mLastCommand = 0;
};

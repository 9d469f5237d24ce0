#pragma once
// The swing feedback panel (box 11): how the last swing went, sliding open
// after a shot.
#include "hud/IndicatorShell.h"

// Least form: a closed box at its point that follows the viewed player and
// keeps whether it is slid open; lacks the panel, its pictures and what
// slides it open after a swing.
class VQTFeedbackShell : public IndicatorShell {
 public:
  VQTFeedbackShell(CAnimatedDisplayShell* owner, POINT topLeft)
      : IndicatorShell(owner, topLeft, INDICATOR_SWING_FEEDBACK) {
    MoveTo(topLeft);
  }

  // Opens or closes the panel over ms.
  void SlideIn(DWORD ms) {
    mSlidOpen = true;
    FadeIn(ms);
  }
  void SlideOut(DWORD ms) {
    mSlidOpen = false;
    FadeOut(ms);
  }
  bool IsSlidOpen() const { return mSlidOpen; }

 private:
  bool mSlidOpen = false;
};

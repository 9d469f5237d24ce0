#pragma once
// The hole clock (box 6, at the top of the screen): the time a player has
// left for the hole in a timed game.
#include "hud/IndicatorShell.h"

// Least form: a closed box at its point that fades with the display; lacks
// the clock face, the timing, the violation pop-up and opening while timing.
class HoleClockShell : public IndicatorShell {
 public:
  HoleClockShell(CAnimatedDisplayShell* owner, POINT topLeft) : IndicatorShell(owner, topLeft, INDICATOR_MENU) {
    MoveTo(topLeft);
  }

  // The clock times whoever's turn it is, not the viewed player.
  void SelectPlayer(int) override {}
};

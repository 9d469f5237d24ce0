#pragma once
// The shot setup box (box 5): the shot type and the stance and spin
// adjustments of the viewed player's next shot.
#include "hud/IndicatorShell.h"

// Least form: a closed box at its point that fades, enables and follows the
// viewed player as every box does; lacks its pictures, the shot-type bar,
// the adjustments and the shot it hands to the swing.
class ShotSetupIndicatorShell : public IndicatorShell {
 public:
  ShotSetupIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft)
      : IndicatorShell(owner, topLeft, INDICATOR_SHOT_SETUP) {
    MoveTo(topLeft);
  }
};

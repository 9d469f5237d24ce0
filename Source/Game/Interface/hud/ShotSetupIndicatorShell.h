#pragma once
// The shot setup box (box 5): the shot type and the stance and spin
// adjustments of the viewed player's next shot.
#include "hud/IndicatorShell.h"

// Least form: a closed box at its point that fades, enables and follows the
// viewed player as every box does and keeps the shot setup type (0-8) it
// was given; lacks its pictures, the shot-type bar, the adjustments and the
// shot it hands to the swing.
class ShotSetupIndicatorShell : public IndicatorShell {
 public:
  ShotSetupIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft)
      : IndicatorShell(owner, topLeft, INDICATOR_SHOT_SETUP) {
    MoveTo(topLeft);
  }

  // Shows the type; answers the type it set (one outside 0-8 sets nothing).
  int SetShotSetupType(int type) {
    if (type >= 0 && type <= kLastType) mType = type;
    return mType;
  }
  int GetShotSetupType() const { return mType; }

 private:
  static constexpr int kLastType = 8;
  int mType = 0;
};

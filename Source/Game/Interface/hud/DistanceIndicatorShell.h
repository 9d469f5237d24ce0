#pragma once
// The distance box (box 1): how far the viewed player's ball lies from the pin
// and how far above or below it, with an up or down arrow.
#include "hud/IndicatorShell.h"

class APosition;
class Position;

class DistanceIndicatorShell : public IndicatorShell {
 public:
  static constexpr WORD kPanelBitmap = 11999;
  static constexpr WORD kUpArrowBitmap = 12010;
  static constexpr WORD kDownArrowBitmap = 12011;

  // Clears the box's suppression, opens and places it.
  DistanceIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft);

  // A ball in the hole is 0 from the pin and level with it.
  void Update(const Position* ball, const APosition* pin);
  int QueryAtPoint(POINT, int) override { return 0; }

  WORD GetArrowBitmap() const { return mArrowBitmap; }
  AnimatedText* GetDistanceText() const { return mDistanceText; }
  AnimatedText* GetHeightText() const { return mHeightText; }

 private:
  ShowAnimate* mArrow;
  AnimatedText* mDistanceText;
  AnimatedText* mHeightText;
  WORD mArrowBitmap;
};

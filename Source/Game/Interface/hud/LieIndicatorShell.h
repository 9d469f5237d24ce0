#pragma once
// The lie box (box 2): the lie of the viewed player's ball as a text.
#include "hud/IndicatorShell.h"

class CCourse;
class Position;

class LieIndicatorShell : public IndicatorShell {
 public:
  static constexpr WORD kPanelBitmap = 12970;

  // Opens (unless the registry keeps it shut) and places the box.
  LieIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft);

  // The course is not needed: the position knows its lie.
  void Update(CCourse* course, const Position* ball);
  int QueryAtPoint(POINT, int) override { return 0; }

  AnimatedText* GetLieText() const { return mText; }

 private:
  AnimatedText* mText;
};

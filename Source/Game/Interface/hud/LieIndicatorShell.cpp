/*
 * Builds the lie box once, a panel picture with one text over it, and afterwards changes only that
 * text.
 */
#include "hud/LieIndicatorShell.h"

#include <algorithm>

#include "model/course/Position.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"

namespace {

constexpr int kFontFloor = 7;

}  // namespace

LieIndicatorShell::LieIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_LIE) {
  const SIZE size{Scale(97, mScaleX), Scale(30, mScaleY)};
  // Follows the horizontal scale; if it comes to 5, the next line passes 5 and the floored 7.
  const int height = Scale(10, mScaleX);
  mText = NewText(0, size, height, std::max(kFontFloor, height), false);
  AddPart(NewPicture(kPanelBitmap, 0), POINT{0, 0}, false);
  AddPart(mText, POINT{0, 0}, true);
  SetBoxSize(size.cx, size.cy);
  Open();
  MoveTo(topLeft);
}

void LieIndicatorShell::Update(CCourse*, const Position* ball) {
  // A null ball leaves the previous text showing.
  if (ball) mText->SetText(ball->GetLieText().GetString());
}

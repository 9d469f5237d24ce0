/*
 * Builds the HUD box that shows the ball's distance and height from the pin. The constructor lays
 * out the panel, the arrow and the two texts at the screen's scale, then opens the box and moves
 * it into place. Update later changes only the arrow's picture and the strings of the texts.
 */
#include "hud/DistanceIndicatorShell.h"

#include <algorithm>

#include "Language/Language.h"
#include "model/course/Position.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"

namespace {

// The smallest readable sizes of the two texts.
constexpr int kDistanceFontFloor = 8;
constexpr int kHeightFontFloor = 7;

void ShowDistance(AnimatedText* text, float inches) {
  CString printed;
  PrintDistance(printed, inches, false);
  text->SetText(printed.GetString());
}

}  // namespace

DistanceIndicatorShell::DistanceIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_DISTANCE), mArrowBitmap(kUpArrowBitmap) {
  SetSuppressed(false);
  const float sx = mScaleX;
  const float sy = mScaleY;
  const int height = Scale(10, sx);
  mArrow = NewPicture(kUpArrowBitmap, 1);
  // The font follows the scaled height down to its floor: a height of 5 gives fonts of 8 and 7.
  mDistanceText = NewText(0, SIZE{Scale(63, sx), Scale(16, sy)}, height, std::max(kDistanceFontFloor, height), true);
  mHeightText = NewText(0, SIZE{Scale(41, sx), Scale(16, sy)}, height, std::max(kHeightFontFloor, height), true);
  AddPart(NewPicture(kPanelBitmap, 0), POINT{0, 0}, true);
  AddPart(mArrow, POINT{Scale(122, sx), Scale(4, sx)}, true);
  AddPart(mDistanceText, POINT{Scale(18, sx), Scale(10, sx)}, true);
  AddPart(mHeightText, POINT{Scale(165, sx), Scale(10, sx)}, true);
  SetBoxSize(Scale(213, sx), Scale(30, sy));
  Open();
  MoveTo(topLeft);
}

void DistanceIndicatorShell::Update(const Position* ball, const APosition* pin) {
  // Without a ball or a pin the last reading stays.
  if (!ball || !pin) return;
  float height = 0.0f;
  float distance = 0.0f;
  if (!ball->IsThis(LIE_IN_THE_HOLE)) {
    height = ball->DistanceAbove(*pin);
    distance = ball->DistanceFrom(*pin);
  }
  // Zero counts as above, so a level or holed ball gets the up arrow.
  mArrowBitmap = height >= 0.0f ? kUpArrowBitmap : kDownArrowBitmap;
  mArrow->SwapAnim(mArrowBitmap);
  ShowDistance(mHeightText, height);
  ShowDistance(mDistanceText, distance);
}

/*
 * Keeps a button's caption in step with its picture when the button moves, and draws the caption
 * over the picture.
 */
#include "scene/frames/ButtonFrame.h"

#include <cmath>

#include "scene/frames/TextInfo.h"

ButtonFrame::ButtonFrame(WORD bitmapId, CPoint position, float scale, HINSTANCE module, TextInfo* caption)
    : SurfaceFrame(bitmapId, position, scale, module, nullptr), mCaption(caption) {}

ButtonFrame::~ButtonFrame() = default;

bool ButtonFrame::Move(const APosition& position) {
  // Taken before the base class moves the picture, as the old position is needed. Each end is
  // rounded by itself, so 10.4 to 10.6 moves the caption one pixel and small steps add up without
  // drift.
  const long dx = std::lround(position.x) - std::lround(mPosition.x);
  const long dy = std::lround(position.y) - std::lround(mPosition.y);
  const bool moved = SurfaceFrame::Move(position);
  if (mCaption != nullptr && (dx != 0 || dy != 0)) {
    const CRect& rect = mCaption->GetRect();
    mCaption->Move(rect.left + static_cast<int>(dx), rect.top + static_cast<int>(dy));
  }
  return moved;
}

CRect& ButtonFrame::Draw(Animator* animator) {
  const float fade = mFade;
  if (mDimmed) mFade = fade * 0.5f;
  SurfaceFrame::Draw(animator);
  mFade = fade;
  if (mCaption != nullptr) {
    mCaption->DrawTextA();
    MarkDrawn();
  }
  return mRect;
}

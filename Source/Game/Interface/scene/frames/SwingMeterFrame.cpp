/*
 * Draws two pictures into one rectangle, which starts at the meter picture's size and can be
 * resized afterwards. The swap hooks are empty, so both pictures stay as constructed.
 */
#include "scene/frames/SwingMeterFrame.h"

#include "Animator/DrawDispatch.h"
#include "model/math/SaturateCast.h"

SwingMeterFrame::SwingMeterFrame(int meterBitmapId, int faceBitmapId) : mMeter(meterBitmapId), mFace(faceBitmapId) {
  const CSize size = mMeter.GetSize();
  mRect = CRect(0, 0, size.cx, size.cy);
}

SwingMeterFrame::~SwingMeterFrame() = default;

bool SwingMeterFrame::Size(float width, float height) {
  return AnimFrame::Size(CSize(TruncateToInt(width), TruncateToInt(height)));
}

CRect& SwingMeterFrame::Draw(Animator*) {
  if (mRect.IsRectEmpty()) return mRect;
  // Order matters: the face is drawn second to lie on top.
  for (const DXWrap::HeldPicture* picture : {&mMeter, &mFace})
    if (!picture->IsNull()) Anim::DrawPicture(mRect, picture->GetTexture(), 1.0f, GetFade());
  MarkDrawn();
  return mRect;
}

void SwingMeterFrame::SelectFrame(WORD) {}

void SwingMeterFrame::LoadFrame(WORD) {}

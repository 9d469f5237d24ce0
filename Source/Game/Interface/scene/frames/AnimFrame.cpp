/*
 * Gives frames their default behaviour: moving and sizing act on the screen rectangle and report
 * whether it changed, while scaling and rotating do nothing.
 */
#include "scene/frames/AnimFrame.h"

#include "Animator/DrawDispatch.h"

AnimFrame::~AnimFrame() = default;

bool AnimFrame::Move(int x, int y, int z) {
  return Move(APosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
}

bool AnimFrame::Move(const APosition& position) {
  // Fractions are cut off toward zero, so a move from 10.2 to 10.9 changes nothing and returns
  // false.
  const int x = static_cast<int>(position.x);
  const int y = static_cast<int>(position.y);
  if (mRect.left == x && mRect.top == y) return false;
  mRect.OffsetRect(x - mRect.left, y - mRect.top);
  return true;
}

bool AnimFrame::Size(const CSize& size) {
  if (mRect.Width() == size.cx && mRect.Height() == size.cy) return false;
  mRect.right = mRect.left + size.cx;
  mRect.bottom = mRect.top + size.cy;
  return true;
}

bool AnimFrame::Size(float width, float height) {
  return Size(CSize(static_cast<int>(width), static_cast<int>(height)));
}

bool AnimFrame::Scale(float) { return false; }

bool AnimFrame::Rotate(float) { return false; }

void AnimFrame::Erase(Animator*, CRect& area, CTypedPtrList<CPtrList, CRect*>& dirty) {
  if (!mDrawn) return;
  area |= mRect;
  // The list receives the address of the frame's own rectangle, so the frame must outlive its use
  // there, and later changes to the rectangle show through.
  dirty.AddTail(&mRect);
}

void AnimFrame::Preload(WORD, WORD) {}

void AnimFrame::Prep(Animator*) {}

CRect& AnimFrame::Draw(Animator*) {
  MarkDrawn();
  return mRect;
}

APosition AnimFrame::CPos() { return APosition(); }

float AnimFrame::CScale() { return 1.0f; }

float AnimFrame::CRotate() { return 0.0f; }

float AnimFrame::CWidth() { return 0.0f; }

float AnimFrame::CHeight() { return 0.0f; }

void AnimFrame::Fade(float level) { mFade = Anim::ClampOpacity(level); }

bool AnimFrame::IsGolfer() { return false; }

bool AnimFrame::Swap(WORD frame) {
  if (frame == mCurrentFrame) return false;
  LoadFrame(frame);
  SelectFrame(frame);
  // Stored last, so LoadFrame and SelectFrame still see the previous number.
  mCurrentFrame = frame;
  return true;
}

void AnimFrame::SetFirstFrame(WORD frame) {
  mFirstFrame = frame;
  // Loads nothing when that frame is already current.
  Swap(frame);
}

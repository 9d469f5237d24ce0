/*
 * Draws a bitmap that can be moved, scaled, flipped and turned about a pivot. The setters only
 * store values and call Touch; Prep works out the rectangle from them, and Draw runs Prep first so
 * that it uses the latest values. Both take either a turned or an upright path according to
 * IsTurned, and the two must agree on pivot and scale or the rectangle would not match the
 * picture.
 */
#include "scene/frames/RotateScaleAnimate.h"

#include <cmath>

#include "Animator/DrawDispatch.h"
#include "model/device/Render3D.h"
#include "model/math/SaturateCast.h"

namespace {

// With the overlay pictures of the heads-up display, under its labels.
constexpr SortOrder kPictureOrder = 11;

int Round(float value) { return TruncateToInt(std::round(value)); }

}  // namespace

RotateScaleAnimate::RotateScaleAnimate(int bitmapId) : Animation(kPictureOrder), mPicture(bitmapId) {}

RotateScaleAnimate::~RotateScaleAnimate() = default;

void RotateScaleAnimate::SetTexture(int bitmapId) {
  // Loaded at the remembered scale, so a new bitmap is made like the one it replaces.
  mPicture.LoadScaled(bitmapId, mMadeScale);
  Touch(true);
}

void RotateScaleAnimate::MakePictureAtScale(float scale) {
  mMadeScale = scale;
  SetTexture(mPicture.GetId());
}

// The size is not remembered: a later SetTexture loads at mMadeScale again, so this has to be
// called after it.
void RotateScaleAnimate::MakePictureAtSize(CSize size) {
  mPicture.LoadSized(mPicture.GetId(), size);
  Touch(true);
}

bool RotateScaleAnimate::Move(int x, int y, int) {
  mX = static_cast<float>(x);
  mY = static_cast<float>(y);
  Touch(true);
  return true;
}

bool RotateScaleAnimate::Move(const APosition& position) {
  // Fractions are cut off here, so the frame stands on whole pixels.
  return Move(static_cast<int>(position.x), static_cast<int>(position.y), 0);
}

APosition RotateScaleAnimate::CPos() { return APosition(mX, mY, 0.0f); }

bool RotateScaleAnimate::Rotate(float angle) {
  if (angle == mRotation) return false;
  mRotation = angle;
  Touch(true);
  return true;
}

void RotateScaleAnimate::Pivot(float x, float y) {
  mPivotX = TruncateToInt(x);
  mPivotY = TruncateToInt(y);
  Touch(true);
}

void RotateScaleAnimate::Scale(float x, float y) {
  mScaleX = x;
  mScaleY = y;
  Touch(true);
}

void RotateScaleAnimate::Flip(bool flipped) {
  mFlipped = flipped;
  Touch(true);
}

void RotateScaleAnimate::Prep(Animator*) {
  const CSize size = mPicture.GetSize();
  // The signs of the scales are dropped; mirroring comes from Flip alone, passed on the turned
  // path as a negative horizontal scale.
  const float scaleX = std::fabs(mScaleX);
  const float scaleY = std::fabs(mScaleY);
  if (IsTurned()) {
    mDrawn = Render3D::TurnedBox(SIZE{size.cx, size.cy}, PivotAt(), DrawnPivot(), mFlipped ? -scaleX : scaleX, scaleY,
                                 mRotation);
  } else {
    // The pivot is in unscaled picture pixels and lands on the position: x 100, pivot 10 and scale
    // 2 put the left edge at 80, and a picture 50 wide then reaches 180.
    const int left = Round(mX - static_cast<float>(mPivotX) * scaleX);
    const int top = Round(mY - static_cast<float>(mPivotY) * scaleY);
    mDrawn = CRect(left, top, left + Round(static_cast<float>(size.cx) * scaleX),
                   top + Round(static_cast<float>(size.cy) * scaleY));
  }
  mRect = mDrawn;
}

POINT RotateScaleAnimate::PivotAt() const { return POINT{Round(mX), Round(mY)}; }

// With a picture 64 wide and a pivot of 10, the flipped pivot is 54.
POINT RotateScaleAnimate::DrawnPivot() const {
  // A flipped picture is mirrored where it stands: its pivot is counted from its other side.
  return POINT{mFlipped ? mPicture.GetSize().cx - mPivotX : mPivotX, mPivotY};
}

CRect& RotateScaleAnimate::Draw(Animator* animator) {
  Prep(animator);
  if (mPicture.IsNull() || mDrawn.IsRectEmpty()) return mDrawn;
  if (IsTurned()) {
    const float scaleX = std::fabs(mScaleX);
    Anim::DrawTurnedPicture(mPicture.GetTexture(), PivotAt(), DrawnPivot(), mFlipped ? -scaleX : scaleX,
                            std::fabs(mScaleY), mRotation, GetFade());
  } else {
    Anim::DrawPicture(mDrawn, mPicture.GetTexture(), std::fabs(mScaleX), GetFade());
  }
  MarkDrawn();
  return mDrawn;
}

#include "scene/frames/ProgressBar.h"

#include <algorithm>
#include <cstdint>

#include "Animator/DrawDispatch.h"

namespace {

// Over the pictures of a screen (which stand at 11 and below), under nothing but labels.
constexpr SortOrder kBarOrder = 12;

}  // namespace

ProgressBar::ProgressBar(DWORD bitmapId, int left, int top, int right, int bottom, int minimum, int maximum, int value)
    : Animation(kBarOrder),
      mPicture(static_cast<int>(bitmapId)),
      mMinimum(minimum),
      mMaximum(maximum),
      mValue(value),
      mBar(left, top, right, bottom) {
  mBar.NormalizeRect();
  mRect = mBar;
  mFilled = CRect(mBar.left, mBar.top, mBar.left, mBar.bottom);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::Update(int value) {
  if (value == mValue) return;
  mValue = value;
  Touch(true);
}

void ProgressBar::Show(bool shown) {
  if (shown)
    Show();
  else
    Hide();
}

int ProgressBar::FilledWidth() const {
  // In 64 bits: the range of two ints does not fit in one. The part done is held to the range
  // first, so the product below stays under 2^63.
  const std::int64_t range = static_cast<std::int64_t>(mMaximum) - mMinimum;
  if (range == 0) return 0;
  const std::int64_t done = static_cast<std::int64_t>(mValue) - mMinimum;
  const std::int64_t held =
      range > 0 ? std::clamp<std::int64_t>(done, 0, range) : std::clamp<std::int64_t>(done, range, 0);
  return static_cast<int>(mBar.Width() * held / range);
}

CRect& ProgressBar::Draw(Animator*) {
  mFilled = CRect(mBar.left, mBar.top, mBar.left + FilledWidth(), mBar.bottom);
  if (mFilled.IsRectEmpty() || mPicture.IsNull()) return mFilled;
  Anim::DrawPicture(mFilled, mPicture.GetTexture(), 1.0f, GetFade());
  MarkDrawn();
  return mFilled;
}

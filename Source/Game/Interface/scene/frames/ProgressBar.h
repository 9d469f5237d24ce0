#pragma once
// A progress bar: the bar picture drawn from the left edge of the bar's rectangle over the part
// of its width that the value fills between the minimum and the maximum (the picture cut, not
// stretched). Values outside the range show an empty or a full bar; a range whose minimum equals
// its maximum has no width to fill and shows empty. A minimum above the maximum fills from the
// other end of the range.
#include "DXWrap/HeldPicture.h"
#include "scene/frames/Animation.h"

class ProgressBar : public Animation {
 public:
  ProgressBar(DWORD bitmapId, int left, int top, int right, int bottom, int minimum, int maximum, int value);
  ProgressBar(const ProgressBar&) = default;
  ProgressBar& operator=(const ProgressBar&) = default;
  ~ProgressBar() override;

  void Update(int value);
  // Shows or hides the bar.
  void Show(bool shown);
  using Animation::Show;

  int GetValue() const { return mValue; }
  int GetMinimum() const { return mMinimum; }
  int GetMaximum() const { return mMaximum; }
  const CRect& GetBarRect() const { return mBar; }
  // The width the value fills now, 0 to the bar's width.
  int FilledWidth() const;

  CRect& Draw(Animator* animator) override;

 private:
  DXWrap::HeldPicture mPicture;
  int mMinimum;
  int mMaximum;
  int mValue;
  CRect mBar;
  CRect mFilled;
};

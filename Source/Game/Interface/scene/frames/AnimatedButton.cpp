/*
 * Turns a button's state into a picture number and a dimming flag and hands both to its
 * ButtonFrame. State changes and timer steps meet in ShowState, which asks the virtual
 * GetFrameIndex for the picture, so a derived button can animate by overriding that alone. Copies
 * keep a state of their own but share one frame, so the copy that last ran ShouldState decides
 * what it shows.
 */
#include "scene/frames/AnimatedButton.h"

#include "scene/frames/ButtonFrame.h"
#include "scene/frames/TextInfo.h"

namespace {

// A third picture of 0 means there is none. With pictures 10, 11, 0 the disabled states give 10
// and, when selected, 11; with 10, 11, 12 both give 12.
WORD PictureOf(ButtonState state, const ButtonInfo& info) {
  switch (state) {
    case BUTTONSTATE_SELECTED: return info.bitmaps[1];
    case BUTTONSTATE_DISABLED: return info.bitmaps[2] != 0 ? info.bitmaps[2] : info.bitmaps[0];
    case BUTTONSTATE_DISABLED_SELECTED: return info.bitmaps[2] != 0 ? info.bitmaps[2] : info.bitmaps[1];
    case BUTTONSTATE_NORMAL:
    default: return info.bitmaps[0];
  }
}

// A free function because the base needs the frame before the button's own members exist. Without
// a descriptor the frame starts at picture 0.
ButtonFrame* NewFrame(ButtonInfo* info, TextInfo* caption, float scale) {
  if (info == nullptr) return new ButtonFrame(0, CPoint(), scale, nullptr, caption);
  return new ButtonFrame(PictureOf(info->state, *info), info->position, scale, info->module, caption);
}

}  // namespace

AnimatedButton::AnimatedButton(ButtonInfo* info, TextInfo* caption, bool dimDisabled, float scale)
    : Animate(NewFrame(info, caption, scale), 0),
      mInfo(info),
      mCaption(caption),
      mDimDisabled(dimDisabled),
      mButtonState(info != nullptr ? info->state : BUTTONSTATE_NORMAL),
      mScale(scale),
      mInfoShare(info),
      mCaptionShare(caption) {
  // Done in the body because IsDimmed reads members that are set only after the base has been
  // built.
  if (ButtonFrame* frame = GetButtonFrame()) frame->SetDimmed(IsDimmed());
}

AnimatedButton::AnimatedButton(const AnimatedButton& other)
    : Animate(other),
      mInfo(other.mInfo),
      mCaption(other.mCaption),
      mReservedButton(other.mReservedButton),
      mDimDisabled(other.mDimDisabled),
      mButtonState(other.mButtonState),
      mScale(other.mScale),
      mInfoShare(other.mInfoShare),
      mCaptionShare(other.mCaptionShare) {}

AnimatedButton& AnimatedButton::operator=(const AnimatedButton& other) {
  if (this == &other) return *this;
  Animate::operator=(other);
  mInfo = other.mInfo;
  mCaption = other.mCaption;
  mReservedButton = other.mReservedButton;
  mDimDisabled = other.mDimDisabled;
  mButtonState = other.mButtonState;
  mScale = other.mScale;
  mInfoShare = other.mInfoShare;
  mCaptionShare = other.mCaptionShare;
  return *this;
}

void AnimatedButton::Fade(float level) {
  if (mCaption != nullptr) mCaption->SetFade(level);
  Animate::Fade(level);
}

// Shows the picture at once rather than at the next step, so it also works on an element that is
// done. The state must be stored first, since ShowState reads it.
void AnimatedButton::SetButtonState(ButtonState state) {
  if (state == mButtonState) return;
  mButtonState = state;
  ShowState(mTimer.TimeDone());
  Touch(true);
}

bool AnimatedButton::IsDimmed() const {
  const bool disabled = mButtonState == BUTTONSTATE_DISABLED || mButtonState == BUTTONSTATE_DISABLED_SELECTED;
  return mDimDisabled && disabled && mInfo != nullptr && mInfo->bitmaps[2] == 0;
}

// Compares the picture number before and after, so a redraw is asked for only when it differs. A
// change of dimming alone is not reported here; SetButtonState touches the element for that.
bool AnimatedButton::NextFrame(float t) {
  const WORD before = CFrame();
  ShowState(t);
  return CFrame() != before;
}

WORD AnimatedButton::GetFrameIndex(ButtonState state, ButtonInfo* info, float) {
  return info != nullptr ? PictureOf(state, *info) : 0;
}

// Null when SetFirstFrame has put another kind of frame in place; ShowState then does nothing.
ButtonFrame* AnimatedButton::GetButtonFrame() const { return dynamic_cast<ButtonFrame*>(mFrame); }

void AnimatedButton::ShowState(float t) {
  ButtonFrame* frame = GetButtonFrame();
  if (frame == nullptr) return;
  frame->Swap(GetFrameIndex(mButtonState, mInfo, t));
  frame->SetDimmed(IsDimmed());
}

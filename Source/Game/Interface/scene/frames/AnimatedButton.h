#pragma once
// The element that shows a button: the picture of its state (through a ButtonFrame) with its
// caption over it. It owns the button descriptor and the caption; a copy shows the same ones and
// shares their ownership, so the last of them deletes them.
//
// The picture of a state: normal shows the descriptor's first picture, selected its second;
// the disabled states show the third when there is one and otherwise the normal or the selected
// picture, dimmed when the element was built to dim.
#include <memory>

#include "scene/frames/Animate.h"
#include "scene/frames/ButtonInfo.h"

class ButtonFrame;
class TextInfo;

class AnimatedButton : public Animate {
 public:
  // `dimDisabled`: disabled states without a picture of their own draw at half opacity.
  AnimatedButton(ButtonInfo* info, TextInfo* caption, bool dimDisabled, float scale);
  AnimatedButton(const AnimatedButton& other);
  AnimatedButton& operator=(const AnimatedButton& other);
  ~AnimatedButton() override = default;

  // The caption's fade level when there is a caption, then the frame's.
  void Fade(float level) override;

  int GetId() const { return mInfo != nullptr ? mInfo->id : 0; }
  ButtonState GetButtonState() const { return mButtonState; }
  // Shows the state's picture.
  void SetButtonState(ButtonState state);
  ButtonInfo* GetButtonInfo() const { return mInfo; }
  TextInfo* GetCaption() const { return mCaption; }
  float GetScale() const { return mScale; }
  bool IsDimmed() const;

 protected:
  bool NextFrame(float t) override;
  // The picture to show for a state; t is the part of the timer's interval gone.
  virtual WORD GetFrameIndex(ButtonState state, ButtonInfo* info, float t);
  HINSTANCE GetInstance() const { return mInfo != nullptr ? mInfo->module : nullptr; }
  ButtonFrame* GetButtonFrame() const;

  ButtonInfo* mInfo;
  TextInfo* mCaption;
  DWORD mReservedButton = 0;
  bool mDimDisabled;
  ButtonState mButtonState;
  float mScale;

 private:
  void ShowState(float t);

  std::shared_ptr<ButtonInfo> mInfoShare;
  std::shared_ptr<TextInfo> mCaptionShare;
};

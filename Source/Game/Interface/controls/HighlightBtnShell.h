#pragma once
// Buttons that highlight under the pointer: the standard screen button, the
// button that repeats while held, and the sliding variant.
#include "controls/ButtonShell.h"

// Highlights (selects) when the pointer comes over it and notifies its id on
// a click. Without a group it goes back to normal when the pointer leaves; in
// a group it stays highlighted until another button of the group is.
class CHighlightBtnShell : public CButtonShell {
 public:
  CHighlightBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group, TextInfo* caption,
                     bool dimDisabled, float scale, int hotKey);

  bool OnMouse(const ShellMouseEvent& event) override;
  // Gaining the focus highlights a normal button with the highlight sound.
  void OnFocus(bool gained) override;
  void Click() override { OnClicked(); }

 protected:
  // The pointer left a button outside a group.
  virtual void Unhighlight() { SetButtonState(BUTTONSTATE_NORMAL); }
};

// Notifies its id once per tick, silently, for as long as it is held down
// and highlighted; moving off it ends the repeat until it is pressed again.
class CContinuousActionBtn : public CHighlightBtnShell {
 public:
  CContinuousActionBtn(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group, TextInfo* caption,
                       bool dimDisabled, float scale, int hotKey);

  bool Process() override;
  bool OnMouse(const ShellMouseEvent& event) override;

  bool IsHeld() const { return mHeld; }

 private:
  bool mHeld;
  bool mRepeating;
};

// Slides from its descriptor's position to the target while its element
// runs. No screen uses it.
class CSlideHighlightBtnShell : public CHighlightBtnShell {
 public:
  CSlideHighlightBtnShell(CAnimatedDisplayShell* owner, const CPoint* target, ButtonInfo* info, DWORD startTime,
                          CButtonShell** group, float scale);

  bool Done() override { return false; }

 protected:
  bool NextFrame(float t) override;

 private:
  CPoint mStart;
  CPoint mTarget;
  bool mSliding;
  DWORD mRestartTime;
};

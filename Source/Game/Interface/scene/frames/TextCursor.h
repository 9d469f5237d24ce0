#pragma once
// The caret of an edit field: a bar at the cursor of a text descriptor (not owned: the field's
// text element owns it). While switched on it blinks, shown for one blink interval and hidden for
// the next; switched off it draws nothing. The caret rectangle follows
// the descriptor's cursor on every step; without a descriptor it stays where SetRect put it. It
// blinks by the frame clock: shown in the first half of every two blink intervals.
#include "scene/frames/Animation.h"

class TextInfo;

class TextCursor : public Animation {
 public:
  // Milliseconds the caret is shown, then hidden.
  static constexpr DWORD kBlinkInterval = 500;

  explicit TextCursor(TextInfo* text);
  TextCursor(const TextCursor&) = default;
  TextCursor& operator=(const TextCursor&) = default;
  ~TextCursor() override;

  const CRect* GetRect() const { return &mCaret; }
  void SetRect(const CRect& rect) { mCaret = rect; }
  void TurnOn(bool on) { mOn = on; }
  bool IsOn() const { return mOn; }
  // Whether the caret is in the shown half of its blink.
  bool IsBlinkShown() const { return mBlinkShown; }
  TextInfo* GetTextInfo() const { return mText; }

  CRect& Draw(Animator* animator) override;

 protected:
  bool NextFrame(float t) override;

 private:
  TextInfo* mText;
  CRect mCaret;
  bool mOn = false;
  bool mBlinkShown = true;
};

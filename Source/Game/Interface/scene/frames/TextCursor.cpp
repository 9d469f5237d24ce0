#include "scene/frames/TextCursor.h"

#include "Animator/DrawDispatch.h"
#include "Animator/GlobalClock.h"
#include "scene/frames/TextInfo.h"

namespace {

// Above the texts and pictures of a screen, so the caret stands over its text.
constexpr SortOrder kCaretOrder = 12;
constexpr COLORREF kCaretColor = 0xFFFFFF;

}  // namespace

TextCursor::TextCursor(TextInfo* text) : Animation(kCaretOrder), mText(text) {
  ChangeInterval(kBlinkInterval);
  if (mText != nullptr) mCaret = mText->GetCursorRect();
}

TextCursor::~TextCursor() = default;

bool TextCursor::NextFrame(float) {
  // By the frame clock's phase, not the time since the caret started: every caret blinks together
  // and a frame drawn at a given time shows them the same, whenever their fields were built.
  const bool shown = Anim::GlobalTime() / kBlinkInterval % 2 == 0;
  const CRect caret = mText != nullptr ? mText->GetCursorRect() : mCaret;
  const bool changed = shown != mBlinkShown || caret != mCaret;
  mBlinkShown = shown;
  mCaret = caret;
  return changed;
}

CRect& TextCursor::Draw(Animator*) {
  mRect = mCaret;
  if (!mOn || !mBlinkShown) return mRect;
  COLORREF color = kCaretColor;
  int size = mCaret.Height();
  if (mText != nullptr) {
    size = mText->GetFontSize();
    if (mText->CurrentColor() != CLR_NONE) color = mText->CurrentColor();
  }
  Anim::DrawCaret(mCaret, size, color, GetFade());
  MarkDrawn();
  return mRect;
}

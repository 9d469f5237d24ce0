/*
 * Passes moves, fades and drawing on to a text descriptor and copies the descriptor's rectangle
 * back into mRect afterwards. The descriptor's rectangle is the one that counts; without a
 * descriptor, moves and positions fall back to the frame's own.
 */
#include "scene/frames/TextFrame.h"

#include "Animator/DrawDispatch.h"
#include "scene/frames/TextInfo.h"

TextFrame::TextFrame(TextInfo* text) : mText(text) {
  if (mText != nullptr) mRect = mText->GetRect();
}

TextFrame::~TextFrame() = default;

bool TextFrame::Move(const APosition& position) {
  if (mText == nullptr) return AnimFrame::Move(position);
  const int x = static_cast<int>(position.x);
  const int y = static_cast<int>(position.y);
  const CRect& rect = mText->GetRect();
  // Compared after truncation, so a glide from 10.2 to 10.7 reports no change.
  if (rect.left == x && rect.top == y) return false;
  mText->Move(x, y);
  mRect = mText->GetRect();
  return true;
}

APosition TextFrame::CPos() {
  const CRect rect = mText != nullptr ? mText->GetRect() : mRect;
  return APosition(static_cast<float>(rect.left), static_cast<float>(rect.top), 0.0f);
}

CRect& TextFrame::Draw(Animator*) {
  if (mText != nullptr) {
    mText->DrawTextA();
    mRect = mText->GetRect();
    const DWORD color = mText->CurrentColor();
    if (mMarker && color != CLR_NONE)
      Anim::DrawCaret(mText->GetCursorRect(), mText->GetFontSize(), color, mText->GetFade());
  }
  MarkDrawn();
  return mRect;
}

void TextFrame::Fade(float level) {
  AnimFrame::Fade(level);
  // The text draws with its own fade level, so the frame's alone would not dim it.
  if (mText != nullptr) mText->SetFade(level);
}

void TextFrame::SelectFrame(WORD) {}

void TextFrame::LoadFrame(WORD) {}

/*
 * Draws a list box that folds down to its selected line. One active rectangle, mRect, serves both
 * states: Expand stores it for the state being left and loads the other, while drawing and
 * scrolling go to ListBoxInfo only when open.
 */
#include "scene/ComboBoxInfo.h"

ComboBoxInfo::ComboBoxInfo(const char* text, CRect rect, CRect expandedRect, int fontSize, unsigned format,
                           DWORD colorOn, DWORD colorOff)
    : ListBoxInfo(text, rect, fontSize, format, colorOn, colorOff, true),
      mClosedRect(rect),
      mExpandedRect(expandedRect) {}

ComboBoxInfo::~ComboBoxInfo() = default;

void ComboBoxInfo::DrawTextA() {
  if (mExpanded) {
    ListBoxInfo::DrawTextA();
    return;
  }
  MarkDrawn();
  const int line = GetSelectedLine(0);
  if (line < 0) return;
  mTextColor = ColorFor(false);
  std::string buffer = GetLine(line).GetString();
  DrawLine(buffer.data(), mRect);
}

float ComboBoxInfo::ScrollPos() { return mExpanded ? ListBoxInfo::ScrollPos() : -1.0f; }

void ComboBoxInfo::Expand(bool on) {
  if (on == mExpanded) return;
  // The rectangle of the state being left may have moved since it was entered.
  if (on) {
    mClosedRect = mRect;
    mRect = mExpandedRect;
  } else {
    mExpandedRect = mRect;
    mRect = mClosedRect;
  }
  mExpanded = on;
  // Runs after mRect and mExpanded are switched, so the top line is fitted to the new state.
  ClampTopLine();
}

void ComboBoxInfo::SetExpandedRect(const CRect* rect) {
  if (rect == nullptr) return;
  if (mExpanded)
    mRect = *rect;
  else
    mExpandedRect = *rect;
}

#include "scene/frames/ComboBoxInfo.h"

#include <algorithm>

#include "Win32/DrawTextFlags.h"

namespace {

// The closed face: its text stands clear of the face's rim on the left and of the drop arrow,
// a square as high as the face, on the right.
constexpr int kFaceMargin = 8;
// The open list shares its left edge with the framed picture behind it.
constexpr int kListMargin = 4;

}  // namespace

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
  CRect face = FaceTextRect();
  TextInfo::DrawTextA(buffer.data(), -1, &face, (mFormat & (DT_CENTER | DT_RIGHT)) | DT_SINGLELINE | DT_VCENTER);
}

CRect ComboBoxInfo::FaceTextRect() const {
  const CRect closed = GetClosedRect();
  const int right = std::max(closed.left + kFaceMargin, closed.right - closed.Height());
  return CRect(closed.left + kFaceMargin, closed.top, right, closed.bottom);
}

void ComboBoxInfo::DrawRow(int line, const CRect& row) {
  CRect inside = row;
  inside.left = std::min(row.right, row.left + kListMargin);
  ListBoxInfo::DrawRow(line, inside);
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
  ClampTopLine();
}

void ComboBoxInfo::SetExpandedRect(const CRect* rect) {
  if (rect == nullptr) return;
  if (mExpanded)
    mRect = *rect;
  else
    mExpandedRect = *rect;
}

/*
 * Splits a text into lines and keeps a scrolled view and a selection over them. All of the state
 * is line indices: the top line, the selection, the anchor of a range and the highlighted line.
 * Scrolling clamps the top line to 0..MaxTopLine, a click goes from LineAt through Select to one
 * of the selection helpers, and DrawTextA walks the rows in view and calls the virtual DrawRow for
 * each. mNumLines has to follow the size of mLines, since the bounds checks read it.
 */
#include "scene/frames/ListBoxInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Animator/DrawDispatch.h"
#include "Win32/Messages.h"

ListBoxInfo::ListBoxInfo(const char* text, CRect rect, int fontSize, unsigned format, DWORD colorOn, DWORD colorOff,
                         bool lit)
    : TextInfo("", rect, fontSize, format, colorOn, colorOff, lit) {
  // The base is built with "" and the text is set here, once this class's members exist to take
  // the lines. The qualified name says which version runs, as an override in a derived class is
  // not reached during construction.
  ListBoxInfo::SetText(text);
}

ListBoxInfo::~ListBoxInfo() {
  mLines.clear();
  mNumLines = 0;
}

void ListBoxInfo::SetText(const char* text) {
  TextInfo::SetText(text);
  mLines.clear();
  const std::string all = text ? text : "";
  if (!all.empty()) {
    std::string line;
    for (char c : all) {
      // Dropped so that "\r\n" counts as one break.
      if (c == '\r') continue;
      if (c == '\n') {
        mLines.emplace_back(line.c_str());
        line.clear();
      } else {
        line += c;
      }
    }
    // What follows the last break is a line too, even when empty: "a\nb" gives two lines, and
    // "a\n" gives "a" and an empty one.
    mLines.emplace_back(line.c_str());
  }
  mNumLines = static_cast<int>(mLines.size());
  // The indices below refer to the old lines, so none may outlive them.
  mSelection.RemoveAll();
  mAnchor = -1;
  mHighlightedLine = -1;
  mTopLine = 0;
}

int ListBoxInfo::AddString(const char* text, bool select) {
  mLines.emplace_back(text);
  mNumLines = static_cast<int>(mLines.size());
  const int line = mNumLines - 1;
  if (select) SelectOnly(line);
  return line;
}

const char* ListBoxInfo::GetSelectedText(CString& out, int index) {
  const int line = GetSelectedLine(index);
  out = line >= 0 ? GetLine(line) : CString();
  return out.GetString();
}

void ListBoxInfo::Highlight(int line) { mHighlightedLine = line < 0 ? -1 : line; }

int ListBoxInfo::TopLine(int line) {
  if (line >= 0) mTopLine = std::clamp(line, 0, MaxTopLine());
  return mTopLine;
}

int ListBoxInfo::LastLine(int line) {
  if (line >= 0) mTopLine = std::clamp(line - VisibleRows() + 1, 0, MaxTopLine());
  return mTopLine;
}

float ListBoxInfo::ScrollPos() {
  const int most = MaxTopLine();
  if (most <= 0) return -1.0f;
  return static_cast<float>(mTopLine) / static_cast<float>(most);
}

int ListBoxInfo::GetLineOffset() const { return mLineOffset > 0 ? mLineOffset : GetLineHeight(); }

void ListBoxInfo::MultiSelect(bool on) {
  mMultiSelect = on;
  // The selection is held in ascending order, so the lowest selected line is the one kept.
  if (!on && mSelection.GetSize() > 1) SelectOnly(static_cast<int>(mSelection[0]));
}

int ListBoxInfo::GetSelectedLine(int index) const {
  if (index < 0 || index >= mSelection.GetSize()) return -1;
  return static_cast<int>(mSelection[index]);
}

int ListBoxInfo::GetLastLine() const { return std::min(mTopLine + VisibleRows(), mNumLines); }

int ListBoxInfo::VisibleRows() const {
  const int offset = GetLineOffset();
  // Whole rows only: a height of 105 with an offset of 20 gives 5.
  return offset > 0 ? std::max(0, mRect.Height() / offset) : 0;
}

void ListBoxInfo::Scroll(int lines) { mTopLine = std::clamp(mTopLine + lines, 0, MaxTopLine()); }

void ListBoxInfo::SetScrollPos(float position) {
  const int most = MaxTopLine();
  // Written as a negated test so that a NaN position also goes to the top.
  if (!(position > 0.0f) || most <= 0) {
    mTopLine = 0;
    return;
  }
  // Adding a half rounds to the nearest line: 0.6 of 4 is 2.4, which becomes 2.9 and truncates to
  // 2.
  const float line = std::min(position, 1.0f) * static_cast<float>(most) + 0.5f;
  mTopLine = std::clamp(static_cast<int>(line), 0, most);
}

void ListBoxInfo::SetSelection(int line, bool only) {
  if (line < 0) {
    mSelection.RemoveAll();
    mAnchor = -1;
    return;
  }
  if (line >= mNumLines) return;
  if (only || !mMultiSelect) {
    SelectOnly(line);
  } else if (!IsSelected(line)) {
    Toggle(line);
  }
}

bool ListBoxInfo::IsSelected(int line) const {
  for (int i = 0; i < mSelection.GetSize(); ++i)
    if (static_cast<int>(mSelection[i]) == line) return true;
  return false;
}

bool ListBoxInfo::Select(int y, UINT keyFlags) {
  const int line = LineAt(y);
  if (line < 0 || !IsLineSelectable(line)) return false;
  // The anchor stays put during a range, so further shift-clicks pivot on the same line: with
  // anchor 5, a click on 2 selects 2 to 5, and one on 7 then selects 5 to 7. Without an anchor the
  // click is handled as one without shift.
  if (mMultiSelect && (keyFlags & MK_SHIFT) && mAnchor >= 0) {
    SelectRange(mAnchor, line);
  } else if (mMultiSelect && (keyFlags & MK_CONTROL)) {
    Toggle(line);
    mAnchor = line;
  } else {
    SelectOnly(line);
  }
  return true;
}

int ListBoxInfo::LineAt(int y) const {
  const int offset = GetLineOffset();
  // Points above the list are refused before dividing, because integer division truncates towards
  // zero and would put those just above it in row 0.
  if (offset <= 0 || y < mRect.top) return -1;
  const int row = (y - mRect.top) / offset;
  if (row >= VisibleRows()) return -1;
  const int line = mTopLine + row;
  return line < mNumLines ? line : -1;
}

const CString& ListBoxInfo::GetLine(int line) const {
  // Static, so that the reference returned for a bad index stays valid.
  static const CString none;
  if (line < 0 || line >= mNumLines) return none;
  return mLines[static_cast<std::size_t>(line)];
}

void ListBoxInfo::DrawTextA() {
  MarkDrawn();
  // The rectangle or the line offset may have changed since the top line was set, and with them
  // the number of rows.
  ClampTopLine();
  const int offset = GetLineOffset();
  const int last = GetLastLine();
  for (int line = mTopLine; line < last; ++line) {
    const int top = mRect.top + (line - mTopLine) * offset;
    DrawRow(line, CRect(mRect.left, top, mRect.right, top + offset));
  }
}

void ListBoxInfo::DrawRow(int line, const CRect& row) {
  // A line under the pointer is drawn as a chosen one, bar and all: the highlight colour is only
  // readable on the bar.
  const bool lit = IsSelected(line) || line == mHighlightedLine;
  if (lit) Anim::DrawBar(row, mSelectionBar);
  mTextColor = ColorFor(lit);
  std::string buffer = GetLine(line).GetString();
  DrawLine(buffer.data(), row);
}

// 10 lines in 4 rows give 6; when every line fits the result is 0 and the view cannot scroll.
int ListBoxInfo::MaxTopLine() const { return std::max(0, mNumLines - VisibleRows()); }

void ListBoxInfo::ClampTopLine() { mTopLine = std::clamp(mTopLine, 0, MaxTopLine()); }

void ListBoxInfo::SelectOnly(int line) {
  mSelection.RemoveAll();
  mSelection.Add(static_cast<UINT>(line));
  mAnchor = line;
}

void ListBoxInfo::SelectRange(int from, int to) {
  mSelection.RemoveAll();
  for (int line = std::min(from, to); line <= std::max(from, to); ++line) mSelection.Add(static_cast<UINT>(line));
}

void ListBoxInfo::Toggle(int line) {
  for (int i = 0; i < mSelection.GetSize(); ++i) {
    if (static_cast<int>(mSelection[i]) == line) {
      mSelection.RemoveAt(i);
      return;
    }
  }
  // Inserted in line order, which GetSelectedLine relies on: adding 5 to 2 and 7 puts it at index
  // 1.
  int at = 0;
  while (at < mSelection.GetSize() && static_cast<int>(mSelection[at]) < line) ++at;
  mSelection.InsertAt(at, static_cast<UINT>(line));
}

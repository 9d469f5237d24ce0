#pragma once
// The frame library's list descriptor: a text descriptor whose text is a list of lines, shown
// from a top line in rows of the line offset's height, with a selection of lines.
//
// The scroll position maps the top line onto 0..1 (top line / (lines - visible rows)); it is -1
// when every line fits, which tells a list's scroll bar to hide. A y coordinate (in the same
// space as the rectangle) hits the row (y - top) / line offset, and through it the line top line +
// row, when that line exists.
#include <vector>

#include "scene/frames/TextInfo.h"

class ListBoxInfo : public TextInfo {
 public:
  ListBoxInfo(const char* text, CRect rect, int fontSize, unsigned format, DWORD colorOn, DWORD colorOff, bool lit);
  ListBoxInfo(const ListBoxInfo&) = default;
  ListBoxInfo& operator=(const ListBoxInfo&) = default;
  ~ListBoxInfo() override;

  // The lines become those of the text (one per line break); "" removes every line. The
  // selection is cleared and the view goes back to the first line.
  void SetText(const char* text) override;
  // Draws the rows in view; selected lines and the highlighted line in the highlight colour.
  void DrawTextA() override;
  using TextInfo::AddString;
  // Appends a line (selecting it alone when `select`); answers its index.
  int AddString(const char* text, bool select) override;

  // The text of the index-th selected line into out ("" when there is none); answers it.
  virtual const char* GetSelectedText(CString& out, int index);
  using TextInfo::Highlight;
  // Marks one line as highlighted (the line under the pointer); -1 marks none.
  virtual void Highlight(int line);
  // Scrolls so the line is the top line (as far as the lines allow) and answers the top line; a
  // negative line changes nothing.
  virtual int TopLine(int line);
  // Scrolls so the line is the last line in view and answers the top line; negative: nothing.
  virtual int LastLine(int line);
  virtual int GetNumLines() const { return mNumLines; }
  // A click may pick the line (every line here).
  virtual bool IsLineSelectable(int /*line*/) const { return true; }
  virtual float ScrollPos();

  int GetLineOffset() const;
  // A bar of this colour stands behind each selected line and the highlighted one; CLR_NONE (the
  // default): none.
  void SetSelectionBar(DWORD color) { mSelectionBar = color; }
  DWORD GetSelectionBar() const { return mSelectionBar; }
  void SetLineOffset(int offset) { mLineOffset = offset; }
  bool HasDrawn() const { return mState.GetFlag(kDrawnFlag); }
  // Several lines may be selected (control-click toggles, shift-click selects a range).
  void MultiSelect(bool on);
  bool IsMultiSelect() const { return mMultiSelect; }
  // The index-th selected line (in line order), or -1.
  int GetSelectedLine(int index) const;

  int GetTopLine() const { return mTopLine; }
  // One past the last line in view.
  int GetLastLine() const;
  int VisibleRows() const;
  // Moves the view by whole lines.
  void Scroll(int lines);
  void SetScrollPos(float position);
  // Selects a line: alone when `only` or the list is single-select, else in addition. A line
  // outside the list changes nothing; -1 clears the selection.
  void SetSelection(int line, bool only);
  bool IsSelected(int line) const;
  int GetSelectionCount() const { return mSelection.GetSize(); }
  // Selects the line at y as a click with the key flags (MK_CONTROL, MK_SHIFT) would; false when
  // no line is there or the line may not be picked.
  bool Select(int y, UINT keyFlags);
  int LineAt(int y) const;
  const CString& GetLine(int line) const;
  int GetHighlightedLine() const { return mHighlightedLine; }

 protected:
  // The most the top line can be.
  int MaxTopLine() const;
  void ClampTopLine();
  // Draws one line into a row in the colour of its marking.
  virtual void DrawRow(int line, const CRect& row);

  int mNumLines = 0;
  DWORD mSelectionBar = CLR_NONE;
  int mLineOffset = 0;  // 0: the font's line height
  CUIntArray mSelection;
  std::vector<CString> mLines;

 private:
  void SelectOnly(int line);
  void SelectRange(int from, int to);
  void Toggle(int line);

  int mTopLine = 0;
  bool mMultiSelect = false;
  int mAnchor = -1;
  int mHighlightedLine = -1;
};

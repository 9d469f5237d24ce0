#pragma once
// The lobby's chat widgets: the list of received lines, with highlighted
// lines in their own colour, and the text descriptions of the list and of
// the entry line.
#include <string>
#include <vector>

#include "Mfc/CRect.h"
#include "controls/ListBoxShell.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"

// The chat list's description: one highlight flag per line, in line order.
class ChatTextInfo : public ListBoxInfo {
 public:
  // Highlighted lines draw in this colour (red).
  static constexpr DWORD kHighlightColor = 0x0000FF;
  // The gap kept at an aligned edge and at the end of a tab column.
  static constexpr int kEdgeGap = 5;

  // The text is not used: a chat list starts empty.
  ChatTextInfo(const char* text, CRect rect, int size, unsigned flags, DWORD color, DWORD shadowColor);

  // The line without its sender: what follows "name:  ", leading blanks removed.
  const char* GetSelectedText(CString& out, int index) override;
  void SetText(const char* text) override;
  int AddString(const char* text, bool select) override;
  using ListBoxInfo::AddString;

  int GetLineCount() const { return GetNumLines(); }
  // Appends a line with its flag.
  void AddLine(const char* text, bool highlighted);
  // Removes the first lines with their flags; the selection and the view stay on the lines they were on.
  void DropFirstLines(int count);
  void ClearLineFlags() { mLineFlags.clear(); }
  bool IsLineHighlighted(int line) const;
  // A column's width for each tab of a line.
  void SetTabWidths(std::vector<int> widths) { mTabWidths = std::move(widths); }

 protected:
  void DrawRow(int line, const CRect& row) override;
  // Draws the line's columns in the colour of its flag, each cut to its width (ending in "..."
  // with DT_END_ELLIPSIS).
  void DrawLine(char* line, CRect rect) override;
  // The text, or as much of it as fits the width with the ellipsis after it.
  std::string FittedTo(const std::string& text, int width, bool ellipsis) const;

 private:
  std::vector<bool> mLineFlags;
  std::vector<int> mTabWidths;
  int mDrawingLine = -1;
};

// The entry line's description: a text with nothing of its own but its start.
class ChatEditTextInfo : public TextInfo {
 public:
  // The text is not used: the entry starts empty and lit.
  ChatEditTextInfo(const char* /*text*/, CRect rect, int size, unsigned flags, DWORD color, DWORD secondColor)
      : TextInfo("", rect, size, flags, color, secondColor, true) {}
};

// The list of received lines: it keeps the last 300 and follows new lines
// only while its view is at the bottom.
class CChatListShell : public CListBoxShell {
 public:
  static constexpr int kTrackBitmap = 2754;
  static constexpr int kMaxLines = 300;
  static constexpr int kVisibleLines = 9;

  // The rows are spaced so that the list's rectangle shows nine lines.
  CChatListShell(CAnimatedDisplayShell* owner, ChatTextInfo* info, int commandId);

  void AddLine(const char* text, bool highlighted);
  // Nothing for a count below 1.
  void DropOldestLines(int count);
  void ClearLines();
  ChatTextInfo* GetChatInfo() const { return mChatInfo; }

 private:
  ChatTextInfo* mChatInfo;
};

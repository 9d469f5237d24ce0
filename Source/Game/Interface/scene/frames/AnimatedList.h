#pragma once
// The element that shows a list descriptor: it holds the lines, the selection, the top line and
// the scroll position in its ListBoxInfo (which it owns, as AnimatedText owns its text) and asks
// for a redraw whenever one of them changes.
#include "scene/frames/AnimatedText.h"

class CString;
class ListBoxInfo;

class AnimatedList : public AnimatedText {
 public:
  explicit AnimatedList(ListBoxInfo* list);
  AnimatedList(const AnimatedList&) = default;
  AnimatedList& operator=(const AnimatedList&) = default;
  ~AnimatedList() override;

  // The index-th selected line, or -1.
  virtual int GetSelection(int index);

  ListBoxInfo* GetListInfo() const;
  // Selects the line (alone when `only`; -1 clears the selection).
  void SetSelection(int line, bool only);
  // Scrolls so the line is the top line; answers the top line.
  int TopLine(int line);
  // Scrolls so the line is the last line in view; answers the top line.
  int LastLine(int line);
  int GetTopLine() const;
  // One past the last line in view.
  int GetLastLine() const;
  void Scroll(int lines);
  // 0..1, or -1 when every line fits.
  float ScrollPos();
  void SetScrollPos(float position);
  // Selects the line at y as a click with the key flags; false when no line is there.
  bool Select(int y, UINT keyFlags);
  const char* GetSelectedText(CString& out, int index);
  // The line under the pointer (-1: none).
  void Highlight(int line);
  int GetLineOffSet() const;
  int GetNumLines() const;
};

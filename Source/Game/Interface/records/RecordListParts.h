#pragma once
// Pieces the record book's list pages build alike: still pictures, white
// header texts and lists of white lines whose owner is the book.
#include "Mfc/CRect.h"
#include "Win32/WinTypes.h"
#include "controls/AnimatedControlShell.h"
#include "shell/ScreenStyle.h"
#include "shell/TabShell.h"

class AnimatedText;
class ListBoxInfo;
class ShowAnimate;

namespace RecordList {

constexpr int kScrollBarGap = 20;

// A picture of the bitmap library at (x, y), drawn under the texts; the
// caller deletes it.
ShowAnimate* NewPicture(int bitmapId, int x, int y);
// A white text of an id or of a text; the caller deletes it.
AnimatedText* NewText(int textId, const CRect& box, int points, unsigned format);
AnimatedText* NewText(const char* text, const CRect& box, int points, unsigned format);
// An empty list descriptor of white lines, selected lines in `selected`.
ListBoxInfo* NewListInfo(const CRect& box, unsigned format, DWORD selected);

// A page takes back from the book and deletes a control it built, whether
// the book holds it (shown once) or not (never shown).
template <class Control>
void TakeBack(TabShell& page, Control*& control) {
  if (!control) return;
  page.RemoveControl(control);
  delete control;
  control = nullptr;
}

}  // namespace RecordList

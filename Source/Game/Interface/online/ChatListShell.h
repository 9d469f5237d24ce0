#pragma once
// The lobby's chat widgets: the list of received lines and the two text
// descriptions the lobby lays out for the list and the entry line.
#include "Mfc/CRect.h"
#include "controls/ListBoxShell.h"
#include "scene/ListBoxInfo.h"
#include "scene/TextInfo.h"

// Least form: a plain list description; lacks the per-line highlight flags
// and the drawing of highlighted lines.
class ChatTextInfo : public ListBoxInfo {
 public:
  ChatTextInfo(const char* /*text*/, CRect rect, int size, unsigned flags, DWORD color, DWORD shadowColor)
      : ListBoxInfo("", rect, size, flags, color, shadowColor, false) {}
};

// Least form: a plain text description of the entry line.
class ChatEditTextInfo : public TextInfo {
 public:
  ChatEditTextInfo(const char* /*text*/, CRect rect, int size, unsigned flags, DWORD color, DWORD secondColor)
      : TextInfo("", rect, size, flags, color, secondColor, true) {}
};

// Least form: appends and clears lines; lacks the 300-line limit, the
// highlighted lines and keeping the view at the bottom.
class CChatListShell : public CListBoxShell {
 public:
  static constexpr int kTrackBitmap = 2754;

  CChatListShell(CAnimatedDisplayShell* owner, ChatTextInfo* info, int commandId)
      : CListBoxShell(owner, info, commandId, kTrackBitmap, nullptr, 1.0f, 20) {}

  void AddLine(const char* text, bool /*highlighted*/) { AddString(text); }
  void ClearLines() { Clear(""); }
};

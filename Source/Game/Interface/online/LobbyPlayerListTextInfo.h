#pragma once
// The lines of the lobby's player list. A line is a player's name (and, after a tab, what a later
// column shows), in columns of the list's tab widths. The names come from other machines: a
// control character inside one would break the list's lines (a line break starts a new line, a
// tab jumps a column), so each is shown as a space; the tabs between columns are kept.
#include <string>

#include "scene/frames/ListBoxInfo.h"

class LobbyPlayerListTextInfo : public ListBoxInfo {
 public:
  // The columns' widths: the name's, then the next.
  static constexpr unsigned kNameColumn = 156;
  static constexpr unsigned kSecondColumn = 42;

  LobbyPlayerListTextInfo(CRect rect, int fontSize, DWORD colorOn, DWORD colorOff);

  // Lines from line breaks, as every list; each line made safe as below.
  void SetText(const char* text) override;
  using ListBoxInfo::AddString;
  int AddString(const char* text, bool select) override;

  // The line as the list keeps it: every control character a space, except the tabs between
  // its columns (no more of them than the list has columns after the first).
  static std::string ShownLine(const char* line);
};

/*
 * Rows set in bulk and rows added singly both pass through ShownLine before they reach the base
 * list, so neither path can bring in a stray control character.
 */
#include "online/LobbyPlayerListTextInfo.h"

LobbyPlayerListTextInfo::LobbyPlayerListTextInfo(CRect rect, int fontSize, DWORD colorOn, DWORD colorOff)
    : ListBoxInfo("", rect, fontSize, 0, colorOn, colorOff, false) {
  AddTabStop(kNameColumn);
  AddTabStop(kSecondColumn);
}

std::string LobbyPlayerListTextInfo::ShownLine(const char* line) {
  std::string shown = line ? line : "";
  int tabs = 0;
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    // The first two tabs stay and later ones become spaces: "A\tB\tC\tD" is kept as "A\tB\tC D".
    if (c == '\t' && ++tabs <= 2) continue;
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return shown;
}

void LobbyPlayerListTextInfo::SetText(const char* text) {
  std::string lines;
  const std::string all = text ? text : "";
  std::size_t from = 0;
  for (std::size_t end; (end = all.find('\n', from)) != std::string::npos; from = end + 1) {
    std::string line = all.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines += ShownLine(line.c_str()) + '\n';
  }
  // The text after the last line break gets no break of its own, so no extra row appears.
  lines += ShownLine(all.substr(from).c_str());
  ListBoxInfo::SetText(lines.c_str());
}

int LobbyPlayerListTextInfo::AddString(const char* text, bool select) {
  return ListBoxInfo::AddString(ShownLine(text).c_str(), select);
}

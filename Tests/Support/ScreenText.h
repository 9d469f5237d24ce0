#pragma once
// Reading what a screen shows in tests: a text of the table, an element's text, a list's lines.
#include <string>
#include <vector>

#include "Language/Language.h"
#include "controls/ListBoxShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"

namespace Support {

// The text table's text of the id.
inline std::string TextOf(int id) {
  CString text;
  GetString(static_cast<UINT>(id), text);
  return text.GetString();
}

// The element's text; "(none)" for no element.
inline std::string Text(AnimatedText* text) {
  if (!text) return "(none)";
  CString out;
  text->GetTextInfo()->GetText(out);
  return out.GetString();
}

// The list's lines, top to bottom.
inline std::vector<std::string> Lines(CListBoxShell* list) {
  std::vector<std::string> lines;
  ListBoxInfo* info = list->GetListInfo();
  for (int line = 0; line < info->GetNumLines(); ++line) lines.push_back(info->GetLine(line).GetString());
  return lines;
}

}  // namespace Support

/*
 * Decodes the escaped text of one table entry and holds the single table the library shares.
 * ParseTextEntry answers an empty string on success, else the fault in words; text may then
 * already hold the part decoded before it.
 */
#include "Language/TextTable.h"

#include "Host/HexDigits.h"
#include "Language/Language.h"

namespace Language {

std::string ParseTextEntry(UINT, std::string_view rest, std::string& text) {
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c != '\\') {
      if (static_cast<unsigned char>(c) < 32 && c != '\t')
        return "control character in the text; write it as an escape";
      text += c;
      continue;
    }
    if (++i == rest.size()) return "the text ends in a lone backslash";
    switch (rest[i]) {
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case '\\': text += '\\'; break;
      case 'x': {
        // The bounds checks turn a cut-off escape into the fault below; "\x41" gives 4 * 16 + 1 =
        // 65, an "A".
        const int high = i + 1 < rest.size() ? Platform::HexDigitValue(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? Platform::HexDigitValue(rest[i + 2]) : -1;
        if (high < 0 || low < 0) return "\\x needs two hex digits";
        // A zero byte would end the text early wherever it is copied through c_str().
        if (high == 0 && low == 0) return "\\x00 cannot stand in a text";
        text += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return std::string("unknown escape \\") + rest[i];
    }
  }
  if (text.empty()) return "no text after the id";
  return {};
}

TextTable& Texts() {
  static TextTable table(ParseTextEntry, TextTablePath);
  return table;
}

}  // namespace Language

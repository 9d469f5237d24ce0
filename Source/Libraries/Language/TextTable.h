#pragma once
// The text table: text id -> text, read from our own readable file. A line is
// "<id> <text>"; in the text, \n is a line break, \t a tab, \\ a backslash
// and \xHH the byte HH (texts are Windows-1252 bytes; the file stays ASCII).
#include <string>
#include <string_view>

#include "Tables/IdTable.h"

namespace Language {

// The text of a table line (what follows the id), escapes resolved; answers
// the problem, or an empty string.
std::string ParseTextEntry(UINT id, std::string_view rest, std::string& text);

using TextTable = Tables::SharedTable<std::string>;
// The library's table.
TextTable& Texts();

}  // namespace Language

#pragma once
// Which typed characters an edit text takes: its input filters, each a bit of one set.
#include "Win32/WinTypes.h"

namespace Anim {

constexpr DWORD kFilterNumbers = 0x1;       // digits only
constexpr DWORD kFilterAlphaNumeric = 0x2;  // letters, digits and spaces
constexpr DWORD kFilterFileName = 0x4;      // no character that a file name cannot hold
constexpr DWORD kFilterDirName = 0x8;       // as a file name, and no dot

// Whether a character may be typed under the filters. Control characters never are: they are
// keys, not text.
bool AcceptsChar(DWORD filters, char c);

}  // namespace Anim

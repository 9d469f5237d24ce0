#pragma once
// GUIDs as text, in the registry form "{6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B13}".
#include <string>

#include "Win32/WinTypes.h"

namespace Utils {

// Upper-case hexadecimal digits in braces.
std::string FormatGuid(const GUID& guid);
// Exactly the form above (hexadecimal digits of either case); false, with out
// unchanged, for anything else.
bool ParseGuid(const char* text, GUID& out);

}  // namespace Utils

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

// The library's GUID helpers over the text forms above.
class CGUIDUtils {
 public:
  // The all-zero GUID for text that is not a GUID.
  static GUID GUIDFromString(const char* text) {
    GUID guid{};
    Utils::ParseGuid(text, guid);
    return guid;
  }
  static std::string StringFromGUID(const GUID& guid) { return Utils::FormatGuid(guid); }
  static bool IsEqualGuid(const GUID& a, const GUID& b) { return a == b; }
};

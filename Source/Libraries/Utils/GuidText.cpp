/*
 * Converts GUIDs to their braced text and back, with the parser collecting all digits into 16
 * bytes before it builds the fields.
 */
#include "Utils/GuidText.h"

#include <cstdio>
#include <cstring>

#include "Host/HexDigits.h"

namespace Utils {
namespace {

// Digit groups of the text form: their lengths; a dash follows every group but the last.
constexpr int kGroups[] = {8, 4, 4, 4, 12};
constexpr std::size_t kTextLength = 38;

}  // namespace

std::string FormatGuid(const GUID& g) {
  char text[kTextLength + 1];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

bool ParseGuid(const char* text, GUID& out) {
  // With the length fixed here, the loops below cannot run past the end of the text.
  if (!text || std::strlen(text) != kTextLength || text[0] != '{' || text[kTextLength - 1] != '}') return false;
  // The 32 digits in order, as 16 bytes.
  BYTE bytes[16] = {};
  int digit = 0;
  const char* p = text + 1;
  for (std::size_t group = 0; group < std::size(kGroups); ++group) {
    for (int i = 0; i < kGroups[group]; ++i, ++p, ++digit) {
      const int value = Platform::HexDigitValue(*p);
      if (value < 0) return false;
      // The first digit of a pair moves to the high half when the second arrives: "6B" gives 0x06,
      // then 0x6B.
      bytes[digit / 2] = static_cast<BYTE>(bytes[digit / 2] << 4 | value);
    }
    if (group + 1 < std::size(kGroups) && *p++ != '-') return false;
  }
  GUID guid;
  // The first three fields are numbers written high digit first, so shifts build them the same way
  // on any host byte order. Data4 is plain bytes in text order.
  guid.Data1 = static_cast<DWORD>(bytes[0]) << 24 | static_cast<DWORD>(bytes[1]) << 16 |
               static_cast<DWORD>(bytes[2]) << 8 | bytes[3];
  guid.Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
  guid.Data3 = static_cast<WORD>(bytes[6] << 8 | bytes[7]);
  std::memcpy(guid.Data4, bytes + 8, sizeof guid.Data4);
  out = guid;
  return true;
}

}  // namespace Utils

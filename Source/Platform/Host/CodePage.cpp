/*
 * Maps single bytes to code points and back, and decodes one UTF-8 character straight into a byte.
 * Only 0x80 to 0x9F go through the table, which the reverse direction searches from the start.
 */
#include "Host/CodePage.h"

namespace Platform::Host {

namespace {

constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t CodePointOf(unsigned char c) { return (c >= 0x80 && c < 0xA0) ? kWindows1252High[c - 0x80] : c; }

bool CodePageByteOf(char32_t codePoint, unsigned char& c) {
  // 0x80 to 0x9F must go to the search: U+0080 is not in the table and fails, while U+0081 sits at
  // index 1 and gives 0x81.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    c = static_cast<unsigned char>(codePoint);
    return true;
  }
  for (unsigned i = 0; i < 32; ++i)
    if (kWindows1252High[i] == codePoint) {
      c = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  return false;
}

bool CodePageCharacter(const char* text, std::size_t length, unsigned char& c, std::size_t& used) {
  used = 1;
  if (text == nullptr || length == 0) return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t size = 0;
  char32_t point = 0;
  if (lead < 0x80) {
    size = 1;
    point = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    size = 2;
    point = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    size = 3;
    point = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    size = 4;
    point = lead & 0x07u;
  } else {
    return false;
  }
  if (size > length) return false;
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC, which
    // becomes byte 0x80.
    point = (point << 6) | (next & 0x3Fu);
  }
  // Set before the lookup, so a well-formed character the page lacks is skipped whole, while
  // malformed text moves on by one byte.
  used = size;
  return CodePageByteOf(point, c);
}

}  // namespace Platform::Host

#pragma once
// The program's 8-bit code page, Windows-1252: 0x80 to 0x9F hold typographic characters, every
// other byte is its own code point.
#include <cstddef>

namespace Platform::Host {

char32_t CodePointOf(unsigned char c);
// False for a code point the code page cannot hold.
bool CodePageByteOf(char32_t codePoint, unsigned char& c);
// The first character of UTF-8 text in the code page: `used` is the number of bytes it took (at
// least 1, so a caller always moves on); false when it is malformed or the page cannot hold it.
bool CodePageCharacter(const char* text, std::size_t length, unsigned char& c, std::size_t& used);

}  // namespace Platform::Host

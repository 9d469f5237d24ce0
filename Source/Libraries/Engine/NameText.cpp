#include "Engine/NameText.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "Host/CodePage.h"

namespace Engine {

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Every code point of category Cf in Unicode 15.0, in ascending order.
constexpr std::array<Range, 21> kFormatCharacters{{
    {0x00AD, 0x00AD},    // soft hyphen
    {0x0600, 0x0605},    // Arabic number signs
    {0x061C, 0x061C},    // Arabic letter mark
    {0x06DD, 0x06DD},    // Arabic end of ayah
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero-width space, joiners, direction marks
    {0x202A, 0x202E},    // direction embeddings and overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206F},    // direction isolates, deprecated format characters
    {0xFEFF, 0xFEFF},    // byte-order mark (zero-width no-break space)
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol beams, ties, slurs and phrases
    {0xE0001, 0xE0001},  // language tag
    {0xE0020, 0xE007F},  // tag characters
}};

}  // namespace

bool IsFormatCharacter(char32_t point) {
  const auto after = std::upper_bound(kFormatCharacters.begin(), kFormatCharacters.end(), point,
                                      [](char32_t p, const Range& range) { return p < range.first; });
  return after != kFormatCharacters.begin() && point <= std::prev(after)->last;
}

bool IsHiddenCharacter(char32_t point) {
  return point < 0x20 || (point >= 0x7F && point <= 0x9F) || IsFormatCharacter(point);
}

bool DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t size = 0;
    char32_t point = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      size = 1, point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      size = 2, point = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      size = 3, point = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      size = 4, point = lead & 0x07u, least = 0x10000;
    } else {
      return false;
    }
    if (i + size > text.size()) return false;
    for (std::size_t k = 1; k < size; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3Fu);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    out.push_back(point);
    i += size;
  }
  return true;
}

std::u32string CharactersOfText(std::string_view text) {
  std::u32string points;
  if (DecodeUtf8(text, points)) return points;
  points.clear();
  for (char c : text) points.push_back(Platform::Host::CodePointOf(static_cast<unsigned char>(c)));
  return points;
}

bool ShowsEveryCharacter(std::string_view name) {
  const std::u32string points = CharactersOfText(name);
  return std::none_of(points.begin(), points.end(), IsHiddenCharacter);
}

bool IsTypedNameText(std::string_view name) { return ShowsEveryCharacter(name); }

namespace {

// The code page's bytes that name no character: they read as these C1 points, and the old rule,
// which looked only for C0 controls, let them into stored names.
bool IsUndefinedCodePagePoint(char32_t point) {
  return point == 0x81 || point == 0x8D || point == 0x8F || point == 0x90 || point == 0x9D;
}

bool IsRefusedFromAfar(char32_t point) {
  if (point == 0x00AD || IsUndefinedCodePagePoint(point)) return false;
  return IsHiddenCharacter(point);
}

}  // namespace

bool IsReceivedNameText(std::string_view name) {
  const std::u32string points = CharactersOfText(name);
  return std::none_of(points.begin(), points.end(), IsRefusedFromAfar);
}

}  // namespace Engine

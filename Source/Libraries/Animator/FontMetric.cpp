#include "Animator/FontMetric.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace Anim {
namespace {

std::mutex gResourceLock;
std::set<std::string, std::less<>> gResources;

bool In(std::string_view set, unsigned char c) { return set.find(static_cast<char>(c)) != std::string_view::npos; }

// Advances in hundredths of the font size.
int Units(unsigned char c) {
  if (c < 32 || c == 127) return 0;
  if (c == ' ') return 28;
  if (In("il.,:;'!|`", c)) return 24;
  if (In("fjrtI()[]{}\"-/\\", c)) return 33;
  if (c >= '0' && c <= '9') return 55;
  if (In("mw", c)) return 80;
  if (In("MW@%", c)) return 88;
  if (c >= 'A' && c <= 'Z') return 64;
  if (c >= 'a' && c <= 'z') return 51;
  return 56;
}

}  // namespace

FontFace MapFontFace(std::string_view requested) {
  std::lock_guard<std::mutex> lock(gResourceLock);
  gResources.emplace(requested);
  return FontFace::Sans;
}

std::size_t FontResourceCount() {
  std::lock_guard<std::mutex> lock(gResourceLock);
  return gResources.size();
}

void ReleaseFontResources() {
  std::lock_guard<std::mutex> lock(gResourceLock);
  gResources.clear();
}

const char* FontFaceName(FontFace) { return "Quillon Sans"; }

int CharAdvance(const FontDesc& font, unsigned char c) {
  const int units = Units(c);
  if (units == 0 || font.size <= 0) return 0;
  return std::max(1, (units * font.size + 50) / 100);
}

int RunWidth(const FontDesc& font, std::string_view run) {
  int width = 0;
  for (char c : run) width += CharAdvance(font, static_cast<unsigned char>(c));
  return width;
}

int LineHeight(const FontDesc& font) {
  if (font.size <= 0) return 1;
  return font.size + (font.size + 2) / 4;
}

}  // namespace Anim

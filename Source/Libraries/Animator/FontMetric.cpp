/*
 * Answers layout questions about text: character advances, run widths, line height and ascent.
 * Measures come from the loaded face, and when it is absent, from a formula on the font size
 * alone, so layout still works without font files. The font names asked for are kept apart, in a
 * locked set.
 */
#include "Animator/FontMetric.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "Animator/FontFaces.h"

namespace Anim {
namespace {

std::mutex gResourceLock;
std::set<std::string, std::less<>> gResources;

}  // namespace

FontFace MapFontFace(std::string_view requested, bool bold) {
  std::lock_guard<std::mutex> lock(gResourceLock);
  // A set, so a name asked for twice counts once.
  gResources.emplace(requested);
  return bold ? FontFace::SansBold : FontFace::Sans;
}

std::size_t FontResourceCount() {
  std::lock_guard<std::mutex> lock(gResourceLock);
  return gResources.size();
}

void ReleaseFontResources() {
  std::lock_guard<std::mutex> lock(gResourceLock);
  gResources.clear();
}

const char* FontFaceName(FontFace face) { return face == FontFace::SansBold ? "DejaVu Sans Bold" : "DejaVu Sans"; }

// Three fifths of the size, rounded: size 12 gives 38 / 5 = 7.
int NominalAdvance(const FontDesc& font) { return std::max(1, (font.size * 3 + 2) / 5); }

Advances::Advances(const FontDesc& font) : mFont(font), mScaled(ScaledAdvances(font.face, font.size)) {}

int Advances::operator()(unsigned char c) const {
  if (c < 32 || c == 127 || mFont.size <= 0) return 0;
  if (!mScaled) return NominalAdvance(mFont);
  return mScaled[c];
}

int CharAdvance(const FontDesc& font, unsigned char c) { return Advances(font)(c); }

int RunWidth(const FontDesc& font, std::string_view run) {
  // One lookup of the advance table, with its lock, serves the whole run.
  const Advances advance(font);
  int width = 0;
  for (char c : run) width += advance(static_cast<unsigned char>(c));
  return width;
}

int LineHeight(const FontDesc& font) {
  if (font.size <= 0) return 1;
  const FaceUnits* face = FaceMeasures(font.face);
  // Without the face, about a quarter of the size is added as spacing: size 12 gives 12 + 14 / 4 =
  // 15.
  if (!face) return font.size + (font.size + 2) / 4;
  return std::max(1, ScaledUnits(face->height, *face, font.size));
}

int Ascent(const FontDesc& font) {
  if (font.size <= 0) return 0;
  const FaceUnits* face = FaceMeasures(font.face);
  if (!face) return font.size;
  return ScaledUnits(face->ascender, *face, font.size);
}

}  // namespace Anim

#pragma once
// The glyph cache: each character of each font size is rendered once into an atlas of memory
// textures (white, its coverage in the alpha), which the renderer draws text from. Pages are
// filled shelf by shelf; a full page starts the next.
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "Animator/FontFaces.h"
#include "Animator/FontMetric.h"
#include "Image/Image.h"

namespace DXWrap {
class MemoryTexture;
}

namespace Anim {

struct CachedGlyph {
  int page = -1;  // -1: nothing to draw (a space, or a glyph the face cannot render)
  int x = 0;      // where it stands on its page
  int y = 0;
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
};

class GlyphCache {
 public:
  static constexpr int kPageSide = 512;

  static GlyphCache& Instance();
  GlyphCache() = default;
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The glyph of the character in the font; rendered into the atlas on first use.
  CachedGlyph Find(const FontDesc& font, unsigned char c);
  int PageCount() const { return static_cast<int>(mPages.size()); }
  DXWrap::MemoryTexture* Page(int index) const { return mPages[static_cast<std::size_t>(index)]; }
  // Glyphs rendered so far.
  int GlyphCount() const { return static_cast<int>(mGlyphs.size()); }
  // Drops every glyph and page.
  void Reset();

 private:
  CachedGlyph Place(const GlyphBitmap& bitmap);

  std::map<std::tuple<int, int, unsigned char>, CachedGlyph> mGlyphs;
  std::vector<DXWrap::MemoryTexture*> mPages;
  int mShelfX = 0;
  int mShelfY = 0;
  int mShelfHeight = 0;
};

// Walks a run of text (no tabs, no line breaks) with its line's top-left at (x, y): `draw` gets
// each glyph that has pixels and the top-left where they go.
template <typename Draw>
void ForEachGlyph(const FontDesc& font, std::string_view text, int x, int y, Draw&& draw) {
  GlyphCache& cache = GlyphCache::Instance();
  const int baseline = y + Ascent(font);
  int pen = x;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const CachedGlyph glyph = cache.Find(font, c);
    if (glyph.page >= 0) draw(glyph, pen + glyph.left, baseline - glyph.top);
    pen += CharAdvance(font, c);
  }
}

// Draws a run of text (no tabs, no line breaks) from the glyph cache into a picture, its line's
// top-left at (x, y), in the ARGB colour (its alpha scales the glyphs' coverage), blended over
// what the picture holds. Pixels outside the picture are left out.
void RenderTextRun(Image::Picture& target, int x, int y, const FontDesc& font, std::string_view text,
                   std::uint32_t argb);

}  // namespace Anim

/*
 * Turns characters into white pixels with their coverage in the alpha, packs them into shared
 * texture pages, and blends text from those pages into a picture. A lookup that misses renders the
 * glyph, places it on the last page and remembers the result, so drawing the same character again
 * just reads the page. The shelf position describes the last page; once a new page starts, the
 * earlier ones take no more glyphs.
 */
#include "Animator/GlyphCache.h"

#include <algorithm>

#include "DXWrap/MemoryTexture.h"

namespace Anim {
namespace {

constexpr int kGap = 1;  // between glyphs, so filtering never bleeds a neighbour in

// Without the font file a printable character is a hollow box standing on the baseline.
GlyphBitmap NominalBox(const FontDesc& font) {
  GlyphBitmap box;
  box.width = std::max(1, NominalAdvance(font) - 1);
  // An ascent of 10 gives a box 7 rows tall; with top equal to the height, its last row lies just
  // above the baseline.
  box.height = std::max(1, Ascent(font) * 7 / 10);
  box.left = 0;
  box.top = box.height;
  box.coverage.assign(static_cast<std::size_t>(box.width) * box.height, 0);
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x)
      if (x == 0 || y == 0 || x == box.width - 1 || y == box.height - 1)
        box.coverage[static_cast<std::size_t>(y) * box.width + x] = 255;
  return box;
}

}  // namespace

GlyphCache& GlyphCache::Instance() {
  static GlyphCache cache;
  return cache;
}

GlyphCache::~GlyphCache() { Reset(); }

CachedGlyph GlyphCache::Find(const FontDesc& font, unsigned char c) {
  const auto key = std::make_tuple(static_cast<int>(font.face), font.size, c);
  const auto found = mGlyphs.find(key);
  if (found != mGlyphs.end()) return found->second;
  GlyphBitmap bitmap;
  // Control characters and sizes of zero or less are not rendered. The outcome is cached whichever
  // way it went, so a failed render is not tried again.
  if (c >= 32 && c != 127 && font.size > 0 && !RenderGlyph(font.face, font.size, c, bitmap) && !FaceMeasures(font.face))
    bitmap = NominalBox(font);
  const CachedGlyph glyph = Place(bitmap);
  mGlyphs.emplace(key, glyph);
  return glyph;
}

CachedGlyph GlyphCache::Place(const GlyphBitmap& bitmap) {
  CachedGlyph glyph;
  glyph.left = bitmap.left;
  glyph.top = bitmap.top;
  if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kPageSide || bitmap.height > kPageSide) return glyph;
  // A glyph 20 wide at x 500 would pass 512, so a new shelf opens one gap below the tallest glyph
  // of the old one.
  if (mShelfX + bitmap.width > kPageSide) {
    mShelfY += mShelfHeight + kGap;
    mShelfX = 0;
    mShelfHeight = 0;
  }
  // Tested after the shelf has moved, since the new shelf may be the one that runs off the page.
  if (mPages.empty() || mShelfY + bitmap.height > kPageSide) {
    mPages.push_back(DXWrap::MemoryTexture::Create(kPageSide, kPageSide));
    mShelfX = mShelfY = mShelfHeight = 0;
  }
  glyph.page = PageCount() - 1;
  glyph.x = mShelfX;
  glyph.y = mShelfY;
  glyph.width = bitmap.width;
  glyph.height = bitmap.height;
  D3DLOCKED_RECT locked{};
  if (Page(glyph.page)->LockRect(0, &locked, nullptr, 0) == D3D_OK) {
    auto* pixels = static_cast<DWORD*>(locked.pBits);
    // Pitch counts bytes, while the pixel pointer steps in DWORDs.
    const int stride = locked.Pitch / static_cast<int>(sizeof(DWORD));
    for (int row = 0; row < bitmap.height; ++row)
      for (int col = 0; col < bitmap.width; ++col)
        pixels[static_cast<std::ptrdiff_t>(glyph.y + row) * stride + glyph.x + col] =
            (DWORD{bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + col]} << 24) | 0x00FFFFFFu;
    Page(glyph.page)->UnlockRect(0);
  }
  mShelfX += bitmap.width + kGap;
  mShelfHeight = std::max(mShelfHeight, bitmap.height);
  return glyph;
}

void GlyphCache::Reset() {
  // The vector holds plain pointers, so clearing it would not release the pages.
  for (DXWrap::MemoryTexture* page : mPages) page->Release();
  mPages.clear();
  mGlyphs.clear();
  mShelfX = mShelfY = mShelfHeight = 0;
}

void RenderTextRun(Image::Picture& target, int x, int y, const FontDesc& font, std::string_view text,
                   std::uint32_t argb) {
  GlyphCache& cache = GlyphCache::Instance();
  ForEachGlyph(font, text, x, y, [&](const CachedGlyph& glyph, int left, int top) {
    D3DLOCKED_RECT locked{};
    DXWrap::MemoryTexture* page = cache.Page(glyph.page);
    if (page->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK) return;
    const auto* atlas = static_cast<const DWORD*>(locked.pBits);
    const int stride = locked.Pitch / static_cast<int>(sizeof(DWORD));
    for (int row = 0; row < glyph.height; ++row) {
      const int ty = top + row;
      if (ty < 0 || ty >= target.height) continue;
      for (int col = 0; col < glyph.width; ++col) {
        const int tx = left + col;
        if (tx < 0 || tx >= target.width) continue;
        const int coverage =
            static_cast<int>(atlas[static_cast<std::ptrdiff_t>(glyph.y + row) * stride + glyph.x + col] >> 24);
        target.At(tx, ty) = Image::BlendOver(target.At(tx, ty), argb, coverage);
      }
    }
    page->UnlockRect(0);
  });
}

}  // namespace Anim

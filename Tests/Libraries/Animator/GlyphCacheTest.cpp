#include <gtest/gtest.h>

#include <string>

#include "Animator/FontFaces.h"
#include "Animator/GlyphCache.h"
#include "Support/Pictures.h"

namespace {

class GlyphCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { Anim::GlyphCache::Instance().Reset(); }
  void TearDown() override { Anim::GlyphCache::Instance().Reset(); }
};

}  // namespace

// A run rendered from the atlas onto a ground matches its golden image, at two sizes and in both
// cuts (the tolerance allows for small differences between FreeType's rasterisers).
TEST_F(GlyphCacheTest, ATextRunMatchesItsGoldenImage) {
  Image::Picture picture(220, 64, 0xFF1F4D2Eu);
  Anim::RenderTextRun(picture, 4, 2, Anim::FontDesc{14, Anim::FontFace::Sans}, "Tee off, hole 18", 0xFFFFFFFFu);
  Anim::RenderTextRun(picture, 4, 22, Anim::FontDesc{20, Anim::FontFace::SansBold}, "Par 4: 412 yds", 0xFFD9A441u);
  Anim::RenderTextRun(picture, 150, 4, Anim::FontDesc{10, Anim::FontFace::Sans}, "\x80 5,000", 0x80FFFFFFu);
  EXPECT_TRUE(Support::MatchesGolden(picture, "TextRun", 24));
}

TEST_F(GlyphCacheTest, EachGlyphIsRenderedOnceAndSpacesTakeNoRoom) {
  Anim::GlyphCache& cache = Anim::GlyphCache::Instance();
  const Anim::FontDesc font{16, Anim::FontFace::Sans};
  const Anim::CachedGlyph first = cache.Find(font, 'g');
  ASSERT_GE(first.page, 0);
  EXPECT_GT(first.height, first.top);  // 'g' hangs below the baseline
  const int count = cache.GlyphCount();
  const Anim::CachedGlyph again = cache.Find(font, 'g');
  EXPECT_EQ(cache.GlyphCount(), count);
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  EXPECT_EQ(cache.Find(font, ' ').page, -1);
  EXPECT_NE(cache.Find(Anim::FontDesc{17, Anim::FontFace::Sans}, 'g').x, first.x);  // another size, another glyph

  // A picture drawn past its edges keeps what fits and nothing else.
  Image::Picture small(6, 6, 0xFF000000u);
  Anim::RenderTextRun(small, -8, -3, font, "WWW", 0xFFFFFFFFu);
  int lit = 0;
  for (std::uint32_t pixel : small.pixels) lit += pixel != 0xFF000000u;
  EXPECT_GT(lit, 0);
}

// Many sizes fill a page and the cache starts another; every glyph stays where it was put.
TEST_F(GlyphCacheTest, AFullPageStartsTheNext) {
  Anim::GlyphCache& cache = Anim::GlyphCache::Instance();
  for (int size = 20; cache.PageCount() < 2 && size < 120; ++size)
    for (unsigned char c = 'A'; c <= 'Z'; ++c) cache.Find(Anim::FontDesc{size, Anim::FontFace::Sans}, c);
  EXPECT_EQ(cache.PageCount(), 2);
  const Anim::CachedGlyph first = cache.Find(Anim::FontDesc{20, Anim::FontFace::Sans}, 'A');
  EXPECT_EQ(first.page, 0);
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 0);
}

// Without the font file a character still shows: a hollow box within its nominal advance.
TEST_F(GlyphCacheTest, WithoutTheFontFileCharactersAreBoxes) {
  Anim::SetFontFolder("C:\\no such folder");
  testing::internal::CaptureStderr();
  const Anim::FontDesc font{20, Anim::FontFace::Sans};
  const Anim::CachedGlyph box = Anim::GlyphCache::Instance().Find(font, 'a');
  Image::Picture picture(40, 30, 0xFF000000u);
  Anim::RenderTextRun(picture, 0, 0, font, "a", 0xFFFFFFFFu);
  const int advance = Anim::NominalAdvance(font);
  const int baseline = Anim::Ascent(font);
  testing::internal::GetCapturedStderr();
  Anim::ResetFonts();
  ASSERT_GE(box.page, 0);
  EXPECT_EQ(box.width, advance - 1);
  EXPECT_EQ(picture.At(0, baseline - 1), 0xFFFFFFFFu);            // the box's bottom-left corner
  EXPECT_EQ(picture.At(advance / 2, baseline - 2), 0xFF000000u);  // hollow
  EXPECT_EQ(picture.At(advance, baseline - 1), 0xFF000000u);      // within the advance
}

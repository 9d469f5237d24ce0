// Text as a screen lays it out and draws it every frame: a paragraph wrapped to a box, and a
// label drawn from the glyph cache once its glyphs are in. The font is the build's bundled one
// (the install folder is the parent of the benchmark's folder).
#include <benchmark/benchmark.h>

#include <string>

#include "Animator/GlyphCache.h"
#include "Animator/TextLayout.h"
#include "Win32/DrawTextFlags.h"

namespace {

const char kParagraph[] =
    "The wind picks up on the back nine as the leaders reach the sixteenth tee, a long par three over "
    "water with the flag tucked behind the bunker on the right. Two shots separate the top five, and "
    "the crowd gathers along the ropes to watch the final groups play through the closing stretch.";

void BM_WrapAParagraph(benchmark::State& state) {
  const Anim::FontDesc font{12, Anim::FontFace::Sans};
  for (auto _ : state) benchmark::DoNotOptimize(Anim::BreakLines(font, kParagraph, DT_WORDBREAK, 300, {}));
}
BENCHMARK(BM_WrapAParagraph);

void BM_DrawALabelFromTheGlyphCache(benchmark::State& state) {
  const Anim::FontDesc font{16, Anim::FontFace::Sans};
  Image::Picture picture(300, 24);
  Anim::RenderTextRun(picture, 0, 0, font, "Closest to the pin: 4 ft 2 in", 0xFFFFFFFFu);
  for (auto _ : state) {
    Anim::RenderTextRun(picture, 0, 0, font, "Closest to the pin: 4 ft 2 in", 0xFFFFFFFFu);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_DrawALabelFromTheGlyphCache);

}  // namespace

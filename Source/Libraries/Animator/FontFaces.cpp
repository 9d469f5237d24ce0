/*
 * Loads the two font faces on demand and serves their measures, scaled advances and rendered
 * glyphs. One Fonts object holds everything behind a mutex, which the public calls that use a face
 * take before asking for it. A face is tried once and the outcome, success or failure, is kept
 * until the font folder is set again. Pointers handed out by FaceMeasures and ScaledAdvances point
 * into that store, so they end when the faces are forgotten.
 */
#include "Animator/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "Host/CodePage.h"
#include "Tables/IdTable.h"
#include "Utils/HostFiles.h"

namespace Anim {
namespace {

constexpr std::size_t kMaxFontFileBytes = 32u << 20;

FT_ULong CodePoint(unsigned char c) { return Platform::Host::CodePointOf(c); }

const char* FileName(FontFace face) { return face == FontFace::SansBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

// The bytes must not be changed or freed while face is open, since FT_New_Memory_Face does not
// copy them.
struct LoadedFace {
  std::string bytes;  // FreeType reads the face from these for its whole life
  FT_Face face = nullptr;
  FaceUnits units;
  // The advances in pixels at each size asked for: a line is measured every frame it is drawn.
  std::map<int, std::array<int, 256>> scaled;
};

class Fonts {
 public:
  ~Fonts() { Forget(); }

  std::mutex mutex;
  std::string folder;

  // Null when the face cannot be had; the first failure is reported.
  LoadedFace* Face(FontFace which) {
    const int index = which == FontFace::SansBold ? 1 : 0;
    // Marked as tried before loading, so a failed face stays null without reading the file or
    // printing the message again.
    if (!mTried[index]) {
      mTried[index] = true;
      mFaces[index] = Load(which);
    }
    return mFaces[index].get();
  }

  // Faces are closed before the library that made them, and each face before its bytes are freed
  // by reset. Clearing mTried lets the next request load afresh.
  void Forget() {
    for (auto& face : mFaces) {
      if (face) FT_Done_Face(face->face);
      face.reset();
    }
    if (mLibrary) FT_Done_FreeType(mLibrary);
    mLibrary = nullptr;
    mTried[0] = mTried[1] = false;
  }

 private:
  std::unique_ptr<LoadedFace> Load(FontFace which) {
    const std::string path = FontFilePath(which);
    auto loaded = std::make_unique<LoadedFace>();
    // The checks below form one chain, so each relies on those before it having passed and problem
    // names the first failure.
    const char* problem = nullptr;
    if (path.empty() || Utils::ReadWholeFile(path.c_str(), loaded->bytes, kMaxFontFileBytes) != ERROR_SUCCESS)
      problem = "cannot be read";
    else if (loaded->bytes.size() > kMaxFontFileBytes)
      problem = "is too large";
    else if (!mLibrary && FT_Init_FreeType(&mLibrary) != 0)
      problem = "cannot be read: FreeType did not start";
    else if (FT_New_Memory_Face(mLibrary, reinterpret_cast<const FT_Byte*>(loaded->bytes.data()),
                                static_cast<FT_Long>(loaded->bytes.size()), 0, &loaded->face) != 0)
      problem = "is no font";
    else if (!FT_IS_SCALABLE(loaded->face) || loaded->face->units_per_EM == 0)
      problem = "is no scalable font";
    if (problem) {
      // A face can be open here when it loaded but turned out not to be scalable.
      if (loaded->face) FT_Done_Face(loaded->face);
      std::fprintf(stderr, "font file %s %s; text is laid out in boxes\n",
                   path.empty() ? FileName(which) : path.c_str(), problem);
      return nullptr;
    }
    FT_Face face = loaded->face;
    FaceUnits& units = loaded->units;
    units.unitsPerEm = face->units_per_EM;
    units.ascender = face->ascender;
    units.height = face->height;
    // The table is indexed by the code page byte, while the glyph is looked up by its Unicode code
    // point. Control characters and 127 keep the advance 0, as does a character whose advance
    // cannot be had.
    for (int c = 32; c < 256; ++c) {
      if (c == 127) continue;
      FT_Fixed advance = 0;
      const FT_UInt glyph = FT_Get_Char_Index(face, CodePoint(static_cast<unsigned char>(c)));
      if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0) units.advance[c] = static_cast<int>(advance);
    }
    return loaded;
  }

  FT_Library mLibrary = nullptr;
  bool mTried[2] = {false, false};
  std::unique_ptr<LoadedFace> mFaces[2];
};

Fonts& TheFonts() {
  static Fonts fonts;
  return fonts;
}

}  // namespace

const FaceUnits* FaceMeasures(FontFace face) {
  Fonts& fonts = TheFonts();
  std::lock_guard lock(fonts.mutex);
  const LoadedFace* loaded = fonts.Face(face);
  return loaded ? &loaded->units : nullptr;
}

// Adding half an em before the division rounds non-negative values half up: 1000 units at size 16
// with 2048 units per em give (16000 + 1024) / 2048 = 8. The product is made in long long so that
// it does not overflow an int.
int ScaledUnits(int units, const FaceUnits& face, int size) {
  const long long em = face.unitsPerEm;
  return static_cast<int>((static_cast<long long>(units) * size + em / 2) / em);
}

const int* ScaledAdvances(FontFace face, int size) {
  Fonts& fonts = TheFonts();
  std::lock_guard lock(fonts.mutex);
  LoadedFace* loaded = size > 0 ? fonts.Face(face) : nullptr;
  if (!loaded) return nullptr;
  // A std::map does not move its entries, so pointers returned earlier stay valid when another
  // size is added.
  auto [at, made] = loaded->scaled.try_emplace(size);
  if (made) {
    at->second.fill(0);
    // The minimum of 1 keeps a printable character from collapsing to no width at small sizes; the
    // skipped entries stay 0.
    for (int c = 32; c < 256; ++c)
      if (c != 127)
        at->second[static_cast<std::size_t>(c)] =
            std::max(1, ScaledUnits(loaded->units.advance[c], loaded->units, size));
  }
  return at->second.data();
}

bool RenderGlyph(FontFace face, int size, unsigned char c, GlyphBitmap& out) {
  // Emptied before anything can fail, so no failure leaves an earlier glyph in out.
  out = GlyphBitmap{};
  Fonts& fonts = TheFonts();
  std::lock_guard lock(fonts.mutex);
  LoadedFace* loaded = fonts.Face(face);
  if (!loaded || size <= 0) return false;
  FT_Face ft = loaded->face;
  // Unhinted, like the advances, so letters sit where the layout put them.
  if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(size)) != 0) return false;
  if (FT_Load_Char(ft, CodePoint(c), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return false;
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  // The copy below takes one byte per pixel, which holds only for the grey format.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = ft->glyph->bitmap_left;
  out.top = ft->glyph->bitmap_top;
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  // FreeType's rows are pitch bytes apart, while coverage is packed by width. With width 5 and
  // pitch 8, row 2, column 1 is read at 17 and stored at 11.
  for (int row = 0; row < out.height; ++row)
    for (int col = 0; col < out.width; ++col)
      out.coverage[static_cast<std::size_t>(row) * out.width + col] =
          bitmap.buffer[static_cast<std::ptrdiff_t>(row) * bitmap.pitch + col];
  return true;
}

std::string FontFilePath(FontFace face) {
  const std::string& folder = TheFonts().folder;
  if (!folder.empty()) return folder + "\\" + FileName(face);
  const std::string path = Tables::InstallDataPath(std::string("Fonts\\") + FileName(face));
  return path;
}

void SetFontFolder(const std::string& folder) {
  Fonts& fonts = TheFonts();
  std::lock_guard lock(fonts.mutex);
  // Faces from the old folder are dropped under the same lock that sets the new one, so a later
  // request cannot mix the two.
  fonts.Forget();
  fonts.folder = folder;
}

void ResetFonts() { SetFontFolder({}); }

}  // namespace Anim

#pragma once
// The bundled font's files, read with FreeType: DejaVu Sans and its bold cut in
// <install>\Data\Fonts. Each face is read once, on first use; a missing or
// unreadable file is reported once on stderr with its path, and the face is then
// absent (the metric falls back to boxes of a nominal advance).
#include <cstdint>
#include <string>
#include <vector>

#include "Animator/FontMetric.h"

namespace Anim {

// A face's measures in its own font units.
struct FaceUnits {
  int unitsPerEm = 1;
  int ascender = 0;
  int height = 0;         // from one baseline to the next
  int advance[256] = {};  // of each character of the program's code page (Windows-1252)
};

// Null when the face's file is missing or no font.
const FaceUnits* FaceMeasures(FontFace face);
// Font units to pixels at a size, half up.
int ScaledUnits(int units, const FaceUnits& face, int size);
// Each character's advance in pixels at a size (at least 1 for a printable character), worked out
// once per size and kept with the face; null without the face or for a size under 1.
const int* ScaledAdvances(FontFace face, int size);

// One character's coverage at a pixel size, placed from the pen on the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
  std::vector<std::uint8_t> coverage;
};
// False without the face (the bitmap then empty).
bool RenderGlyph(FontFace face, int size, unsigned char c, GlyphBitmap& out);

// The file a face is read from: a program path under the font folder.
std::string FontFilePath(FontFace face);
// Reads the faces from another folder (a program path; empty: <install>\Data\Fonts),
// as the art tool does before anything is installed. Forgets the faces read.
void SetFontFolder(const std::string& folder);
// Forgets the faces read and the problems reported (for tests).
void ResetFonts();

}  // namespace Anim

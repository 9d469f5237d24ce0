#pragma once
// The frame library's one font metric: the bundled DejaVu Sans (Animator/FontFaces.h). Every text
// is measured with it, so a layout (line breaks, clamped widths, caret positions) comes out the
// same on every machine that has the bundled file. Advances are the face's unhinted advances in
// font units scaled to the pixel size and rounded half up, character by character; a font size is
// the em height in pixels the caller asked for. Without the font file every printable character
// is a box of the nominal advance, so a layout still works.
#include <cstddef>
#include <string>
#include <string_view>

namespace Anim {

// The faces the library has. A face the program names is a request: it maps to one of these.
enum class FontFace { Sans, SansBold };

struct FontDesc {
  int size = 10;
  FontFace face = FontFace::Sans;
};

// Remembers each requested name as a font resource of the library until ReleaseFontResources.
// Every name maps to the one face; bold requests to its bold cut.
FontFace MapFontFace(std::string_view requested, bool bold = false);
// The font resources held: the distinct names requested since the last release.
std::size_t FontResourceCount();
void ReleaseFontResources();
// The name of the face a request maps to.
const char* FontFaceName(FontFace face);

// The advance of one character; 0 for control characters (tabs are the layout's business).
int CharAdvance(const FontDesc& font, unsigned char c);
// CharAdvance for many characters of one font, its face's advances at the size looked up once (a
// line is measured each frame it is drawn).
class Advances {
 public:
  explicit Advances(const FontDesc& font);
  int operator()(unsigned char c) const;

 private:
  FontDesc mFont;
  const int* mScaled;  // null without the face
};
// The advance a character has when the font file is missing.
int NominalAdvance(const FontDesc& font);
// The advance of a run of characters without tabs.
int RunWidth(const FontDesc& font, std::string_view run);
// The distance from one line's top to the next line's top.
int LineHeight(const FontDesc& font);
// From a line's top down to its baseline.
int Ascent(const FontDesc& font);

}  // namespace Anim

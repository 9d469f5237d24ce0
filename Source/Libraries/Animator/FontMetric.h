#pragma once
// The frame library's one font metric. Every text is measured with it, so a layout (line breaks,
// clamped widths, caret positions) comes out the same on every machine whatever fonts it has.
// Widths are whole pixels; a font size is the height in pixels the caller asked for.
#include <cstddef>
#include <string>
#include <string_view>

namespace Anim {

// The faces the library has. A face the program names is a request: it maps to one of these.
enum class FontFace { Sans };

struct FontDesc {
  int size = 10;
  FontFace face = FontFace::Sans;
};

// Remembers each requested name as a font resource of the library until ReleaseFontResources.
FontFace MapFontFace(std::string_view requested);
// The font resources held: the distinct names requested since the last release.
std::size_t FontResourceCount();
void ReleaseFontResources();
// The name of the face a request maps to.
const char* FontFaceName(FontFace face);

// The advance of one character; 0 for control characters (tabs are the layout's business).
int CharAdvance(const FontDesc& font, unsigned char c);
// The advance of a run of characters without tabs.
int RunWidth(const FontDesc& font, std::string_view run);
// The distance from one line's top to the next line's top.
int LineHeight(const FontDesc& font);

}  // namespace Anim

// The placeholder pictures: the bitmap's id in white on a ground coloured by
// the id, inside a white frame, so that each picture shows where it is used.
#include <algorithm>

#include "Image/Image.h"

namespace Image {
namespace {

// Digits 0-9 on a 3 by 5 grid, one row per 3 bits, top row first.
constexpr std::uint16_t kDigits[10] = {
    0b111'101'101'101'111, 0b010'110'010'010'111, 0b111'001'111'100'111, 0b111'001'111'001'111,
    0b101'101'111'001'001, 0b111'100'111'001'111, 0b111'100'111'101'111, 0b111'001'001'001'001,
    0b111'101'111'101'111, 0b111'101'111'001'111,
};
constexpr int kDigitWidth = 3;
constexpr int kDigitHeight = 5;

std::uint32_t GroundColour(UINT id) {
  const std::uint32_t r = 48 + (id * 37u) % 112;
  const std::uint32_t g = 48 + (id * 73u) % 112;
  const std::uint32_t b = 48 + (id * 151u) % 112;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

void Fill(Picture& p, int x, int y, int w, int h, std::uint32_t colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, p.width), y1 = std::min(y + h, p.height);
  for (int row = y0; row < y1; ++row)
    std::fill_n(p.pixels.begin() + static_cast<std::ptrdiff_t>(row) * p.width + x0, std::max(x1 - x0, 0), colour);
}

// The id centred, as large as fits inside the frame (at least one pixel per
// cell: a picture too small for it shows what fits).
void DrawId(Picture& p, UINT id) {
  const std::string digits = std::to_string(id);
  const int cellsWide = static_cast<int>(digits.size()) * (kDigitWidth + 1) - 1;
  const int scale = std::max(1, std::min((p.width - 4) / cellsWide, (p.height - 4) / kDigitHeight));
  const int left = (p.width - cellsWide * scale) / 2;
  const int top = (p.height - kDigitHeight * scale) / 2;
  for (std::size_t d = 0; d < digits.size(); ++d) {
    const std::uint16_t glyph = kDigits[digits[d] - '0'];
    const int glyphLeft = left + static_cast<int>(d) * (kDigitWidth + 1) * scale;
    for (int row = 0; row < kDigitHeight; ++row)
      for (int col = 0; col < kDigitWidth; ++col)
        if (glyph & (1u << ((kDigitHeight - 1 - row) * kDigitWidth + (kDigitWidth - 1 - col))))
          Fill(p, glyphLeft + col * scale, top + row * scale, scale, scale, kDigitColour);
  }
}

}  // namespace

bool LoadPicture(UINT id, Picture& picture) {
  BitmapInfo info;
  if (!FindBitmap(id, info)) {
    picture = Picture{};
    return false;
  }
  picture.width = info.width;
  picture.height = info.height;
  picture.pixels.assign(static_cast<std::size_t>(info.width) * info.height, kFrameColour);
  Fill(picture, 1, 1, info.width - 2, info.height - 2, GroundColour(id));
  DrawId(picture, id);
  return true;
}

}  // namespace Image

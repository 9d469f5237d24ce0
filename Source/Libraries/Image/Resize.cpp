#include "Image/Resize.h"

#include <algorithm>
#include <cmath>

namespace Image {

namespace {

// How much of source cell `cell` (of `count`) the target cell `at` (of `made`) covers, in
// target-cell units along one axis.
struct Span {
  int first;
  int last;  // inclusive
  double from;
  double to;
};

Span SpanOf(int at, int made, int count) {
  const double from = static_cast<double>(at) * count / made;
  const double to = static_cast<double>(at + 1) * count / made;
  const int first = static_cast<int>(from);
  const int last = std::min(count - 1, static_cast<int>(std::ceil(to)) - 1);
  return Span{first, std::max(first, last), from, to};
}

double Cover(const Span& span, int cell) {
  return std::min(span.to, cell + 1.0) - std::max(span.from, static_cast<double>(cell));
}

}  // namespace

Picture Resized(const Picture& picture, int width, int height) {
  if (picture.width < 1 || picture.height < 1) return Picture();
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == picture.width && height == picture.height) return picture;
  Picture made(width, height);
  for (int y = 0; y < height; ++y) {
    const Span rows = SpanOf(y, height, picture.height);
    for (int x = 0; x < width; ++x) {
      const Span columns = SpanOf(x, width, picture.width);
      // Colours are summed weighted by their alpha, so a clear pixel lends no colour to its
      // neighbours; the alpha is the covered average.
      double sums[3] = {0, 0, 0}, alpha = 0, area = 0;
      for (int v = rows.first; v <= rows.last; ++v) {
        const double wy = Cover(rows, v);
        for (int u = columns.first; u <= columns.last; ++u) {
          const double w = wy * Cover(columns, u);
          if (w <= 0) continue;
          const std::uint32_t pixel = picture.At(u, v);
          const double a = static_cast<double>(pixel >> 24) * w;
          for (int c = 0; c < 3; ++c) sums[c] += static_cast<double>((pixel >> (16 - 8 * c)) & 0xFFu) * a;
          alpha += a;
          area += w;
        }
      }
      std::uint32_t colour = 0;
      if (alpha > 0)
        for (int c = 0; c < 3; ++c)
          colour |= static_cast<std::uint32_t>(std::clamp(std::lround(sums[c] / alpha), 0L, 255L)) << (16 - 8 * c);
      const long a = area > 0 ? std::clamp(std::lround(alpha / area), 0L, 255L) : 0L;
      made.At(x, y) = static_cast<std::uint32_t>(a) << 24 | colour;
    }
  }
  return made;
}

}  // namespace Image

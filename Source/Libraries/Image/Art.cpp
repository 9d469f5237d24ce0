/*
 * Turns a line-by-line text description into pictures, and checks tables of bitmap names against
 * each other and against such pictures. ArtPainter::Paint hands the text to a Reader made for that
 * one call, which first gathers colours, styles and planned pictures, then paints the plans
 * through a Painter once the last line is read. Colours and styles live in the ArtPainter's shared
 * maps, so a later description can use those of an earlier one. Mistakes are collected as problems
 * with their line numbers, and a picture with a wrong stroke is left out of the result. The role
 * and mark functions at the end work on names alone, apart from CheckDistinct, which also compares
 * pixels.
 */
#include "Image/Art.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "Animator/GlyphCache.h"

namespace Image {
namespace {

// A rectangle in pixels. It may reach past the picture, because the painting methods drop what
// falls outside.
struct Area {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

using Words = std::vector<std::string>;

Words Split(std::string_view line) {
  Words words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Everything after the first `skip` words, as written.
std::string Rest(std::string_view line, std::size_t skip) {
  // Works on the raw line because Split would lose the spacing inside the text: four words skipped
  // from "caption 12 white bold Hole  1" leave "Hole  1" with both blanks.
  std::size_t i = 0;
  for (std::size_t word = 0; word < skip; ++word) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // The carriage return is trimmed too, so lines ending in CR LF do not carry it into a caption.
  std::string_view rest = line.substr(i);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
  return std::string(rest);
}

// The whole word must be a number, so "90x" fails. The range test also turns away infinity and
// not-a-number, which from_chars can read.
bool Degrees(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [next, error] = std::from_chars(word.data(), end, out);
  return error == std::errc() && next == end && out >= -360 && out <= 360;
}

// The whole word must be a decimal integer that fits an int: "12x", "+5", an empty word and an
// overflowing number all fail.
bool Number(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  auto [next, error] = std::from_chars(word.data(), end, out);
  return error == std::errc() && next == end;
}

// Draws on a picture it only borrows. Most shapes go through Put, which clips and blends; Corners
// and Grain change pixels directly and keep inside the picture themselves. Strokes land in calling
// order, so a later one covers an earlier one.
class Painter {
 public:
  explicit Painter(Picture& p) : mPicture(p) {}

  Area Whole() const { return {0, 0, mPicture.width, mPicture.height}; }

  // Pixels outside are ignored, which lets the shapes loop over areas that overhang the picture.
  // The smoothed shapes pass their edge coverage, 0 to 255, as alpha.
  void Put(int x, int y, std::uint32_t colour, int alpha = 255) {
    if (x < 0 || y < 0 || x >= mPicture.width || y >= mPicture.height) return;
    mPicture.At(x, y) = BlendOver(mPicture.At(x, y), colour, alpha);
  }
  void Fill(const Area& a, std::uint32_t colour) {
    for (int y = a.y; y < a.y + a.h; ++y)
      for (int x = a.x; x < a.x + a.w; ++x) Put(x, y, colour);
  }
  void Gradient(const Area& a, bool vertical, std::uint32_t from, std::uint32_t to) {
    // One less than the length, so five rows run from step 0 of 4 to step 4 of 4. The minimum of 1
    // keeps Mix from dividing by zero on a single row.
    const int steps = std::max(1, (vertical ? a.h : a.w) - 1);
    for (int y = a.y; y < a.y + a.h; ++y)
      for (int x = a.x; x < a.x + a.w; ++x) Put(x, y, Mix(from, to, (vertical ? y - a.y : x - a.x), steps));
  }
  void Frame(const Area& a, int thickness, std::uint32_t colour) { Bevel(a, thickness, colour, colour); }
  void Bevel(const Area& a, int thickness, std::uint32_t light, std::uint32_t dark) {
    for (int t = 0; t < thickness; ++t) {
      // The rows take the full width of the ring, so the top right corner gets the light colour
      // and the bottom left one the dark.
      for (int x = a.x + t; x < a.x + a.w - t; ++x) {
        Put(x, a.y + t, light);
        Put(x, a.y + a.h - 1 - t, dark);
      }
      // Starts one row below the top and stops one above the bottom: the corners are already
      // painted, and a translucent colour would otherwise blend there twice.
      for (int y = a.y + t + 1; y < a.y + a.h - 1 - t; ++y) {
        Put(a.x + t, y, light);
        Put(a.x + a.w - 1 - t, y, dark);
      }
    }
  }
  void Corners(int radius) {
    const int w = mPicture.width, h = mPicture.height;
    for (int y = 0; y < std::min(radius, h); ++y)
      for (int x = 0; x < std::min(radius, w); ++x) {
        // Distance from the pixel's centre to the centre of the corner's circle. With radius 4,
        // pixel (0, 0) gives 3.5 and 3.5, 24.5 against 16, and is cut; pixel (2, 0) gives 14.5 and
        // stays.
        const double dx = radius - x - 0.5, dy = radius - y - 0.5;
        if (dx * dx + dy * dy <= double(radius) * radius) continue;
        // One quarter is worked out and mirrored to the other three. The pixel is overwritten with
        // 0, alpha included, since blending could not take colour away; a stroke painted
        // afterwards can cover the cut corner again.
        for (auto [px, py] : {std::pair{x, y}, {w - 1 - x, y}, {x, h - 1 - y}, {w - 1 - x, h - 1 - y}})
          mPicture.At(px, py) = 0;
      }
  }
  void Tiles(const Area& a, int side, std::uint32_t one, std::uint32_t other) {
    // Counted from the area's own corner, so the pattern moves with the area and starts with a
    // whole tile of the first colour.
    for (int y = a.y; y < a.y + a.h; ++y)
      for (int x = a.x; x < a.x + a.w; ++x) Put(x, y, (((x - a.x) / side + (y - a.y) / side) % 2) ? other : one);
  }
  void Stripes(const Area& a, int width, std::uint32_t colour) {
    // The diagonals are counted from the picture's corner, not the area's, so stripes in
    // neighbouring areas line up. With width 4, sums of x and y from 0 to 3 are painted and 4 to 7
    // left as they were.
    for (int y = a.y; y < a.y + a.h; ++y)
      for (int x = a.x; x < a.x + a.w; ++x)
        if (((x + y) / width) % 2 == 0) Put(x, y, colour);
  }
  // Shades each pixel lighter or darker by up to `percent`: fine speckle over soft clumps. Both
  // repeat with the area, so a tile of it laid side by side shows no seam.
  void Grain(const Area& a, int percent, int seed) {
    // The clumps divide by both sides, so an empty area has to leave here.
    if (a.w <= 0 || a.h <= 0) return;
    // A value from -1 to 1 fixed by position and seed alone, so the same description gives the
    // same grain each time. The unsigned arithmetic wraps by definition, also for a negative seed.
    const auto hash = [seed](int x, int y) {
      std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                        static_cast<std::uint32_t>(seed) * 83492791u;
      h ^= h >> 13;
      h *= 0x5BD1E995u;
      h ^= h >> 15;
      return static_cast<double>(h & 0xFFFF) / 65535.0 * 2.0 - 1.0;
    };
    // The clumps: a lattice of 8 cells a side, smoothly joined and wrapping at the area's edges.
    constexpr int kCells = 8;
    const auto clump = [&](int x, int y) {
      // The place in the lattice, from 0 up to but not reaching 8: in an area 64 wide, x = 60
      // gives u = 7.5, halfway between cells 7 and 8.
      const double u = double(x) * kCells / a.w, v = double(y) * kCells / a.h;
      const int i = static_cast<int>(u), j = static_cast<int>(v);
      // Smoothstep weights: flat at both ends, so no crease shows where two cells meet.
      const double fu = (u - i) * (u - i) * (3 - 2 * (u - i)), fv = (v - j) * (v - j) * (3 - 2 * (v - j));
      // The remainder makes cell 8 the same as cell 0, so the far edge runs into the near one and
      // tiles join without a seam.
      const auto at = [&](int ci, int cj) { return hash(ci % kCells + 1000, cj % kCells + 1000); };
      const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * fu;
      const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fu;
      return top + (bottom - top) * fv;
    };
    for (int y = a.y; y < a.y + a.h; ++y)
      for (int x = a.x; x < a.x + a.w; ++x) {
        // Checked here because the pixel is changed in place, without Put.
        if (x < 0 || y < 0 || x >= mPicture.width || y >= mPicture.height) continue;
        // The two weights add up to 1, so the shade stays within the percentage: 20 gives factors
        // from 0.8 to 1.2.
        const double shade = 1.0 + percent / 100.0 * (0.55 * hash(x - a.x, y - a.y) + 0.45 * clump(x - a.x, y - a.y));
        std::uint32_t& pixel = mPicture.At(x, y);
        std::uint32_t out = pixel & 0xFF000000u;
        for (int shift : {16, 8, 0}) {
          // Without the clamp a bright channel would spill into the one above it. Alpha is not
          // shaded.
          const double channel = std::clamp(((pixel >> shift) & 0xFF) * shade, 0.0, 255.0);
          out |= static_cast<std::uint32_t>(std::lround(channel)) << shift;
        }
        pixel = out;
      }
  }
  // Land against the sky: a ridge between rows `low` and `high` (from the top), made of waves
  // that fit the width whole so the picture wraps round the horizon, filled down to the bottom.
  void Skyline(std::uint32_t colour, int low, int high, int seed) {
    const double twoPi = 2.0 * 3.14159265358979323846;
    const double phase = seed * 1.7;
    for (int x = 0; x < mPicture.width; ++x) {
      const double t = twoPi * x / std::max(1, mPicture.width);
      // The waves make 2, 5 and 11 whole turns across the width, which is what lets the right edge
      // meet the left. Their heights add up to 0.5 round a middle of 0.5, so the sum covers 0 to 1
      // at most.
      const double wave = 0.5 + 0.25 * std::sin(t * 2 + phase) + 0.15 * std::sin(t * 5 + phase * 2.3) +
                          0.1 * std::sin(t * 11 + phase * 0.7);
      const double top = low + (high - low) * std::clamp(wave, 0.0, 1.0);
      for (int y = 0; y < mPicture.height; ++y) {
        // How much of this row lies below the ridge: with the ridge at 10.25, row 9 gets nothing,
        // row 10 gets 0.75 and row 11 is full.
        const double cover = std::clamp(y + 1.0 - top, 0.0, 1.0);
        if (cover > 0) Put(x, y, colour, static_cast<int>(cover * 255 + 0.5));
      }
    }
  }
  void Disc(int cx, int cy, int radius, std::uint32_t colour) {
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x) {
        // Measured from the pixel's centre to the grid corner (cx, cy), so a disc is an even 2 *
        // radius pixels across.
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        // Coverage falls from 1 to 0 over the one pixel around the radius and is 0.5 right on it.
        // Radius 0 paints nothing.
        const double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
        if (cover > 0) Put(x, y, colour, static_cast<int>(cover * 255 + 0.5));
      }
  }
  // The band of a disc between its radius and `thickness` inside it, both edges smoothed.
  void Ring(int cx, int cy, int radius, int thickness, std::uint32_t colour) {
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        // The outer disc less the inner one. For radius 10 and thickness 2, distance 9 is fully
        // covered, 8 gets half and 5 nothing; a thickness of at least the radius fills the disc.
        const double cover =
            std::clamp(radius - d + 0.5, 0.0, 1.0) - std::clamp(radius - thickness - d + 0.5, 0.0, 1.0);
        if (cover > 0) Put(x, y, colour, static_cast<int>(cover * 255 + 0.5));
      }
  }
  // A triangle pointing to a side, inside the area less the margin.
  void Arrow(char side, std::uint32_t colour, int margin, const Area& area) {
    // A margin that uses up a side leaves the loops empty, so the divisions by a.w and a.h are
    // never reached with zero.
    const Area a{area.x + margin, area.y + margin, area.w - 2 * margin, area.h - 2 * margin};
    for (int y = a.y; y < a.y + a.h; ++y)
      for (int x = a.x; x < a.x + a.w; ++x) {
        // The pixel's centre as a fraction of the area, 0 to 1 each way.
        const double u = (x + 0.5 - a.x) / a.w, v = (y + 0.5 - a.y) / a.h;
        // The allowed distance from the middle line grows away from the tip. Pointing up, a row a
        // quarter of the way down takes u from 0.375 to 0.625. Whatever is not 'u', 'd' or 'l'
        // points right.
        const bool inside = side == 'u'   ? std::abs(u - 0.5) * 2 <= v
                            : side == 'd' ? std::abs(u - 0.5) * 2 <= 1 - v
                            : side == 'l' ? std::abs(v - 0.5) * 2 <= u
                                          : std::abs(v - 0.5) * 2 <= 1 - u;
        if (inside) Put(x, y, colour);
      }
  }
  // A triangle pointing up inside the margin, each pixel as much of its colour as the triangle
  // covers of it (sampled on a grid of 4 by 4).
  void Wedge(std::uint32_t colour, int margin) {
    constexpr int kGrid = 4;
    const double left = margin, top = margin;
    const double w = mPicture.width - 2.0 * margin, h = mPicture.height - 2.0 * margin;
    // Too wide a margin leaves no triangle, and the sampling below would divide by zero.
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < mPicture.height; ++y)
      for (int x = 0; x < mPicture.width; ++x) {
        int inside = 0;
        for (int sy = 0; sy < kGrid; ++sy)
          for (int sx = 0; sx < kGrid; ++sx) {
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel, evenly spread round its centre.
            const double u = (x + (sx + 0.5) / kGrid - left) / w, v = (y + (sy + 0.5) / kGrid - top) / h;
            inside += v >= 0 && v <= 1 && std::abs(u - 0.5) * 2 <= v;
          }
        // 8 samples of 16 inside give an alpha of 127, all 16 give 255.
        if (inside > 0) Put(x, y, colour, inside * 255 / (kGrid * kGrid));
      }
  }
  // An arrow through the centre pointing at the angle (degrees, 0 up, clockwise): a shaft and a head.
  void Pointer(double degrees, std::uint32_t colour) {
    const double cx = mPicture.width / 2.0, cy = mPicture.height / 2.0;
    // One pixel short of the nearest edge, so the tip stays in the picture at each angle.
    const double r = std::min(cx, cy) - 1;
    const double angle = degrees * std::acos(-1.0) / 180;
    // Rows count downwards, hence the minus: 0 degrees gives (0, -1), up, and 90 gives (1, 0),
    // right.
    const double dx = std::sin(angle), dy = -std::cos(angle);
    const double tipX = cx + dx * r, tipY = cy + dy * r;
    const double baseX = cx + dx * r * 0.1, baseY = cy + dy * r * 0.1;
    const double half = r * 0.55;
    // (-dy, dx) is the direction turned a quarter, so the head's two rear corners lie equally far
    // to either side of the shaft.
    const double leftX = baseX - dy * half, leftY = baseY + dx * half;
    const double rightX = baseX + dy * half, rightY = baseY - dx * half;
    const double thick = std::max(1.0, r / 4);
    for (int y = 0; y < mPicture.height; ++y)
      for (int x = 0; x < mPicture.width; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // The corners are taken in the order tip, left, right, for which inside points give no
        // negative sign. Swapping two of them would empty the head.
        const bool head = Side(px, py, tipX, tipY, leftX, leftY) >= 0 &&
                          Side(px, py, leftX, leftY, rightX, rightY) >= 0 &&
                          Side(px, py, rightX, rightY, tipX, tipY) >= 0;
        // The shaft runs from the rim opposite the tip to the base of the head.
        const bool shaft = Near(px, py, cx - dx * r, cy - dy * r, baseX, baseY) <= thick / 2;
        if (head || shaft) Put(x, y, colour);
      }
  }
  void Check(std::uint32_t colour, int margin) {
    const double w = mPicture.width - 2.0 * margin, h = mPicture.height - 2.0 * margin;
    const double thick = std::max(1.0, std::min(w, h) / 6);
    // Three points: a short stroke goes from a, a little below the middle of the left side, down
    // to b on the bottom, and a long one up to c in the top right corner.
    const double ax = margin, ay = margin + h * 0.55, bx = margin + w * 0.4, by = margin + h, cx = margin + w,
                 cy = margin;
    // Both strokes are tested together, so a pixel where they meet is blended once.
    for (int y = 0; y < mPicture.height; ++y)
      for (int x = 0; x < mPicture.width; ++x)
        if (Near(x + 0.5, y + 0.5, ax, ay, bx, by) <= thick / 2 || Near(x + 0.5, y + 0.5, bx, by, cx, cy) <= thick / 2)
          Put(x, y, colour);
  }
  void Text(int x, int y, int size, std::uint32_t colour, bool bold, const std::string& text) {
    Anim::RenderTextRun(mPicture, x, y, Font(size, bold), text, colour);
  }
  void Caption(int size, std::uint32_t colour, bool bold, const std::string& text) {
    const Anim::FontDesc font = Font(size, bold);
    // Half the spare room goes on either side. Text wider than the picture gives a negative start,
    // so it overhangs both edges alike.
    Text((mPicture.width - Anim::RunWidth(font, text)) / 2, (mPicture.height - Anim::LineHeight(font)) / 2, size,
         colour, bold, text);
  }

 private:
  static Anim::FontDesc Font(int size, bool bold) {
    return Anim::FontDesc{size, bold ? Anim::FontFace::SansBold : Anim::FontFace::Sans};
  }
  static std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int step, int steps) {
    std::uint32_t out = 0;
    // The four bytes, alpha included, are mixed apart, so no channel carries into its neighbour.
    // From 0 to 10 over 4 steps, step 1 gives (10 + 2) / 4 = 3.
    for (int shift = 0; shift <= 24; shift += 8) {
      const int from = static_cast<int>((a >> shift) & 0xFF), to = static_cast<int>((b >> shift) & 0xFF);
      out |= static_cast<std::uint32_t>(from + ((to - from) * step + steps / 2) / steps) << shift;
    }
    return out;
  }
  // Which side of the line from a to b a point lies on (the same sign for every edge of a triangle
  // taken in turn means inside it).
  static double Side(double px, double py, double ax, double ay, double bx, double by) {
    // The cross product of the edge and the vector from a to the point; 0 means on the line.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  }
  // Distance from a point to a segment.
  static double Near(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    // How far along the segment the nearest point lies, 0 at a and 1 at b. The clamp gives thick
    // lines round ends. The two ends must differ, since the squared length is the divisor.
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
  }

  Picture& mPicture;
};

}  // namespace

// The definitions that outlast a single Read: each Reader works on these maps by reference, so
// what it defines is there for the next description.
struct ArtPainter::Shared {
  struct Stroke {
    // The line within the description that wrote the stroke, which for a style may be an earlier
    // one than that being read.
    int line = 0;
    std::string text;
  };
  // Alpha in the top byte, then red, green and blue. Defining a name again replaces its value.
  std::map<std::string, std::uint32_t> colours;
  // Strokes are kept as text and parsed when painted, so a style takes the colours as they stand
  // at that moment.
  std::map<std::string, std::vector<Stroke>> styles;
};

namespace {

// Reads one description and is then spent, as Read moves the finished book out. The line loop only
// fills the maps and the plans; no stroke is parsed before Paint.
class Reader {
 public:
  using Stroke = ArtPainter::Shared::Stroke;

  explicit Reader(ArtPainter::Shared& shared) : mColours(shared.colours), mStyles(shared.styles) {}

  ArtBook Read(std::string_view description) {
    int number = 0;
    std::size_t start = 0;
    while (start <= description.size()) {
      // A last line without a line break ends at the end of the text. After a final break one
      // empty line follows, which Statement ignores.
      const std::size_t end = std::min(description.find('\n', start), description.size());
      ++number;
      Statement(number, description.substr(start, end - start));
      start = end + 1;
    }
    // The unfinished style is reported but keeps the strokes gathered so far.
    if (mStyle) Problem(mStyleLine, "style " + mStyleName + " has no end");
    // Painting waits for the last line, so a picture may use a colour or style defined below it;
    // where a name is defined twice, the last definition holds for all pictures of the
    // description.
    Paint();
    return std::move(mBook);
  }

 private:
  // One picture statement with its strokes; all its ids share the one painting.
  struct Planned {
    std::vector<UINT> ids;
    int width = 0;
    int height = 0;
    int line = 0;
    std::vector<Stroke> strokes;
  };

  void Problem(int line, std::string message) { mBook.problems.push_back(Tables::Problem{line, std::move(message)}); }

  void Statement(int number, std::string_view line) {
    const Words words = Split(line);
    if (words.empty() || words[0][0] == '#') return;
    const std::string& verb = words[0];
    // Tested before style and picture strokes, so a colour line may stand among them without
    // ending either.
    if (verb == "colour") {
      std::uint32_t colour = 0;
      if (words.size() != 3 || !ParseColour(words[2], colour)) return Problem(number, "expected colour <name> #RRGGBB");
      mColours[words[1]] = colour;
    } else if (verb == "style") {
      if (words.size() != 2) return Problem(number, "expected style <name>");
      mStyle = true;
      mStyleName = words[1];
      mStyleLine = number;
      // A style defined again starts empty, replacing the strokes it had, also those from an
      // earlier description.
      mStyles[mStyleName].clear();
      // A style closes the picture above it: strokes after its end need a new picture statement.
      mPlanned = nullptr;
    } else if (verb == "end") {
      if (!mStyle) return Problem(number, "end without a style");
      mStyle = false;
    } else if (verb == "picture") {
      PictureStatement(number, words);
    } else if (mStyle) {
      mStyles[mStyleName].push_back(Stroke{number, std::string(line)});
    } else if (mPlanned) {
      mPlanned->strokes.push_back(Stroke{number, std::string(line)});
    } else {
      Problem(number, "'" + verb + "' outside a picture or a style");
    }
  }

  void PictureStatement(int number, const Words& words) {
    if (mStyle) return Problem(number, "picture inside style " + mStyleName);
    // Cleared before the checks, so strokes after a wrong picture line are reported as outside a
    // picture instead of landing on the one before.
    mPlanned = nullptr;
    Planned planned;
    planned.line = number;
    // "64x32" splits at the x into width 64 and height 32. A wrong number of words takes the same
    // way out as a missing x.
    const std::size_t x = words.size() == 3 ? words[2].find('x') : std::string::npos;
    if (x == std::string::npos || !Number(words[2].substr(0, x), planned.width) ||
        !Number(words[2].substr(x + 1), planned.height))
      return Problem(number, "expected picture <ids> <width>x<height>");
    if (planned.width < 1 || planned.height < 1 || planned.width > kMaxBitmapSide || planned.height > kMaxBitmapSide)
      return Problem(number, "a side out of range (1 to 4096)");
    // "5,8-10" gives the ids 5, 8, 9 and 10.
    std::istringstream list(words[1]);
    for (std::string range; std::getline(list, range, ',');) {
      const std::size_t dash = range.find('-');
      int first = 0, last = 0;
      // Without a dash the same number is read as both first and last. A backward range such as
      // "10-8" is refused, and one bad part refuses the whole picture.
      if (!Number(range.substr(0, dash), first) ||
          !Number(dash == std::string::npos ? range.substr(0, dash) : range.substr(dash + 1), last) || first < 1 ||
          last > static_cast<int>(Tables::kMaxId) || first > last)
        return Problem(number, "bad id or id range '" + range + "'");
      for (int id = first; id <= last; ++id) planned.ids.push_back(static_cast<UINT>(id));
    }
    mPlans.push_back(std::move(planned));
    mPlanned = &mPlans.back();
  }

  static bool ParseColour(const std::string& word, std::uint32_t& colour) {
    if (word.size() != 7 && word.size() != 9) return false;
    if (word[0] != '#') return false;
    unsigned value = 0;
    auto [next, error] = std::from_chars(word.data() + 1, word.data() + word.size(), value, 16);
    if (error != std::errc() || next != word.data() + word.size()) return false;
    // Six digits are made opaque; eight carry their own alpha first, so #80FF0000 is red at about
    // half strength. The caller's colour is only written on success.
    colour = word.size() == 7 ? (0xFF000000u | value) : value;
    return true;
  }

  void Paint() {
    for (const Planned& plan : mPlans) {
      Picture picture(plan.width, plan.height);
      Painter painter(picture);
      bool good = true;
      // Apply stands before the && so that the strokes after a wrong one are still tried and their
      // problems reported too.
      for (const Stroke& stroke : plan.strokes) good = Apply(painter, stroke, 0, {}) && good;
      if (!good) continue;
      // Each id gets its own entry, with the line of the picture statement for later messages.
      for (UINT id : plan.ids) mBook.pictures.push_back(ArtPicture{id, plan.line, picture});
    }
  }

  // The stroke painted; false (a problem reported at its line) when it is wrong. A stroke of a
  // style is reported at the line that used the style (the style may be another file's).
  bool Apply(Painter& painter, const Stroke& stroke, int depth, const std::string& style) {
    // Never empty: Statement has dropped blank lines and comments before they could become
    // strokes.
    const Words w = Split(stroke.text);
    StrokeReader r{w, mColours, painter};
    bool ok = false;
    if (w[0] == "use") {
      // A wrong number of words also ends up at end(); the message below tells the two cases
      // apart.
      const auto found = w.size() == 2 ? mStyles.find(w[1]) : mStyles.end();
      if (found == mStyles.end()) {
        r.problem = w.size() == 2 ? "no style named '" + w[1] + "'" : "expected use <style>";
      } else if (depth > 8) {
        // A picture's own strokes are at depth 0 and each style adds one, so a use at depth 9 is
        // refused. This is what stops a style that uses itself, directly or through others.
        r.problem = "styles use each other too deep";
      } else {
        return ApplyStyle(painter, stroke, depth, style, *found);
      }
    } else {
      ok = PaintStroke(r, stroke.text);
    }
    if (ok) return true;
    // Covers a wrong number of words or a value out of range, for which the readers leave no
    // message of their own.
    if (r.problem.empty()) r.problem = "bad '" + w[0] + "' stroke";
    if (style.empty())
      Problem(stroke.line, r.problem);
    else
      Problem(mUseLine, "style " + style + ", its line " + std::to_string(stroke.line) + ": " + r.problem);
    return false;
  }

  // A style's strokes, reported at the line that used it (the outermost use, when styles nest).
  bool ApplyStyle(Painter& painter, const Stroke& stroke, int depth, const std::string& style,
                  const std::pair<const std::string, std::vector<Stroke>>& used) {
    bool ok = true;
    // An empty style name means the use stands in the picture itself, so its own line counts;
    // deeper uses pass on the line already set.
    const int line = style.empty() ? stroke.line : mUseLine;
    mUseLine = line;
    for (const Stroke& inner : used.second) ok = Apply(painter, inner, depth + 1, used.first) && ok;
    mUseLine = line;
    return ok;
  }

  // The words of one stroke read as its verb asks: numbers into n, colours into c, the first thing
  // wrong kept as the problem.
  struct StrokeReader {
    StrokeReader(const Words& words, const std::map<std::string, std::uint32_t>& known, Painter& on)
        : w(words), colours(known), painter(on) {}

    const Words& w;
    const std::map<std::string, std::uint32_t>& colours;
    Painter& painter;
    std::string problem;
    // Filled in reading order over several calls of Take, so a stroke's own numbers come first and
    // those of its area last.
    std::vector<int> n;
    std::vector<std::uint32_t> c;

    // Reads the words from `first` as the pattern says: 'n' a number, 'c' a colour.
    bool Take(std::size_t first, std::string_view pattern) {
      // Too few words fail here without a message. Extra words are not noticed; the callers test
      // the count or leave it to AreaAt.
      if (w.size() < first + pattern.size()) return false;
      for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::string& word = w[first + i];
        if (pattern[i] == 'n') {
          int value = 0;
          if (!Number(word, value)) return (problem = "'" + word + "' is not a number"), false;
          n.push_back(value);
        } else {
          const auto found = colours.find(word);
          if (found == colours.end()) return (problem = "no colour named '" + word + "'"), false;
          c.push_back(found->second);
        }
      }
      return true;
    }
    // An optional area after `first` words.
    bool AreaAt(std::size_t first, Area& out) {
      // Without the four numbers the stroke covers the whole picture; any other count of leftover
      // words is an error.
      out = painter.Whole();
      if (w.size() == first) return true;
      if (w.size() != first + 4 || !Take(first, "nnnn")) return false;
      // Taken from the back, since the stroke's own numbers come before: "bevel 2 light dark 10 10
      // 50 20" leaves 2, 10, 10, 50, 20 in n.
      out = Area{n[n.size() - 4], n[n.size() - 3], n[n.size() - 2], n[n.size() - 1]};
      return true;
    }
    bool Weight(std::size_t index, bool& bold) {
      if (w.size() <= index || (w[index] != "bold" && w[index] != "regular")) return false;
      bold = w[index] == "bold";
      return true;
    }
  };

  // One painting stroke (any but "use"); false when its words are wrong or its verb unknown.
  static bool PaintStroke(StrokeReader& r, const std::string& text) {
    // Each branch checks all its words before it paints, so a wrong stroke leaves the picture
    // untouched. The order inside the conditions matters: n and c may only be indexed after Take
    // has succeeded.
    const Words& w = r.w;
    const std::string& verb = w[0];
    Area a;
    bool bold = false;
    bool ok = false;
    if (verb == "fill") {
      ok = r.Take(1, "c") && r.AreaAt(2, a);
      if (ok) r.painter.Fill(a, r.c[0]);
    } else if (verb == "gradient") {
      ok = w.size() >= 2 && (w[1] == "vertical" || w[1] == "horizontal") && r.Take(2, "cc") && r.AreaAt(4, a);
      if (ok) r.painter.Gradient(a, w[1] == "vertical", r.c[0], r.c[1]);
    } else if (verb == "frame") {
      ok = r.Take(1, "nc") && r.AreaAt(3, a) && r.n[0] > 0;
      if (ok) r.painter.Frame(a, r.n[0], r.c[0]);
    } else if (verb == "bevel") {
      ok = r.Take(1, "ncc") && r.AreaAt(4, a) && r.n[0] > 0;
      if (ok) r.painter.Bevel(a, r.n[0], r.c[0], r.c[1]);
    } else if (verb == "corners") {
      ok = w.size() == 2 && r.Take(1, "n") && r.n[0] >= 0;
      if (ok) r.painter.Corners(r.n[0]);
    } else if (verb == "tiles") {
      // Tiles divides by the side, and Stripes below by its width, so 0 must not get through.
      ok = r.Take(1, "ncc") && r.AreaAt(4, a) && r.n[0] > 0;
      if (ok) r.painter.Tiles(a, r.n[0], r.c[0], r.c[1]);
    } else if (verb == "stripes") {
      ok = r.Take(1, "nc") && r.AreaAt(3, a) && r.n[0] > 0;
      if (ok) r.painter.Stripes(a, r.n[0], r.c[0]);
    } else if (verb == "grain") {
      // At most 100 percent, so the shade factor does not drop below 0. The seed may be any
      // number.
      ok = r.Take(1, "nn") && r.AreaAt(3, a) && r.n[0] >= 0 && r.n[0] <= 100;
      if (ok) r.painter.Grain(a, r.n[0], r.n[1]);
    } else if (verb == "skyline") {
      // Only the two rows are tested for sign. The seed is free, and low may be the greater of the
      // two.
      ok = w.size() == 5 && r.Take(1, "cnnn") && r.n[0] >= 0 && r.n[1] >= 0;
      if (ok) r.painter.Skyline(r.c[0], r.n[0], r.n[1], r.n[2]);
    } else if (verb == "disc") {
      ok = w.size() == 5 && r.Take(1, "nnnc") && r.n[2] >= 0;
      if (ok) r.painter.Disc(r.n[0], r.n[1], r.n[2], r.c[0]);
    } else if (verb == "ring") {
      ok = w.size() == 6 && r.Take(1, "nnnnc") && r.n[2] >= 0 && r.n[3] > 0;
      if (ok) r.painter.Ring(r.n[0], r.n[1], r.n[2], r.n[3], r.c[0]);
    } else if (verb == "arrow") {
      ok = w.size() >= 4 && (w[1] == "up" || w[1] == "down" || w[1] == "left" || w[1] == "right") && r.Take(2, "cn") &&
           r.AreaAt(4, a);
      // The first letters of the four directions differ, so one is enough for Arrow.
      if (ok) r.painter.Arrow(w[1][0], r.c[0], r.n[0], a);
    } else if (verb == "wedge") {
      ok = w.size() == 3 && r.Take(1, "cn") && r.n[0] >= 0;
      if (ok) r.painter.Wedge(r.c[0], r.n[0]);
    } else if (verb == "pointer") {
      // Read apart from Take because the angle may have a fraction.
      double degrees = 0;
      ok = w.size() == 3 && Degrees(w[1], degrees) && r.Take(2, "c");
      // Degrees leaves no message, so the expected form is given here unless Take has already
      // named an unknown colour.
      if (!ok && r.problem.empty()) r.problem = "expected pointer <degrees> <colour>";
      if (ok) r.painter.Pointer(degrees, r.c[0]);
    } else if (verb == "check") {
      ok = w.size() == 3 && r.Take(1, "cn");
      if (ok) r.painter.Check(r.c[0], r.n[0]);
    } else if (verb == "caption") {
      // The fifth word is the first of the text, so at least one word must be given to write.
      ok = w.size() >= 5 && r.Take(1, "nc") && r.Weight(3, bold) && r.n[0] > 0;
      if (ok) r.painter.Caption(r.n[0], r.c[0], bold, Rest(text, 4));
    } else if (verb == "text") {
      ok = w.size() >= 7 && r.Take(1, "nnnc") && r.Weight(5, bold) && r.n[2] > 0;
      if (ok) r.painter.Text(r.n[0], r.n[1], r.n[2], r.c[0], bold, Rest(text, 6));
    } else {
      r.problem = "unknown stroke '" + verb + "'";
    }
    return ok;
  }

  ArtBook mBook;
  std::map<std::string, std::uint32_t>& mColours;
  std::map<std::string, std::vector<Stroke>>& mStyles;
  // Set while a style is painted: the picture's line that used it, to which problems inside the
  // style are reported.
  int mUseLine = 0;
  std::deque<Planned> mPlans;  // a deque: mPlanned stays valid as plans are added
  // The picture that takes the next strokes; null when there is none.
  Planned* mPlanned = nullptr;
  bool mStyle = false;
  std::string mStyleName;
  int mStyleLine = 0;
};

}  // namespace

ArtPainter::ArtPainter() : mShared(std::make_unique<Shared>()) {}
// Defined here, where Shared is complete, as the unique_ptr needs to delete it.
ArtPainter::~ArtPainter() = default;

ArtBook ArtPainter::Paint(std::string_view description) { return Reader(*mShared).Read(description); }

const std::vector<std::string_view>& PictureRoles() {
  static const std::vector<std::string_view> roles = {
      "background",    "tile",         "strip",        "panel",     "frame",          "field",        "list background",
      "selection bar", "button",       "combo face",   "drop list", "scroll track",   "scroll thumb", "scroll arrow",
      "slider track",  "slider thumb", "slider arrow", "tab",       "check",          "icon",         "mark",
      "arrow",         "bar",          "portrait",     "mug shot",  "course picture", "trophy",       "medal",
      "logo",          "cursor",       "shade"};
  return roles;
}

std::string_view RoleOf(std::string_view name) {
  // The role must be the whole name or be followed by a colon: "button: start" is a button,
  // "buttons" is not. The returned view points into the fixed list, so it outlives the name.
  for (std::string_view role : PictureRoles())
    if (name.substr(0, role.size()) == role && (name.size() == role.size() || name[role.size()] == ':')) return role;
  return {};
}

UINT SameAsMark(std::string_view name) {
  constexpr std::string_view kMark = "same as ";
  // The last mark in the name counts.
  const std::size_t at = name.rfind(kMark);
  if (at == std::string_view::npos) return 0;
  const char* begin = name.data() + at + kMark.size();
  const char* end = name.data() + name.size();
  unsigned id = 0;
  // Text may follow the digits: "icon: same as 120 (small)" gives 120. 0 stands for no mark, so no
  // number, an overflow or an id above the limit all read as unmarked.
  auto [next, error] = std::from_chars(begin, end, id);
  if (error != std::errc() || next == begin || id > Tables::kMaxId) return 0;
  return id;
}

std::string CheckRole(const BitmapInfo& info) {
  if (RoleOf(info.name).empty())
    return "'" + info.name + "' does not start with a picture role (panel, button, icon, ...)";
  // Searched without the blank that SameAsMark needs, so a mark left unfinished at the end of the
  // name is reported too.
  const std::size_t at = info.name.find("same as");
  if (at != std::string::npos && SameAsMark(info.name) == 0) return "'same as' names no id";
  if (SameAsMark(info.name) == info.id) return "marked the same as itself";
  return {};
}

// Checks in two passes: the marks against the table and pictures, then all pictures against each
// other. The picture pointers must not be null.
std::vector<std::string> CheckDistinct(const std::map<UINT, BitmapInfo>& table,
                                       const std::map<UINT, const Picture*>& pictures) {
  std::vector<std::string> problems;
  auto equal = [](const Picture& a, const Picture& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
  };
  // The element an id shows: the end of its chain of marks (a loop ends where it closes).
  auto element = [&](UINT id) {
    // With 5 marked as 7 and 7 as 9, all three lead to 9. The limit of steps ends marks that run
    // in a circle.
    for (int step = 0; step < 16; ++step) {
      const auto found = table.find(id);
      const UINT next = found == table.end() ? 0 : SameAsMark(found->second.name);
      // A mark to an id outside the table is not followed.
      if (next == 0 || !table.count(next)) return id;
      id = next;
    }
    return id;
  };
  // Each mark is compared with the id it names, not with the end of the chain. At most one problem
  // is reported per mark, and the pixels are left out when either picture is absent.
  for (const auto& [id, info] : table) {
    const UINT mark = SameAsMark(info.name);
    if (mark == 0) continue;
    const auto target = table.find(mark);
    const auto mine = pictures.find(id), theirs = pictures.find(mark);
    if (target == table.end())
      problems.push_back("bitmap " + std::to_string(id) + " is marked the same as " + std::to_string(mark) +
                         ", which is in no table");
    else if (target->second.width != info.width || target->second.height != info.height)
      problems.push_back("bitmap " + std::to_string(id) + " is marked the same as " + std::to_string(mark) +
                         ", which has another size");
    else if (mine != pictures.end() && theirs != pictures.end() && !equal(*mine->second, *theirs->second))
      problems.push_back("bitmap " + std::to_string(id) + " is marked the same as " + std::to_string(mark) +
                         " but its picture differs");
  }
  // Pictures grouped by their pixels: the first of each group stands for it.
  std::unordered_map<std::size_t, std::vector<UINT>> byHash;
  for (const auto& entry : pictures) {
    const UINT id = entry.first;
    const Picture* picture = entry.second;
    // The size goes into the hash first. It only narrows the search, as different pictures may
    // share a hash.
    std::size_t hash = std::hash<int>()(picture->width * 8191 + picture->height);
    for (std::uint32_t pixel : picture->pixels) hash = hash * 1099511628211u ^ pixel;
    std::vector<UINT>& bucket = byHash[hash];
    // The bucket's pictures are compared in full, so an equal hash alone never counts as a
    // duplicate.
    const auto same =
        std::find_if(bucket.begin(), bucket.end(), [&](UINT other) { return equal(*pictures.at(other), *picture); });
    if (same == bucket.end()) {
      // Only the first of equal pictures is kept, so three alike under 3, 5 and 8 are judged as 3
      // with 5 and 3 with 8; the map's order makes the lowest id the first. Equal pictures whose
      // marks lead to the same element are allowed, and ids outside the table are passed over.
      bucket.push_back(id);
    } else if (table.count(id) && table.count(*same) && element(id) != element(*same)) {
      problems.push_back("bitmaps " + std::to_string(*same) + " and " + std::to_string(id) +
                         " have the same pixels: give each its own picture, or mark one the same as the other");
    }
  }
  return problems;
}

}  // namespace Image

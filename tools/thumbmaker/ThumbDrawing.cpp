/*
 * Draws a small square picture of a wardrobe or equipment item from plain geometry, with no image
 * files. KindOf turns a category number and a subcategory name into an item kind, and
 * DrawThumbnail takes that kind, settles the colour and calls the matching Draw function. Those
 * functions build shapes as distance functions, join or cut them with Union, Minus, Within and
 * Rim, and paint them on a Canvas that holds the picture. Painting goes from back to front, so the
 * order of the calls decides what hides what. Coordinates are written for a 64 by 64 square with y
 * growing downwards.
 */
#include "thumbmaker/ThumbDrawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Thumbs {
namespace {

// A shape is its signed distance in pixels: below 0 inside, above 0 outside. Distances let one
// shape give both its smoothed edge and an outline of any width.
using Shape = std::function<float(float, float)>;

// A position in picture pixels; y grows downwards, so a smaller y is higher up.
struct Point {
  float x;
  float y;
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// The returned function keeps its own copies of the numbers, as the other shape makers do, so a
// shape may outlive the call that made it.
Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

// Near enough to the true distance for shapes this small.
Shape Ellipse(float cx, float cy, float rx, float ry) {
  // Scaled by its radii the ellipse becomes a unit circle, and k0 / k1 turns the scaled distance
  // back into pixels. With rx = ry = 10 and a point 20 from the centre, k0 is 2 and k1 is 0.2,
  // which gives 2 * 1 / 0.2 = 10 pixels outside. For a circle the result is exact; it drifts from
  // the true distance as the radii differ more.
  return [=](float x, float y) {
    const float px = (x - cx) / rx, py = (y - cy) / ry;
    const float k0 = Length(px, py);
    const float k1 = Length(px / rx, py / ry);
    // At the very centre k0 and k1 are both 0 and the quotient would be 0 / 0, so the depth to the
    // nearest edge is given directly.
    return k1 == 0.0f ? -std::min(rx, ry) : k0 * (k0 - 1.0f) / k1;
  };
}

// Corners are given as left, top, right, bottom. Keep the radius to at most half the shorter side;
// at exactly half, the short ends become half circles, as DrawChain uses for its links.
Shape Box(float x0, float y0, float x1, float y1, float radius = 0.0f) {
  return [=](float x, float y) {
    // The half sizes shrink by the radius and the last line takes the radius off the distance
    // again, which leaves the straight sides in place and rounds the corners. For Box(0, 0, 20,
    // 10, 2) hx is 8 and hy is 3; the point (23, 5) has dx = 5 and dy = -3, so the result is 5 - 2
    // = 3 outside.
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    const float dx = std::abs(x - (x0 + x1) / 2) - hx, dy = std::abs(y - (y0 + y1) / 2) - hy;
    // The first term measures from outside and is 0 within the shrunk box; the second is the
    // negative depth to the nearest side and is 0 outside it. Thus one of them at most counts.
    return Length(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - radius;
  };
}

// A stroke from a to b, `r` wide on each side, with round ends.
Shape Stroke(Point a, Point b, float r) {
  // t is where the point falls along the line from a to b, held to 0..1 so that points past an end
  // measure to that end, which makes the ends round. From (0, 0) to (10, 0) with r = 2, the point
  // (13, 0) has t cut from 1.3 to 1 and lies 3 - 2 = 1 outside. The ends must differ, or the
  // division is by zero.
  return [=](float x, float y) {
    const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    return Length(wx - ex * t, wy - ey * t) - r;
  };
}

// Takes the corners in order, in either direction, and closes the last to the first by itself.
// Neighbouring corners must differ, since the length of each side is divided by. With no corners
// the loop does not run and the shape is far outside everywhere, so nothing is painted.
Shape Polygon(std::vector<Point> points) {
  return [points = std::move(points)](float x, float y) {
    float nearest = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point a = points[i], b = points[j];
      const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
      const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      nearest = std::min(nearest, Length(wx - ex * t, wy - ey * t));
      // Counts the sides crossed by a ray going right from the point: an odd number means inside.
      // Comparing with > on both ends counts a corner shared by two sides properly and passes over
      // level sides, so ey is not 0 when it is divided by.
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
    }
    return inside ? -nearest : nearest;
  };
}

// The nearest part decides. Joined parts are painted as one, with a single outline round the whole
// and no line where they overlap.
Shape Union(std::initializer_list<Shape> shapes) {
  // The shapes are copied into a vector because the list's own storage ends with the caller's
  // expression, while the returned function is called later.
  return [all = std::vector<Shape>(shapes)](float x, float y) {
    float d = 1e9f;
    for (const Shape& s : all) d = std::min(d, s(x, y));
    return d;
  };
}

// Inside only where the point is in a and not in b: 3 deep in a and 1 deep in b gives max(-3, 1) =
// 1, outside. Unlike painting a hole in some colour, this lets what lies beneath show through.
Shape Minus(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// The common part of both shapes. With a large Box as the second shape it serves to keep one half
// of an ellipse or ring.
Shape Within(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// The band `half` wide on each side of the shape's edge.
Shape Rim(Shape a, float half) {
  // A point 2 pixels inside the edge with half = 3 gives 2 - 3 = -1, within the band. The band is
  // therefore twice `half` thick in all, and it follows every edge of the shape, including a
  // straight cut made by Within.
  return [=](float x, float y) { return std::abs(a(x, y)) - half; };
}

// Flips the shape left to right about the picture's middle by asking it about the opposite column.
Shape Mirrored(Shape a) {
  return [=](float x, float y) { return a(kSide - x, y); };
}

// Blends each of the three colour channels on its own and makes the result opaque whatever alpha
// came in. Share 0 gives `from` and 1 gives `to`; it must stay within that range, or a channel
// could spill into its neighbour. Ink to white at 0.5 is 16 + 239 * 0.5 = 135.5, rounded to 136 in
// each channel.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, float share) {
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const float a = static_cast<float>((from >> shift) & 0xFFu), b = static_cast<float>((to >> shift) & 0xFFu);
    out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * share)) << shift;
  }
  return out;
}

// Weighted for the eye, green counting most. The weights add up to 1, so the result runs from 0 to
// 255; alpha is ignored.
float Brightness(std::uint32_t colour) {
  return 0.299f * static_cast<float>((colour >> 16) & 0xFFu) + 0.587f * static_cast<float>((colour >> 8) & 0xFFu) +
         0.114f * static_cast<float>(colour & 0xFFu);
}

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kInk = 0xFF101010u;
constexpr std::uint32_t kSteel = 0xFFC3C8CEu;
constexpr std::uint32_t kSkin = 0xFFD9A47Eu;

// A colour a shade darker, or lighter for a dark one, for the parts of an item drawn beside it.
std::uint32_t Shade(std::uint32_t colour) {
  // The limit of 70 is the same as in OutlineOf, so details and outlines move the same way from
  // the fill. White goes to 255 - 239 * 0.3, about 183; a dark 0x22 (34) goes up to about 100.
  return Brightness(colour) < 70.0f ? Mix(colour, kWhite, 0.3f) : Mix(colour, kInk, 0.3f);
}

// The outline stands out from the fill: dark round a light colour, light round a dark one.
std::uint32_t OutlineOf(std::uint32_t colour) {
  // The shares are about twice those in Shade, which keeps an outline distinct from a shaded
  // detail beside it.
  return Brightness(colour) < 70.0f ? Mix(colour, kWhite, 0.6f) : Mix(colour, kInk, 0.65f);
}

// Holds the picture while it is being drawn. Each Paint or Fill lies over the earlier ones, and
// Take ends the drawing.
class Canvas {
 public:
  explicit Canvas(std::uint32_t background) : mPicture(kSide, kSide, background) {}

  // Fills the shape, smoothed at its edge, over an outline `width` pixels wide.
  void Paint(const Shape& shape, std::uint32_t fill, float width = 1.5f) { Paint(shape, fill, OutlineOf(fill), width); }
  // Asks the shape for its distance at every pixel of the picture, so a shape may reach past the
  // border and is simply cut off there.
  void Paint(const Shape& shape, std::uint32_t fill, std::uint32_t outline, float width) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // The half pixel moves the sample to the pixel's centre, which keeps a shape and its
        // mirror image alike.
        const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        std::uint32_t& pixel = mPicture.At(x, y);
        // Taking the width off the distance grows the shape by that much. The outline goes down
        // first, also beneath the fill, so that the fill's soft edge blends into the outline and
        // not into the background. At d = 1 and width 1.5 the pixel is fully outline and has no
        // fill.
        if (width > 0.0f) pixel = Image::BlendOver(pixel, outline, Cover(d - width));
        pixel = Image::BlendOver(pixel, fill, Cover(d));
      }
  }
  // Without an outline (a detail drawn on a part).
  void Fill(const Shape& shape, std::uint32_t fill) { Paint(shape, fill, fill, 0.0f); }

  // Moves the picture out, so nothing may be drawn on the canvas after it.
  Image::Picture Take() { return std::move(mPicture); }

 private:
  // Turns a distance into an opacity of 0 to 255 over a one pixel ramp: full from half a pixel
  // inside, none from half a pixel outside. On the edge itself it is 127.5, rounded to 128.
  static int Cover(float distance) {
    return static_cast<int>(std::lround(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255.0f));
  }
  Image::Picture mPicture;
};

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// plain char may hold for letters beyond ASCII.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only the text is lowered, so `word` must be given in lower case.
bool Says(std::string_view text, std::string_view word) { return Lower(text).find(word) != std::string::npos; }

// --- Headwear, seen from the side, the peak to the right.

void DrawCap(Canvas& c, std::uint32_t colour) {
  // The ellipse cut off at y = 42 is the dome and the box its lower band; as a union they share
  // one outline.
  c.Paint(Union({Within(Ellipse(28, 42, 19, 19), Box(0, 0, 64, 42)), Box(9, 38, 47, 44, 1)}), colour);
  c.Paint(Ellipse(47, 43, 14, 3.5f), Shade(colour));
  c.Fill(Stroke({28, 25}, {28, 41}, 0.8f), Shade(colour));
  c.Paint(Circle(28, 23, 2.5f), Shade(colour), 1.0f);
}

// Seen from the front and above: the band round the head and the peak in front.
void DrawVisor(Canvas& c, std::uint32_t colour) {
  c.Paint(Rim(Ellipse(32, 28, 19, 11), 2.6f), colour);
  // The opening cut from the peak nearly matches the inner edge of the band (19 - 2.6 = 16.4 by 11
  // - 2.6 = 8.4), so the background shows through the middle while the peak covers the front of
  // the band.
  c.Paint(Minus(Within(Ellipse(32, 31, 28, 24), Box(0, 31, 64, 64)), Ellipse(32, 28, 16.5f, 8.5f)), Shade(colour));
  c.Fill(Within(Rim(Ellipse(32, 31, 24, 19), 0.7f), Box(0, 33, 64, 64)), colour);
}

void DrawBucketHat(Canvas& c, std::uint32_t colour) {
  // The brim goes first; the crown reaches down to y = 42, past the brim's top at 38, and hides
  // the join.
  c.Paint(Polygon({{16, 38}, {48, 38}, {60, 50}, {4, 50}}), Shade(colour));
  c.Paint(Polygon({{21, 16}, {43, 16}, {48, 42}, {16, 42}}), colour);
  c.Fill(Box(17, 35, 47, 40), Shade(colour));
}

void DrawStrawHat(Canvas& c, std::uint32_t colour) {
  // Brim first again, so that the crown stands in front of its far side.
  c.Paint(Ellipse(32, 42, 29, 8), colour);
  c.Paint(Box(19, 18, 45, 43, 5), colour);
  c.Fill(Box(20, 35, 44, 41), Shade(colour));
}

// --- Clothes, seen from the front.

void DrawShirt(Canvas& c, std::uint32_t colour) {
  c.Paint(Polygon({{21, 10},
                   {27, 8},
                   {37, 8},
                   {43, 10},
                   {57, 19},
                   {51, 30},
                   {45, 26},
                   {45, 56},
                   {19, 56},
                   {19, 26},
                   {13, 30},
                   {7, 19}}),
          colour);
  // The collar, two flaps meeting below the neck.
  c.Paint(Polygon({{26, 8}, {32, 16}, {38, 8}, {36, 13}, {32, 19}, {28, 13}}), Shade(colour), 1.0f);
  c.Fill(Stroke({32, 18}, {32, 28}, 0.7f), Shade(colour));
  for (float y : {22.0f, 27.0f}) c.Fill(Circle(34, y, 1.2f), Shade(colour));
}

void DrawSweater(Canvas& c, std::uint32_t colour) {
  c.Paint(Polygon({{20, 9},
                   {27, 7},
                   {37, 7},
                   {44, 9},
                   {53, 18},
                   {58, 50},
                   {50, 52},
                   {45, 28},
                   {45, 56},
                   {19, 56},
                   {19, 28},
                   {14, 52},
                   {6, 50},
                   {11, 18}}),
          colour);
  // Only the lower half of the ellipse is kept, which makes a round neckline hanging from the
  // sweater's top edge.
  c.Paint(Within(Ellipse(32, 7, 7, 6), Box(0, 7, 64, 64)), Shade(colour), 1.0f);
  c.Fill(Box(19, 51, 45, 56), Shade(colour));
  // The cuffs begin with the same two corners as the sleeve ends in the outline above, so change
  // them together. The second is the first with x replaced by 64 - x.
  c.Fill(Polygon({{6, 50}, {14, 52}, {14.8f, 48}, {6.6f, 46}}), Shade(colour));
  c.Fill(Polygon({{58, 50}, {50, 52}, {49.2f, 48}, {57.4f, 46}}), Shade(colour));
}

void DrawVest(Canvas& c, std::uint32_t colour) {
  c.Paint(
      Polygon(
          {{21, 8}, {27, 8}, {32, 24}, {37, 8}, {43, 8}, {44, 20}, {49, 26}, {48, 56}, {16, 56}, {15, 26}, {20, 20}}),
      colour);
  for (float y : {30.0f, 38.0f, 46.0f}) c.Fill(Circle(32, y, 1.4f), Shade(colour));
}

void DrawShorts(Canvas& c, std::uint32_t colour) {
  c.Paint(Polygon({{17, 14}, {47, 14}, {51, 42}, {35, 44}, {32, 28}, {29, 44}, {13, 42}}), colour);
  c.Fill(Box(17, 14, 47, 19), Shade(colour));
}

void DrawTrousers(Canvas& c, std::uint32_t colour) {
  c.Paint(Polygon({{19, 6}, {45, 6}, {48, 58}, {36, 58}, {32, 22}, {28, 58}, {16, 58}}), colour);
  c.Fill(Box(19, 6, 45, 11), Shade(colour));
}

void DrawSkirt(Canvas& c, std::uint32_t colour) {
  c.Paint(Polygon({{22, 12}, {42, 12}, {53, 50}, {11, 50}}), colour);
  c.Fill(Box(22, 12, 42, 17), Shade(colour));
  // The pleats fan out with the skirt: from the waist to the hem each moves 1.6 times as far from
  // the middle, 26 to 22.4 and 38 to 41.6, while the one at 32 stays upright.
  for (float x : {26.0f, 32.0f, 38.0f}) c.Fill(Stroke({x, 19}, {(x - 32) * 1.6f + 32, 48}, 0.7f), Shade(colour));
}

void DrawPlusFours(Canvas& c, std::uint32_t colour) {
  c.Paint(Polygon({{19, 6}, {45, 6}, {51, 34}, {47, 44}, {35, 44}, {32, 22}, {29, 44}, {17, 44}, {13, 34}}), colour);
  c.Fill(Box(19, 6, 45, 11), Shade(colour));
  c.Paint(Box(18, 42, 29, 47, 1), Shade(colour), 1.0f);
  c.Paint(Box(35, 42, 46, 47, 1), Shade(colour), 1.0f);
  // The stockings below the knee bands are white whatever the item's colour.
  c.Paint(Box(20, 47, 27, 58), kWhite, 1.0f);
  c.Paint(Box(37, 47, 44, 58), kWhite, 1.0f);
}

// --- Shoes and socks, seen from the side, the toe to the right.

Shape ShoeUpper() {
  return Union({Polygon({{10, 26}, {24, 24}, {30, 32}, {48, 35}, {56, 40}, {57, 46}, {8, 46}}), Ellipse(50, 42, 7, 5)});
}

void DrawShoe(Canvas& c, std::uint32_t colour) {
  c.Paint(ShoeUpper(), colour);
  // The sole begins at y = 45, one pixel above the bottom of the upper, so it covers that edge.
  c.Paint(Box(6, 45, 59, 50, 2), Shade(colour));
  c.Fill(Stroke({25, 30}, {30, 36}, 0.8f), Shade(colour));
}

void DrawSpikes(Canvas& c, std::uint32_t colour) {
  // The shoe must come first: the spikes hang from y = 50, the lower edge of its sole.
  DrawShoe(c, colour);
  for (float x : {12.0f, 22.0f, 36.0f, 46.0f, 54.0f})
    c.Paint(Polygon({{x - 2.5f, 50}, {x + 2.5f, 50}, {x, 55}}), kSteel, 1.0f);
}

void DrawTrainer(Canvas& c, std::uint32_t colour) {
  c.Paint(Union({Polygon({{9, 22}, {24, 22}, {30, 30}, {46, 33}, {56, 38}, {58, 45}, {8, 45}}), Ellipse(50, 41, 8, 5)}),
          colour);
  c.Paint(Box(6, 44, 60, 52, 3), kWhite, 1.0f);
  c.Fill(Stroke({16, 40}, {44, 34}, 1.6f), kWhite);
}

// `top` is the y of the upper edge, so a smaller value makes a longer sock: DrawThumbnail passes
// 14 for a short one and 3 for a long one.
void DrawSock(Canvas& c, std::uint32_t colour, float top) {
  const Shape sock = Union({Box(20, top, 38, 42), Stroke({29, 44}, {48, 48}, 8.5f)});
  c.Paint(sock, colour);
  c.Fill(Box(20, top, 38, top + 5), Shade(colour));
  // Toe and heel patches are circles larger than the corners they colour, held within the sock so
  // that they do not spill over its edge.
  c.Fill(Within(Circle(52, 48, 7), sock), Shade(colour));
  c.Fill(Within(Circle(22, 50, 6), sock), Shade(colour));
}

// --- The right glove, its back seen with the fingers up.

Shape Glove() {
  // The fingers and the thumb start inside the palm, so that the union has no gaps between them.
  return Union({Box(20, 26, 44, 54, 5), Stroke({23.5f, 28}, {22, 12}, 3.2f), Stroke({30, 26}, {30, 7}, 3.2f),
                Stroke({36.5f, 26}, {37.5f, 9}, 3.2f), Stroke({41.5f, 28}, {44, 16}, 3.0f),
                Stroke({22, 42}, {11, 29}, 3.6f)});
}

void DrawGlove(Canvas& c, std::uint32_t colour, bool left) {
  const Shape cuff = Box(19, 50, 45, 58, 2);
  c.Paint(left ? Mirrored(Glove()) : Glove(), colour);
  c.Paint(left ? Mirrored(cuff) : cuff, Shade(colour), 1.0f);
}

// --- Equipment: the head low on the left, the shaft rising to the right.

void DrawShaftTo(Canvas& c, Point from) { c.Paint(Stroke(from, {54, 6}, 1.2f), kSteel, 1.0f); }

// `size` is half the width of the head; the driver gets 13 and the other woods 10.
void DrawWood(Canvas& c, std::uint32_t colour, float size) {
  // The shaft's lower end moves with the size to stay by the upper right of the head: (31.9, 42.2)
  // for 13 and (31, 44) for 10. It is painted first, so the head lies over it.
  DrawShaftTo(c, {28 + size * 0.3f, 50 - size * 0.6f});
  c.Paint(Ellipse(24, 50, size, size * 0.62f), colour);
  c.Fill(Stroke({24 - size * 0.6f, 50}, {24 + size * 0.6f, 50 + size * 0.2f}, 0.7f), Shade(colour));
}

// `loft` raises the upper corner of the face at the toe: its y is 44 for an iron and 36 for a
// wedge, whose loft is 8.
void DrawIron(Canvas& c, std::uint32_t colour, float loft) {
  DrawShaftTo(c, {34, 44});
  c.Paint(Polygon({{12, 44 - loft}, {36, 42}, {38, 48}, {32, 56}, {12, 54}, {10, 50}}), colour);
  c.Fill(Stroke({14, 48}, {32, 50}, 0.6f), Shade(colour));
  c.Fill(Stroke({14, 52}, {31, 53}, 0.6f), Shade(colour));
}

void DrawPutter(Canvas& c, std::uint32_t colour) {
  DrawShaftTo(c, {30, 46});
  c.Paint(Box(10, 46, 38, 55, 2), colour);
  c.Fill(Box(22, 47, 26, 54), Shade(colour));
}

void DrawShaft(Canvas& c, std::uint32_t colour) {
  c.Paint(Stroke({8, 56}, {54, 10}, 2.4f), colour);
  // The handle is always ink, with a mid grey outline given explicitly.
  c.Paint(Stroke({46, 18}, {57, 7}, 3.4f), kInk, Mix(kInk, kWhite, 0.5f), 1.2f);
  c.Fill(Stroke({10, 54}, {16, 48}, 1.2f), kSteel);
}

void DrawGrip(Canvas& c, std::uint32_t colour) {
  const Shape grip = Polygon({{12, 48}, {44, 12}, {53, 20}, {19, 54}});
  c.Paint(grip, colour);
  for (int i = 1; i < 6; ++i) {
    const float t = static_cast<float>(i) / 6.0f;
    // The ribs step along the line between the middles of the grip's two ends, (15.5, 51) and
    // (48.5, 16); the first is at (21, 45.2). They are drawn longer than the grip is wide and cut
    // to it.
    const float x = 15.5f + (48.5f - 15.5f) * t, y = 51 + (16 - 51) * t;
    c.Fill(Within(Stroke({x - 6, y - 6}, {x + 6, y + 6}, 0.6f), grip), Shade(colour));
  }
  c.Paint(Stroke({44, 12}, {53, 20}, 2.2f), Shade(colour), 1.0f);
}

void DrawBall(Canvas& c, std::uint32_t colour) {
  c.Paint(Circle(32, 33, 20), colour);
  for (int row = -2; row <= 2; ++row)
    for (int col = -2; col <= 2; ++col) {
      // Odd rows shift by about half a step for a staggered pattern. The test is != 0 because -1 %
      // 2 is -1.
      const float x = 32 + static_cast<float>(col) * 7.5f + (row % 2 != 0 ? 3.7f : 0.0f),
                  y = 33 + static_cast<float>(row) * 7.0f;
      // Leaves out dimples near the rim: the corner one at offset (-15, -14) is about 20.5 away,
      // past 16, and is skipped.
      if (Length(x - 32, y - 33) < 16) c.Fill(Circle(x, y, 1.5f), Shade(colour));
    }
  c.Fill(Circle(25, 25, 3.5f), Mix(colour, kWhite, 0.6f));
}

void DrawBag(Canvas& c, std::uint32_t colour) {
  // The clubs go first, and the bag painted afterwards covers their lower ends.
  c.Paint(Stroke({22, 14}, {20, 4}, 1.3f), kSteel, 1.0f);
  c.Paint(Ellipse(18, 4.5f, 4, 2.8f), kSteel, 1.0f);
  c.Paint(Stroke({32, 14}, {33, 6}, 1.3f), kSteel, 1.0f);
  c.Paint(Ellipse(35, 6, 4, 2.5f), kSteel, 1.0f);
  c.Paint(Stroke({41, 14}, {44, 8}, 1.3f), kSteel, 1.0f);
  c.Paint(Box(43, 6, 49, 10, 1), kSteel, 1.0f);
  c.Paint(Box(19, 13, 45, 60, 5), colour);
  c.Fill(Box(19, 13, 45, 19, 3), Shade(colour));
  c.Paint(Box(23, 34, 41, 48, 2), Shade(colour), 1.0f);
  // The band is taken after the cut, so the strap is a closed loop whose straight side lies along
  // the bag's right edge at x = 45.
  c.Paint(Rim(Within(Ellipse(46, 34, 10, 18), Box(45, 0, 64, 64)), 1.3f), Shade(colour), 0.8f);
}

// --- A tattoo: its design mark on a patch of skin.

void DrawTattoo(Canvas& c, std::uint32_t colour, int design) {
  c.Paint(Box(6, 6, 58, 58, 12), kSkin, 1.0f);
  // Brings any design number into 0..5, negative ones too: 8 becomes 2, and -1 becomes -1 + 6 = 5,
  // which is the default case.
  switch (((design % 6) + 6) % 6) {
    case 0: {
      std::vector<Point> star;
      for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternately on the outer and inner radius. The quarter
        // turn taken off puts the first at (32, 14), so the star stands on two points.
        const float angle = static_cast<float>(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
        const float r = i % 2 == 0 ? 20.0f : 8.5f;
        star.push_back({32 + r * std::cos(angle), 34 + r * std::sin(angle)});
      }
      c.Paint(Polygon(std::move(star)), colour);
      break;
    }
    case 1:
      c.Paint(Union({Circle(24, 26, 9), Circle(40, 26, 9), Polygon({{16.5f, 31}, {47.5f, 31}, {32, 50}})}), colour);
      break;
    case 2: c.Paint(Polygon({{36, 10}, {18, 36}, {30, 36}, {25, 54}, {46, 26}, {34, 26}}), colour); break;
    case 3: c.Paint(Minus(Circle(30, 32, 19), Circle(39, 27, 15)), colour); break;
    case 4:
      c.Paint(Polygon({{32, 10}, {50, 32}, {32, 54}, {14, 32}}), colour);
      // The middle is painted in the skin colour to look like an opening, so it depends on the
      // patch beneath having that colour.
      c.Paint(Polygon({{32, 22}, {40, 32}, {32, 42}, {24, 32}}), kSkin, 1.0f);
      break;
    default:
      c.Paint(Union({Stroke({32, 12}, {32, 52}, 4), Stroke({18, 26}, {46, 26}, 4)}), colour);
      c.Paint(Rim(Circle(32, 26, 11), 2.2f), colour, 1.0f);
      break;
  }
}

// --- Eyewear, seen from the front.

void DrawSunglasses(Canvas& c, std::uint32_t colour) {
  const std::uint32_t lens = Mix(colour, kInk, 0.75f);
  c.Paint(Union({Stroke({6, 28}, {14, 27}, 1.3f), Stroke({50, 27}, {58, 28}, 1.3f), Stroke({27, 30}, {37, 30}, 1.5f)}),
          colour, 1.0f);
  for (float x : {20.0f, 44.0f}) {
    // The frame is the lens's own outline, 2.2 pixels wide in the item's colour.
    c.Paint(Box(x - 10, 27, x + 10, 43, 6), lens, colour, 2.2f);
    c.Fill(Stroke({x - 6, 31}, {x - 2, 29}, 0.9f), Mix(lens, kWhite, 0.5f));
  }
}

void DrawGlasses(Canvas& c, std::uint32_t colour) {
  const std::uint32_t glass = 0xFFDCEFF7u;
  c.Paint(Union({Stroke({6, 30}, {12, 29}, 1.3f), Stroke({52, 29}, {58, 30}, 1.3f)}), colour, 1.0f);
  // Here the cut comes after the band, which leaves an open arch over the nose; the lenses painted
  // next cover its ends.
  c.Paint(Within(Rim(Circle(32, 36, 6), 1.3f), Box(0, 0, 64, 34)), colour, 1.0f);
  for (float x : {20.0f, 44.0f}) c.Paint(Circle(x, 34, 9.5f), glass, colour, 2.4f);
}

void DrawSportsGlasses(Canvas& c, std::uint32_t colour) {
  // Two ellipses and the box between them form one wide lens, and the ellipse taken away below
  // makes room for the nose.
  const Shape lens =
      Minus(Union({Ellipse(21, 33, 15, 10), Ellipse(43, 33, 15, 10), Box(21, 23, 43, 33)}), Ellipse(32, 44, 5, 8));
  c.Paint(Union({Stroke({3, 28}, {10, 27}, 1.4f), Stroke({54, 27}, {61, 28}, 1.4f)}), colour, 1.0f);
  c.Paint(lens, Mix(colour, kInk, 0.35f), colour, 2.0f);
  c.Fill(Stroke({14, 29}, {24, 27}, 1.0f), Mix(colour, kWhite, 0.55f));
}

// --- Jewellery.

void DrawNecklace(Canvas& c, std::uint32_t colour) {
  c.Paint(Rim(Within(Ellipse(32, 16, 20, 24), Box(0, 16, 64, 64)), 1.3f), colour, 1.0f);
  c.Paint(Polygon({{32, 38}, {39, 46}, {32, 56}, {25, 46}}), colour);
}

void DrawBracelet(Canvas& c, std::uint32_t colour) {
  // The opening sits 2 pixels higher than the outer edge, so the ring is 4 thick at the top and 8
  // at the bottom, which makes the lower side look nearer.
  c.Paint(Minus(Ellipse(32, 33, 24, 15), Ellipse(32, 31, 17, 9)), colour);
  for (float x : {16.0f, 24.0f, 32.0f, 40.0f, 48.0f})
    c.Paint(Circle(x, x == 16.0f || x == 48.0f ? 39.5f : 44.5f, 2.3f), Shade(colour), 1.0f);
}

void DrawRing(Canvas& c, std::uint32_t colour) {
  c.Paint(Rim(Circle(32, 38, 15), 3.0f), colour);
  c.Paint(Box(26, 17, 38, 24, 2), colour);
  // The stone has a fixed pale colour, and only the band and setting take the item's.
  c.Paint(Polygon({{26, 14}, {38, 14}, {41, 10}, {32, 3}, {23, 10}}), 0xFFE8F6FFu, 1.2f);
}

void DrawEarring(Canvas& c, std::uint32_t colour, bool left) {
  for (float x : {22.0f, 44.0f}) {
    // A left earring has its wire on the other side of the hook; both kinds are drawn as a pair.
    const float dx = left ? -1.0f : 1.0f;
    c.Paint(Rim(Within(Circle(x, 18, 6), Box(0, 0, 64, 18)), 1.1f), colour, 1.0f);
    c.Paint(Stroke({x + 6 * dx, 18}, {x, 30}, 1.1f), colour, 1.0f);
    c.Paint(Union({Circle(x, 42, 7), Polygon({{x - 5, 38}, {x + 5, 38}, {x, 29}})}), colour);
  }
}

void DrawWatch(Canvas& c, std::uint32_t colour) {
  // The strap runs the full height, and the case and dial painted over it hide its middle.
  c.Paint(Box(24, 2, 40, 62, 3), colour);
  for (float y : {10.0f, 16.0f, 48.0f, 54.0f}) c.Fill(Box(24, y, 40, y + 1.2f), Shade(colour));
  c.Paint(Circle(32, 32, 13), Shade(colour));
  c.Paint(Circle(32, 32, 10), kWhite, Mix(kInk, kWhite, 0.4f), 1.0f);
  c.Fill(Stroke({32, 32}, {32, 25}, 1.0f), kInk);
  c.Fill(Stroke({32, 32}, {37, 34}, 1.0f), kInk);
}

void DrawChain(Canvas& c, std::uint32_t colour) {
  for (int i = 0; i < 5; ++i) {
    // The links climb from (12, 52) to (52, 12), lying and upright in turn, each over the one
    // before.
    const float x = 12 + static_cast<float>(i) * 10, y = 52 - static_cast<float>(i) * 10;
    const Shape link =
        i % 2 == 0 ? Box(x - 8, y - 4.5f, x + 8, y + 4.5f, 4.5f) : Box(x - 4.5f, y - 8, x + 4.5f, y + 8, 4.5f);
    c.Paint(Rim(link, 1.6f), colour, 1.0f);
  }
}

void DrawTag(Canvas& c, std::uint32_t colour) {
  c.Paint(Minus(Polygon({{8, 32}, {24, 12}, {56, 12}, {56, 52}, {24, 52}}), Circle(21, 32, 4)), colour);
}

// Looks for the word anywhere in the item's name, in upper or lower case; a name without it counts
// as right.
bool IsLeft(const Engine::AppearanceEntry& entry) { return Says(entry.name, "left"); }

}  // namespace

// Picks the first rule whose category matches and whose word occurs in the name, in upper or lower
// case.
ItemKind KindOf(int category, std::string_view subcategoryName) {
  struct Rule {
    int category;
    std::string_view word;  // in the subcategory's name; empty for any
    ItemKind kind;
  };
  // The order matters. An empty word is found in any name, so such a rule must come last in its
  // category. Categories 12 and 20 have none, and an unknown name there ends as a tag, like an
  // unlisted category.
  static constexpr Rule kRules[] = {
      {0, "visor", ItemKind::kVisor},
      {0, "bucket", ItemKind::kBucketHat},
      {0, "straw", ItemKind::kStrawHat},
      {0, "", ItemKind::kCap},
      {1, "sweater", ItemKind::kSweater},
      {1, "vest", ItemKind::kVest},
      {1, "", ItemKind::kShirt},
      {2, "short", ItemKind::kShorts},
      {2, "skirt", ItemKind::kSkirt},
      {2, "plus", ItemKind::kPlusFours},
      {2, "", ItemKind::kTrousers},
      {7, "spike", ItemKind::kSpikes},
      {7, "trainer", ItemKind::kTrainer},
      {7, "", ItemKind::kShoe},
      {8, "", ItemKind::kGlove},
      {12, "driver", ItemKind::kDriver},
      {12, "wood", ItemKind::kWood},
      {12, "iron", ItemKind::kIron},
      {12, "wedge", ItemKind::kWedge},
      {12, "putter", ItemKind::kPutter},
      {12, "shaft", ItemKind::kShaft},
      {12, "ball", ItemKind::kBall},
      {12, "bag", ItemKind::kBag},
      {12, "grip", ItemKind::kGrip},
      {Engine::kTattooCategory, "", ItemKind::kTattoo},
      {19, "sun", ItemKind::kSunglasses},
      {19, "sport", ItemKind::kSportsGlasses},
      {19, "", ItemKind::kGlasses},
      {20, "necklace", ItemKind::kNecklace},
      {20, "bracelet", ItemKind::kBracelet},
      {20, "ring", ItemKind::kRing},
      {20, "earring", ItemKind::kEarring},
      {20, "watch", ItemKind::kWatch},
      {20, "chain", ItemKind::kChain},
      {23, "long", ItemKind::kLongSock},
      {23, "", ItemKind::kSock},
  };
  const std::string name = Lower(subcategoryName);
  // "Earrings" also holds "ring": the longer word is asked first.
  if (category == 20 && name.find("earring") != std::string::npos) return ItemKind::kEarring;
  for (const Rule& rule : kRules)
    if (rule.category == category && name.find(rule.word) != std::string::npos) return rule.kind;
  return ItemKind::kTag;
}

std::uint32_t ColourOf(ItemKind kind, const Engine::AppearanceEntry& entry) {
  // 0 counts as no colour given, so pure black falls through to the defaults below. Any other
  // value is made opaque.
  if (entry.color != 0) return 0xFF000000u | entry.color;
  switch (kind) {
    case ItemKind::kGlove:
    case ItemKind::kSock:
    case ItemKind::kLongSock:
    case ItemKind::kBall: return 0xFFF4F4F4u;
    case ItemKind::kSunglasses:
    case ItemKind::kSportsGlasses: return 0xFF222222u;
    case ItemKind::kGlasses: return 0xFF8B5A2Bu;
    case ItemKind::kTattoo: return 0xFF1F3A93u;
    case ItemKind::kNecklace:
    case ItemKind::kBracelet:
    case ItemKind::kRing:
    case ItemKind::kEarring:
    case ItemKind::kChain: return 0xFFD4A017u;
    default: return kSteel;
  }
}

// `design` matters for tattoos alone, and the entry gives the colour and, for gloves and earrings,
// the side.
Image::Picture DrawThumbnail(ItemKind kind, const Engine::AppearanceEntry& entry, std::uint32_t background,
                             int design) {
  Canvas c(background);
  const std::uint32_t colour = ColourOf(kind, entry);
  // There is no default, which lets a compiler that checks switches warn about a new kind left
  // out; such a kind would yield the bare background.
  switch (kind) {
    case ItemKind::kCap: DrawCap(c, colour); break;
    case ItemKind::kVisor: DrawVisor(c, colour); break;
    case ItemKind::kBucketHat: DrawBucketHat(c, colour); break;
    case ItemKind::kStrawHat: DrawStrawHat(c, colour); break;
    case ItemKind::kShirt: DrawShirt(c, colour); break;
    case ItemKind::kSweater: DrawSweater(c, colour); break;
    case ItemKind::kVest: DrawVest(c, colour); break;
    case ItemKind::kShorts: DrawShorts(c, colour); break;
    case ItemKind::kTrousers: DrawTrousers(c, colour); break;
    case ItemKind::kSkirt: DrawSkirt(c, colour); break;
    case ItemKind::kPlusFours: DrawPlusFours(c, colour); break;
    case ItemKind::kSpikes: DrawSpikes(c, colour); break;
    case ItemKind::kShoe: DrawShoe(c, colour); break;
    case ItemKind::kTrainer: DrawTrainer(c, colour); break;
    case ItemKind::kGlove: DrawGlove(c, colour, IsLeft(entry)); break;
    case ItemKind::kDriver: DrawWood(c, colour, 13); break;
    case ItemKind::kWood: DrawWood(c, colour, 10); break;
    case ItemKind::kIron: DrawIron(c, colour, 0); break;
    case ItemKind::kWedge: DrawIron(c, colour, 8); break;
    case ItemKind::kPutter: DrawPutter(c, colour); break;
    case ItemKind::kShaft: DrawShaft(c, colour); break;
    case ItemKind::kBall: DrawBall(c, colour); break;
    case ItemKind::kBag: DrawBag(c, colour); break;
    case ItemKind::kGrip: DrawGrip(c, colour); break;
    case ItemKind::kTattoo: DrawTattoo(c, colour, design); break;
    case ItemKind::kSunglasses: DrawSunglasses(c, colour); break;
    case ItemKind::kGlasses: DrawGlasses(c, colour); break;
    case ItemKind::kSportsGlasses: DrawSportsGlasses(c, colour); break;
    case ItemKind::kNecklace: DrawNecklace(c, colour); break;
    case ItemKind::kBracelet: DrawBracelet(c, colour); break;
    case ItemKind::kRing: DrawRing(c, colour); break;
    case ItemKind::kEarring: DrawEarring(c, colour, IsLeft(entry)); break;
    case ItemKind::kWatch: DrawWatch(c, colour); break;
    case ItemKind::kChain: DrawChain(c, colour); break;
    case ItemKind::kSock: DrawSock(c, colour, 14); break;
    case ItemKind::kLongSock: DrawSock(c, colour, 3); break;
    case ItemKind::kTag: DrawTag(c, colour); break;
  }
  return c.Take();
}

}  // namespace Thumbs

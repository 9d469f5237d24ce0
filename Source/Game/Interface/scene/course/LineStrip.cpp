/*
 * Keeps a list of course points and draws them as joined lines, projecting every point afresh in
 * Draw, so the strip follows the camera. Changes to the points or the colour call Touch, and Draw
 * takes its rectangle from the lines it added.
 */
#include "scene/course/LineStrip.h"

#include "Engine/ScreenProjection.h"
#include "scene/course/WorldLines.h"

namespace {

std::vector<APosition> ExactCopy(const std::vector<APosition>& points) {
  std::vector<APosition> copy;
  copy.reserve(points.size());
  copy.assign(points.begin(), points.end());
  return copy;
}

}  // namespace

LineStrip::LineStrip() = default;

LineStrip::LineStrip(const LineStrip& other)
    : Animation(other), mPoints(ExactCopy(other.mPoints)), mColor(other.mColor) {}

LineStrip& LineStrip::operator=(const LineStrip& other) {
  if (this == &other) return *this;
  Animation::operator=(other);
  mPoints = ExactCopy(other.mPoints);
  mColor = other.mColor;
  return *this;
}

LineStrip::~LineStrip() = default;

void LineStrip::AddPoint(const APosition& point) {
  mPoints.push_back(point);
  Touch(true);
}

void LineStrip::RemoveAll() {
  mPoints.clear();
  Touch(true);
}

void LineStrip::SetColor(COLORREF color) {
  mColor = color;
  Touch(true);
}

CRect& LineStrip::Draw(Animator*) {
  WorldLines lines(GetFade());
  POINT last{};
  bool lastShown = false;
  for (const APosition& point : mPoints) {
    POINT screen{};
    const bool shown = Engine::ProjectToScreen(point, &screen);
    if (shown && lastShown) lines.Add(last, screen, mColor);
    // Kept for a hidden point too, so it breaks the strip on both sides: of A, B, C and D with B
    // hidden, just C to D is drawn.
    last = screen;
    lastShown = shown;
  }
  mRect = lines.Bounds();
  if (lines.Any()) MarkDrawn();
  return mRect;
}

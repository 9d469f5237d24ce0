/*
 * Draws line segments at one opacity as they are added and gathers the screen rectangle that
 * covers them.
 */
#include "scene/WorldLines.h"

#include <algorithm>

#include "Animator/DrawDispatch.h"
#include "Engine/ScreenProjection.h"

void WorldLines::Add(const POINT& from, const POINT& to, COLORREF color) {
  Anim::DrawLine(from, to, color, mAlpha);
  // The right and bottom edges are exclusive, so a line from (5, 5) to (5, 5) still covers one
  // pixel.
  const CRect line(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                    std::max(from.y, to.y) + 1);
  mBounds = mAny ? (mBounds | line) : line;
  mAny = true;
}

bool WorldLines::Add(const APosition& from, const APosition& to, COLORREF color) {
  POINT a{};
  POINT b{};
  if (!Engine::ProjectToScreen(from, &a) || !Engine::ProjectToScreen(to, &b)) return false;
  Add(a, b, color);
  return true;
}

/*
 * Draws lines tinted by the light and widens one bounding box by each line drawn.
 */
#include "scene/course/WorldLines.h"

#include <algorithm>

#include "Animator/DrawDispatch.h"
#include "Engine/ScreenProjection.h"
#include "model/math/ColorPacking.h"
#include "model/math/Vector.h"

void WorldLines::Add(const POINT& from, const POINT& to, COLORREF color) {
  Anim::DrawLine(from, to, ModulatedColor(color, mLight), mAlpha);
  Include(from, to);
}

void WorldLines::Include(const POINT& from, const POINT& to) {
  // The far edges are exclusive, so one is added; otherwise a level line would have an empty box.
  const CRect line(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                   std::max(from.y, to.y) + 1);
  mBounds = mAny ? (mBounds | line) : line;
  mAny = true;
}

bool WorldLines::Add(const APosition& from, const APosition& to, COLORREF color) {
  POINT a{};
  POINT b{};
  // Both ends must project, or the box stays untouched.
  if (!Engine::ProjectToScreen(from, &a) || !Engine::ProjectToScreen(to, &b)) return false;
  Anim::DrawWorldLine(a, b, CVector3(from.x, from.y, from.z), CVector3(to.x, to.y, to.z), ModulatedColor(color, mLight),
                      mAlpha);
  Include(a, b);
  return true;
}

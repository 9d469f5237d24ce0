#include "scene/course/GolferHitBox.h"

#include <algorithm>

#include "model/course/Position.h"
#include "model/device/Render3D.h"
#include "model/players/Player.h"

namespace {

// An upright body this tall and this wide either side (inches).
constexpr float kBodyHeight = 72.0f;
constexpr float kBodyHalfWidth = 12.0f;
// The box is at least this big each way (pixels).
constexpr LONG kMinBox = 30;

CRect BodyScreenRect(CPlayer& player) {
  if (gpRenderer == nullptr) return CRect();
  const Position& feet = *player.GetBodyPosition();
  CRect box;
  bool first = true;
  // The body's width is taken both ways across the ground: seen along either axis it keeps its
  // width on the screen, not a sliver at the feet the pointer can miss.
  constexpr float kSides[4][2] = {
      {-kBodyHalfWidth, 0.0f}, {kBodyHalfWidth, 0.0f}, {0.0f, -kBodyHalfWidth}, {0.0f, kBodyHalfWidth}};
  for (float up : {0.0f, kBodyHeight})
    for (const auto& side : kSides) {
      POINT at;
      if (!gpRenderer->GlobalToScreen(APosition(feet.x + side[0], feet.y + up, feet.z + side[1]), &at)) return CRect();
      if (first) box.SetRect(at.x, at.y, at.x, at.y);
      box.left = std::min(box.left, at.x);
      box.top = std::min(box.top, at.y);
      box.right = std::max(box.right, at.x);
      box.bottom = std::max(box.bottom, at.y);
      first = false;
    }
  return box;
}

// Widens the range to at least kMinBox about the same middle.
void AtLeastMinBox(LONG& low, LONG& high) {
  const LONG size = high - low;
  if (size >= kMinBox) return;
  low += (size - kMinBox) / 2;
  high = low + kMinBox;
}

}  // namespace

CRect GolferHitBox(CPlayer& player, LONG screenMiddle, LONG reach, SIZE view) {
  CRect box = BodyScreenRect(player);
  if (box.right < screenMiddle + reach)
    box.right = screenMiddle + reach;
  else if (screenMiddle - reach < box.left)
    box.left = screenMiddle - reach;
  if (box.IsRectEmpty()) {
    box.left -= view.cx / 6;
    box.top -= view.cy / 3;
  }
  AtLeastMinBox(box.left, box.right);
  AtLeastMinBox(box.top, box.bottom);
  return box;
}

CRect GolferBodyBox(CPlayer& player) {
  CRect box = BodyScreenRect(player);
  if (box.IsRectNull()) return box;
  AtLeastMinBox(box.left, box.right);
  AtLeastMinBox(box.top, box.bottom);
  return box;
}

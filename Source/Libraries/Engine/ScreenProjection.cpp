#include "Engine/ScreenProjection.h"

#include <algorithm>
#include <cmath>

#include "model/Render3D.h"
#include "model/SaturateCast.h"

namespace Engine {

namespace {

// Far enough off any screen to draw toward, near enough that sums of coordinates stay ints.
constexpr double kFarOff = 1.0e6;

int ScreenCoordinate(double value) { return TruncateToInt(std::round(std::clamp(value, -kFarOff, kFarOff))); }

}  // namespace

bool ProjectToScreen(const APosition& world, POINT* screen) {
  return gpRenderer != nullptr && ProjectThrough(gpRenderer->GetViewProjScreenMatrix(), world, screen);
}

bool ProjectThrough(const CMatrix4& m, const APosition& world, POINT* screen) {
  if (screen == nullptr) return false;
  const double x = world.x;
  const double y = world.y;
  const double z = world.z;
  const double w = x * m._14 + y * m._24 + z * m._34 + m._44;
  if (!(w > 1e-6)) return false;
  const double sx = (x * m._11 + y * m._21 + z * m._31 + m._41) / w;
  const double sy = (x * m._12 + y * m._22 + z * m._32 + m._42) / w;
  screen->x = ScreenCoordinate(sx);
  screen->y = ScreenCoordinate(sy);
  return true;
}

}  // namespace Engine

#include "Engine/ScreenProjection.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/device/Render3D.h"
#include "model/math/SaturateCast.h"

namespace Engine {

namespace {

// Far enough off any screen to draw toward, near enough that sums of coordinates stay ints.
constexpr double kFarOff = 1.0e6;

int ScreenCoordinate(double value) { return TruncateToInt(std::round(std::clamp(value, -kFarOff, kFarOff))); }

// A corner through the matrix before the division: screen x and y times w, the depth the
// projection gives it (0 on the near plane, as Direct3D has it) and w.
struct Homogeneous {
  double x, y, depth, w;
};

Homogeneous Transform(const CMatrix4& m, const APosition& p) {
  const double x = p.x, y = p.y, z = p.z;
  return {x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
          x * m._13 + y * m._23 + z * m._33 + m._43, x * m._14 + y * m._24 + z * m._34 + m._44};
}

Homogeneous Between(const Homogeneous& a, const Homogeneous& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.depth + (b.depth - a.depth) * t, a.w + (b.w - a.w) * t};
}

// The shape cut at the near plane: what lies before it goes, as the device clips it.
std::vector<Homogeneous> BeyondNearPlane(const std::vector<Homogeneous>& shape) {
  std::vector<Homogeneous> kept;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const Homogeneous& a = shape[i];
    const Homogeneous& b = shape[(i + 1) % shape.size()];
    const bool aIn = a.depth >= 0.0;
    const bool bIn = b.depth >= 0.0;
    if (aIn) kept.push_back(a);
    if (aIn != bIn) kept.push_back(Between(a, b, a.depth / (a.depth - b.depth)));
  }
  return kept;
}

}  // namespace

bool ProjectToScreen(const APosition& world, POINT* screen) {
  return gpRenderer != nullptr && ProjectThrough(gpRenderer->GetViewProjScreenMatrix(), world, screen);
}

float PixelsPerUnitAt(const APosition& world) {
  if (gpRenderer == nullptr) return 0.0f;
  const Homogeneous at = Transform(gpRenderer->GetViewProjScreenMatrix(), world);
  if (!(at.w > 1e-6)) return 0.0f;
  // The projection's x scale maps a unit across at unit distance onto half the view's width.
  const double halfWidth = static_cast<double>(gpRenderer->Width()) / 2.0;
  return static_cast<float>(halfWidth * std::fabs(gpRenderer->GetProjectionMatrix()._11) / at.w);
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

bool ProjectedBounds(const CMatrix4& m, const APosition* corners, int count, const RECT& view, RECT* bounds) {
  if (corners == nullptr || count < 1 || bounds == nullptr) return false;
  std::vector<Homogeneous> shape;
  shape.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) shape.push_back(Transform(m, corners[i]));
  shape = BeyondNearPlane(shape);
  RECT box{};
  bool any = false;
  for (const Homogeneous& corner : shape) {
    // On or beyond the near plane of a perspective view w is the distance ahead of the eye.
    if (!(corner.w > 1e-6)) continue;
    const int x = ScreenCoordinate(corner.x / corner.w);
    const int y = ScreenCoordinate(corner.y / corner.w);
    box = any ? RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                     std::max<LONG>(box.bottom, y + 1)}
              : RECT{x, y, x + 1, y + 1};
    any = true;
  }
  if (!any) return false;
  const RECT within{std::max(box.left, view.left), std::max(box.top, view.top), std::min(box.right, view.right),
                    std::min(box.bottom, view.bottom)};
  if (within.left >= within.right || within.top >= within.bottom) return false;
  *bounds = within;
  return true;
}

bool ProjectedBounds(const APosition* corners, int count, RECT* bounds) {
  if (gpRenderer == nullptr) return false;
  const RECT view{0, 0, gpRenderer->Width(), gpRenderer->Height()};
  return ProjectedBounds(gpRenderer->GetViewProjScreenMatrix(), corners, count, view, bounds);
}

}  // namespace Engine

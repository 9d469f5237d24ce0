#include "scene/course/TerrainGrass.h"

#include <algorithm>
#include <cmath>

#include "CourseData/CourseLayout.h"
#include "model/math/ColorPacking.h"
#include "model/math/SaturateCast.h"

TerrainGrass::TerrainGrass(const TerrainGrass& other)
    : Animation(other), CDeviceResource(other), mTerrainId(other.mTerrainId) {}

TerrainGrass& TerrainGrass::operator=(const TerrainGrass& other) {
  if (this != &other) {
    Animation::operator=(other);
    CDeviceResource::operator=(other);
    mTerrainId = other.mTerrainId;
    // Two grasses never release one surface twice: this one's are empty until made again.
    InvalidateDeviceObjects();
  }
  return *this;
}

long TerrainGrass::InvalidateDeviceObjects() {
  for (CDirectDrawSurface8& surface : mSurfaces) surface.Release();
  return 0;
}

namespace {

// A fixed number from a cell and a blade, 0 to 1, so the same cell grows the same grass.
float Hash(int column, int row, int blade, int salt) {
  auto h = static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u ^
           static_cast<std::uint32_t>(blade) * 83492791u ^ static_cast<std::uint32_t>(salt) * 2654435761u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

D3DCOLOR Tint(std::uint32_t r, std::uint32_t g, std::uint32_t b, D3DCOLOR shade) {
  return 0xFF000000u | (r * ((shade >> 16) & 0xFF) / 255) << 16 | (g * ((shade >> 8) & 0xFF) / 255) << 8 |
         (b * (shade & 0xFF) / 255);
}

// A colour darkened by that share (0 as it is, 1 black).
D3DCOLOR Darken(D3DCOLOR color, float share) { return ScaledColor(color, 1.0f - share); }

}  // namespace

float TerrainGrass::HeightShareOf(BYTE surface, BYTE own) {
  if (surface == own) return 1.0f;
  // The mown grass round the play stands shorter than the rough's.
  switch (surface) {
    case CourseData::SURFACE_FRINGE: return 0.7f;
    case CourseData::SURFACE_FAIRWAY: return 0.6f;
    case CourseData::SURFACE_TEE: return 0.5f;
    default: return 0.0f;
  }
}

bool TerrainGrass::CellInView(float x, float z, const CVector3& eye, float across) const {
  const float ahead = std::hypot(mViewDirection.x, mViewDirection.z);
  if (!(mHalfAngle > 0.0f) || !(ahead > 0.0f)) return true;
  const float dx = x - eye.x, dz = z - eye.z;
  const float distance = std::hypot(dx, dz);
  if (distance <= across) return true;
  const float cosine = std::clamp((dx * mViewDirection.x + dz * mViewDirection.z) / (distance * ahead), -1.0f, 1.0f);
  return std::acos(cosine) <= mHalfAngle + std::asin(std::min(1.0f, across / distance));
}

void TerrainGrass::LightBlade(float sx, float sz, D3DCOLOR& root, D3DCOLOR& tip) const {
  const float across = std::hypot(mToSun.x, mToSun.z), width = std::hypot(sx, sz);
  if (!mSunLit || !(across > 0.0f) || !(width > 0.0f)) return;
  // A blade's face stands across its width; either side of it takes the light. A blade edge-on to
  // the sun stays in the shade of those round it, one square to it shines past the ground's light.
  const float facing = std::fabs(-sz * mToSun.x + sx * mToSun.z) / (across * width);
  root = Darken(root, 0.3f);
  tip = ScaledColor(tip, 0.65f + 0.6f * facing);
}

void TerrainGrass::AddBlade(const CVector3& foot, float sx, float sz, float height, float sway, D3DCOLOR root,
                            D3DCOLOR tip) {
  const float x = foot.x, y = foot.y, z = foot.z;
  const SceneVertex tipPoint = ColoredVertex(x + sway + sz * 0.5f, y + height, z - sx * 0.5f, tip);
  if (!mSunLit) {
    mPoints.push_back(ColoredVertex(x - sx, y, z - sz, root));
    mPoints.push_back(ColoredVertex(x + sx, y, z + sz, root));
    mPoints.push_back(tipPoint);
    return;
  }
  // Shaded, a blade bends at a narrower knee a little over half way up, leaning with the sway.
  const D3DCOLOR knee = Darken(tip, 0.15f);
  const float kx = x + sway * 0.35f + sz * 0.2f, ky = y + height * 0.55f, kz = z - sx * 0.2f;
  const SceneVertex a = ColoredVertex(x - sx, y, z - sz, root), b = ColoredVertex(x + sx, y, z + sz, root);
  const SceneVertex c = ColoredVertex(kx - sx * 0.7f, ky, kz - sz * 0.7f, knee);
  const SceneVertex d = ColoredVertex(kx + sx * 0.7f, ky, kz + sz * 0.7f, knee);
  for (const SceneVertex& v : {a, b, c, b, d, c, c, d, tipPoint}) mPoints.push_back(v);
}

long TerrainGrass::DrawGrass(const std::vector<SceneVertex>& ground, const std::vector<BYTE>& surfaces, int columns,
                             int rows, const CVector3& eye, int blades, float seconds, D3DCOLOR shade,
                             const ShadeAt& shadows) {
  mPoints.clear();
  mShaded = mDrawn = 0;
  Render3D* renderer = gpRenderer;
  const auto samples = static_cast<std::size_t>(columns) * static_cast<std::size_t>(std::max(rows, 0));
  if (renderer == nullptr || !renderer->InScene() || columns < 2 || rows < 2 || blades <= 0 ||
      ground.size() < samples || surfaces.size() < samples)
    return 0;
  const float dx = ground[1].x - ground[0].x;
  const float dz = ground[static_cast<std::size_t>(columns)].z - ground[0].z;
  const float reach = std::isfinite(mReach) ? std::clamp(mReach, kReach * 0.25f, kReach * 8.0f) : kReach;
  if (!(std::fabs(dx) > 0.0f) || !(std::fabs(dz) > 0.0f)) return 0;
  // An eye or a ground that is no place (not a number, endless) grows no grass.
  if (!std::isfinite(dx) || !std::isfinite(dz) || !std::isfinite(ground[0].x) || !std::isfinite(ground[0].z) ||
      !std::isfinite(eye.x) || !std::isfinite(eye.y) || !std::isfinite(eye.z))
    return 0;
  // The cells round the eye that the reach may touch; a cell far off is held to the int's range.
  const int c0 = std::clamp(TruncateToInt(std::floor((eye.x - reach - ground[0].x) / dx)), 0, columns - 2);
  const int c1 = std::clamp(TruncateToInt(std::ceil((eye.x + reach - ground[0].x) / dx)), 0, columns - 2);
  const int r0 = std::clamp(TruncateToInt(std::floor((eye.z - reach - ground[0].z) / dz)), 0, rows - 2);
  const int r1 = std::clamp(TruncateToInt(std::ceil((eye.z + reach - ground[0].z) / dz)), 0, rows - 2);
  // The blades share out over the grassy cells the reach covers.
  const auto tallAt = [&](std::size_t at) {
    return sRenderTest ? 1.0f : HeightShareOf(surfaces[at], static_cast<BYTE>(mTerrainId));
  };
  float cellsInReach = 0.0f;
  for (int r = std::min(r0, r1); r <= std::max(r0, r1); ++r)
    for (int c = std::min(c0, c1); c <= std::max(c0, c1); ++c) {
      const std::size_t at =
          static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
      const float x = ground[at].x + dx * 0.5f, z = ground[at].z + dz * 0.5f;
      if (tallAt(at) > 0.0f && std::hypot(x - eye.x, z - eye.z) < reach) cellsInReach += 1.0f;
    }
  if (!(cellsInReach > 0.0f)) return 0;
  // A share of a blade per cell grows in that share of the cells, so fewer blades always grow less.
  const float perCell = std::clamp(static_cast<float>(blades) / cellsInReach, 0.0f, 1024.0f);
  const int wholeBlades = TruncateToInt(perCell);
  const float partBlade = perCell - static_cast<float>(wholeBlades);
  const float cellAcross = std::hypot(dx, dz);
  const D3DCOLOR root = Tint(52, 92, 36, shade);
  const D3DCOLOR tip = Tint(118, 160, 72, shade);
  // Pixels an inch across spans one inch from the eye: a blade that would span less than
  // kLeastBladePixels is left out, as it would show only as a dark speck on the lit ground.
  const float pixelsPerInch =
      std::fabs(renderer->GetProjectionMatrix()._22) * static_cast<float>(renderer->Height()) / 2.0f;
  long draws = 0;
  for (int r = std::min(r0, r1); r <= std::max(r0, r1); ++r)
    for (int c = std::min(c0, c1); c <= std::max(c0, c1); ++c) {
      const std::size_t at =
          static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
      const float tall = tallAt(at);
      if (!(tall > 0.0f)) continue;
      const SceneVertex& a = ground[at];
      if (!CellInView(a.x + dx * 0.5f, a.z + dz * 0.5f, eye, cellAcross)) continue;
      const SceneVertex& b = ground[at + 1];
      const SceneVertex& d = ground[at + static_cast<std::size_t>(columns)];
      const SceneVertex& e = ground[at + static_cast<std::size_t>(columns) + 1];
      const int grown = wholeBlades + (Hash(c, r, 0, 7) < partBlade ? 1 : 0);
      for (int k = 0; k < grown; ++k) {
        const float u = Hash(c, r, k, 1), v = Hash(c, r, k, 2);
        const float x = a.x + dx * u, z = a.z + dz * v;
        if (std::hypot(x - eye.x, z - eye.z) >= reach) continue;
        const float y = (a.y * (1 - u) + b.y * u) * (1 - v) + (d.y * (1 - u) + e.y * u) * v;
        const float distance = std::hypot(x - eye.x, y - eye.y, z - eye.z);
        if (distance >= reach) continue;
        const float grownIn = 1.0f - distance / reach;
        const float height = kBladeHeight * tall * (0.5f + 0.5f * Hash(c, r, k, 3)) * std::min(1.0f, grownIn * 2.0f);
        const float turn = Hash(c, r, k, 4) * 6.2832f, width = 0.35f + 0.3f * Hash(c, r, k, 5);
        if (pixelsPerInch > 0.0f && 2.0f * width * pixelsPerInch < kLeastBladePixels * distance) continue;
        const float sway = std::sin(seconds * 2.1f + Hash(c, r, k, 6) * 6.2832f) * height * 0.2f;
        const float sx = std::cos(turn) * width, sz = std::sin(turn) * width;
        const float dark = sShadowMap && shadows ? std::clamp(shadows(x, z), 0.0f, 1.0f) : 0.0f;
        if (dark > 0.0f) ++mShaded;
        D3DCOLOR bladeRoot = root, bladeTip = tip;
        LightBlade(sx, sz, bladeRoot, bladeTip);
        if (dark > 0.0f) {
          bladeRoot = Darken(bladeRoot, dark);
          bladeTip = Darken(bladeTip, dark);
        }
        AddBlade(CVector3(x, y, z), sx, sz, height, sway, bladeRoot, bladeTip);
        ++mDrawn;
        if (mPoints.size() >= kBatchBlades * 3) draws += DrawBatch(*renderer);
      }
    }
  return draws + DrawBatch(*renderer);
}

long TerrainGrass::DrawBatch(Render3D& renderer) {
  if (mPoints.empty()) return 0;
  renderer.SetTransform(D3DTS_WORLD, &renderer.GetIdentityMatrix());
  renderer.SetTexture(0, nullptr);
  renderer.SetRenderState(D3DRS_LIGHTING, FALSE);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  ScopedDrawLabel label("grass");
  const bool drew =
      SUCCEEDED(renderer.DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(mPoints.size() / 3), mPoints.data()));
  mPoints.clear();
  return drew ? 1 : 0;
}

#include "scene/course/TerrainGrass.h"

#include <algorithm>
#include <cmath>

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
D3DCOLOR Darken(D3DCOLOR color, float share) {
  const float keep = 1.0f - share;
  const auto channel = [&](int shift) {
    return static_cast<D3DCOLOR>(static_cast<float>((color >> shift) & 0xFF) * keep) << shift;
  };
  return (color & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

}  // namespace

long TerrainGrass::DrawGrass(const std::vector<SceneVertex>& ground, const std::vector<BYTE>& surfaces, int columns,
                             int rows, const CVector3& eye, int blades, float seconds, D3DCOLOR shade,
                             const ShadeAt& shadows) {
  mPoints.clear();
  mShaded = 0;
  Render3D* renderer = gpRenderer;
  const auto samples = static_cast<std::size_t>(columns) * static_cast<std::size_t>(std::max(rows, 0));
  if (renderer == nullptr || !renderer->InScene() || columns < 2 || rows < 2 || blades <= 0 ||
      ground.size() < samples || surfaces.size() < samples)
    return 0;
  const float dx = ground[1].x - ground[0].x;
  const float dz = ground[static_cast<std::size_t>(columns)].z - ground[0].z;
  if (!(std::fabs(dx) > 0.0f) || !(std::fabs(dz) > 0.0f)) return 0;
  // An eye or a ground that is no place (not a number, endless) grows no grass.
  if (!std::isfinite(dx) || !std::isfinite(dz) || !std::isfinite(ground[0].x) || !std::isfinite(ground[0].z) ||
      !std::isfinite(eye.x) || !std::isfinite(eye.y) || !std::isfinite(eye.z))
    return 0;
  // The cells round the eye that the reach may touch; a cell far off is held to the int's range.
  const int c0 = std::clamp(TruncateToInt(std::floor((eye.x - kReach - ground[0].x) / dx)), 0, columns - 2);
  const int c1 = std::clamp(TruncateToInt(std::ceil((eye.x + kReach - ground[0].x) / dx)), 0, columns - 2);
  const int r0 = std::clamp(TruncateToInt(std::floor((eye.z - kReach - ground[0].z) / dz)), 0, rows - 2);
  const int r1 = std::clamp(TruncateToInt(std::ceil((eye.z + kReach - ground[0].z) / dz)), 0, rows - 2);
  // The blades share out over the cells the reach covers.
  const float cellsInReach = 3.14159f * kReach * kReach / std::fabs(dx * dz);
  // A share of a blade per cell grows in that share of the cells, so fewer blades always grow less.
  const float perCell = std::clamp(static_cast<float>(blades) / cellsInReach, 0.0f, 64.0f);
  const int wholeBlades = TruncateToInt(perCell);
  const float partBlade = perCell - static_cast<float>(wholeBlades);
  const D3DCOLOR root = Tint(52, 92, 36, shade);
  const D3DCOLOR tip = Tint(118, 160, 72, shade);
  for (int r = std::min(r0, r1); r <= std::max(r0, r1); ++r)
    for (int c = std::min(c0, c1); c <= std::max(c0, c1); ++c) {
      const std::size_t at =
          static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
      if (surfaces[at] != static_cast<BYTE>(mTerrainId) && !sRenderTest) continue;
      const SceneVertex& a = ground[at];
      const SceneVertex& b = ground[at + 1];
      const SceneVertex& d = ground[at + static_cast<std::size_t>(columns)];
      const SceneVertex& e = ground[at + static_cast<std::size_t>(columns) + 1];
      const int grown = wholeBlades + (Hash(c, r, 0, 7) < partBlade ? 1 : 0);
      for (int k = 0; k < grown; ++k) {
        const float u = Hash(c, r, k, 1), v = Hash(c, r, k, 2);
        const float x = a.x + dx * u, z = a.z + dz * v;
        if (std::hypot(x - eye.x, z - eye.z) >= kReach) continue;
        const float y = (a.y * (1 - u) + b.y * u) * (1 - v) + (d.y * (1 - u) + e.y * u) * v;
        const float distance = std::hypot(x - eye.x, y - eye.y, z - eye.z);
        if (distance >= kReach) continue;
        const float grown = 1.0f - distance / kReach;
        const float height = kBladeHeight * (0.5f + 0.5f * Hash(c, r, k, 3)) * std::min(1.0f, grown * 2.0f);
        const float turn = Hash(c, r, k, 4) * 6.2832f, width = 0.35f + 0.3f * Hash(c, r, k, 5);
        const float sway = std::sin(seconds * 2.1f + Hash(c, r, k, 6) * 6.2832f) * height * 0.2f;
        const float sx = std::cos(turn) * width, sz = std::sin(turn) * width;
        const float dark = sShadowMap && shadows ? std::clamp(shadows(x, z), 0.0f, 1.0f) : 0.0f;
        if (dark > 0.0f) ++mShaded;
        const D3DCOLOR bladeRoot = dark > 0.0f ? Darken(root, dark) : root;
        const D3DCOLOR bladeTip = dark > 0.0f ? Darken(tip, dark) : tip;
        mPoints.push_back(ColoredVertex(x - sx, y, z - sz, bladeRoot));
        mPoints.push_back(ColoredVertex(x + sx, y, z + sz, bladeRoot));
        mPoints.push_back(ColoredVertex(x + sway + sz * 0.5f, y + height, z - sx * 0.5f, bladeTip));
      }
    }
  if (mPoints.empty()) return 0;
  renderer->SetTransform(D3DTS_WORLD, &renderer->GetIdentityMatrix());
  renderer->SetTexture(0, nullptr);
  renderer->SetRenderState(D3DRS_LIGHTING, FALSE);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  ScopedDrawLabel label("grass");
  return SUCCEEDED(renderer->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(mPoints.size() / 3), mPoints.data()))
             ? 1
             : 0;
}

#include "scene/course/CRLayers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "DXWrap/MemoryTexture.h"
#include "model/device/CachableTexture.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/ColorPacking.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRTerrain.h"
#include "scene/course/Scatter.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Rgb {
  float r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& a, float k) { return {a.r * k, a.g * k, a.b * k}; }

D3DCOLOR Pack(const Rgb& c, float alpha = 1.0f) {
  return PackColorRGBA(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha);
}

Rgb Unpack(D3DCOLOR c) {
  return {static_cast<float>((c >> 16) & 0xFF), static_cast<float>((c >> 8) & 0xFF), static_cast<float>(c & 0xFF)};
}

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Soft patches of cloud over the dome: a sum of waves over the direction, 0 to 1, the same every
// frame for the same direction.
float CloudDensity(float azimuth, float elevation) {
  const float a = std::sin(3.0f * azimuth + 1.3f) * std::sin(5.0f * elevation + 0.4f);
  const float b = std::sin(7.0f * azimuth - 2.1f + 3.0f * elevation) * 0.5f;
  const float c = std::sin(11.0f * azimuth + 0.7f) * std::cos(9.0f * elevation) * 0.25f;
  return std::clamp(0.5f + (a + b + c) / 3.5f, 0.0f, 1.0f);
}

}  // namespace

D3DCOLOR SkyLook::LightColor(float weather, float timeOfDay) {
  const float height = 1.0f - std::fabs(timeOfDay - 0.5f) * 2.0f;  // 0 at the ends, 1 at noon
  // Bad weather greys the light, and from an overcast sky on the clouds hold back most of the sun's:
  // what stands on the course is lit by the sky then, as the ground is.
  const float dim = (1.0f - 0.5f * weather) * (1.0f - 0.8f * Smooth((weather - 0.25f) / 0.35f));
  const auto channel = [](float value) { return static_cast<BYTE>(std::lround(std::clamp(value, 0.0f, 255.0f))); };
  return PackColorARGB(255, channel(255.0f * dim * (0.8f + 0.2f * height)),
                       channel(255.0f * dim * (0.55f + 0.45f * height)),
                       channel(255.0f * dim * (0.35f + 0.65f * height)));
}

SkyLook::Weather SkyLook::WeatherOf(float weather) {
  const float w = std::isnan(weather) ? 0.0f : std::clamp(weather, 0.0f, 1.0f);
  return static_cast<Weather>(std::min(static_cast<int>(w * static_cast<float>(kWeathers)), kWeathers - 1));
}

float SkyLook::BandLevel(int band, int count) {
  if (count <= 0) return 0.0f;
  return (static_cast<float>(std::clamp(band, 0, count - 1)) + 0.5f) / static_cast<float>(count);
}

SkyLook SkyLook::Of(float timeOfDay, float weather, float cloudCover) {
  const float t = std::isnan(timeOfDay) ? 0.5f : std::clamp(timeOfDay, 0.0f, 1.0f);
  const float w = std::isnan(weather) ? 0.0f : std::clamp(weather, 0.0f, 1.0f);
  const float cover = std::max(std::isnan(cloudCover) ? 0.0f : std::clamp(cloudCover, 0.0f, 1.0f), w);
  // 0 as the sun meets the horizon, 1 at noon.
  const float day = Smooth(std::sin(t * kPi) * 1.4f);
  const float grey = Smooth(w * 1.2f) * 0.85f;
  const Rgb greySky = Scale(Rgb{150, 155, 165}, 1.0f - 0.45f * w);

  SkyLook look;
  look.zenith = Pack(Mix(Mix(Rgb{40, 52, 110}, Rgb{62, 118, 205}, day), Scale(greySky, 0.8f), grey));
  look.horizon = Pack(Mix(Mix(Rgb{235, 146, 88}, Rgb{178, 206, 236}, day), greySky, grey));
  look.cloud = Pack(Mix(Mix(Rgb{226, 170, 150}, Rgb{246, 246, 250}, day), Scale(greySky, 0.85f), grey));
  look.sunLight = LightColor(w, t);
  look.ambient = Pack(Mix(Mix(Rgb{70, 60, 80}, Rgb{96, 100, 110}, day), Rgb{120, 122, 128}, grey));
  // From the east at dawn over the south to the west at dusk; low at either end of the day.
  const float across = t * kPi;
  const float height = 0.12f + 0.95f * std::sin(across);
  CVector3 toSun(std::cos(across), height, 0.35f);
  look.toSun = toSun * (1.0f / std::sqrt(toSun.LengthSq()));
  look.cover = cover;
  // Clear and fair skies leave the view clear; the haze thickens from there, and fog hides most.
  const Weather kind = WeatherOf(w);
  look.clearShare = 1.0f - 0.75f * std::max(0.0f, (w - 0.25f) / 0.75f);
  if (kind == kFog) look.clearShare = std::min(look.clearShare, 0.2f);
  look.sunShows = kind <= kPartlyCloudy;
  look.raining = kind == kLightRain || kind == kHeavyRain || kind == kStorm;
  return look;
}

long CRSkydome::Draw(bool /*first*/, bool /*second*/) {
  Render3D* renderer = gpRenderer;
  if (renderer == nullptr || !renderer->InScene() || mReach <= 0.0f) return 0;
  const float radius = mReach * 0.9f;
  const float cover = std::max(mLook.cover, mClouds->GetCover());
  const Rgb zenith = Unpack(mLook.zenith), horizon = Unpack(mLook.horizon), cloud = Unpack(mLook.cloud);
  // The disc and its glow are brighter than the light they cast.
  const Rgb sunLight = Mix(Unpack(mLook.sunLight), Rgb{255, 255, 255}, 0.3f);
  // Ring 0 lies a little below the horizon so no gap shows under hills at the view's edge.
  constexpr int kRows = kRings + 1;
  std::vector<SceneVertex> points;
  points.reserve(static_cast<std::size_t>(kRows) * (kSlices + 1));
  for (int ring = 0; ring < kRows; ++ring) {
    const float elevation = -0.08f + (kPi / 2.0f + 0.08f) * static_cast<float>(ring) / kRings;
    const float up = std::max(0.0f, std::sin(elevation));
    for (int slice = 0; slice <= kSlices; ++slice) {
      const float azimuth = 2.0f * kPi * static_cast<float>(slice) / kSlices;
      const CVector3 dir(std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                         std::cos(elevation) * std::sin(azimuth));
      Rgb color = Mix(horizon, zenith, std::pow(up, 0.6f));
      // The clouds thin out towards the horizon, where the haze takes over.
      const float density = CloudDensity(azimuth, elevation);
      const float clouded = Smooth((density - (1.0f - cover)) * 3.0f) * Smooth(up * 4.0f);
      color = Mix(color, cloud, clouded);
      // The glow round the sun, hidden as the clouds close.
      const float facing = std::max(0.0f, dir.x * mLook.toSun.x + dir.y * mLook.toSun.y + dir.z * mLook.toSun.z);
      const float glow = std::pow(facing, 12.0f) * 0.55f * (1.0f - 0.8f * cover);
      color = Mix(color, sunLight, glow);
      points.push_back(
          ColoredVertex(mEye.x + dir.x * radius, mEye.y + dir.y * radius, mEye.z + dir.z * radius, Pack(color)));
    }
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(static_cast<std::size_t>(kRings) * kSlices * 6);
  for (int ring = 0; ring < kRings; ++ring)
    for (int slice = 0; slice < kSlices; ++slice) {
      const auto a = static_cast<std::uint32_t>(ring * (kSlices + 1) + slice);
      const std::uint32_t b = a + 1, c = a + kSlices + 1, d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  // Behind everything: tested against the depth of what is drawn already, without writing its own.
  renderer->SetTransform(D3DTS_WORLD, &renderer->GetIdentityMatrix());
  renderer->SetTexture(0, nullptr);
  renderer->SetRenderState(D3DRS_LIGHTING, FALSE);
  renderer->SetRenderState(D3DRS_FOGENABLE, FALSE);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  renderer->SetRenderState(D3DRS_ZENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  long drawn = 0;
  {
    ScopedDrawLabel label("sky");
    if (SUCCEEDED(renderer->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(points.size()),
                                                   static_cast<UINT>(indices.size() / 3), indices.data(),
                                                   points.data())))
      ++drawn;
  }
  if (mLook.sunShows && mLook.toSun.y > 0.0f) {
    // A disc facing the eye, about two degrees across.
    const CVector3 centre = mEye + mLook.toSun * radius;
    CVector3 side(-mLook.toSun.z, 0.0f, mLook.toSun.x);
    side = side * (1.0f / std::sqrt(side.LengthSq()));
    const CVector3 lift(mLook.toSun.y * side.z - mLook.toSun.z * side.y,
                        mLook.toSun.z * side.x - mLook.toSun.x * side.z,
                        mLook.toSun.x * side.y - mLook.toSun.y * side.x);
    const float size = radius * 0.035f;
    const D3DCOLOR core = Pack(Mix(sunLight, Rgb{255, 255, 255}, 0.6f), 1.0f - 0.7f * cover);
    std::array<SceneVertex, 3 * 16> disc;
    for (int i = 0; i < 16; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / 16.0f, a1 = 2.0f * kPi * static_cast<float>(i + 1) / 16.0f;
      const CVector3 p0 = centre + side * (std::cos(a0) * size) + lift * (std::sin(a0) * size);
      const CVector3 p1 = centre + side * (std::cos(a1) * size) + lift * (std::sin(a1) * size);
      disc[static_cast<std::size_t>(i) * 3] = ColoredVertex(centre.x, centre.y, centre.z, core);
      disc[static_cast<std::size_t>(i) * 3 + 1] = ColoredVertex(p0.x, p0.y, p0.z, core);
      disc[static_cast<std::size_t>(i) * 3 + 2] = ColoredVertex(p1.x, p1.y, p1.z, core);
    }
    renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    ScopedDrawLabel label("sun");
    if (SUCCEEDED(renderer->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 16, disc.data()))) ++drawn;
    renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  }
  renderer->SetRenderState(D3DRS_ZENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  return drawn;
}

long CRPanorama::Draw(bool /*first*/, bool /*second*/) {
  Render3D* renderer = gpRenderer;
  if (renderer == nullptr || !renderer->InScene() || mReach <= 0.0f || mTexture == nullptr || mTexture->IsNull())
    return 0;
  // Inside the sky's dome; the haze of the horizon lies over the land as it does over the course.
  const float radius = mReach * 0.85f;
  const D3DCOLOR tint = Pack(Mix(Unpack(mLook.sunLight), Unpack(mLook.horizon), 0.45f));
  // The band from its top to its foot, then the foot's land hanging on down to straight below the
  // eye in the colours of the picture's last row: the course's edge, seen from however high, has
  // land behind it and never the sky.
  constexpr int kRingCount = 3;
  constexpr float kElevations[kRingCount] = {kTop, kBottom, kFootBottom};
  std::array<SceneVertex, kRingCount*(kSlices + 1)> points;
  for (int ring = 0; ring < kRingCount; ++ring)
    for (int slice = 0; slice <= kSlices; ++slice) {
      const float azimuth = 2.0f * kPi * static_cast<float>(slice) / kSlices;
      const float elevation = kElevations[ring];
      SceneVertex& v = points[static_cast<std::size_t>(ring * (kSlices + 1) + slice)];
      v = ColoredVertex(mEye.x + std::cos(elevation) * std::cos(azimuth) * radius,
                        mEye.y + std::sin(elevation) * radius,
                        mEye.z + std::cos(elevation) * std::sin(azimuth) * radius, tint);
      v.u = 2.0f * static_cast<float>(slice) / kSlices;
      // The band's foot is taken a little inside the picture's last row, so no sampling reaches
      // round to its transparent top, and the land below matches it.
      v.v = ring == 0 ? 0.0f : kFootRow;
    }
  std::array<std::uint32_t, (kRingCount - 1) * kSlices * 6> indices;
  std::size_t next = 0;
  for (int ring = 0; ring + 1 < kRingCount; ++ring)
    for (int slice = 0; slice < kSlices; ++slice) {
      const auto a = static_cast<std::uint32_t>(ring * (kSlices + 1) + slice);
      const std::uint32_t b = a + 1, c = a + kSlices + 1, d = c + 1;
      for (std::uint32_t index : {a, c, b, b, c, d}) indices[next++] = index;
    }
  renderer->SetTransform(D3DTS_WORLD, &renderer->GetIdentityMatrix());
  renderer->SetTexture(0, mTexture);
  // The fog the course lies in (the render manager's) lies over the land beyond it too.
  renderer->SetRenderState(D3DRS_LIGHTING, FALSE);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ZENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  ScopedDrawLabel label("panorama");
  const bool drew =
      SUCCEEDED(renderer->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(points.size()),
                                                 static_cast<UINT>(indices.size() / 3), indices.data(), points.data()));
  renderer->SetTexture(0, nullptr);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  renderer->SetRenderState(D3DRS_ZENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  return drew ? 1 : 0;
}

int CRRain::StreaksAt(unsigned level) {
  return static_cast<int>(static_cast<unsigned>(kStreaks) * std::min(level, kTopRainLevel) / kTopRainLevel);
}

void CRRain::SettingsChanged() {
  const CGolfKernel* kernel = CGolfKernel::GetKernel();
  const CRenderSettings* settings = kernel != nullptr ? kernel->RenderSettings() : nullptr;
  TakeRainLevel(settings != nullptr && settings->UseAutoSettings() ? settings->RainEffectLOD() : kTopRainLevel);
}

long CRRain::Draw(bool /*first*/, bool /*second*/) {
  Render3D* renderer = gpRenderer;
  if (renderer == nullptr || !renderer->InScene() || !(mWeatherRains || mRain->IsRaining()) || mStreaks <= 0) return 0;
  // Streaks in a box round the eye, each falling at its own place and pace and starting again at
  // the top; a fixed scatter, so the same time draws the same rain.
  constexpr float kBox = 600.0f;   // inches either side of the eye
  constexpr float kFall = 900.0f;  // inches per second
  constexpr float kLength = 40.0f;
  std::vector<SceneVertex> lines;
  lines.reserve(static_cast<std::size_t>(mStreaks) * 2);
  Scatter scatter(0x2545F491u);
  const auto next = [&scatter] { return scatter.Next(); };
  // Lighter than the clouds it falls from, so it shows against them.
  const D3DCOLOR color = (Pack(Mix(Unpack(mColor), Rgb{255, 255, 255}, 0.5f)) & 0x00FFFFFFu) | 0xA0000000u;
  const float seconds = static_cast<float>(mTime % 600000) / 1000.0f;
  for (int i = 0; i < mStreaks; ++i) {
    const float x = mEye.x + (next() * 2.0f - 1.0f) * kBox;
    const float z = mEye.z + (next() * 2.0f - 1.0f) * kBox;
    const float pace = kFall * (0.8f + 0.4f * next());
    const float drop = std::fmod(next() * 2.0f * kBox + seconds * pace, 2.0f * kBox);
    const float y = mEye.y + kBox - drop;
    // Slanted a little, as the wind drives it.
    lines.push_back(ColoredVertex(x, y, z, color));
    lines.push_back(ColoredVertex(x + kLength * 0.15f, y - kLength, z, (color & 0x00FFFFFFu) | 0x30000000u));
  }
  renderer->SetTransform(D3DTS_WORLD, &renderer->GetIdentityMatrix());
  renderer->SetTexture(0, nullptr);
  renderer->SetRenderState(D3DRS_LIGHTING, FALSE);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  ScopedDrawLabel label("rain");
  const bool drew = SUCCEEDED(renderer->DrawPrimitiveUP(D3DPT_LINELIST, static_cast<UINT>(mStreaks), lines.data()));
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  return drew ? 1 : 0;
}

void CRShadowMap::SetView(const SkyLook& look, const CRTerrain* terrain, bool treesCast) {
  mLook = look;
  mTerrain = terrain;
  mTreesCast = treesCast;
  mCasts = 0;
  mMasksMade = 0;
  mLaid.clear();
}

float CRShadowMap::ShadeAt(float x, float z) const {
  float shade = 0.0f;
  for (const LaidMask& laid : mLaid) {
    const float u = (x - laid.corner.x) / laid.side * kMaskSide, v = (z - laid.corner.z) / laid.side * kMaskSide;
    if (!(u >= 0.0f && v >= 0.0f && u < kMaskSide && v < kMaskSide)) continue;
    const std::uint8_t value = laid.mask[static_cast<std::size_t>(v) * kMaskSide + static_cast<std::size_t>(u)];
    shade = std::max(shade, static_cast<float>(value) / 255.0f * laid.darkness);
  }
  return shade;
}

float CRShadowMap::Darkness() const {
  if (!mLook.sunShows || mLook.toSun.y <= 0.0f) return 0.0f;
  return 0.5f * (1.0f - 0.8f * mLook.cover);
}

bool CRShadowMap::CastShadow(const SceneVertex* vertices, std::size_t count, const std::uint32_t* indices,
                             std::size_t indexCount, ShadowKey key) {
  Render3D* renderer = gpRenderer;
  const float darkness = Darkness();
  // A sun this low would stretch a shadow across the course.
  constexpr float kLowestSun = 0.12f;
  if (renderer == nullptr || !renderer->InScene() || mTerrain == nullptr || mTerrain->GetColumns() < 2 ||
      mTerrain->GetRows() < 2 || vertices == nullptr || count < 3 || darkness <= 0.0f || mLook.toSun.y < kLowestSun)
    return false;
  const std::size_t corners = indices != nullptr ? indexCount : count;
  if (corners < 3) return false;
  for (std::size_t i = 0; i < corners; ++i)
    if (indices != nullptr && indices[i] >= count) return false;
  CachableTextureC* texture = MaskFor(vertices, indices, corners, darkness, key);
  if (texture == nullptr) return false;
  // Kept for the grass, which darkens under the shadows laid this frame.
  mLaid.push_back({mCorner, mSide, darkness, mMask});
  if (!GatherGround()) return false;
  renderer->SetTransform(D3DTS_WORLD, &renderer->GetIdentityMatrix());
  renderer->SetTexture(0, texture);
  renderer->SetRenderState(D3DRS_LIGHTING, FALSE);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  ScopedDrawLabel label("shadow");
  const bool drew = SUCCEEDED(renderer->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(mGround.size()),
                                                               static_cast<UINT>(mGroundIndices.size() / 3),
                                                               mGroundIndices.data(), mGround.data()));
  renderer->SetTexture(0, nullptr);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  if (drew) ++mCasts;
  return drew;
}

CachableTextureC* CRShadowMap::MaskFor(const SceneVertex* vertices, const std::uint32_t* indices, std::size_t corners,
                                       float darkness, ShadowKey key) {
  std::vector<float> laid;
  // A caster without a key (the waving flag) changes its shape from frame to frame: its mask is made
  // anew at each cast.
  if (key.caster == nullptr) {
    if (!LayAlongTheSun(vertices, indices, corners, laid)) return nullptr;
    ++mFills;
    if (!FillMask(laid)) return nullptr;
    ++mMasksMade;
    return PaintMask(darkness, mTexture) ? mTexture.get() : nullptr;
  }
  if (mKept.size() >= kMostKeptMasks && mKept.find(key.caster) == mKept.end()) mKept.clear();
  KeptMask& kept = mKept[key.caster];
  const bool same = kept.texture != nullptr && kept.stamp == key.stamp && kept.darkness == darkness &&
                    kept.toSun.x == mLook.toSun.x && kept.toSun.y == mLook.toSun.y && kept.toSun.z == mLook.toSun.z;
  if (same) {
    mCorner = kept.corner;
    mSide = kept.side;
    mMask = kept.mask;
    return kept.texture.get();
  }
  kept.stamp = 0;
  if (!LayAlongTheSun(vertices, indices, corners, laid) || !FillMask(laid) || !PaintMask(darkness, kept.texture))
    return nullptr;
  ++mFills;
  ++mMasksMade;
  kept = KeptMask{key.stamp, mLook.toSun, darkness, mCorner, mSide, mMask, kept.texture};
  return kept.texture.get();
}

bool CRShadowMap::LayAlongTheSun(const SceneVertex* vertices, const std::uint32_t* indices, std::size_t corners,
                                 std::vector<float>& laid) {
  const auto corner = [&](std::size_t i) -> const SceneVertex& { return vertices[indices ? indices[i] : i]; };
  // Along the sun's rays onto the level of the caster's lowest point (its feet, the hole).
  float ground = corner(0).y;
  for (std::size_t i = 1; i < corners; ++i) ground = std::min(ground, corner(i).y);
  laid.assign(corners * 2, 0.0f);
  float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
  for (std::size_t i = 0; i < corners; ++i) {
    const SceneVertex& v = corner(i);
    const float along = (v.y - ground) / mLook.toSun.y;
    laid[i * 2] = v.x - mLook.toSun.x * along;
    laid[i * 2 + 1] = v.z - mLook.toSun.z * along;
    minX = std::min(minX, laid[i * 2]);
    maxX = std::max(maxX, laid[i * 2]);
    minZ = std::min(minZ, laid[i * 2 + 1]);
    maxZ = std::max(maxZ, laid[i * 2 + 1]);
  }
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minZ) || !std::isfinite(maxZ)) return false;
  // A square round the shadow with a clear rim, so the mask fades to nothing at its edges.
  mSide = std::max({maxX - minX, maxZ - minZ, kLeastCover}) * (1.0f + 4.0f / kMaskSide);
  mCorner = CVector3((minX + maxX - mSide) * 0.5f, ground, (minZ + maxZ - mSide) * 0.5f);
  return true;
}

bool CRShadowMap::FillMask(const std::vector<float>& laid) {
  const std::size_t corners = laid.size() / 2;
  const float texel = mSide / kMaskSide;
  // Each triangle fills the texels whose centres it covers.
  std::vector<std::uint8_t> cover(static_cast<std::size_t>(kMaskSide) * kMaskSide, 0);
  for (std::size_t t = 0; t + 2 < corners; t += 3) {
    float x[3], z[3];
    for (int k = 0; k < 3; ++k) {
      x[k] = (laid[(t + static_cast<std::size_t>(k)) * 2] - mCorner.x) / texel - 0.5f;
      z[k] = (laid[(t + static_cast<std::size_t>(k)) * 2 + 1] - mCorner.z) / texel - 0.5f;
    }
    const float area = (x[1] - x[0]) * (z[2] - z[0]) - (x[2] - x[0]) * (z[1] - z[0]);
    if (area == 0.0f) continue;
    const int x0 = std::max(0, static_cast<int>(std::ceil(std::min({x[0], x[1], x[2]}))));
    const int x1 = std::min(kMaskSide - 1, static_cast<int>(std::floor(std::max({x[0], x[1], x[2]}))));
    const int z0 = std::max(0, static_cast<int>(std::ceil(std::min({z[0], z[1], z[2]}))));
    const int z1 = std::min(kMaskSide - 1, static_cast<int>(std::floor(std::max({z[0], z[1], z[2]}))));
    for (int row = z0; row <= z1; ++row)
      for (int column = x0; column <= x1; ++column) {
        const auto px = static_cast<float>(column), pz = static_cast<float>(row);
        const float a = ((x[1] - px) * (z[2] - pz) - (x[2] - px) * (z[1] - pz)) / area;
        const float b = ((x[2] - px) * (z[0] - pz) - (x[0] - px) * (z[2] - pz)) / area;
        if (a >= 0.0f && b >= 0.0f && a + b <= 1.0f)
          cover[static_cast<std::size_t>(row) * kMaskSide + static_cast<std::size_t>(column)] = 1;
      }
  }
  // Softened over three texels, as a sun's disc softens a shadow's edge.
  mMask.assign(cover.size(), 0);
  bool any = false;
  for (int row = 1; row + 1 < kMaskSide; ++row)
    for (int column = 1; column + 1 < kMaskSide; ++column) {
      int sum = 0;
      for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx)
          sum += cover[static_cast<std::size_t>(row + dz) * kMaskSide + static_cast<std::size_t>(column + dx)];
      const auto value = static_cast<std::uint8_t>(sum * 255 / 9);
      mMask[static_cast<std::size_t>(row) * kMaskSide + static_cast<std::size_t>(column)] = value;
      any = any || value != 0;
    }
  return any;
}

bool CRShadowMap::PaintMask(float darkness, std::shared_ptr<CachableTextureC>& into) {
  if (into == nullptr) {
    DXWrap::MemoryTexture* memory = DXWrap::MemoryTexture::Create(kMaskSide, kMaskSide);
    auto texture = std::make_shared<CachableTextureC>();
    texture->Adopt(std::make_shared<CDirect3DTexture>(memory, CString("shadow mask")));
    (*texture)->Clamp(true);
    into = std::move(texture);
  }
  D3DLOCKED_RECT locked{};
  if ((*into)->LockRect(0, &locked, nullptr, 0) != D3D_OK) return false;
  for (int row = 0; row < kMaskSide; ++row) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<char*>(locked.pBits) +
                                                 static_cast<std::ptrdiff_t>(row) * locked.Pitch);
    for (int column = 0; column < kMaskSide; ++column) {
      const float value =
          mMask[static_cast<std::size_t>(row) * kMaskSide + static_cast<std::size_t>(column)] * darkness;
      out[column] = static_cast<std::uint32_t>(std::lround(value)) << 24;
    }
  }
  (*into)->UnlockRect(0);
  return true;
}

bool CRShadowMap::GatherGround() {
  // The terrain's cells under the mask, with the mask laid over them.
  const std::vector<SceneVertex>& land = mTerrain->GetVertices();
  const int columns = mTerrain->GetColumns(), rows = mTerrain->GetRows();
  const float dx = land[1].x - land[0].x;
  const float dz = land[static_cast<std::size_t>(columns)].z - land[0].z;
  if (dx == 0.0f || dz == 0.0f) return false;
  const auto span = [](float from, float to, float first, float step, int samples, int& lo, int& hi) {
    const float a = (from - first) / step, b = (to - first) / step;
    lo = std::clamp(static_cast<int>(std::floor(std::min(a, b))), 0, samples - 1);
    hi = std::clamp(static_cast<int>(std::ceil(std::max(a, b))), 0, samples - 1);
    return hi > lo;
  };
  int c0, c1, r0, r1;
  if (!span(mCorner.x, mCorner.x + mSide, land[0].x, dx, columns, c0, c1) ||
      !span(mCorner.z, mCorner.z + mSide, land[0].z, dz, rows, r0, r1))
    return false;
  // Shaded texels counted from the mask's corner: how many lie in any block of it, at once.
  constexpr int kSums = kMaskSide + 1;
  std::array<int, kSums * kSums> shaded{};
  for (int row = 0; row < kMaskSide; ++row)
    for (int column = 0; column < kMaskSide; ++column)
      shaded[(row + 1) * kSums + column + 1] =
          (mMask[static_cast<std::size_t>(row) * kMaskSide + static_cast<std::size_t>(column)] != 0 ? 1 : 0) +
          shaded[row * kSums + column + 1] + shaded[(row + 1) * kSums + column] - shaded[row * kSums + column];
  // A pixel of a cell reads the texels round its place on the mask (filtered between four); a
  // texel more either side stands for the rasteriser's rounding.
  const auto texels = [](float from, float to, int& first, int& last) {
    const float side = static_cast<float>(kMaskSide);
    first = std::clamp(static_cast<int>(std::floor(std::min(from, to) * side - 0.5f)) - 1, 0, kMaskSide - 1);
    last = std::clamp(static_cast<int>(std::floor(std::max(from, to) * side - 0.5f)) + 2, 0, kMaskSide - 1);
  };
  const auto onMask = [&](std::uint32_t sample, float& u, float& v) {
    u = (land[sample].x - mCorner.x) / mSide;
    v = (land[sample].z - mCorner.z) / mSide;
  };
  const auto shades = [&](std::uint32_t near, std::uint32_t far) {
    if (!mOnlyUnderShade) return true;
    float u0, v0, u1, v1;
    onMask(near, u0, v0);
    onMask(far, u1, v1);
    int column0, column1, row0, row1;
    texels(u0, u1, column0, column1);
    texels(v0, v1, row0, row1);
    return shaded[(row1 + 1) * kSums + column1 + 1] - shaded[row0 * kSums + column1 + 1] -
               shaded[(row1 + 1) * kSums + column0] + shaded[row0 * kSums + column0] >
           0;
  };
  // The ground as the terrain draws it there (its cells, or a far patch's coarser blocks), so the
  // shadow lies on the very triangles drawn.
  std::vector<std::array<std::uint32_t, 4>> quads;
  mTerrain->DrawnGround(c0, c1, r0, r1, quads);
  mGround.clear();
  mGroundIndices.clear();
  std::unordered_map<std::uint32_t, std::uint32_t> placed;
  const auto place = [&](std::uint32_t sample) {
    const auto [at, fresh] = placed.try_emplace(sample, static_cast<std::uint32_t>(mGround.size()));
    if (fresh) {
      SceneVertex v = land[sample];
      v.color = 0xFF000000u;
      onMask(sample, v.u, v.v);
      mGround.push_back(v);
    }
    return at->second;
  };
  for (const std::array<std::uint32_t, 4>& quad : quads) {
    if (!shades(quad[0], quad[3])) continue;
    const std::uint32_t a = place(quad[0]), right = place(quad[1]), b = place(quad[2]), across = place(quad[3]);
    mGroundIndices.insert(mGroundIndices.end(), {a, b, right, right, b, across});
  }
  return !mGroundIndices.empty();
}

/*
 * Places the sun on the screen and, when it shows there, adds a row of soft discs along the line
 * from it through the screen's centre. Update has to run before DrawFlare in a frame: it leaves
 * the sun's rectangle, its pixel position and the screen's centre, then calls NextFrame, which
 * turns the rectangle and the forced occlusion into the draw flag. DrawFlare goes by that flag and
 * the two points, and builds its triangles directly in clip space, so the camera's transforms are
 * set aside for the one draw.
 */
#include "scene/course/LensFlare.h"

#include <algorithm>
#include <cmath>

LensFlare::LensFlare(const LensFlare& other) : Animation(other), CDeviceResource(other) { CopyFields(other); }

LensFlare& LensFlare::operator=(const LensFlare& other) {
  if (this != &other) {
    Animation::operator=(other);
    CDeviceResource::operator=(other);
    CopyFields(other);
  }
  return *this;
}

// mPoints is left out: DrawFlare clears and refills it at every draw, so it carries nothing from
// one frame to the next.
void LensFlare::CopyFields(const LensFlare& other) {
  mSunRect = other.mSunRect;
  mSunDirection = other.mSunDirection;
  mDrawLensFlare = other.mDrawLensFlare;
  mForcedOcclusion = other.mForcedOcclusion;
  mSunPosition = other.mSunPosition;
  mScreenCentre = other.mScreenCentre;
  // Two flares never release one surface twice: this one's are empty until made again.
  InvalidateDeviceObjects();
}

long LensFlare::InvalidateDeviceObjects() {
  for (CDirectDrawSurface8& surface : mSurfaces) surface.Release();
  return 0;
}

bool LensFlare::NextFrame(float /*t*/) {
  // A forced occlusion hides the flare for one frame.
  const bool draw = mForcedOcclusion == 0 && !mSunRect.IsRectEmpty();
  // Cleared once read, so whoever hides the flare has to force it again each frame, as Update does
  // while the sun is occluded.
  mForcedOcclusion = 0;
  // The answer tells whether the flag flipped, not whether the flare draws: a flare that stays on
  // returns false.
  const bool changed = draw != DoDrawLensFlare();
  SetDrawLensFlare(draw);
  return changed;
}

void LensFlare::Update(const CVector3& toSun, float reach, bool sunShows, bool occluded) {
  mSunDirection = toSun;
  // Emptied first, so whichever test below fails, NextFrame finds an empty rectangle and switches
  // the flare off. The old sun position and centre may stay behind, but they are not drawn from
  // then.
  mSunRect.SetRectEmpty();
  Render3D* renderer = gpRenderer;
  if (renderer != nullptr && sunShows && toSun.y > 0.0f) {
    const CVector3 eye = renderer->GetPosition();
    const CVector3 look = renderer->GetDirection();
    // The sun is given as a direction, but the projection needs a point, so one is taken at the
    // distance reach along it.
    const CVector3 sun = eye + toSun * reach;
    POINT shown{};
    // Only a sun ahead of the eye and on the screen flares.
    if (look.x * toSun.x + look.y * toSun.y + look.z * toSun.z > 0.0f &&
        renderer->GlobalToScreen(APosition(sun.x, sun.y, sun.z), &shown) && shown.x >= 0 && shown.y >= 0 &&
        shown.x < renderer->Width() && shown.y < renderer->Height()) {
      // A sun at pixel (400, 300) gives the rectangle from (388, 288) to (412, 312), which is
      // never empty.
      mSunRect = CRect(shown.x - kSunHalfSize, shown.y - kSunHalfSize, shown.x + kSunHalfSize, shown.y + kSunHalfSize);
      mSunPosition = APosition(static_cast<float>(shown.x), static_cast<float>(shown.y), 0.0f);
      mScreenCentre =
          APosition(static_cast<float>(renderer->Width()) / 2.0f, static_cast<float>(renderer->Height()) / 2.0f, 0.0f);
    }
  }
  // This has to come before NextFrame, which reads the forced occlusion and clears it; set
  // afterwards, it would hide the next frame instead.
  if (occluded) ForceOcclusion();
  NextFrame(0.0f);
}

long LensFlare::DrawFlare() {
  Render3D* renderer = gpRenderer;
  if (renderer == nullptr || !renderer->InScene() || !DoDrawLensFlare() || renderer->Width() <= 0 ||
      renderer->Height() <= 0)
    return 0;
  const auto width = static_cast<float>(renderer->Width()), height = static_cast<float>(renderer->Height());
  const float sx = mSunPosition.x, sy = mSunPosition.y;
  const float cx = mScreenCentre.x, cy = mScreenCentre.y;
  // Strongest with the sun at the centre, fading towards the screen's corners.
  const float off = std::hypot(sx - cx, sy - cy) / std::hypot(cx, cy);
  // On an 800 by 600 screen with the sun at the middle of the top edge, off is 300 / 500 = 0.6 and
  // the strength 0.58, so the first ring's alpha of 110 becomes 63.
  const float strength = std::clamp(1.0f - 0.7f * off, 0.0f, 1.0f);
  struct Ring {
    float along;  // 1 on the sun, 0 at the centre, past it beyond
    float size;   // share of the screen's height
    BYTE r, g, b, a;
  };
  static constexpr Ring kFlare[kRings] = {{1.0f, 0.16f, 255, 244, 214, 110},  {0.55f, 0.03f, 255, 220, 160, 70},
                                          {0.25f, 0.05f, 170, 220, 255, 50},  {-0.2f, 0.035f, 200, 255, 200, 60},
                                          {-0.55f, 0.08f, 255, 190, 140, 40}, {-0.9f, 0.05f, 180, 200, 255, 55}};
  constexpr int kSides = 16;
  mPoints.clear();
  for (const Ring& ring : kFlare) {
    // With the centre at x 400 and the sun at x 600, the ring at 0.55 sits at 510 and the one at
    // -0.2 at 360, on the far side of the centre.
    const float px = cx + (sx - cx) * ring.along, py = cy + (sy - cy) * ring.along;
    const float radius = ring.size * height;
    const auto alpha = static_cast<BYTE>(static_cast<float>(ring.a) * strength);
    const D3DCOLOR middle = static_cast<D3DCOLOR>(alpha) << 24 | static_cast<D3DCOLOR>(ring.r) << 16 |
                            static_cast<D3DCOLOR>(ring.g) << 8 | ring.b;
    // The rim keeps the colour with no alpha. As the blend scales by source alpha, each disc fades
    // to nothing at its edge instead of ending in a hard line.
    const D3DCOLOR edge = middle & 0x00FFFFFFu;
    // In the target's own space: x and y from -1 to 1, y up.
    const auto clip = [&](float x, float y, D3DCOLOR color) {
      return ColoredVertex(x / width * 2.0f - 1.0f, 1.0f - y / height * 2.0f, 0.0f, color);
    };
    for (int i = 0; i < kSides; ++i) {
      // Angles and radius are in pixels and converted afterwards, so the discs stay round on a
      // wide screen. The last side ends at a full turn, which closes the circle.
      const float a0 = 6.2831853f * static_cast<float>(i) / kSides,
                  a1 = 6.2831853f * static_cast<float>(i + 1) / kSides;
      mPoints.push_back(clip(px, py, middle));
      mPoints.push_back(clip(px + std::cos(a0) * radius, py + std::sin(a0) * radius, edge));
      mPoints.push_back(clip(px + std::cos(a1) * radius, py + std::sin(a1) * radius, edge));
    }
  }
  // The three transforms are read before the identity replaces them; the vertices are already in
  // clip space, and any camera transform would move them.
  D3DMATRIX view{}, projection{}, world{};
  renderer->GetTransform(D3DTS_VIEW, &view);
  renderer->GetTransform(D3DTS_PROJECTION, &projection);
  renderer->GetTransform(D3DTS_WORLD, &world);
  renderer->SetTransform(D3DTS_WORLD, &renderer->GetIdentityMatrix());
  renderer->SetTransform(D3DTS_VIEW, &renderer->GetIdentityMatrix());
  renderer->SetTransform(D3DTS_PROJECTION, &renderer->GetIdentityMatrix());
  renderer->SetTexture(0, nullptr);
  DWORD fog = FALSE;
  renderer->GetRenderState(D3DRS_FOGENABLE, &fog);
  renderer->SetRenderState(D3DRS_FOGENABLE, FALSE);
  renderer->SetRenderState(D3DRS_LIGHTING, FALSE);
  // Depth is neither tested nor written: the discs are all at depth 0, lie over the whole scene
  // and leave no trace for later draws.
  renderer->SetRenderState(D3DRS_ZENABLE, FALSE);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // The light adds to what it lies over.
  renderer->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  renderer->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  bool drew = false;
  {
    ScopedDrawLabel label("lens flare");
    drew =
        SUCCEEDED(renderer->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(mPoints.size() / 3), mPoints.data()));
  }
  // Blending and depth go to fixed values, not to what the caller had; the fog and the three
  // transforms are put back as they were read. Lighting stays off and texture stage 0 stays empty.
  renderer->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  renderer->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  renderer->SetRenderState(D3DRS_ZENABLE, TRUE);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  renderer->SetRenderState(D3DRS_FOGENABLE, fog);
  renderer->SetTransform(D3DTS_PROJECTION, &projection);
  renderer->SetTransform(D3DTS_VIEW, &view);
  renderer->SetTransform(D3DTS_WORLD, &world);
  return drew ? 1 : 0;
}

/*
 * Builds the course's markers as coloured triangles in world space and draws them. Each Draw
 * starts from CPos, the place Move stored, works out its corners afresh and hands the list to
 * DrawShape, which tints it, measures its box on the screen and sends it to the renderer. The wind
 * arrow keeps two directions: SetWind sets the wanted one and NextFrame copies it to the one Draw
 * reads, while a new speed counts from the next Draw.
 */
#include "scene/course/CourseMarkers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/ScreenProjection.h"
#include "model/math/ColorPacking.h"
#include "scene/course/CRManager.h"

namespace {

constexpr std::uint32_t kCupColor = 0xFF141414u;
constexpr std::uint32_t kCupRimColor = 0xFFE8E8E0u;
constexpr std::uint32_t kTeeMarkerColor = 0xFFD02828u;
constexpr std::uint32_t kWindColor = 0xE0F0F4FFu;
constexpr int kCupSegments = 12;

// A colour darkened to a share of its brightness: the markers' sides stand in shade.
std::uint32_t Shaded(std::uint32_t color, unsigned share) {
  std::uint32_t out = color & 0xFF000000u;
  // Blue, green and red are scaled each in its own byte: at 70 the red 0xD0 (208) becomes 145. A
  // share above 100 could carry a channel into the one above it.
  for (int shift = 0; shift <= 16; shift += 8) out |= (((color >> shift) & 0xFFu) * share / 100u) << shift;
  return out;
}

}  // namespace

bool CourseMarker::Move(const APosition& position) {
  if (position.x == mPosition.x && position.y == mPosition.y && position.z == mPosition.z) return false;
  mPosition = position;
  return true;
}

CRect& CourseMarker::DrawShape(std::vector<SceneVertex> triangles) {
  mRect = CRect();
  // The markers stand in the course's light, as the ground around them does.
  const D3DCOLOR light = LightOnTheCourse();
  for (SceneVertex& vertex : triangles) vertex.color = ModulatedColor(vertex.color, light);
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    POINT screen{};
    if (!Engine::ProjectToScreen(APosition(triangles[i].x, triangles[i].y, triangles[i].z), &screen)) {
      mRect = CRect();
      return mRect;
    }
    // A point counts as one pixel, since a union passes over an empty rectangle. Corners at (10,
    // 20) and (14, 25) give a box from (10, 20) to (15, 26).
    const CRect point(screen.x, screen.y, screen.x + 1, screen.y + 1);
    mRect = i == 0 ? point : (mRect | point);
  }
  // The box is returned even when the draw fails or there is no renderer; only MarkDrawn waits for
  // success.
  if (gpRenderer != nullptr && !triangles.empty() &&
      SUCCEEDED(
          gpRenderer->DrawOnCourseUP(D3DPT_TRIANGLELIST, static_cast<UINT>(triangles.size() / 3), triangles.data())))
    MarkDrawn();
  return mRect;
}

CRect& Cup::Draw(Animator*) {
  ScopedDrawLabel label("cup");
  const APosition centre = CPos();
  // The rim is a ring a quarter of the radius wide around the dark hole.
  std::vector<SceneVertex> shape;
  // Each of the 12 steps spans 30 degrees and adds 9 vertices, one triangle of the hole and two of
  // the rim.
  for (int i = 0; i < kCupSegments; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCupSegments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kCupSegments;
    const auto ring = [&](float angle, float radius, std::uint32_t color) {
      return ColoredVertex(centre.x + radius * std::sin(angle), centre.y, centre.z + radius * std::cos(angle), color);
    };
    shape.push_back(ColoredVertex(centre.x, centre.y, centre.z, kCupColor));
    shape.push_back(ring(a0, kRadius, kCupColor));
    shape.push_back(ring(a1, kRadius, kCupColor));
    // The rim starts on the hole's edge with vertices of its own colour, so the colour steps
    // sharply there instead of blending.
    const SceneVertex inner0 = ring(a0, kRadius, kCupRimColor), inner1 = ring(a1, kRadius, kCupRimColor);
    const SceneVertex outer0 = ring(a0, kRadius * 1.25f, kCupRimColor);
    const SceneVertex outer1 = ring(a1, kRadius * 1.25f, kCupRimColor);
    shape.insert(shape.end(), {inner0, outer0, inner1, inner1, outer0, outer1});
  }
  return DrawShape(std::move(shape));
}

void TeeMarkers::SetFacing(const CVector3& direction) {
  const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  // Height is dropped and the rest made unit length: (3, 5, 4) becomes (0.6, 0, 0.8). A direction
  // with no ground part keeps the last facing, which also avoids a division by zero.
  if (length > 0.0f) mFacing = CVector3(direction.x / length, 0.0f, direction.z / length);
}

CRect& TeeMarkers::Draw(Animator*) {
  ScopedDrawLabel label("tee markers");
  const APosition tee = CPos();
  // Across the line of play, and along it.
  const CVector3 across(mFacing.z, 0.0f, -mFacing.x);
  const CVector3 ahead = mFacing;
  const float h = kSide / 2.0f;
  std::vector<SceneVertex> shape;
  for (float side : {-1.0f, 1.0f}) {
    const CVector3 base(tee.x + across.x * side * kSpacing / 2.0f, tee.y, tee.z + across.z * side * kSpacing / 2.0f);
    // Four corners at the foot, the same at the top.
    CVector3 foot[4];
    // The signs go round the square, so corner i and corner (i + 1) % 4 share a side, which the
    // side loop below relies on.
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) foot[i] = base + across * (signs[i][0] * h) + ahead * (signs[i][1] * h);
    const auto corner = [&](int i, bool top, std::uint32_t color) {
      return ColoredVertex(foot[i].x, foot[i].y + (top ? kSide : 0.0f), foot[i].z, color);
    };
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      const std::uint32_t color = Shaded(kTeeMarkerColor, i % 2 == 0 ? 70u : 85u);
      shape.insert(shape.end(), {corner(i, false, color), corner(i, true, color), corner(j, false, color),
                                 corner(j, false, color), corner(i, true, color), corner(j, true, color)});
    }
    shape.insert(shape.end(), {corner(0, true, kTeeMarkerColor), corner(1, true, kTeeMarkerColor),
                               corner(2, true, kTeeMarkerColor), corner(0, true, kTeeMarkerColor),
                               corner(2, true, kTeeMarkerColor), corner(3, true, kTeeMarkerColor)});
  }
  return DrawShape(std::move(shape));
}

void Wind1::SetWind(const CVector3& direction, float speed) {
  mWind = direction;
  mSpeed = speed;
}

void Wind1::SetSliderValue(float value) {
  // std::clamp would hand a NaN straight back, and it would end up in the speed and the arrow's
  // length.
  if (std::isnan(value)) return;
  mSliderValue = std::clamp(value, 0.0f, 1.0f);
  // The direction is kept: 0.5 gives a speed of 15 the way the wind already blew.
  SetWind(mWind, mSliderValue * kFullSliderWind);
}

CRect& Wind1::Draw(Animator*) {
  ScopedDrawLabel label("wind indicator");
  const APosition at = CPos();
  const float level = std::sqrt(mShown.x * mShown.x + mShown.z * mShown.z);
  // A calm wind has no direction: the arrow keeps pointing along z.
  const CVector3 ahead = level > 0.0f ? CVector3(mShown.x / level, 0.0f, mShown.z / level) : CVector3(0.0f, 0.0f, 1.0f);
  const CVector3 centre(at.x, at.y, at.z);
  float scale = 1.0f;
  if (gpRenderer != nullptr) {
    const CVector3 eye = gpRenderer->GetPosition();
    const float away = std::sqrt((centre - eye).LengthSq());
    // At 150 inches away the arrow is drawn at half size; from 300 on, or without a renderer, at
    // full size.
    scale = std::clamp(away / kFullSizeFrom, 0.0f, 1.0f);
  }
  const CVector3 across(ahead.z, 0.0f, -ahead.x);
  // A speed of 10 gives 36 + 40 = 76 inches before scaling; a negative speed counts as calm.
  const float length = (kCalmLength + kLengthPerMph * std::max(mSpeed, 0.0f)) * scale;
  const float width = kWidth * scale;
  const float half = width / 2.0f;
  const CVector3 tail = centre - ahead * (length / 2.0f);
  // The head is as long as it is wide, 18 inches at full size, so even the 36 inch calm arrow
  // keeps a shaft of 18.
  const CVector3 neck = centre + ahead * (length / 2.0f - width);
  const CVector3 tip = centre + ahead * (length / 2.0f);
  const auto point = [](const CVector3& p, std::uint32_t color) { return ColoredVertex(p.x, p.y, p.z, color); };
  const std::uint32_t body = Shaded(kWindColor, 85u);
  const CVector3 shaft[4] = {tail - across * (half / 2.0f), tail + across * (half / 2.0f),
                             neck + across * (half / 2.0f), neck - across * (half / 2.0f)};
  const std::vector<SceneVertex> shape = {point(shaft[0], body),
                                          point(shaft[1], body),
                                          point(shaft[2], body),
                                          point(shaft[0], body),
                                          point(shaft[2], body),
                                          point(shaft[3], body),
                                          point(neck - across * half, kWindColor),
                                          point(neck + across * half, kWindColor),
                                          point(tip, kWindColor)};
  return DrawShape(std::move(shape));
}

bool Wind1::NextFrame(float /*t*/) {
  // Compared before the copy, which would make the two equal. A change of speed alone returns
  // false.
  const bool changed = mShown.x != mWind.x || mShown.y != mWind.y || mShown.z != mWind.z;
  mShown = mWind;
  return changed;
}

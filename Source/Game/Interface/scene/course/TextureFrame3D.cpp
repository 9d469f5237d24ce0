/*
 * Places a textured shape of four corners on the course and draws it as a picture in the scene.
 * WorldCorner scales, turns and moves the corners kept in the frame's own space, and lays them on
 * the ground where the frame asks for it; DrawnCorners replaces them with an upright rectangle for
 * a frame that faces the camera. ScreenBounds and DrawWithOpacity both take their corners from
 * DrawnCorners, so the box and the picture agree.
 */
#include "scene/course/TextureFrame3D.h"

#include <algorithm>
#include <cmath>

#include "Animator/DrawDispatch.h"
#include "Engine/Ground.h"
#include "Engine/ScreenProjection.h"
#include "model/device/CachableTexture.h"
#include "model/device/Render3D.h"
#include "model/math/Vector.h"

namespace {

// A corner laid on the ground stands this far above it (inches): the ground between two corners
// bulges little over so short a shape.
constexpr float kGroundLift = 0.5f;

}  // namespace

TextureFrame3D::TextureFrame3D(CachableTextureC* texture) : mTexture(texture) {}

TextureFrame3D::~TextureFrame3D() = default;

bool TextureFrame3D::Move(const APosition& position) {
  // An exact repeat of the position is refused, so a caller that moves the frame constantly does
  // not force redraws.
  if (position.x == mPosition.x && position.y == mPosition.y && position.z == mPosition.z) return false;
  mPosition = position;
  mChanged = true;
  return true;
}

APosition TextureFrame3D::CPos() { return mPosition; }

void TextureFrame3D::ScaleXZ(float x, float z) {
  mScaleX = x;
  mScaleZ = z;
  mChanged = true;
}

void TextureFrame3D::SetYaw(float angle) {
  if (angle == mYaw) return;
  mYaw = angle;
  mChanged = true;
}

void TextureFrame3D::SetCorner(int index, float x, float z) {
  if (index >= 0 && index < kCornerCount) mCorners[index] = APosition(x, 0.0f, z);
}

void TextureFrame3D::SetSquare(float side) {
  const float half = side / 2.0f;
  SetCorner(0, -half, -half);
  SetCorner(1, half, -half);
  SetCorner(2, half, half);
  SetCorner(3, -half, half);
}

APosition TextureFrame3D::WorldCorner(int index) const {
  const APosition& local = mCorners[std::clamp(index, 0, kCornerCount - 1)];
  const float x = local.x * mScaleX;
  const float z = local.z * mScaleZ;
  const float c = std::cos(mYaw);
  const float s = std::sin(mYaw);
  // A positive yaw swings the z axis towards x: at a quarter turn the local point (0, 1) lands 1
  // along x, and (1, 0) lands 1 back along z.
  const APosition corner(mPosition.x + x * c + z * s, mPosition.y + local.y, mPosition.z - x * s + z * c);
  if (!LiesOnGround()) return corner;
  // Anchored at its position (the ball), each corner rises and falls as the ground does from there.
  float here = 0.0f;
  float there = 0.0f;
  const bool slope =
      Engine::GroundHeightAt(mPosition.x, mPosition.z, &here) && Engine::GroundHeightAt(corner.x, corner.z, &there);
  // Only the difference in ground height counts, so the frame keeps its own height: position y 100
  // with ground 98 there and 101 under the corner gives 100 + 3 + 0.5 = 103.5. If either height is
  // unknown the corner stays level, still lifted.
  return APosition(corner.x, corner.y + (slope ? there - here : 0.0f) + kGroundLift, corner.z);
}

void TextureFrame3D::DrawnCorners(CVector3 (&corners)[kCornerCount]) const {
  for (int i = 0; i < kCornerCount; ++i) {
    const APosition corner = WorldCorner(i);
    corners[i] = CVector3(corner.x, corner.y, corner.z);
  }
  if (!FacesCamera() || gpRenderer == nullptr) return;
  // The camera's right and up, from the view matrix's columns.
  const CMatrix4& view = gpRenderer->GetViewMatrix();
  const CVector3 right(view._11, view._21, view._31);
  const CVector3 up(view._12, view._22, view._32);
  // The width is read between corners 0 and 1 and the height between 0 and 3, so a facing frame
  // must keep SetSquare's corner order. Yaw has no part in it.
  const float halfWidth = std::fabs(mCorners[1].x - mCorners[0].x) * mScaleX / 2.0f;
  const float halfHeight = std::fabs(mCorners[3].z - mCorners[0].z) * mScaleZ / 2.0f;
  const CVector3 centre(mPosition.x, mPosition.y, mPosition.z);
  const float signs[kCornerCount][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < kCornerCount; ++i)
    corners[i] = centre + right * (signs[i][0] * halfWidth) + up * (signs[i][1] * halfHeight);
}

CRect TextureFrame3D::ScreenBounds() const {
  if (!mVisible) return CRect();
  CVector3 drawn[kCornerCount];
  DrawnCorners(drawn);
  APosition corners[kCornerCount];
  for (int i = 0; i < kCornerCount; ++i) corners[i] = APosition(drawn[i].x, drawn[i].y, drawn[i].z);
  RECT bounds{};
  if (!Engine::ProjectedBounds(corners, kCornerCount, &bounds)) return CRect();
  return CRect(bounds);
}

CRect& TextureFrame3D::Draw(Animator*) { return DrawWithOpacity(GetFade()); }

CRect& TextureFrame3D::DrawWithOpacity(float opacity, COLORREF tint) {
  // Cleared before the early return, so a frame that is hidden or out of view does not go on
  // asking to be drawn.
  mChanged = false;
  mRect = ScreenBounds();
  if (mRect.IsRectEmpty() || mTexture == nullptr || mTexture->IsNull()) return mRect;
  CVector3 corners[kCornerCount];
  DrawnCorners(corners);
  Anim::DrawWorldPicture(mRect, mTexture, corners, opacity, tint);
  MarkDrawn();
  return mRect;
}

void TextureFrame3D::SelectFrame(WORD) {}

void TextureFrame3D::LoadFrame(WORD) {}

// SetupPoints is pure virtual in the base, so each concrete constructor calls it, once the base
// part exists.
ArrowFrame::ArrowFrame(CachableTextureC* texture) : TextureFrame3D(texture) { SetupPoints(); }

ArrowFrame::~ArrowFrame() = default;

void ArrowFrame::SetupPoints() { SetShape(0.0f, 1.0f, 1.0f); }

void ArrowFrame::SetShape(float ahead, float width, float length) {
  SetCorner(0, -width / 2.0f, ahead);
  SetCorner(1, width / 2.0f, ahead);
  SetCorner(2, width / 2.0f, ahead + length);
  SetCorner(3, -width / 2.0f, ahead + length);
  // SetCorner does not raise the changed flag; this call does, besides undoing any earlier
  // scaling.
  ScaleXZ(1.0f, 1.0f);
}

CRect& ArrowFrame::Draw(Animator*) {
  ScopedDrawLabel label("aiming arrow");
  return DrawWithOpacity(GetFade() * kOpacity);
}

TempHoleFrame::TempHoleFrame(CachableTextureC* texture) : TextureFrame3D(texture) { SetupPoints(); }

TempHoleFrame::~TempHoleFrame() = default;

void TempHoleFrame::SetupPoints() { SetSquare(1.0f); }

/*
 * Passes aiming, showing and hiding on to one frame on the course and marks the animation touched.
 * The frame's own changed flag, which its setters raise and its drawing clears, is what NextFrame
 * answers with.
 */
#include "scene/course/TerrainSlopeAnimate.h"

#include "scene/course/TextureFrame3D.h"

TerrainSlopeAnimate::TerrainSlopeAnimate(TextureFrame3D* frame) : Animate(frame, 0), mSlopeFrame(frame) {}

TerrainSlopeAnimate::~TerrainSlopeAnimate() = default;

void TerrainSlopeAnimate::SetAimAngle(float angle) {
  if (mSlopeFrame == nullptr) return;
  mSlopeFrame->SetYaw(angle);
  // Repeating the present angle does not raise the flag, yet a change still undrawn touches the
  // animation again.
  if (mSlopeFrame->HasChanged()) Touch(true);
}

float TerrainSlopeAnimate::GetAimAngle() const { return mSlopeFrame != nullptr ? mSlopeFrame->GetYaw() : 0.0f; }

void TerrainSlopeAnimate::SetVisible(bool visible) {
  if (mSlopeFrame == nullptr) return;
  mSlopeFrame->SetVisible(visible);
  Touch(true);
}

bool TerrainSlopeAnimate::IsVisible() const { return mSlopeFrame != nullptr && mSlopeFrame->Visible(); }

bool TerrainSlopeAnimate::NextFrame(float) { return mSlopeFrame != nullptr && mSlopeFrame->HasChanged(); }

AimingArrow::AimingArrow(CachableTextureC* texture) : TerrainSlopeAnimate(new ArrowFrame(texture)) {}

AimingArrow::~AimingArrow() = default;

CRect AimingArrow::GetBoundingRect() const {
  return GetSlopeFrame() != nullptr ? GetSlopeFrame()->ScreenBounds() : CRect();
}

void AimingArrow::SetShape(float ahead, float width, float length) {
  // The downcast holds because the constructor gives the base a new ArrowFrame and the pointer is
  // never replaced.
  static_cast<ArrowFrame*>(GetSlopeFrame())->SetShape(ahead, width, length);
  Touch(true);
}

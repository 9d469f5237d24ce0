#pragma once
// The animation of a frame that lies on the course (TextureFrame3D): it aims the frame, shows
// and hides it, and asks for a redraw whenever the frame has changed. It owns its frame, as every
// animation does; a copy shows the same frame and shares its ownership.
#include "scene/frames/Animate.h"

class CachableTextureC;
class TextureFrame3D;

class TerrainSlopeAnimate : public Animate {
 public:
  explicit TerrainSlopeAnimate(TextureFrame3D* frame);
  TerrainSlopeAnimate(const TerrainSlopeAnimate&) = default;
  TerrainSlopeAnimate& operator=(const TerrainSlopeAnimate&) = default;
  ~TerrainSlopeAnimate() override;

  // The turn of the frame about the vertical axis, in radians.
  void SetAimAngle(float angle);
  float GetAimAngle() const;
  void SetVisible(bool visible);
  bool IsVisible() const;
  TextureFrame3D* GetSlopeFrame() const { return mSlopeFrame; }

 protected:
  bool NextFrame(float t) override;

 private:
  TextureFrame3D* mSlopeFrame;
};

// The heads-up display's aiming arrow on the course.
class AimingArrow : public TerrainSlopeAnimate {
 public:
  // The arrow's picture (not owned).
  explicit AimingArrow(CachableTextureC* texture);
  AimingArrow(const AimingArrow&) = default;
  AimingArrow& operator=(const AimingArrow&) = default;
  ~AimingArrow() override;

  // Where the arrow shows on the screen now; empty while hidden or off the camera's view.
  CRect GetBoundingRect() const;
  // Its picture begins `ahead` inches in front of where it stands and is `length` long and `width`
  // across.
  void SetShape(float ahead, float width, float length);
};

#pragma once
// Frames that lie in the 3-D scene: a texture (not owned) on a flat shape of four corners at a
// position of the course, scaled in x and z and turned about the vertical axis, drawn in the 3-D
// scene over its corners (recorded as a picture into the box around them on the screen). Each
// concrete frame lays out its own corners (SetupPoints). The changed flag says the frame must be drawn again: moving,
// scaling, turning and SetVisible raise it, drawing clears it.
#include "model/course/APosition.h"
#include "model/math/Vector.h"
#include "scene/frames/AnimFrame.h"

class CachableTextureC;

class TextureFrame3D : public AnimFrame {
 public:
  bool IsOnCourse() override { return true; }
  static constexpr int kCornerCount = 4;

  explicit TextureFrame3D(CachableTextureC* texture);
  TextureFrame3D(const TextureFrame3D&) = default;
  TextureFrame3D& operator=(const TextureFrame3D&) = default;
  ~TextureFrame3D() override;

  using AnimFrame::Move;
  bool Move(const APosition& position) override;
  // Draws nothing while hidden or while nothing of it shows beyond the camera's near plane.
  CRect& Draw(Animator* animator) override;
  APosition CPos() override;

  void ScaleXZ(float x, float z);
  float GetScaleX() const { return mScaleX; }
  float GetScaleZ() const { return mScaleZ; }
  // The turn about the vertical axis in radians.
  void SetYaw(float angle);
  float GetYaw() const { return mYaw; }
  bool HasChanged() const { return mChanged; }
  bool Visible() const { return mVisible; }
  void SetVisible(bool visible) {
    mVisible = visible;
    mChanged = true;
  }
  // The box on the screen that the drawn corners cover now, as far as they lie beyond the camera's
  // near plane and within its view; empty while hidden or while nothing of them is there.
  CRect ScreenBounds() const;
  // A corner in the course's space.
  APosition WorldCorner(int index) const;
  CachableTextureC* GetTexture() const { return mTexture; }

 protected:
  // Lays out the corners in the frame's own space (x across, z ahead, y up, in world units).
  virtual void SetupPoints() = 0;
  // A frame that faces the camera is drawn upright towards it (the square of its x and z extents
  // at its position) rather than flat on its corners.
  virtual bool FacesCamera() const { return false; }
  // A frame that lies on the ground has each corner follow the loaded course's ground from its
  // position (level where no ground is known), rather than all level at its position.
  virtual bool LiesOnGround() const { return false; }
  void SetCorner(int index, float x, float z);
  // The corners in the course's space as they are drawn: upright towards the camera for a frame
  // that faces it.
  void DrawnCorners(CVector3 (&corners)[kCornerCount]) const;
  // Lays the corners out as a square of that side, centred on the frame's position.
  void SetSquare(float side);
  // Draws the texture over the corners at that opacity, its pixels multiplied by the tint (COLORREF).
  CRect& DrawWithOpacity(float opacity, COLORREF tint = 0x00FFFFFF);
  void SelectFrame(WORD frame) override;
  void LoadFrame(WORD frame) override;

 private:
  bool mChanged = true;
  bool mVisible = true;
  CachableTextureC* mTexture;
  APosition mPosition;
  float mScaleX = 1.0f;
  float mScaleZ = 1.0f;
  float mYaw = 0.0f;
  APosition mCorners[kCornerCount];
};

// The aiming arrow's shape: one unit wide, reaching one unit ahead of its position, or the shape
// SetShape gives it; laid on the ground and drawn translucent, so the ground under it (the line of
// a putt) still shows.
class ArrowFrame : public TextureFrame3D {
 public:
  static constexpr float kOpacity = 0.6f;

  explicit ArrowFrame(CachableTextureC* texture);
  ArrowFrame(const ArrowFrame&) = default;
  ArrowFrame& operator=(const ArrowFrame&) = default;
  ~ArrowFrame() override;

  // Its picture begins `ahead` units in front of its position and reaches `length` further, `width`
  // across (course units, before any scaling).
  void SetShape(float ahead, float width, float length);
  CRect& Draw(Animator* animator) override;

 protected:
  void SetupPoints() override;
  bool LiesOnGround() const override { return true; }
};

// The temporary hole's shape: one unit square, centred on its position.
class TempHoleFrame : public TextureFrame3D {
 public:
  explicit TempHoleFrame(CachableTextureC* texture);
  TempHoleFrame(const TempHoleFrame&) = default;
  TempHoleFrame& operator=(const TempHoleFrame&) = default;
  ~TempHoleFrame() override;

 protected:
  void SetupPoints() override;
};

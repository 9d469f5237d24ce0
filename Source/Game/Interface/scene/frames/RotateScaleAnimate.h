#pragma once
// A picture that turns and scales about a pivot: the pivot point of the picture (in picture
// pixels) stands at (x, y) of the screen. The element owns its picture; a copy loads the same
// picture into a holder of its own, so a copy and its source never free one picture twice.
//
// The picture hangs from its pivot as it is stored (its top row first); a rotation turns it
// clockwise on the screen about the pivot, and a flip mirrors it left to right first. Unturned and
// unflipped it is drawn as a plain picture.
#include "DXWrap/HeldPicture.h"
#include "scene/frames/Animation.h"

class RotateScaleAnimate : public Animation {
 public:
  explicit RotateScaleAnimate(int bitmapId);
  RotateScaleAnimate(const RotateScaleAnimate&) = default;
  RotateScaleAnimate& operator=(const RotateScaleAnimate&) = default;
  ~RotateScaleAnimate() override;

  // Shows another picture (made at the scale MakePictureAtScale set).
  void SetTexture(int bitmapId);
  // This picture and every later one made at its size times `scale` (each side truncated): a
  // layout shown at a scale draws its pictures at their own size rather than stretched.
  void MakePictureAtScale(float scale);
  // The picture made again at this size, drawn at it: a line as long as the place it spans.
  void MakePictureAtSize(CSize size);
  int GetTexture() const { return mPicture.GetId(); }

  // x and y become the position (z is not used); always a change.
  bool Move(int x, int y, int z) override;
  // A glide moves the pivot's place too, truncated as the integer move does.
  bool Move(const APosition& position) override;
  APosition CPos() override;
  // False, changing nothing, for the angle already shown.
  bool Rotate(float angle) override;
  using Animation::Scale;
  // Pivot point in picture pixels, truncated toward zero.
  void Pivot(float x, float y);
  void Scale(float x, float y);
  void Flip(bool flipped);
  void Prep(Animator* animator) override;
  CRect& Draw(Animator* animator) override;

  float GetX() const { return mX; }
  float GetY() const { return mY; }
  float GetRotation() const { return mRotation; }
  int GetPivotX() const { return mPivotX; }
  int GetPivotY() const { return mPivotY; }
  float GetScaleX() const { return mScaleX; }
  float GetScaleY() const { return mScaleY; }
  bool IsFlipped() const { return mFlipped; }
  // Where the picture is drawn: the box of its turned corners.
  const CRect& GetDrawRect() const { return mDrawn; }

 private:
  bool mFlipped = false;
  int mPivotX = 0;
  int mPivotY = 0;
  float mX = 0.0f;
  float mY = 0.0f;
  float mRotation = 0.0f;
  float mScaleX = 1.0f;
  float mScaleY = 1.0f;
  float mMadeScale = 1.0f;
  DXWrap::HeldPicture mPicture;
  CRect mDrawn;

  bool IsTurned() const { return mRotation != 0.0f || mFlipped; }
  // Where the pivot stands, in whole pixels.
  POINT PivotAt() const;
  // The pivot as the renderer takes it.
  POINT DrawnPivot() const;
};

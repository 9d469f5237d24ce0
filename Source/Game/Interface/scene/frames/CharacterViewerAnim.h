#pragma once
// The golfer of the creator and the menus, drawn inside a rectangle of a 2-D screen: the golfer a
// default PlayerCommand addresses (the one being edited or chosen), in its outfit and, while it
// plays a motion, in that motion, as the round draws it. The viewer has a camera of its own at the origin looking along
// +z (y up); the character position is where the golfer's feet stand in that space (inches) and the rotation turns the
// golfer about the vertical as an aim angle does.
#include "D3D/D3DX.h"
#include "Mfc/CRect.h"
#include "model/course/APosition.h"
#include "scene/frames/Animation.h"

class CharacterViewerAnim : public Animation {
 public:
  // Over the screen's pictures (the creator's tab panel, placed first, has this order too), under
  // its buttons.
  static constexpr SortOrder kViewerOrder = 10;

  explicit CharacterViewerAnim(int character);
  ~CharacterViewerAnim() override;

  // The rectangle of the screen the golfer is drawn in (the viewer clips to it).
  void SetScreenRect(const CRect& rect) { mScreenRect = rect; }
  void SetCharacterPosition(float x, float y, float z) { mPosition = APosition(x, y, z); }
  // Turns the golfer's body too, so its aim angle is the viewer's turn.
  void SetCharacterRotation(float radians);
  int GetCharacter() const { return mCharacter; }
  const CRect& GetScreenRect() const { return mScreenRect; }
  const APosition& GetCharacterPosition() const { return mPosition; }
  float GetCharacterRotation() const { return mRotation; }

  // The golfer moves every frame.
  bool ForceNextFrame() override { return true; }
  // Draws the golfer in its rectangle with its own camera, over what is there; nothing without a
  // golfer, a figure or a rectangle. The view is not clipped to the rectangle: a close view of a
  // part of the golfer may reach past it.
  CRect& Draw(Animator* animator) override;

  // The viewer's projection: its lens with the rectangle's shape, mapped onto the rectangle of a
  // target of that size.
  static D3DXMATRIX Projection(const CRect& rect, int width, int height);

 private:
  int mCharacter;
  CRect mScreenRect;
  APosition mPosition;
  float mRotation = 0.0f;
};

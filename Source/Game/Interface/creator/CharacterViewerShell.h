#pragma once
// The 3-D golfer viewer of the creator and the main menu.
#include "shell/GolfShell.h"

// Least form: keeps its viewport, the golfer's rotation and position and
// whether the golfer was added; lacks drawing the golfer in 3-D.
class CharacterViewerShell : public CGolfShell {
 public:
  explicit CharacterViewerShell(const RECT& viewport) : CGolfShell(viewport), mViewport(viewport) {}

  void SetCharacterRotation(float radians) { mRotation = radians; }
  void SetCharacterPosition(float x, float y, float z) {
    mPosition[0] = x;
    mPosition[1] = y;
    mPosition[2] = z;
  }
  // Puts the golfer on the animator so that it is drawn.
  void AddCharacter() { mCharacterAdded = true; }

  const RECT& GetViewport() const { return mViewport; }
  float GetRotation() const { return mRotation; }
  const float* GetPosition() const { return mPosition; }
  bool IsCharacterAdded() const { return mCharacterAdded; }

 private:
  RECT mViewport;
  float mRotation = 0.0f;
  float mPosition[3] = {};
  bool mCharacterAdded = false;
};

#pragma once
// The course's animated markers: the cup at the pin and the wind indicator. Each stands at a
// course position (not a screen point).
#include "model/APosition.h"
#include "model/Vector.h"
#include "scene/Animation.h"

class CourseMarker : public Animation {
 public:
  using Animation::Move;
  bool Move(const APosition& position) override;
  APosition CPos() override { return mPosition; }

 private:
  APosition mPosition;
};

// Least form: the cup stands where it is moved to; lacks drawing, which comes with the course
// drawing.
class Cup : public CourseMarker {};

// Least form: the indicator's wind and place, stepped every frame; lacks drawing, which comes with
// the course drawing.
class Wind1 : public CourseMarker {
 public:
  bool ForceNextFrame() override { return true; }
  // The indicator stays up as long as it is placed.
  bool Done() override { return false; }

  // The wind's direction and speed; the arrow turns to it at the next frame.
  void SetWind(const CVector3& direction, float speed);
  const CVector3& GetShownDirection() const { return mShown; }
  float GetSpeed() const { return mSpeed; }

 protected:
  bool NextFrame(float t) override;

 private:
  CVector3 mWind{0.0f, 0.0f, 1.0f};
  CVector3 mShown{0.0f, 0.0f, 1.0f};
  float mSpeed = 0.0f;
};

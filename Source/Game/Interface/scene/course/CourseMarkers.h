#pragma once
// The course's animated markers: the cup at the pin, the tee markers and the wind indicator. Each
// stands at a course position (not a screen point) and is drawn in the 3-D scene, with depth,
// through the renderer's camera.
#include <vector>

#include "model/course/APosition.h"
#include "model/device/Render3D.h"
#include "model/math/Vector.h"
#include "scene/frames/Animation.h"

class CourseMarker : public Animation {
 public:
  bool IsOnCourse() override { return true; }
  using Animation::Move;
  bool Move(const APosition& position) override;
  APosition CPos() override { return mPosition; }

 protected:
  // Draws the marker's shape (a triangle list in course space) in the course's light and takes as
  // its rectangle the box around its shape on the screen; nothing while a point of it has no place
  // on the screen.
  CRect& DrawShape(std::vector<SceneVertex> triangles);

 private:
  APosition mPosition;
};

// The hole in the green: a dark disc with a pale rim, the regulation 4.25 inches across.
class Cup : public CourseMarker {
 public:
  static constexpr float kRadius = 2.125f;

  CRect& Draw(Animator* animator) override;
};

// A pair of tee markers across the line of play at the tee's position.
class TeeMarkers : public CourseMarker {
 public:
  // Inches: the gap between the pair, and each marker's side and height.
  static constexpr float kSpacing = 144.0f;
  static constexpr float kSide = 10.0f;

  // The way the hole is played from here, on the ground plane.
  void SetFacing(const CVector3& direction);
  CRect& Draw(Animator* animator) override;

 private:
  CVector3 mFacing{0.0f, 0.0f, 1.0f};
};

// The wind indicator: an arrow floating over the course at its place, lying level and pointing
// where the wind blows, longer the stronger it blows; in a calm it is a short arrow along its
// last direction.
class Wind1 : public CourseMarker {
 public:
  // Inches: the arrow's length in a calm, what each mile an hour adds to it, and its width.
  static constexpr float kCalmLength = 36.0f;
  static constexpr float kLengthPerMph = 4.0f;
  static constexpr float kWidth = 18.0f;
  // Nearer the eye than this the arrow shrinks with its distance, so a camera close by sees it
  // no larger than from here (a close view near the ball would see a slab over the screen).
  static constexpr float kFullSizeFrom = 300.0f;

  bool ForceNextFrame() override { return true; }
  // The indicator stays up as long as it is placed.
  bool Done() override { return false; }
  CRect& Draw(Animator* animator) override;

  // The wind's direction and speed; the arrow turns to it at the next frame.
  void SetWind(const CVector3& direction, float speed);
  const CVector3& GetShownDirection() const { return mShown; }
  float GetSpeed() const { return mSpeed; }
  // The designer's wind slider (0..1, held there; not a number leaves it): the speed becomes
  // that share of kFullSliderWind.
  void SetSliderValue(float value);
  float GetSliderValue() const { return mSliderValue; }
  static constexpr float kFullSliderWind = 30.0f;

 protected:
  bool NextFrame(float t) override;

 private:
  CVector3 mWind{0.0f, 0.0f, 1.0f};
  CVector3 mShown{0.0f, 0.0f, 1.0f};
  float mSpeed = 0.0f;
  float mSliderValue = 0.0f;
};

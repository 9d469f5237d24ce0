#pragma once
// What a ball in play meets on the ground: the height and the lie (LieFlags)
// under a point, in world units (inches). The round reads the loaded course's
// grid; tests and the swing finder's tables use a flat ground of one lie.
#include <limits>

#include "Win32/WinTypes.h"

class CCourse;

namespace Engine {

class ShotGround {
 public:
  virtual ~ShotGround() = default;
  virtual float Height(float x, float z) const = 0;
  virtual DWORD Lie(float x, float z) const = 0;
  // No height is above this but by its rounding: a ball higher up is in the air wherever it is.
  virtual float Highest() const { return std::numeric_limits<float>::infinity(); }
};

// Level ground of one lie everywhere, at a height.
class FlatGround : public ShotGround {
 public:
  explicit FlatGround(DWORD lie, float height = 0.0f) : mLie(lie), mHeight(height) {}
  float Height(float, float) const override { return mHeight; }
  DWORD Lie(float, float) const override { return mLie; }
  float Highest() const override { return mHeight; }

 private:
  DWORD mLie;
  float mHeight;
};

// The course's terrain grid: heights between the samples, the lie of the
// nearest sample (out of bounds off the grid).
class CourseGround : public ShotGround {
 public:
  explicit CourseGround(const CCourse& course) : mCourse(course) {}
  float Height(float x, float z) const override;
  DWORD Lie(float x, float z) const override;
  float Highest() const override;

 private:
  const CCourse& mCourse;
};

}  // namespace Engine

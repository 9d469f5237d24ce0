#pragma once
#include <cmath>

// A point on the course in world units: the base of every Position record, and stored whole in
// records that are saved and sent, so it stays exactly three 32-bit floats.
class APosition {
 public:
  // The origin, so a default position (an animation frame's) is never garbage.
  APosition() : x(0.0f), y(0.0f), z(0.0f) {}
  APosition(float px, float py, float pz) : x(px), y(py), z(pz) {}

  // The straight distance between two points.
  float DistanceFrom(const APosition& other) const {
    return std::sqrt((x - other.x) * (x - other.x) + (y - other.y) * (y - other.y) + (z - other.z) * (z - other.z));
  }

  float x;
  float y;
  float z;
};

static_assert(sizeof(APosition) == 12);
static_assert(alignof(APosition) == 4);

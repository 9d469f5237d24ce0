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

  // How far this point stands above the other (y is up); negative below it.
  float DistanceAbove(const APosition& other) const { return y - other.y; }

  // The direction of a vector on the ground (x, z) as an angle from 0 up to
  // 2 pi, measured as the renderer measures its heading (0 along +z, pi/2
  // along +x). A vector that is not finite answers 0.
  static float Angle360(float px, float pz) {
    if (!std::isfinite(px) || !std::isfinite(pz)) return 0.0f;
    const float angle = std::atan2(px, pz);
    constexpr float kFullTurn = 6.28318530718f;
    return angle < 0.0f ? angle + kFullTurn : angle;
  }

  float x;
  float y;
  float z;
};

static_assert(sizeof(APosition) == 12);
static_assert(alignof(APosition) == 4);

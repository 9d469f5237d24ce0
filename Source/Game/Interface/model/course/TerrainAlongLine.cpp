/*
 * Walks a straight line in fixed steps, refreshing a temporary position's terrain attributes at
 * each point and stopping at the first that matches the mask.
 */
#include "model/course/TerrainAlongLine.h"

#include <algorithm>
#include <cmath>

#include "model/course/Position.h"

namespace {

// One sample a foot (world units are inches).
constexpr float kSampleStep = 12.0f;

}  // namespace

bool TerrainTypeAlongLine(const Position& from, const APosition& to, float reach, unsigned long lieMask) {
  if (!std::isfinite(reach) || reach <= 0.0f) return false;
  const float length = from.DistanceFrom(to);
  if (!std::isfinite(length) || length <= 0.0f) return false;
  const float end = std::min(reach, length);
  const float dx = (to.x - from.x) / length;
  const float dy = (to.y - from.y) / length;
  const float dz = (to.z - from.z) / length;
  // Clamping to end puts the last sample exactly there: an end of 30 is sampled at 12, 24 and 30.
  for (float along = std::min(kSampleStep, end);; along = std::min(along + kSampleStep, end)) {
    Position sample(from.x + dx * along, from.y + dy * along, from.z + dz * along);
    sample.SetAttributes();
    if (sample.IsThis(lieMask)) return true;
    if (along >= end) return false;
  }
}

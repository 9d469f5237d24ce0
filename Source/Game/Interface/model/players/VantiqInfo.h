#pragma once
// What the swing-analysis input measured of a swing. Its readers take the
// fields by byte offset: they keep their places.
#include <cstddef>

struct VantiqInfo {
  float endLateral = 0.0f;    // sideways shift of the path's end, in units
  float endDepth = 0.0f;      // reach of the path's end, in dial radii (negative: forward)
  float startLateral = 0.0f;  // sideways shift of the path's start, where the club met the ball
  float reserved = 0.0f;
  float ratio = 0.0f;      // the tempo: 1 at the ideal
  float deviation = 0.0f;  // how far the face turned from the path
};
static_assert(offsetof(VantiqInfo, endLateral) == 0 && offsetof(VantiqInfo, endDepth) == 4 &&
              offsetof(VantiqInfo, startLateral) == 8 && offsetof(VantiqInfo, ratio) == 16 &&
              offsetof(VantiqInfo, deviation) == 20 && sizeof(VantiqInfo) == 24);

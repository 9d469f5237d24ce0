#pragma once
// A path of cubic Bezier segments, one after the other, each of four control points; the block
// holds up to kMaxPaths segments. A copy copies the whole record.
#include <cstdint>
#include <vector>

#include "model/course/APosition.h"

class BezierPath {
 public:
  static constexpr int kPointsPerPath = 4;
  static constexpr int kMaxPaths = 100;

  BezierPath() = default;
  BezierPath(const BezierPath&) = default;
  BezierPath& operator=(const BezierPath&) = default;

  int GetNumPaths() const { return mNumPaths; }
  void Clear() { mNumPaths = 0; }
  // Appends a segment from p0 to p3 pulled towards p1 and p2; false when the block is full.
  bool AddPath(const APosition& p0, const APosition& p1, const APosition& p2, const APosition& p3);
  // A smooth path through the points in order (a segment between each two, bent by their
  // neighbours); a single point gives a segment that stays there. False, the path cleared, for no
  // points or more segments than the block holds.
  bool SetThrough(const std::vector<APosition>& points);
  // The point a share of the way along (0 the start, 1 the end; held to that range), the segments
  // taking equal shares. The origin without segments.
  APosition Evaluate(float share) const;

 private:
  APosition mPoints[kMaxPaths][kPointsPerPath];
  std::int32_t mNumPaths = 0;
};

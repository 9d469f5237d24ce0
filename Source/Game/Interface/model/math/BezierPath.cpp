#include "model/math/BezierPath.h"

#include <cmath>
#include <cstddef>

namespace {

APosition Mix(const APosition& a, const APosition& b, float part) {
  return APosition(a.x + (b.x - a.x) * part, a.y + (b.y - a.y) * part, a.z + (b.z - a.z) * part);
}

// p + sign * (to - from) / 6: the control point that keeps a path through `p` smooth.
APosition Pull(const APosition& p, const APosition& from, const APosition& to, float sign) {
  return APosition(p.x + sign * (to.x - from.x) / 6.0f, p.y + sign * (to.y - from.y) / 6.0f,
                   p.z + sign * (to.z - from.z) / 6.0f);
}

// The point mirrored through the centre: the neighbour an end of the path is given, so a straight
// segment is run at an even pace.
APosition Mirror(const APosition& point, const APosition& centre) {
  return APosition(2.0f * centre.x - point.x, 2.0f * centre.y - point.y, 2.0f * centre.z - point.z);
}

}  // namespace

bool BezierPath::AddPath(const APosition& p0, const APosition& p1, const APosition& p2, const APosition& p3) {
  if (mNumPaths >= kMaxPaths) return false;
  APosition* segment = mPoints[mNumPaths++];
  segment[0] = p0;
  segment[1] = p1;
  segment[2] = p2;
  segment[3] = p3;
  return true;
}

bool BezierPath::SetThrough(const std::vector<APosition>& points) {
  Clear();
  if (points.empty() || points.size() > static_cast<std::size_t>(kMaxPaths) + 1) return false;
  if (points.size() == 1) return AddPath(points[0], points[0], points[0], points[0]);
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const APosition before = i == 0 ? Mirror(points[1], points[0]) : points[i - 1];
    const APosition after = i + 1 == last ? Mirror(points[last - 1], points[last]) : points[i + 2];
    AddPath(points[i], Pull(points[i], before, points[i + 1], 1.0f), Pull(points[i + 1], points[i], after, -1.0f),
            points[i + 1]);
  }
  return true;
}

APosition BezierPath::Evaluate(float share) const {
  if (mNumPaths == 0) return APosition();
  const float held = std::isfinite(share) ? (share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share)) : 0.0f;
  const float scaled = held * static_cast<float>(mNumPaths);
  const int index = scaled >= static_cast<float>(mNumPaths) ? mNumPaths - 1 : static_cast<int>(scaled);
  const float t = scaled - static_cast<float>(index);
  const APosition* p = mPoints[index];
  // De Casteljau's construction of the segment's point.
  const APosition a = Mix(p[0], p[1], t);
  const APosition b = Mix(p[1], p[2], t);
  const APosition c = Mix(p[2], p[3], t);
  return Mix(Mix(a, b, t), Mix(b, c, t), t);
}

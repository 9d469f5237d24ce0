/*
 * Builds a ball's path sample by sample, reads positions from it by time, and cuts it short at a
 * collision. AddSample keeps the points finite and the times in order, which PositionAt relies on.
 * DetectObjectCollision has to fill the record before HandleObjectCollision can act on it.
 */
#include "model/players/BallFlight.h"

#include <cmath>

namespace {

bool Finite(const APosition& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

float DistanceSquared(const APosition& a, const APosition& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

bool CBallFlight::AddSample(const APosition& position, DWORD time) {
  if (!Finite(position)) return false;
  if (!mPath.IsEmpty() && time < mPath[GetLastValidIndex()].time) return false;
  mPath.Add(BallFIFOEntry{position, time});
  return true;
}

APosition CBallFlight::PositionAt(DWORD time) const {
  const int last = GetLastValidIndex();
  if (last < 0) return APosition();
  if (time <= mPath[0].time) return mPath[0].position;
  if (time >= mPath[last].time) return mPath[last].position;
  // The time now lies strictly between the first and last sample's, so the walk stops inside the
  // path. Samples at or before the time are passed over, which keeps the divisor above zero: at
  // 150 between 100 and 200, part is 0.5.
  int next = 1;
  while (mPath[next].time <= time) ++next;
  const BallFIFOEntry& from = mPath[next - 1];
  const BallFIFOEntry& to = mPath[next];
  const float part = static_cast<float>(time - from.time) / static_cast<float>(to.time - from.time);
  return APosition(from.position.x + (to.position.x - from.position.x) * part,
                   from.position.y + (to.position.y - from.position.y) * part,
                   from.position.z + (to.position.z - from.position.z) * part);
}

DWORD CBallFlight::Duration() const {
  const int last = GetLastValidIndex();
  return last < 0 ? 0 : mPath[last].time;
}

void CBallFlight::DetectObjectCollision(CollisionInfoS& info) {
  info.hit = false;
  info.sample = -1;
  if (mFlightData.collisionsAllowed == 0) return;
  const float reach = info.radius * info.radius;
  for (int i = 0; i <= GetLastValidIndex(); ++i) {
    const APosition& at = mPath[i].position;
    const bool near = DistanceSquared(at, info.point) <= reach;
    if (near || (mCollide != nullptr && mCollide(i, at.x, at.z, mFlightData.cupCollisions != 0))) {
      info.hit = true;
      info.sample = i;
      return;
    }
  }
}

void CBallFlight::HandleObjectCollision(CollisionInfoS& info) {
  if (!info.hit || info.sample < 0 || info.sample > GetLastValidIndex()) return;
  // The colliding sample stays as the last one: a hit at sample 4 leaves five samples, and
  // Duration becomes that sample's time.
  mPath.SetSize(info.sample + 1);
  mFlightData.hadCollision = 1;
}

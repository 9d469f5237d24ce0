/*
 * Stores marker positions and wind, reporting changes by exact comparison. A direction given to
 * SetWind is shown from the next NextFrame; a new speed alone reports no change.
 */
#include "scene/CourseMarkers.h"

bool CourseMarker::Move(const APosition& position) {
  if (position.x == mPosition.x && position.y == mPosition.y && position.z == mPosition.z) return false;
  mPosition = position;
  return true;
}

void Wind1::SetWind(const CVector3& direction, float speed) {
  mWind = direction;
  mSpeed = speed;
}

bool Wind1::NextFrame(float /*t*/) {
  const bool changed = mShown.x != mWind.x || mShown.y != mWind.y || mShown.z != mWind.z;
  mShown = mWind;
  return changed;
}

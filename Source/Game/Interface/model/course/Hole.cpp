/*
 * Holds one hole's values, copied out of a course record, and answers distance and position
 * questions from them. TakeRecord fills the tees, pins and line for both the constructor and
 * ReadHoleInfo, and the geometry methods then work on those copies in the ground plane. Only the
 * hazard check and the move to the fairway go back to the course for its terrain, so they depend
 * on the course pointer still being valid.
 */
#include "model/course/Hole.h"

#include <cmath>

#include "Engine/Ground.h"
#include "model/course/Course.h"
#include "model/course/Position.h"

namespace {

float GroundDistance(const APosition& a, const APosition& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How far from a point the nearest fairway is looked for: a good drop, not a walk.
constexpr float kFairwaySearchInches = 60.0f * 36.0f;

}  // namespace

CHole::CHole(UINT holeNumber, const CourseData::HoleRecord& record, const CCourse* course)
    : mHoleNumber(holeNumber), mLoadNumber(holeNumber), mCourse(course) {
  TakeRecord(record);
}

void CHole::TakeRecord(const CourseData::HoleRecord& record) {
  mPar = record.par;
  mHandicap = record.handicap;
  mTees.assign(record.tees, record.tees + CourseData::kTeeSets);
  mPinPlacements.clear();
  // The counts come from the record, so they are also held to the sizes of its arrays.
  for (int pin = 0; pin < record.pinCount && pin < CourseData::kMaxPins; ++pin) mPinPlacements[pin] = record.pins[pin];
  mLine.clear();
  for (int point = 0; point < record.linePoints && point < CourseData::kMaxHoleLinePoints; ++point)
    mLine.push_back(record.line[point]);
  // A pin number survives a new record only if that record has it: pin 3 falls back to 0 when
  // there are two placements, 0 and 1.
  if (mPinPlacements.count(static_cast<int>(mPinNumber)) == 0) mPinNumber = 0;
}

bool CHole::ReadHoleInfo(UINT hole) {
  const CCourse* course = mCourse ? mCourse : Engine::LoadedCourse();
  // Holes count from 1 here and from 0 in the course. Testing for 0 first keeps the subtraction
  // from asking for hole -1, and nothing is changed until the record is found.
  const CourseData::HoleRecord* record =
      course && hole >= 1 ? course->GetHoleInfo(static_cast<int>(hole) - 1) : nullptr;
  if (!record) return false;
  mCourse = course;
  mLoadNumber = hole;
  TakeRecord(*record);
  return true;
}

void CHole::SetPin(UINT pin) {
  if (mPinPlacements.count(static_cast<int>(pin)) != 0) mPinNumber = pin;
}

APosition CHole::PinPlacement() const {
  const auto found = mPinPlacements.find(static_cast<int>(mPinNumber));
  return found == mPinPlacements.end() ? APosition(0.0f, 0.0f, 0.0f) : found->second;
}

APosition CHole::TeePosition(TeeType tee) const {
  if (mTees.empty()) return APosition(0.0f, 0.0f, 0.0f);
  const int set = static_cast<int>(tee);
  return mTees[set >= 0 && set < static_cast<int>(mTees.size()) ? static_cast<std::size_t>(set) : 0];
}

float CHole::TotalYards(TeeType tee) const {
  if (mLine.empty()) return 0.0f;
  // From the tee onto the first leg, then along the line.
  float inches = GroundDistance(TeePosition(tee), mLine.size() > 1 ? mLine[1] : mLine[0]);
  for (std::size_t i = 1; i + 1 < mLine.size(); ++i) inches += GroundDistance(mLine[i], mLine[i + 1]);
  return inches / 36.0f;
}

APosition CHole::HoleLine(int index) const {
  if (index < 0 || index >= TotalHoleLinePoints()) return APosition(0.0f, 0.0f, 0.0f);
  return mLine[static_cast<std::size_t>(index)];
}

APosition CHole::ClosestHoleLinePosition(const APosition& point) const {
  if (mLine.empty()) return point;
  APosition best = mLine.front();
  float bestDistance = GroundDistance(point, best);
  for (std::size_t i = 0; i + 1 < mLine.size(); ++i) {
    const APosition& a = mLine[i];
    const APosition& b = mLine[i + 1];
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float lengthSquared = dx * dx + dz * dz;
    // Projects the point onto the leg; a leg of no length uses its start, which avoids dividing by
    // zero. For a leg from (0, 0) to (100, 0) and the point (130, 40), t is 1.3 and is then held
    // to 1, the leg's end.
    float t = lengthSquared > 0.0f ? ((point.x - a.x) * dx + (point.z - a.z) * dz) / lengthSquared : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const APosition on(a.x + t * dx, a.y + t * (b.y - a.y), a.z + t * dz);
    const float distance = GroundDistance(point, on);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = on;
    }
  }
  return best;
}

bool CHole::CheckHazard(Position* position) const {
  if (!position) return false;
  // The bit is added to the caller's position and stays there. A hole without a course treats
  // every point as out of bounds.
  if (!mCourse || mCourse->GetTerrainLie(position->x, position->z) == LIE_OUT_OF_BOUNDS)
    position->SetAttribute(LIE_OUT_OF_BOUNDS);
  return position->IsThis(LIE_WATER) || position->IsThis(LIE_OUT_OF_BOUNDS) || position->IsThis(LIE_UNPLAYABLE);
}

Position CHole::MovePositionToFairway(const Position& from) const {
  // The line point is filled in first, so it stands as the answer when no fairway is found or
  // there is no course.
  APosition spot = ClosestHoleLinePosition(from);
  if (mCourse) mCourse->FindNearestLie(from, LIE_FAIRWAY, kFairwaySearchInches, spot);
  Position moved(spot.x, spot.y, spot.z);
  moved.UpdatePosition();
  return moved;
}

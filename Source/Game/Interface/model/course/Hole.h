#pragma once
// One hole of the loaded course: its par, stroke index, tees, pin placements
// and hole line (in world units, inches), and the course queries a round asks
// of it. A copy has its own copies of the hole's values and pin placements;
// it refers to the same course.
#include <map>
#include <vector>

#include "CourseData/CourseLayout.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/settings/GameSettings.h"

class CCourse;
class Position;

class CHole {
 public:
  // A hole without a course: par 0, no tees, no line.
  CHole(UINT holeNumber = 0, UINT loadNumber = 0) : mHoleNumber(holeNumber), mLoadNumber(loadNumber) {}
  // Hole holeNumber of a course, from its record (world units); the course,
  // which must outlive the hole, answers the ground queries.
  CHole(UINT holeNumber, const CourseData::HoleRecord& record, const CCourse* course);
  CHole(const CHole&) = default;
  CHole& operator=(const CHole&) = default;
  virtual ~CHole() = default;

  UINT GetHoleNumber() const { return mHoleNumber; }
  UINT GetLoadNumber() const { return mLoadNumber; }

  // The pin in play: one of the hole's pin placements. SetPin keeps the pin
  // in play when the hole has no placement of that number.
  virtual void SetPin(UINT pin);
  UINT PinNumber() const { return mPinNumber; }
  // Where the pin in play stands; the origin when the hole has no placement.
  virtual APosition PinPlacement() const;
  APosition PinPosition() const { return PinPlacement(); }
  // Adds or replaces a pin placement.
  void SetPinPlacement(int pin, const APosition& where) { mPinPlacements[pin] = where; }
  const std::map<int, APosition>& PinPlacements() const { return mPinPlacements; }

  bool PinInHole() const { return mPinInHole; }
  void SetPinInHole(bool in) { mPinInHole = in; }

  int Par() const { return mPar; }
  // The stroke index, 1 (hardest) to 18.
  int Handicaps() const { return mHandicap; }
  // Where a tee set tees off; the back tee for a set the hole lacks.
  APosition TeePosition(TeeType tee) const;
  // The hole's length in yards from a tee set: along the hole line from the tee
  // to the line's last point (the green).
  float TotalYards(TeeType tee) const;
  int TotalHoleLinePoints() const { return static_cast<int>(mLine.size()); }
  // A point of the hole line, from the tee (0); the origin past the last.
  APosition HoleLine(int index) const;
  // The point of the hole line nearest a point (on the ground plane).
  APosition ClosestHoleLinePosition(const APosition& point) const;

  // Adds to a position the lie bits of what the hole makes of it: a point off
  // the course is out of bounds. Answers whether the position needs a drop
  // (water, out of bounds or unplayable).
  bool CheckHazard(Position* position) const;
  // The nearest fairway to a position, placed on the ground with its lie; the
  // nearest hole-line point when the hole has no fairway nearby.
  Position MovePositionToFairway(const Position& from) const;

 protected:
  // Takes the par, stroke index, tees, pins and line of the course hole
  // (1 on) from the hole's course, or the loaded course when it has none; its
  // load number becomes that hole. False, the hole unchanged, when the course
  // has no such hole.
  virtual bool ReadHoleInfo(UINT hole);
  void TakeRecord(const CourseData::HoleRecord& record);

  UINT mHoleNumber;
  UINT mLoadNumber;
  std::map<int, APosition> mPinPlacements;
  UINT mPinNumber = 0;
  bool mPinInHole = false;
  int mPar = 0;
  int mHandicap = 0;
  std::vector<APosition> mTees;
  std::vector<APosition> mLine;
  const CCourse* mCourse = nullptr;
};

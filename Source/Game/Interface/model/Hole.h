#pragma once
// One hole of the loaded course. A copy has its own copies of the hole's
// values and pin placements.
#include <map>

#include "Win32/WinTypes.h"
#include "model/APosition.h"

// Least form: the hole's record with its pin placements; lacks the course's
// queries (Par, Handicaps, TotalYards, TeePosition, PinPosition, HoleLine,
// TotalHoleLinePoints, ClosestHoleLinePosition, CheckHazard,
// MovePositionToFairway) and ReadHoleInfo, which come with the course loading.
class CHole {
 public:
  CHole(UINT holeNumber = 0, UINT loadNumber = 0) : mHoleNumber(holeNumber), mLoadNumber(loadNumber) {}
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
  // Adds or replaces a pin placement.
  void SetPinPlacement(int pin, const APosition& where) { mPinPlacements[pin] = where; }
  const std::map<int, APosition>& PinPlacements() const { return mPinPlacements; }

  bool PinInHole() const { return mPinInHole; }
  void SetPinInHole(bool in) { mPinInHole = in; }

 protected:
  UINT mHoleNumber;
  UINT mLoadNumber;
  std::map<int, APosition> mPinPlacements;
  UINT mPinNumber = 0;
  bool mPinInHole = false;
};

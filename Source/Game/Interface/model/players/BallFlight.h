#pragma once
// A ball's flight as the kernel samples it: the flight's state record and the path, one sample per
// step from the strike to where the ball comes to rest. The ball animation plays the path on the
// frame clock (BallAnimate); objects on the course test the path for collisions through the
// collidable interface.
#include <cstdint>

#include "Mfc/CArray.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/players/Player.h"

// A question put to a collidable object: does anything of it come within the radius of the point?
// The object answers in hit (and, for a flight, the first sample that came that near).
struct CollisionInfoS {
  APosition point;
  float radius = 0.0f;
  bool hit = false;
  int sample = -1;
};

// Something the ball can run into.
class CollidableObjectC {
 public:
  CollidableObjectC() = default;
  // Nothing of a collidable object is copied: each keeps its own collisions.
  CollidableObjectC(const CollidableObjectC&) {}
  CollidableObjectC& operator=(const CollidableObjectC&) { return *this; }
  virtual ~CollidableObjectC() = default;

  // Fills the answer of the question.
  virtual void DetectObjectCollision(CollisionInfoS& info) = 0;
  // Takes a collision the question found.
  virtual void HandleObjectCollision(CollisionInfoS&) {}
};

// One sample of a flight.
struct BallFIFOEntry {
  APosition position;
  DWORD time = 0;  // milliseconds since the strike
};

// The flight's state.
struct BallFlightData {
  BYTE collisionsAllowed = 0;
  BYTE hadCollision = 0;
  BYTE cupCollisions = 0;
};

// The ball's make-up: how it carries, spins and rolls.
struct BallCoeffs {
  float lift = 0.0f;
  float drag = 0.0f;
  float spin = 0.0f;
};

class CBallFlight : public CollidableObjectC {
 public:
  // Asks whether the ball at a sample (index, x, z) runs into something; the last argument says
  // whether the cup counts.
  using CollideRoutine = bool (*)(int, float, float, bool);

  CBallFlight() = default;
  CBallFlight(const CBallFlight&) = default;
  CBallFlight& operator=(const CBallFlight&) = default;
  ~CBallFlight() override = default;

  void AllowCollisions(bool allow) { mFlightData.collisionsAllowed = allow ? 1 : 0; }
  void CupCollisions(bool on) { mFlightData.cupCollisions = on ? 1 : 0; }
  void SetTournament(bool on) { mTournament = on; }
  bool IsTournament() const { return mTournament; }
  void SetShotType(ShotTypeE type) { mShotType = type; }
  ShotTypeE GetShotType() const { return mShotType; }
  void SetBallCoeffs(const BallCoeffs& coeffs) { mCoeffs = coeffs; }
  const BallCoeffs& GetBallCoeffs() const { return mCoeffs; }
  void SetCollideRoutine(CollideRoutine routine) { mCollide = routine; }

  BallFlightData* FlightData() { return &mFlightData; }
  CArray<BallFIFOEntry>* BallFlightPath() { return &mPath; }
  // The last sample of the path; -1 for an empty path. The path itself is the one count of its
  // samples, so the answer always lies in it.
  int GetLastValidIndex() const { return mPath.GetSize() - 1; }
  bool BallHadCollision() const { return mFlightData.hadCollision != 0; }

  // Appends a sample; false, nothing added, for a point that is not finite or a time before the
  // last sample's.
  bool AddSample(const APosition& position, DWORD time);
  // The point of the flight a time after the strike: between the two samples around it, the
  // first sample before the path starts and the last one after it ends. The origin without samples.
  APosition PositionAt(DWORD time) const;
  // The time of a sample; 0 for an index outside the path.
  DWORD SampleTime(int index) const { return index >= 0 && index <= GetLastValidIndex() ? mPath[index].time : 0; }
  // The time of the last sample (0 without samples).
  DWORD Duration() const;

  // The first sample within the radius of the point, or the first the collide routine finds, while
  // collisions are allowed.
  void DetectObjectCollision(CollisionInfoS& info) override;
  // The ball stops at the sample of the collision: the path ends there and the collision flag is set.
  void HandleObjectCollision(CollisionInfoS& info) override;

 private:
  BallFlightData mFlightData;
  CArray<BallFIFOEntry> mPath;
  bool mTournament = false;
  ShotTypeE mShotType{};
  BallCoeffs mCoeffs;
  CollideRoutine mCollide = nullptr;
};

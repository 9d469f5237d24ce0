#include "Engine/HoleScenery.h"

#include <cmath>

#include "Engine/Ground.h"
#include "Engine/Wind.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "scene/course/ColoredGrid.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/WavingFlag2.h"

namespace Engine {

namespace {

APosition OnGround(const CCourse& course, const APosition& point) {
  return APosition(point.x, course.GetTerrainHeight(point.x, point.z), point.z);
}

// Pieces the round keeps: the animator shows them and never deletes them.
void Keep(Animate& piece, int layer) {
  piece.AutoDelete(false);
  piece.SetSortOrder(layer);
}

}  // namespace

HoleScenery::HoleScenery()
    : mCup(std::make_unique<Cup>()), mMarkers(std::make_unique<TeeMarkers>()), mGrid(std::make_unique<ColoredGrid>()) {
  Keep(*mCup, kGroundLayer);
  Keep(*mGrid, kGroundLayer);
  Keep(*mMarkers, kStandingLayer);
}

// Only our own pieces: the flag and the wind indicator are the course's, and the course may be
// gone before the round is.
HoleScenery::~HoleScenery() {
  for (Animate* piece :
       {static_cast<Animate*>(mCup.get()), static_cast<Animate*>(mGrid.get()), static_cast<Animate*>(mMarkers.get())})
    if (piece->GetAnimator() != nullptr) piece->RemoveFrom(piece->GetAnimator());
}

void HoleScenery::Place(CCourse& course, const CHole& hole, TeeType tee) {
  mCourse = &course;
  mFlag = course.GetWavingFlag();
  mWind = course.GetWindObject();
  if (mFlag) Keep(*mFlag, kStandingLayer);
  if (mWind) Keep(*mWind, kStandingLayer);
  mPin = OnGround(course, hole.PinPosition());
  if (mFlag) {
    mFlag->PutInPin();
    mFlag->SetPos(&mPin);
  }
  mCup->Move(mPin);
  const APosition teeSpot = OnGround(course, hole.TeePosition(tee));
  mMarkers->Move(teeSpot);
  // Down the hole: towards the line's next point, else the pin.
  const APosition ahead = hole.TotalHoleLinePoints() > 1 ? hole.HoleLine(1) : mPin;
  mMarkers->SetFacing(CVector3(ahead.x - teeSpot.x, 0.0f, ahead.z - teeSpot.z));
}

void HoleScenery::Update(const WindModel& wind, const APosition& viewedBall) {
  if (!CourseStands()) return;
  if (mFlag) mFlag->SetWind(std::atan2(wind.X(), wind.Z()), wind.Speed());
  if (!mWind) return;
  mWind->SetWind(CVector3(wind.X(), 0.0f, wind.Z()), wind.Speed());
  // Beside the ball, across the way to the pin, so the golfer over the ball never hides it.
  float toPinX = mPin.x - viewedBall.x, toPinZ = mPin.z - viewedBall.z;
  const float length = std::hypot(toPinX, toPinZ);
  if (length > 0.0f) {
    toPinX /= length;
    toPinZ /= length;
  } else {
    toPinX = 0.0f;
    toPinZ = 1.0f;
  }
  const float x = viewedBall.x + toPinZ * kWindAside, z = viewedBall.z - toPinX * kWindAside;
  mWind->Move(APosition(x, mCourse->GetTerrainHeight(x, z) + kWindHeight, z));
}

void HoleScenery::Remove() {
  for (Animate* piece : Pieces())
    if (piece->GetAnimator() != nullptr) piece->RemoveFrom(piece->GetAnimator());
}

std::vector<Animate*> HoleScenery::Pieces() const {
  if (!mCourse) return {};
  std::vector<Animate*> pieces{mCup.get(), mGrid.get(), mMarkers.get()};
  if (!CourseStands()) return pieces;
  if (mFlag) pieces.push_back(mFlag);
  if (mWind) pieces.push_back(mWind);
  return pieces;
}

// The flag and the wind indicator are the course's: once that course is unloaded they are gone.
bool HoleScenery::CourseStands() const { return mCourse != nullptr && LoadedCourse() == mCourse; }

}  // namespace Engine

#pragma once
// What a hole in play shows on the course besides its ground and golfers: the course's flag
// waving at the pin, the cup under it, the markers of the tee the game plays from, the wind
// indicator beside the viewed golfer's ball and the grid over the green. The round places them
// when a hole starts; the round's camera puts them on its animator, which never deletes them.
#include <memory>
#include <vector>

#include "model/course/APosition.h"
#include "model/settings/GameSettings.h"

class Animate;
class CCourse;
class CHole;
class ColoredGrid;
class Cup;
class TeeMarkers;
class WavingFlag2;
class Wind1;

namespace Engine {

class WindModel;

class HoleScenery {
 public:
  // Drawing layers: the cup and grid lie on the ground, the markers and flag stand on it, the
  // ball (13) and its shadow (12) come after them.
  static constexpr int kGroundLayer = 10;
  static constexpr int kStandingLayer = 11;
  // How far beside the ball the wind indicator stands, and how high.
  static constexpr float kWindAside = 72.0f;
  static constexpr float kWindHeight = 36.0f;

  HoleScenery();
  ~HoleScenery();
  HoleScenery(const HoleScenery&) = delete;
  HoleScenery& operator=(const HoleScenery&) = delete;

  // Stands on the hole of the course: the flag (the course's own, when it has one) and the cup at
  // the pin in play, the markers at the tee set, facing down the hole, all on the ground.
  void Place(CCourse& course, const CHole& hole, TeeType tee);
  // Follows the game: the wind the flag waves in and the indicator shows, and the ball the
  // indicator stands beside.
  void Update(const WindModel& wind, const APosition& viewedBall);
  // Takes every piece off the animator it stands on.
  void Remove();

  // The pieces to put on an animator (none before the first hole is placed).
  std::vector<Animate*> Pieces() const;
  bool IsPlaced() const { return mCourse != nullptr; }
  WavingFlag2* GetFlag() const { return mFlag; }
  Cup* GetCup() const { return mCup.get(); }
  TeeMarkers* GetTeeMarkers() const { return mMarkers.get(); }
  Wind1* GetWind() const { return mWind; }
  ColoredGrid* GetGrid() const { return mGrid.get(); }
  const APosition& GetPin() const { return mPin; }

 private:
  bool CourseStands() const;

  CCourse* mCourse = nullptr;
  WavingFlag2* mFlag = nullptr;
  Wind1* mWind = nullptr;
  std::unique_ptr<Cup> mCup;
  std::unique_ptr<TeeMarkers> mMarkers;
  std::unique_ptr<ColoredGrid> mGrid;
  APosition mPin;
};

}  // namespace Engine

#pragma once
// The terrain renderer: draws the loaded patches and keeps the coast line where land meets water.
#include <vector>

#include "scene/CRBase.h"

// One segment of coast line, from (x1, z1) to (x2, z2).
struct CoastSegmentS {
  float x1;
  float z1;
  float x2;
  float z2;
};

// Least form: keeps the coast line; lacks drawing the terrain, which comes with the course drawing.
class CRTerrain : public CRBaseWithData {
 public:
  CRTerrain() = default;
  CRTerrain(CCourse* course, CRData* data) : CRBaseWithData(course, data) {}
  CRTerrain(const CRTerrain&) = default;
  CRTerrain& operator=(const CRTerrain&) = default;

  // A new hole starts without a coast line.
  long LoadHole() override {
    mCoast.clear();
    return 0;
  }
  void AddCoastSegment(float x1, float z1, float x2, float z2) { mCoast.push_back({x1, z1, x2, z2}); }
  virtual long UnloadHole() {
    mCoast.clear();
    return 0;
  }
  using CRBase::UnloadHole;
  const std::vector<CoastSegmentS>& GetCoast() const { return mCoast; }

 private:
  std::vector<CoastSegmentS> mCoast;
};

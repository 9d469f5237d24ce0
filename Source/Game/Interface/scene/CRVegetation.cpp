/*
 * Holds the state behind the hole's trees: their buffers, detail boundary, colours and places.
 * SetHoleTrees supplies the trees and the line that FindTreeOfType measures from. A new boundary
 * or colour also raises the forced-update flag.
 */
#include "scene/CRVegetation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/Course.h"

// The assignment frees the old blocks first, which works here because the fields start out null.
VegetationBufferS::VegetationBufferS(const VegetationBufferS& other) { *this = other; }

VegetationBufferS& VegetationBufferS::operator=(const VegetationBufferS& other) {
  if (this == &other) return *this;
  Allocate(other.mCount);
  if (mCount > 0) {
    std::copy(other.mFirst, other.mFirst + mCount, mFirst);
    std::copy(other.mSecond, other.mSecond + mCount, mSecond);
  }
  return *this;
}

void VegetationBufferS::Allocate(DWORD count) {
  Free();
  if (count == 0) return;
  mFirst = new BYTE[count]();
  mSecond = new BYTE[count]();
  mCount = count;
}

void VegetationBufferS::Free() {
  delete[] mFirst;
  delete[] mSecond;
  mFirst = nullptr;
  mSecond = nullptr;
  // With the fields cleared, a second Free does nothing; Allocate and the destructor may both call
  // it.
  mCount = 0;
}

CRVegetation::CRVegetation(const CRVegetation& other) : CRBaseWithData(other) { *this = other; }

CRVegetation& CRVegetation::operator=(const CRVegetation& other) {
  if (this == &other) return *this;
  CRBaseWithData::operator=(other);
  mForceUpdate = other.mForceUpdate;
  mBuffers[0] = other.mBuffers[0];
  mBuffers[1] = other.mBuffers[1];
  mLowLODSwitchMode = other.mLowLODSwitchMode;
  mFrontFade = other.mFrontFade;
  mForceLeafRotation = other.mForceLeafRotation;
  mBoundary = other.mBoundary;
  mTextures = other.mTextures;
  // Clone is virtual, so a derived set of trees can copy itself as its own type; no trees stay
  // none.
  mTrees = other.mTrees != nullptr ? other.mTrees->Clone() : nullptr;
  mHoleTrees = other.mHoleTrees;
  mHoleLine = other.mHoleLine;
  return *this;
}

void CRVegetation::SetupLODBoundary(const CVector3& eye, float transition, float lod1, float lod2, float lod3,
                                    float bias, FadeObjectModeE fade) {
  // Read before the whole boundary is replaced, so the count carries on: the third call stores 3.
  const int revision = mBoundary.revision + 1;
  mBoundary = VegetationLODBoundary{eye, transition, lod1, lod2, lod3, bias, fade, revision};
  ForceUpdate();
}

namespace {

// The distance on the ground plane from a point to the nearest point of a line of points.
float DistanceToLine(float x, float z, const std::vector<APosition>& line) {
  // An empty line leaves infinity, which no finite range accepts.
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const APosition& a = line[i];
    // The last point is paired with itself; its zero length makes t 0, so a line of one point
    // works too.
    const APosition& b = i + 1 < line.size() ? line[i + 1] : a;
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    // Clamping keeps the nearest point on the segment: from x 0 to 10, a point at x 14, z 3 has t
    // 1.4, taken as 1, and distance 5.
    const float t = length2 > 0.0f ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / length2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, std::hypot(x - (a.x + t * dx), z - (a.z + t * dz)));
  }
  return best;
}

}  // namespace

void CRVegetation::SetHoleTrees(std::vector<tagTreeS> trees, std::vector<APosition> holeLine) {
  mHoleTrees = std::move(trees);
  mHoleLine = std::move(holeLine);
}

tagTreeS* CRVegetation::FindTreeOfType(int kind, float range, bool nearest) {
  tagTreeS* found = nullptr;
  float foundDistance = 0.0f;
  for (tagTreeS& tree : mHoleTrees) {
    if (tree.kind != kind) continue;
    const float distance = DistanceToLine(tree.position[0], tree.position[2], mHoleLine);
    // The negated test also turns away a distance that is not a number.
    if (!(distance <= range)) continue;
    if (!nearest) return &tree;
    // On equal distances the tree listed first stays.
    if (!found || distance < foundDistance) {
      found = &tree;
      foundDistance = distance;
    }
  }
  return found;
}

void CRVegetation::ColorizeTree(int kind) {
  CColorFloat color(1.0f, 1.0f, 1.0f, 1.0f);
  // Without a course the colour stays white, and that white is stored for the kind.
  if (CCourse* course = GetCourse()) course->GetTreeColor(kind, color);
  mTreeColors[kind] = color;
  ForceUpdate();
}

CColorFloat CRVegetation::GetTreeColor(int kind) const {
  const auto found = mTreeColors.find(kind);
  return found != mTreeColors.end() ? found->second : CColorFloat(1.0f, 1.0f, 1.0f, 1.0f);
}

CMatrix4 CRVegetation::ComputeTreeMatrix(const tagTreeS& tree, const CMatrix4& base, int /*reserved*/, bool onGround) {
  CCourse* course = GetCourse();
  const float height = course ? course->GetTreeHeight(tree.kind) : CCourse::kDefaultTreeHeight;
  // Without a course the tree keeps its stored height, even when onGround is asked for.
  const float ground =
      onGround && course ? course->GetTerrainHeight(tree.position[0], tree.position[2]) : tree.position[1];
  CMatrix4 scale;
  scale.Scaling(height, height, height);
  CMatrix4 place;
  place.Translation(tree.position[0], ground, tree.position[2]);
  CMatrix4 matrix = base;
  // Scale comes before the move; the other way round, a tree at x 50 with height 300 would land at
  // x 15000.
  matrix.MultiplyLeft(scale);
  matrix.MultiplyLeft(place);
  return matrix;
}

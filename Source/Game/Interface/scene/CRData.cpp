/*
 * Cuts the ground plane of a hole's terrain into square patches and lists those near the view
 * point. LoadHole fills mLoaded, and FlagVisiblePatches rebuilds the visible list from it. The
 * lists hold pointers into mLoaded, so its storage must not move while they are in use.
 */
#include "scene/CRData.h"

#include <cmath>

#include "model/Course.h"
#include "model/SaturateCast.h"

CRData::CRData(CCourse* course) : CRBase(course) {}

CRData::CRData(const CRData& other) : CRBase(other) { *this = other; }

CRData& CRData::operator=(const CRData& other) {
  if (this == &other) return *this;
  CRBase::operator=(other);
  mLoaded = other.mLoaded;
  mVisible.resize(other.mVisible.size());
  mLensFlare.resize(other.mLensFlare.size());
  // The source's entries point into its own patches, so each is turned to the same patch here;
  // mLoaded must already be copied.
  for (std::size_t i = 0; i < mVisible.size(); ++i) mVisible[i] = Rebase(other, other.mVisible[i]);
  for (std::size_t i = 0; i < mLensFlare.size(); ++i) mLensFlare[i] = Rebase(other, other.mLensFlare[i]);
  mNumVisible = other.mNumVisible;
  mNumLoaded = other.mNumLoaded;
  mNumLensFlare = other.mNumLensFlare;
  mPatchClip = other.mPatchClip;
  mLoadedMin = other.mLoadedMin;
  mLoadedMax = other.mLoadedMax;
  mViewPoint = other.mViewPoint;
  mCourseMinY = other.mCourseMinY;
  return *this;
}

PatchInfoS* CRData::Rebase(const CRData& other, PatchInfoS* patch) {
  if (patch == nullptr || other.mLoaded.empty()) return patch;
  const PatchInfoS* first = other.mLoaded.data();
  // A pointer to the source's patch 7 becomes one to patch 7 here; one from outside its array is
  // kept as it is.
  if (patch < first || patch >= first + other.mLoaded.size()) return patch;
  return &mLoaded[static_cast<std::size_t>(patch - first)];
}

void CRData::SizeLists(int patches) {
  // One slot per patch is enough even when all are visible.
  mVisible.assign(static_cast<std::size_t>(patches), nullptr);
  mLensFlare.assign(static_cast<std::size_t>(patches), nullptr);
  mNumVisible = 0;
  mNumLensFlare = 0;
}

long CRData::LoadHole() {
  mLoaded.clear();
  mNumLoaded = 0;
  mLoadedMin = mLoadedMax = CVector3(0.0f, 0.0f, 0.0f);
  if (mCourse != nullptr && mCourse->HasTerrain()) {
    const CTerrainMesh& mesh = mCourse->GetTerrainMesh();
    mLoadedMin = mesh.GetMinCoords();
    mLoadedMax = mesh.GetMaxCoords();
    // Rounding up covers the edge: a width of 2.5 patches gives 3 columns, and a zero width still
    // gives one.
    const int columns = std::max(1, TruncateToInt(std::ceil((mLoadedMax.x - mLoadedMin.x) / kPatchSize)));
    const int rows = std::max(1, TruncateToInt(std::ceil((mLoadedMax.z - mLoadedMin.z) / kPatchSize)));
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        PatchInfoS patch;
        patch.column = column;
        patch.row = row;
        patch.minimum = CVector3(mLoadedMin.x + kPatchSize * static_cast<float>(column), mLoadedMin.y,
                                 mLoadedMin.z + kPatchSize * static_cast<float>(row));
        // The last column and row end at the terrain's edge, so in that example the third patch is
        // half as wide.
        patch.maximum = CVector3(std::min(patch.minimum.x + kPatchSize, mLoadedMax.x), mLoadedMax.y,
                                 std::min(patch.minimum.z + kPatchSize, mLoadedMax.z));
        mLoaded.push_back(patch);
      }
    }
    mNumLoaded = static_cast<int>(mLoaded.size());
  }
  // Sized after the last push_back, once the patch addresses no longer change.
  SizeLists(mNumLoaded);
  return 0;
}

long CRData::UnloadHole(LoadStatus* /*status*/) {
  mLoaded.clear();
  mNumLoaded = 0;
  SizeLists(0);
  return 0;
}

bool CRData::FlagVisiblePatches(bool all) {
  ResetVisPatches();
  for (PatchInfoS& patch : mLoaded) {
    const CVector3 centre = (patch.minimum + patch.maximum) * 0.5f;
    const float dx = centre.x - mViewPoint.x;
    const float dz = centre.z - mViewPoint.z;
    // The centre decides for the whole patch and height is ignored: with a clip of 1000, a centre
    // 600 and 800 away is just included.
    patch.visible = all || std::sqrt(dx * dx + dz * dz) <= mPatchClip;
    if (patch.visible) AddVisiblePatch(&patch);
  }
  return mNumVisible > 0;
}

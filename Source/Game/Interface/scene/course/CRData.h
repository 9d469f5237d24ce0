#pragma once
// The patch renderer: the course's terrain cut into square patches for the present hole (the
// loaded patches), the patches in view this frame, and those that may hide the sun from the lens
// flare. The lists are sized for the loaded patches when a hole loads; callers keep their indexes
// and additions within them. It also holds the course's pictures (its panorama, say) as textures,
// each hole's own where one was read for it.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/math/Vector.h"
#include "scene/course/CRBase.h"

class CachableTextureC;

// The picture of the bitmap id as a texture with its smaller levels, so it does not shimmer far
// off (the device makes them from the top one); null when the picture cannot be had.
std::shared_ptr<CachableTextureC> CoursePictureTexture(UINT id);

// One loaded patch of terrain: its place in the patch grid, the terrain cells it covers and its
// extents.
struct PatchInfoS {
  int column = 0;
  int row = 0;
  int firstCellColumn = 0;  // cells [first, last) of the terrain grid, along x and z
  int lastCellColumn = 0;
  int firstCellRow = 0;
  int lastCellRow = 0;
  CVector3 minimum{0.0f, 0.0f, 0.0f};
  CVector3 maximum{0.0f, 0.0f, 0.0f};
  bool visible = false;
  // The grid step it is drawn at: every sample near the eye, every 2nd or 4th further off.
  int step = 1;
};

class CRData : public CRBase {
 public:
  // Patches are this many terrain cells on a side (fewer at the far edges).
  static constexpr int kPatchCells = 8;

  explicit CRData(CCourse* course = nullptr);
  // A copy's lists name the copy's own loaded patches.
  CRData(const CRData& other);
  CRData& operator=(const CRData& other);

  // Cuts the course's terrain into patches, all loaded; no terrain, no patches.
  long LoadHole() override;
  long UnloadHole(LoadStatus* status) override;
  // Marks visible, and lists, the loaded patches within the patch clip of the view point (all of
  // them when asked), each with the grid step its distance allows; answers whether any is visible.
  virtual bool FlagVisiblePatches(bool all);
  // The grid step of a patch whose nearest point lies this far from the eye under this clip: full
  // detail within an eighth of the clip, every 2nd sample within a quarter, every 4th beyond.
  static int DetailStep(float distance, float clip);
  // The loaded patch at that place of the patch grid; null off it.
  const PatchInfoS* PatchAt(int column, int row) const;

  void AddVisiblePatch(PatchInfoS* patch) { mVisible[mNumVisible++] = patch; }
  void AddLensFlarePatch(PatchInfoS* patch) { mLensFlare[mNumLensFlare++] = patch; }
  void ResetVisPatches() { mNumVisible = 0; }
  void ResetLensFlarePatches() { mNumLensFlare = 0; }
  PatchInfoS* GetVisPatch(int i) const { return mVisible[i]; }
  PatchInfoS* GetLensFlarePatch(int i) const { return mLensFlare[i]; }
  PatchInfoS* GetLoadedPatch(int i) { return &mLoaded[i]; }
  int GetNumVisPatches() const { return mNumVisible; }
  int GetNumLoadedPatches() const { return mNumLoaded; }
  int GetNumLensFlarePatches() const { return mNumLensFlare; }
  float GetPatchClip() const { return mPatchClip; }
  void SetPatchClip(float clip) { mPatchClip = clip; }
  void GetLoadedDims(CVector3& minimum, CVector3& maximum) const {
    minimum = mLoadedMin;
    maximum = mLoadedMax;
  }
  float GetCourseMinY() const { return mCourseMinY; }
  void SetCourseMinY(float y) { mCourseMinY = y; }
  void SetViewPoint(const CVector3& eye) { mViewPoint = eye; }

  // The course's picture of the bitmap id as a texture on the hole: the hole's own when one was
  // read for it, else the course's, loaded on first use; null when there is no such picture.
  CachableTextureC* GetCourseBmp(unsigned short bitmap, int hole);
  // Reads again each picture the course holds from the folder (program path), "<id>.png", as the
  // hole's own; a picture without a readable file there stays as it was.
  void ReloadCourseBmp(int hole, const char* path);
  // The extents of the loaded patches (of the hole loaded, whatever hole is asked).
  void ComputeLoadedHoleDimensions(CVector3& minimum, CVector3& maximum, int /*hole*/) const {
    GetLoadedDims(minimum, maximum);
  }

 private:
  // Lists with room for the loaded patches.
  void SizeLists(int patches);
  // The entry of this renderer's loaded patches that stands where the other's patch stands.
  PatchInfoS* Rebase(const CRData& other, PatchInfoS* patch);

  std::vector<PatchInfoS*> mVisible;
  std::vector<PatchInfoS*> mLensFlare;
  std::vector<PatchInfoS> mLoaded;
  int mNumVisible = 0;
  int mNumLoaded = 0;
  int mNumLensFlare = 0;
  int mPatchColumns = 0;
  float mPatchClip = 2000.0f;
  CVector3 mLoadedMin{0.0f, 0.0f, 0.0f};
  CVector3 mLoadedMax{0.0f, 0.0f, 0.0f};
  CVector3 mViewPoint{0.0f, 0.0f, 0.0f};
  float mCourseMinY = 0.0f;
  // By (hole, bitmap id); hole -1 holds the course's own. A null entry is a picture that is not
  // there, asked for once. Shared by copies: pictures never change in place.
  std::map<std::pair<int, int>, std::shared_ptr<CachableTextureC>> mCourseBmps;
};

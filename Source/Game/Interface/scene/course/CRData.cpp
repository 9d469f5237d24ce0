/*
 * Cuts the loaded hole's terrain into a grid of patches, picks those near the eye each frame, and
 * hands out the course's pictures as textures. LoadHole fills the patch array and sizes the two
 * pointer lists to it. FlagVisiblePatches then refills the visible list from the view point and
 * clip set beforehand. The lists point into the patch array, so whatever rebuilds or copies that
 * array must also reset or redirect them. Pictures live in a separate map that loading and
 * unloading a hole leave alone.
 */
#include "scene/course/CRData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "DXWrap/HeldPicture.h"
#include "DXWrap/MemoryTexture.h"
#include "Image/Image.h"
#include "model/course/Course.h"
#include "model/device/CachableTexture.h"

std::shared_ptr<CachableTextureC> CoursePictureTexture(UINT id) {
  Image::Picture picture;
  if (!Image::LoadPicture(id, picture) || picture.width < 1 || picture.height < 1) return nullptr;
  const auto width = static_cast<UINT>(picture.width), height = static_cast<UINT>(picture.height);
  DXWrap::MemoryTexture* memory = DXWrap::MemoryTexture::Create(width, height, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
  if (memory == nullptr) return nullptr;
  auto texture = std::make_shared<CachableTextureC>();
  texture->Adopt(std::make_shared<CDirect3DTexture>(memory, CString(("course picture " + std::to_string(id)).c_str())));
  D3DLOCKED_RECT locked{};
  if (memory->LockRect(0, &locked, nullptr, 0) != D3D_OK) return nullptr;
  // Copied row by row because the locked texture's pitch may be wider than the picture's own row
  // of four-byte pixels.
  for (UINT y = 0; y < height; ++y)
    std::memcpy(static_cast<char*>(locked.pBits) + static_cast<std::size_t>(y) * static_cast<UINT>(locked.Pitch),
                &picture.pixels[static_cast<std::size_t>(y) * width], width * sizeof(std::uint32_t));
  memory->UnlockRect(0);
  // Comes after the copy, since the smaller levels are made from the filled top one.
  memory->FilterLevels();
  return texture;
}

CRData::CRData(CCourse* course) : CRBase(course) {}

CRData::CRData(const CRData& other) : CRBase(other) { *this = other; }

CRData& CRData::operator=(const CRData& other) {
  if (this == &other) return *this;
  CRBase::operator=(other);
  // The patches are copied before the lists, because Rebase takes addresses inside this copy's own
  // array.
  mLoaded = other.mLoaded;
  mVisible.resize(other.mVisible.size());
  mLensFlare.resize(other.mLensFlare.size());
  for (std::size_t i = 0; i < mVisible.size(); ++i) mVisible[i] = Rebase(other, other.mVisible[i]);
  for (std::size_t i = 0; i < mLensFlare.size(); ++i) mLensFlare[i] = Rebase(other, other.mLensFlare[i]);
  mNumVisible = other.mNumVisible;
  mNumLoaded = other.mNumLoaded;
  mNumLensFlare = other.mNumLensFlare;
  mPatchColumns = other.mPatchColumns;
  mPatchClip = other.mPatchClip;
  mLoadedMin = other.mLoadedMin;
  mLoadedMax = other.mLoadedMax;
  mViewPoint = other.mViewPoint;
  mCourseMinY = other.mCourseMinY;
  mCourseBmps = other.mCourseBmps;
  return *this;
}

PatchInfoS* CRData::Rebase(const CRData& other, PatchInfoS* patch) {
  if (patch == nullptr || other.mLoaded.empty()) return patch;
  const PatchInfoS* first = other.mLoaded.data();
  // A pointer outside the other's array is kept as it is; one to its patch 5 becomes this
  // renderer's patch 5.
  if (patch < first || patch >= first + other.mLoaded.size()) return patch;
  return &mLoaded[static_cast<std::size_t>(patch - first)];
}

// One slot per patch is enough only while each patch is added at most once between resets, as the
// add methods check no bounds.
void CRData::SizeLists(int patches) {
  mVisible.assign(static_cast<std::size_t>(patches), nullptr);
  mLensFlare.assign(static_cast<std::size_t>(patches), nullptr);
  mNumVisible = 0;
  mNumLensFlare = 0;
}

long CRData::LoadHole() {
  mLoaded.clear();
  mNumLoaded = 0;
  mPatchColumns = 0;
  mLoadedMin = mLoadedMax = CVector3(0.0f, 0.0f, 0.0f);
  if (mCourse != nullptr && mCourse->HasTerrain()) {
    const CTerrainMesh& mesh = mCourse->GetTerrainMesh();
    const CourseData::TerrainGrid& grid = mCourse->GetTerrainGrid();
    mLoadedMin = mesh.GetMinCoords();
    mLoadedMax = mesh.GetMaxCoords();
    // Cells lie between neighbouring samples.
    const int cellColumns = std::max(1, grid.columns - 1);
    const int cellRows = std::max(1, grid.rows - 1);
    // Rounded up so a short last patch covers the remainder: 21 samples give 20 cells and (20 + 7)
    // / 8 = 3 patches, covering cells 0-8, 8-16 and 16-20.
    mPatchColumns = (cellColumns + kPatchCells - 1) / kPatchCells;
    // Row by row, the order PatchAt's index relies on.
    for (int row = 0; row * kPatchCells < cellRows; ++row) {
      for (int column = 0; column * kPatchCells < cellColumns; ++column) {
        PatchInfoS patch;
        patch.column = column;
        patch.row = row;
        patch.firstCellColumn = column * kPatchCells;
        patch.lastCellColumn = std::min(cellColumns, patch.firstCellColumn + kPatchCells);
        patch.firstCellRow = row * kPatchCells;
        patch.lastCellRow = std::min(cellRows, patch.firstCellRow + kPatchCells);
        // The heights are the whole terrain's, not the patch's own.
        patch.minimum =
            CVector3(mesh.ColumnToWorldX(patch.firstCellColumn), mLoadedMin.y, mesh.RowToWorldZ(patch.firstCellRow));
        patch.maximum =
            CVector3(mesh.ColumnToWorldX(patch.lastCellColumn), mLoadedMax.y, mesh.RowToWorldZ(patch.lastCellRow));
        mLoaded.push_back(patch);
      }
    }
    mNumLoaded = static_cast<int>(mLoaded.size());
  }
  // Also clears the pointers left from the previous hole, and runs once the array has stopped
  // growing.
  SizeLists(mNumLoaded);
  return 0;
}

long CRData::UnloadHole(LoadStatus* /*status*/) {
  mLoaded.clear();
  mNumLoaded = 0;
  mPatchColumns = 0;
  SizeLists(0);
  return 0;
}

bool CRData::FlagVisiblePatches(bool all) {
  ResetVisPatches();
  for (PatchInfoS& patch : mLoaded) {
    const CVector3 centre = (patch.minimum + patch.maximum) * 0.5f;
    const float dx = centre.x - mViewPoint.x;
    const float dz = centre.z - mViewPoint.z;
    // Measured on the ground plane to the patch's centre, so the eye's height does not count.
    patch.visible = all || std::sqrt(dx * dx + dz * dz) <= mPatchClip;
    // The detail goes by the patch's nearest point: a patch the eye stands over is drawn whole.
    const CVector3 nearest(std::clamp(mViewPoint.x, patch.minimum.x, patch.maximum.x),
                           std::clamp(mViewPoint.y, patch.minimum.y, patch.maximum.y),
                           std::clamp(mViewPoint.z, patch.minimum.z, patch.maximum.z));
    // Set for patches out of view too.
    patch.step = DetailStep(std::sqrt((nearest - mViewPoint).LengthSq()), mPatchClip);
    if (patch.visible) AddVisiblePatch(&patch);
  }
  return mNumVisible > 0;
}

int CRData::DetailStep(float distance, float clip) {
  // Written as a negation so a NaN distance gets full detail. With a clip of 2000, step 1 reaches
  // to 250, step 2 to 500, and step 4 lies beyond.
  if (!(distance > clip / 8.0f)) return 1;
  return distance <= clip / 4.0f ? 2 : 4;
}

const PatchInfoS* CRData::PatchAt(int column, int row) const {
  // Without the column check, column 3 of a grid three wide would yield the next row's first
  // patch. Rows past the end are caught by the size test below.
  if (column < 0 || row < 0 || column >= mPatchColumns) return nullptr;
  const std::size_t at =
      static_cast<std::size_t>(row) * static_cast<std::size_t>(mPatchColumns) + static_cast<std::size_t>(column);
  return at < mLoaded.size() ? &mLoaded[at] : nullptr;
}

CachableTextureC* CRData::GetCourseBmp(unsigned short bitmap, int hole) {
  if (bitmap == 0 || bitmap == DXWrap::kNoPicture) return nullptr;
  const auto own = mCourseBmps.find({hole, bitmap});
  if (own != mCourseBmps.end() && own->second != nullptr) return own->second.get();
  // A null entry for the hole also falls through to here. The map keeps ownership, so callers get
  // a borrowed pointer.
  auto [course, fresh] = mCourseBmps.try_emplace({-1, bitmap});
  if (fresh) course->second = CoursePictureTexture(bitmap);
  return course->second.get();
}

void CRData::ReloadCourseBmp(int hole, const char* path) {
  if (path == nullptr || *path == '\0') return;
  // Gathered first because the loop below adds to the map; the set also merges an id held for
  // several holes. Ids whose picture failed to load are included, so a file can still supply them.
  std::set<int> ids;
  for (const auto& [key, texture] : mCourseBmps) ids.insert(key.second);
  std::string folder = path;
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  for (int id : ids) {
    auto texture = std::make_shared<CachableTextureC>();
    // Stored only on success, so a failed read leaves the earlier entry in place.
    if (texture->LoadFile((folder + std::to_string(id) + ".png").c_str()) == D3D_OK)
      mCourseBmps[{hole, id}] = std::move(texture);
  }
}

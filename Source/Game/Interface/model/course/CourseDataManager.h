#pragma once
// The data manager of a loaded course: it holds the course block and hands
// out its records. The kernel's CCourse begins with one.
#include <vector>

#include "CourseData/CourseBlock.h"
#include "CourseData/CourseFile.h"
#include "Win32/WinTypes.h"
#include "model/course/GalleryInfo.h"
#include "model/course/tagCourse.h"
#include "model/course/tagPatch.h"
#include "model/course/tagPolyObject.h"

class CourseInfoC;
class LibraryC;

class CourseDataManager {
 public:
  static constexpr int kLibrarySlots = 32;

  CourseDataManager() = default;
  CourseDataManager(const CourseDataManager&) = delete;
  CourseDataManager& operator=(const CourseDataManager&) = delete;

  // Loads a course file (CourseData/CourseFile.h). On failure the course held
  // before, if any, stays as it was.
  CourseData::CourseFileResult LoadCourse(const char* path);
  // Takes a course block built in memory, on the same checks as a file.
  CourseData::CourseFileResult AdoptCourse(CourseData::CourseBlock&& block);
  // Writes the course held, with its render properties as they are now.
  CourseData::CourseFileResult SaveCourse(const char* path) const;

  tagCourse* GetCourseDataPtr() { return courseData_; }
  const tagCourse* GetCourseDataPtr() const { return courseData_; }

  int GetVersion() const { return courseData_ ? courseData_->GetVersion() : 0; }
  bool IsCompressed() const { return GetVersion() >= 6; }
  bool HasSkirtProps() const { return GetVersion() >= 7; }
  bool IsArchitectCourse() const { return courseData_ && courseData_->IsArchitectCourse(); }
  GUID GetCourseGUID() const { return courseData_ ? courseData_->GetGuid() : GUID{}; }
  CourseInfoHeader2* GetPositionInfo() { return courseData_ ? courseData_->GetPositionInfo() : nullptr; }

  short GetNumTextures() const { return courseData_ ? courseData_->GetNumTextures() : short{0}; }
  short GetNum3DObjects() const { return courseData_ ? courseData_->GetNum3DObjects() : short{0}; }
  unsigned short PatchCount() const {
    return courseData_ ? courseData_->GetNumPatches() : static_cast<unsigned short>(0);
  }
  tagPatch* GetPatchTablePtr() { return courseData_ ? courseData_->GetPatchTable() : nullptr; }
  CourseData::GalleryInfo* GetGalleryInfo() { return courseData_ ? courseData_->GetGallery() : nullptr; }

  void BeginPatchIteration() { patchIndex_ = 0; }
  void SetLoadLevels(const tagPatch::PatchLayerInfoS& levels) { loadLevels_ = levels; }
  const tagPatch::PatchLayerInfoS& GetLoadLevels() const { return loadLevels_; }

  // Entry id of the render-property table; ids past the course's table
  // answer 0 and are not written.
  DWORD GetRenderProps(unsigned short id) const;
  void SetRenderProps(unsigned short id, DWORD value);

  // The n-th 3-D object (in object-table order) of a size class; null when
  // there is none.
  tagPolyObject* Get3DObjectBySize(int n, ObjectSizeE size);
  tagPolyObject* GetSmallObject(int n) { return Get3DObjectBySize(n, OBJECT_SIZE_SMALL); }
  tagPolyObject* GetMinorObject(int n) { return Get3DObjectBySize(n, OBJECT_SIZE_MINOR); }
  tagPolyObject* GetMediumObject(int n) { return Get3DObjectBySize(n, OBJECT_SIZE_MEDIUM); }
  tagPolyObject* GetLargeObject(int n) { return Get3DObjectBySize(n, OBJECT_SIZE_LARGE); }

  LibraryC* GetLibrary(int i) const { return i >= 0 && i < kLibrarySlots ? libraries_[i] : nullptr; }
  CourseInfoC* GetCourseInfo() const { return courseInfo_; }

  // The most 3-D trees on one patch, and the largest point count of a patch.
  int GetMaxObjectCount() const { return maxObjectCount_; }
  int GetMaxPointsCount() const { return maxPointsCount_; }
  void SetPinchLevel(int level) { pinchLevel_ = level; }
  int GetPinchLevel() const { return pinchLevel_; }

 protected:
  tagCourse* courseData_ = nullptr;  // the start of block_
  int patchIndex_ = 0;
  int maxObjectCount_ = 0;
  int maxPointsCount_ = 0;
  int pinchLevel_ = 0;
  BYTE* renderProps_ = nullptr;  // 32-bit little-endian entries in block_
  tagPatch::PatchLayerInfoS loadLevels_;
  CourseInfoC* courseInfo_ = nullptr;
  LibraryC* libraries_[kLibrarySlots] = {};

 private:
  DWORD renderPropCount_ = 0;
  CourseData::CourseBlock block_;
  std::vector<tagPolyObject*> objectsBySize_[kObjectSizeCount];
};

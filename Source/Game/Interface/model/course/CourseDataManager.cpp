/*
 * Holds one course block and derives quick lookups from it: the render-property table, the largest
 * tree and point counts over the patches, and the objects grouped by size class. Loading a file
 * and adopting a block built in memory both end in AdoptCourse. The derived pointers lead into
 * block_, so they are rebuilt whenever the block changes, and a value set through SetRenderProps
 * is part of what SaveCourse writes.
 */
#include "model/course/CourseDataManager.h"

#include <algorithm>
#include <utility>

#include "Host/ByteOrder.h"

using CourseData::CourseBlock;
using CourseData::CourseFileResult;

CourseFileResult CourseDataManager::LoadCourse(const char* path) {
  CourseBlock block;
  CourseFileResult result = CourseData::ReadCourseFile(path, block);
  if (!result.ok()) return result;
  return AdoptCourse(std::move(block));
}

CourseFileResult CourseDataManager::AdoptCourse(CourseBlock&& block) {
  CourseFileResult result = CourseData::CheckCourseBlock(block.Data(), block.Size());
  if (!result.ok()) return result;
  // Nothing is replaced until the check has passed, so a refused block leaves the old course
  // usable.
  block_ = std::move(block);
  courseData_ = block_.Header();
  patchIndex_ = 0;

  // The checks above hold every reference and count used here inside the block.
  renderPropCount_ = courseData_->GetNumRenderProps();
  renderProps_ = renderPropCount_ ? block_.Data() + courseData_->GetOffset(tagCourse::kRenderProps) : nullptr;

  maxObjectCount_ = maxPointsCount_ = 0;
  const tagPatch* patches = courseData_->GetPatchTable();
  for (int i = 0; i < courseData_->GetNumPatches(); ++i) {
    maxObjectCount_ = std::max<int>(maxObjectCount_, patches[i].Num3DTrees());
    maxPointsCount_ = std::max(maxPointsCount_, patches[i].GetNumPoints());
  }

  for (auto& objects : objectsBySize_) objects.clear();
  const DWORD table = courseData_->GetOffset(tagCourse::kObjectTable);
  for (int i = 0; i < courseData_->GetNum3DObjects(); ++i) {
    // The table's entries are 4-byte offsets from the start of the block: object 3 has its offset
    // at table + 12.
    const DWORD offset = Platform::LoadLE<DWORD>(block_.Data() + table + 4 * static_cast<std::size_t>(i));
    auto* object = reinterpret_cast<tagPolyObject*>(block_.Data() + offset);
    objectsBySize_[object->GetSizeClass()].push_back(object);
  }
  return result;
}

CourseFileResult CourseDataManager::SaveCourse(const char* path) const {
  return CourseData::WriteCourseFile(path, block_);
}

DWORD CourseDataManager::GetRenderProps(unsigned short id) const {
  // Before a course is loaded the count is 0, so the null renderProps_ is not read.
  return id < renderPropCount_ ? Platform::LoadLE<DWORD>(renderProps_ + 4 * std::size_t{id}) : 0;
}

void CourseDataManager::SetRenderProps(unsigned short id, DWORD value) {
  if (id < renderPropCount_) Platform::StoreLE(renderProps_ + 4 * std::size_t{id}, value);
}

tagPolyObject* CourseDataManager::Get3DObjectBySize(int n, ObjectSizeE size) {
  if (size < 0 || size >= kObjectSizeCount) return nullptr;
  const auto& objects = objectsBySize_[size];
  return n >= 0 && static_cast<std::size_t>(n) < objects.size() ? objects[static_cast<std::size_t>(n)] : nullptr;
}

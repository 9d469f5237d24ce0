/*
 * Builds the course catalogue from the ini descriptions and the registry, and loads courses out of
 * it. A search refills mList, which points at entries owned by mKnown; lookups by GUID run the
 * first search themselves. LoadCourse finds the entry, loads a plain or composite course off to
 * the side, and only then replaces the current course, its terrain grid and its render manager.
 * The render manager is built on a pointer to the current course, so it is let go before that
 * course and made again after it.
 */
#include "model/course/CourseManager.h"

#include <utility>

#include "Utils/GuidText.h"
#include "Win32/Files.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/Course.h"
#include "model/course/CourseInfoC.h"
#include "model/course/TerrainMesh.h"
#include "model/files/TBFile.h"
#include "model/settings/RegEntry.h"
#include "scene/course/CRManager.h"

using CourseData::CourseFileResult;
using CourseData::CourseFileStatus;

CCourseManager::CCourseManager(const CGameSettings* settings, std::unique_ptr<CTerrainMesh>* terrainSlot)
    : mSettings(settings), mTerrainSlot(terrainSlot), mSearched(false) {}

// Defined here because destroying the unique_ptr members needs the full types, which the header
// only declares. Members go in reverse order, so mRender is destroyed before mCourse.
CCourseManager::~CCourseManager() = default;

void CCourseManager::FindAllCourses(bool /*practice*/, bool userCourses) {
  // Only the list is emptied. The entries stay in mKnown, which keeps pointers handed out earlier
  // valid.
  mList.RemoveAll();
  mSearched = true;

  const CString folder = CourseInfoC::InstalledFolder();
  WIN32_FIND_DATAA found;
  HANDLE find = folder.IsEmpty() ? INVALID_HANDLE_VALUE : FindFirstFileA(folder + "\\*.ini", &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      CourseInfoC info;
      // Listed has to be asked before Keep: Keep overwrites the known entry of that GUID, so a
      // second description with the same GUID would otherwise replace the values of the one
      // already listed.
      if (info.InitFromDescription(folder + "\\" + found.cFileName) && TBFile::Exist(info.GetFileName()) &&
          !Listed(info.GetGuid()))
        mList.AddTail(Keep(info));
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }

  if (!userCourses) return;
  // Registered courses come after the installed ones, so an installed course wins when both carry
  // the same GUID.
  for (const RegisteredCourse& registered : RegisteredCourses(kCoursesKey)) {
    CourseRegEntry entry(HKEY_LOCAL_MACHINE, registered.keyPath.c_str(), registered.guid);
    CourseInfoC info;
    if (info.Init(entry, registered.guid) && TBFile::Exist(info.GetFileName()) && !Listed(info.GetGuid()))
      mList.AddTail(Keep(info));
  }
}

std::vector<CCourseManager::RegisteredCourse> CCourseManager::RegisteredCourses(const char* key) {
  std::vector<RegisteredCourse> courses;
  HKEY parent = nullptr;
  if (!key || RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &parent) != ERROR_SUCCESS) return courses;
  char name[MAX_PATH];
  for (DWORD index = 0;; ++index) {
    // RegEnumKeyExA overwrites size with the length of the name it found, so it is set again on
    // each turn.
    DWORD size = sizeof name;
    const LONG status = RegEnumKeyExA(parent, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) continue;  // a name too long for any path of ours
    RegisteredCourse course;
    course.keyPath = std::string(key) + "\\" + name;
    RegEntry entry(HKEY_LOCAL_MACHINE, course.keyPath.c_str());
    char text[64] = {};
    if (entry.GetValue("Guid", text, sizeof text - 1) && Utils::ParseGuid(text, course.guid))
      courses.push_back(std::move(course));
  }
  RegCloseKey(parent);
  return courses;
}

CourseInfoC* CCourseManager::Keep(const CourseInfoC& info) {
  for (const auto& known : mKnown) {
    if (known->GetGuid() == info.GetGuid()) {
      *known = info;
      // The entry was assigned in place, so its address is unchanged. The vector holds
      // unique_ptrs, so its growth does not move the entries either.
      return known.get();
    }
  }
  mKnown.push_back(std::make_unique<CourseInfoC>(info));
  return mKnown.back().get();
}

bool CCourseManager::Listed(const GUID& guid) const {
  for (POSITION pos = mList.GetHeadPosition(); pos;)
    if (mList.GetNext(pos)->GetGuid() == guid) return true;
  return false;
}

void CCourseManager::EnsureSearched() {
  if (!mSearched) FindAllCourses(false, true);
}

CourseInfoC* CCourseManager::GetCourseInfo(int index) {
  // Unlike the GUID lookup, this one starts no search: before the first search the list is empty
  // and the answer is null.
  POSITION pos = index >= 0 ? mList.FindIndex(index) : nullptr;
  return pos ? mList.GetAt(pos) : nullptr;
}

CourseInfoC* CCourseManager::GetCourseInfo(const GUID& guid) {
  EnsureSearched();
  for (POSITION pos = mList.GetHeadPosition(); pos;) {
    CourseInfoC* info = mList.GetNext(pos);
    if (info->GetGuid() == guid) return info;
  }
  return nullptr;
}

CourseInfoC* CCourseManager::GetCourseInfo(const CompositeHoleSettings& hole) {
  return GetCourseInfo(hole.GetCourseGuid());
}

bool CCourseManager::CourseFilesPresent(const CourseInfoC& course) {
  if (!course.ReadsAsComposite()) return TBFile::Exist(course.GetFileName());
  CompositeCourseSettings settings;
  TBFile file(course.GetFileName(), "rb");
  if (!settings.Serialize(file, false)) return false;
  for (int i = 0; i < settings.GetNumHoles(); ++i) {
    const CourseInfoC* source = GetCourseInfo(settings.GetHoleSettings(i));
    // A hole's source must be a plain course, which also keeps this check from having to follow
    // one composite course into another.
    if (!source || source->ReadsAsComposite() || !TBFile::Exist(source->GetFileName())) return false;
  }
  return true;
}

int CCourseManager::CountHoles(const CourseInfoC& course) {
  if (course.ReadsAsComposite()) {
    CompositeCourseSettings settings;
    TBFile file(course.GetFileName(), "rb");
    return settings.Serialize(file, false) ? settings.GetNumHoles() : 0;
  }
  // A temporary course does the reading, so mCourse, the terrain slot and the render manager are
  // not touched.
  CCourse read(mSettings);
  return read.Load(course).ok() ? read.GetNumHoles() : 0;
}

CCourse* CCourseManager::LoadCourse(const GUID& guid, CourseFileResult* result) {
  CourseFileResult outcome;
  std::unique_ptr<CCourse> course;
  // The new course is held in a local until its load has succeeded; on failure it is dropped and
  // the current one stays in place.
  if (const CourseInfoC* info = GetCourseInfo(guid)) {
    if (info->ReadsAsComposite()) {
      auto composite = std::make_unique<CompositeCourse>(mSettings);
      outcome = composite->Load(*info, *this);
      course = std::move(composite);
    } else {
      course = std::make_unique<CCourse>(mSettings);
      outcome = course->Load(*info);
    }
  } else {
    outcome.status = CourseFileStatus::kNoCourse;
    outcome.detail = "no course of that GUID is installed";
  }
  if (result) *result = outcome;
  if (!outcome.ok()) return nullptr;
  // The old render manager was made from a pointer to the old course, so it must go before the
  // assignment below destroys that course.
  mRender.reset();
  mCourse = std::move(course);
  // A course without terrain sets the slot to null, so the previous course's grid does not linger
  // there.
  if (mTerrainSlot)
    *mTerrainSlot = mCourse->HasTerrain() ? std::make_unique<CTerrainMesh>(mCourse->GetTerrainMesh()) : nullptr;
  mRender = std::make_unique<CRManager>(mCourse.get());
  mRender->LoadHole();
  return mCourse.get();
}

CCourse* CCourseManager::GetCourse(int index) { return index == -1 || index == 0 ? mCourse.get() : nullptr; }

void CCourseManager::DeleteCourseRender() { mRender.reset(); }

// Releases in the order of dependence, render manager before course. The catalogue and its entries
// are kept.
void CCourseManager::CleanUp() {
  mRender.reset();
  mCourse.reset();
  if (mTerrainSlot) mTerrainSlot->reset();
}

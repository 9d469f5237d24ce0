#pragma once
// The kernel's course catalogue and its loaded course.
//
// The catalogue lists the installed courses (descriptions in the install
// folder's "Courses", see CourseInfoC) and the registered user courses: one
// key each below kCoursesKey of HKEY_LOCAL_MACHINE, holding "Filename" (the
// course file), "Name" and "Guid" (the GUID in its text form), as
// CSystemCommand::CreateLPCourseRegEntry writes them. A course is listed only
// while its file is there; the first of two entries with one GUID is kept.
//
// Catalogue entries are kept for the kernel's life: a CourseInfoC* handed out
// stays valid when the catalogue is searched again (an entry no longer listed
// keeps its last values).
#include <memory>
#include <string>
#include <vector>

#include "CourseData/CourseFile.h"
#include "Mfc/CList.h"
#include "Win32/Registry.h"
#include "Win32/WinTypes.h"

class CCourse;
class CGameSettings;
class CRManager;
class CTerrainMesh;
class CompositeHoleSettings;
class CourseInfoC;

class CCourseManager {
 public:
  static constexpr const char* kCoursesKey = "Software\\Halvane\\Brackenfall\\Courses";

  // A registered course: its key (below the root) and the GUID it holds.
  struct RegisteredCourse {
    std::string keyPath;
    GUID guid;
  };

  // Loaded courses are loaded for the settings; the terrain slot gets the
  // loaded course's terrain grid (null while no course with one is loaded).
  CCourseManager(const CGameSettings* settings, std::unique_ptr<CTerrainMesh>* terrainSlot);
  CCourseManager(const CCourseManager&) = delete;
  CCourseManager& operator=(const CCourseManager&) = delete;
  ~CCourseManager();

  // Searches the courses again. practice: the caller's game is a practice
  // game (every course here can be practised on, so it changes nothing);
  // userCourses: list the registered user courses too.
  void FindAllCourses(bool practice, bool userCourses);
  // Searches once, with the user courses, unless a search ran already.
  void EnsureSearched();
  CTypedPtrList<CPtrList, CourseInfoC*>& GetCourseInfoList() { return mList; }

  // The course at that place of the list, of that GUID, or the course a
  // composite hole comes from; null when there is none. Before the first
  // search, the GUID forms search (with the user courses).
  CourseInfoC* GetCourseInfo(int index);
  CourseInfoC* GetCourseInfo(const GUID& guid);
  CourseInfoC* GetCourseInfo(const CompositeHoleSettings& hole);

  // Whether a course's files are all there: its file, and for a composite
  // course a readable settings file whose every hole comes from a listed,
  // non-composite course whose file is there.
  bool CourseFilesPresent(const CourseInfoC& course);
  // How many holes the course has (a composite course: its settings file's),
  // read without touching the current course; 0 when its file does not read.
  int CountHoles(const CourseInfoC& course);

  // Loads the course of that GUID as the current course (a CompositeCourse for
  // a composite one); null, with result filled when given and the current
  // course kept, when it is not listed or does not load.
  CCourse* LoadCourse(const GUID& guid, CourseData::CourseFileResult* result = nullptr);
  // The current course for -1 (or 0); null for any other index or when none is loaded.
  CCourse* GetCourse(int index);
  // Lets the current course go.
  void CleanUp();
  // The render manager of the current course, made with it; null while none is loaded.
  CRManager* GetCourseRender() const { return mRender.get(); }
  void DeleteCourseRender();

  // The courses registered below a key of HKEY_LOCAL_MACHINE whose "Guid"
  // value reads as a GUID, in the key's order.
  static std::vector<RegisteredCourse> RegisteredCourses(const char* key);

 private:
  // The kept entry for the info's GUID, made or refreshed from the info.
  CourseInfoC* Keep(const CourseInfoC& info);
  bool Listed(const GUID& guid) const;

  const CGameSettings* mSettings;
  std::unique_ptr<CTerrainMesh>* mTerrainSlot;
  std::vector<std::unique_ptr<CourseInfoC>> mKnown;
  CTypedPtrList<CPtrList, CourseInfoC*> mList;
  bool mSearched;
  std::unique_ptr<CCourse> mCourse;
  std::unique_ptr<CRManager> mRender;
};

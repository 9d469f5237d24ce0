#pragma once
// Small courses for tests: described in memory, and installed into the test
// process's install folder as the catalogue finds them.
#include <memory>
#include <string>

#include "CourseData/CourseLayout.h"
#include "Support/ScopedEnv.h"
#include "Win32/WinTypes.h"

class CCourse;
class CCourseManager;

namespace Support {

// The courses the build makes from Data/Courses/Source.
inline constexpr const char* kGorsebeck = "{36159A69-9C26-4266-AD1C-EE17B1925051}";
inline constexpr const char* kWrenfold = "{3E9A7C21-58D4-4B6F-A1C3-7D2E9F0B4A65}";

// A course of `holes` holes (pars 3, 4, 5 in turn) on a 100 x 100 yard square
// with an 11 x 11 grid 10 yards apart: rough, a fairway row along z = 40, a
// green around (80, 80) and a tee box around (10, 10); level at height 5 but
// for a rise to 9 along the east edge. Hole i tees off at (10 + i, 5, 10) and
// has its pins at (80, 5, 80) and (82, 5, 78).
CourseData::CourseDescription SmallCourse(const GUID& guid, int holes);
// Holes of one par and one length (in yards from every tee) on flat ground big enough for them.
CourseData::CourseDescription LongCourse(const GUID& guid, int holes, int par, float yards);

// The install folder's course folder (a host path), created when missing.
std::string InstalledCoursesFolder();
// Copies a course the build made (<stem>.tcr and <stem>.ini in builtFolder)
// there, replacing a copy already there; false on failure.
bool InstallBuiltCourse(const std::string& builtFolder, const char* stem);
// Installs the built course <stem>, lets the catalogue find it and loads the
// course of that GUID, as the player's pick would; null when a step fails.
CCourse* LoadBuiltCourse(CCourseManager& catalogue, const char* stem, const char* guidText);
// Writes <stem>.tcr (from the description) and <stem>.ini (with each hole's par and
// yardages, as the course maker writes them) there; false on failure.
bool InstallCourse(const std::string& stem, const std::string& name, const CourseData::CourseDescription& course);

// A small course (SmallCourse) that only this test sees: while it lives the install folder is one
// of the process's own, the build's with its course list holding the build's courses and this one
// (test processes share the build's folder, and a course left there shows in every other test's
// course list). Its file name and GUID (from guidText, its first part replaced) carry the process
// id all the same.
class ProcessCourse {
 public:
  ProcessCourse(const std::string& stem, const std::string& name, const char* guidText, int holes);
  ~ProcessCourse();
  ProcessCourse(const ProcessCourse&) = delete;
  ProcessCourse& operator=(const ProcessCourse&) = delete;
  bool Installed() const { return mInstalled; }
  const GUID& Guid() const { return mGuid; }

 private:
  std::string mStem;
  std::string mFolder;
  std::unique_ptr<ScopedEnv> mInstall;
  GUID mGuid{};
  bool mInstalled = false;
};

// The user folder's file of the user course <name>.tcc.
std::string CompositeCourseFile(const char* name);
// Writes that file: 18 holes taken in turn from the course holesFrom, but
// for hole otherHole (-1: none), taken from otherCourse; false on failure.
bool WriteCompositeCourse(const char* name, const GUID& holesFrom, int otherHole = -1, const GUID& otherCourse = {});
// Writes it and registers it in the catalogue under the GUID, as the start-up
// registers user courses (needs a booted kernel); false on failure.
bool InstallCompositeCourse(const GUID& guid, const char* name, const GUID& holesFrom);
// No installed, user or registered course is left for the catalogue to find.
void ForgetCourses();

}  // namespace Support

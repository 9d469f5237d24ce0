#pragma once
// Small courses for tests: described in memory, and installed into the test
// process's install folder as the catalogue finds them.
#include <string>

#include "CourseData/CourseLayout.h"
#include "Win32/WinTypes.h"

namespace Support {

// A course of `holes` holes (pars 3, 4, 5 in turn) on a 100 x 100 yard square
// with an 11 x 11 grid 10 yards apart: rough, a fairway row along z = 40, a
// green around (80, 80) and a tee box around (10, 10); level at height 5 but
// for a rise to 9 along the east edge. Hole i tees off at (10 + i, 5, 10) and
// has its pins at (80, 5, 80) and (82, 5, 78).
CourseData::CourseDescription SmallCourse(const GUID& guid, int holes);

// The install folder's course folder (a host path), created when missing.
std::string InstalledCoursesFolder();
// Copies a course the build made (<stem>.tcr and <stem>.ini in builtFolder)
// there, replacing a copy already there; false on failure.
bool InstallBuiltCourse(const std::string& builtFolder, const char* stem);
// Writes <stem>.tcr (from the description) and <stem>.ini there; false on failure.
bool InstallCourse(const std::string& stem, const std::string& name, const CourseData::CourseDescription& course);

}  // namespace Support

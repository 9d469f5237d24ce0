/*
 * Checks which course GUID a lesson gets from LessonPositions.ini, by pointing the install-folder
 * variable at a temporary folder and writing the ini there between lookups.
 */
#include "records/LessonCourses.h"

#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Host/RunTimeFolders.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"

namespace {

constexpr const char* kGorsebeck = "{6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B13}";
constexpr const char* kWrenfold = "{3E9A7C21-58D4-4B6F-A1C3-7D2E9F0B4A65}";

// The GUID starts zeroed, so a lookup that wrote nothing would show as a mismatch instead of
// leftover bytes.
std::string CourseOf(int lesson) {
  GUID guid{};
  GetLessonCourseFromIni(&guid, lesson);
  return Utils::FormatGuid(guid);
}

TEST(LessonCoursesTest, TheIniNamesALessonsCourseAndAnythingElseGivesGorsebeckHeath) {
  const std::string install = Support::MakeTempFolder("lessons");
  Support::ScopedEnv env{Platform::kInstallDirVariable, install};
  EXPECT_EQ(CourseOf(11), kGorsebeck);  // no file
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // lookups below read it.
  std::ofstream(install + "/LessonPositions.ini") << "[11]\nCourse=1\n[3]\nCourse=99\n[4]\nCourse=-2\n[5]\nCourse=abc\n";
  struct Row {
    int lesson;
    const char* course;
  };
  for (const Row& row : {Row{11, kWrenfold}, Row{3, kGorsebeck}, Row{4, kGorsebeck}, Row{5, kGorsebeck},
                         Row{6, kGorsebeck}})
    EXPECT_EQ(CourseOf(row.lesson), row.course) << row.lesson;
  GUID fallback{};
  GetDefaultLessonCourse(&fallback);
  EXPECT_EQ(Utils::FormatGuid(fallback), kGorsebeck);
  GetLessonCourseFromIni(nullptr, 11);
}

}  // namespace

#include "records/LessonCourses.h"

#include <array>
#include <string>

#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "model/ProfileC.h"

namespace {

constexpr std::array<const char*, 2> kLessonCourseGuids = {
    "{6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B13}",  // Gorsebeck Heath
    "{3E9A7C21-58D4-4B6F-A1C3-7D2E9F0B4A65}",  // Wrenfold
};

void CourseAt(GUID* out, int index) {
  if (index < 0 || index >= static_cast<int>(kLessonCourseGuids.size())) index = 0;
  Utils::ParseGuid(kLessonCourseGuids[static_cast<std::size_t>(index)], *out);
}

}  // namespace

void GetLessonCourseFromIni(GUID* out, int lesson) {
  if (!out) return;
  char install[MAX_PATH];
  const std::string file = std::string(GetInstallDir(install, sizeof install)) + kLessonPositionsFile;
  ProfileC ini(file.c_str());
  CourseAt(out, ini.GetInt(std::to_string(lesson).c_str(), "Course", 0));
}

void GetDefaultLessonCourse(GUID* out) {
  if (out) CourseAt(out, 0);
}

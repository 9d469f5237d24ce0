/*
 * Turns a lesson number into the GUID of the course it is played on. GetLessonGameCourse chooses
 * the route: the ini file when it exists, otherwise the built-in table, looked up with the lesson
 * held in the game settings. Both routes have the catalogue search for courses first, then write
 * into the caller's GUID and return that same pointer, so a call can be dereferenced in place.
 */
#include "records/LessonCourses.h"

#include <array>
#include <string>

#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/GameSettings.h"
#include "model/settings/ProfileC.h"

namespace {

constexpr const char* kCourse0 = "{36159A69-9C26-4266-AD1C-EE17B1925051}";  // Gorsebeck Heath
constexpr const char* kCourse1 = "{757E8475-7264-4D67-B62E-B7D9D1097979}";
constexpr const char* kCourse2 = "{C1CBE097-0ABA-4902-81BB-7A1FBE71F8A1}";
constexpr const char* kCourse3 = "{366C2847-A73C-4EB4-BF6A-70C952B8C3D5}";
constexpr const char* kCourse4 = "{B4022119-084F-4005-9722-81A02D149D84}";
constexpr const char* kCourse5 = "{D63F28C7-96E6-4871-BED3-B00A4BC3FF14}";
constexpr const char* kCourse6 = "{F80381AC-095A-45A6-8BBF-07153BA94CBD}";
constexpr const char* kCourse7 = "{98FEEEFD-79FC-4622-8F45-6A2A4F41507C}";
constexpr const char* kCourse8 = "{16C9E586-59A9-4C62-8AB5-0AE7BFE03D2F}";
constexpr const char* kCourse9 = "{FF76E5F5-E28A-4F6E-A3AA-E418E97CF5D0}";
constexpr const char* kCourse10 = "{AF2E2192-D025-4CD6-8E70-6244CD455178}";

// The position is the number written in the ini file, so Course=3 selects kCourse3. Reordering the
// entries would change what existing ini files mean.
constexpr std::array<const char*, 11> kLessonCourseTable = {kCourse0, kCourse1, kCourse2, kCourse3, kCourse4, kCourse5,
                                                            kCourse6, kCourse7, kCourse8, kCourse9, kCourse10};

// Lesson number -> its built-in course; lessons past the table get kCourse8.
constexpr std::array<const char*, 24> kDefaultLessonCourseTable = {
    kCourse8, kCourse5, kCourse5, kCourse5, kCourse3,  kCourse7, kCourse7, kCourse2,
    kCourse4, kCourse4, kCourse5, kCourse5, kCourse2,  kCourse8, kCourse8, kCourse0,
    kCourse2, kCourse1, kCourse0, kCourse6, kCourse10, kCourse0, kCourse6, kCourse4,
};

GUID Parse(const char* text) {
  GUID guid{};
  Utils::ParseGuid(text, guid);
  return guid;
}

// Does nothing when there is no kernel or no catalogue. The ini route passes false for practice
// and the built-in route true.
void FindCourses(bool practice) {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (CCourseManager* catalogue = kernel ? kernel->CourseManager() : nullptr) catalogue->FindAllCourses(practice, true);
}

// kLessonPositionsFile begins with its own backslash, so the folder and the name are joined
// without a separator.
std::string LessonIni() {
  char install[MAX_PATH];
  return std::string(GetInstallDir(install, sizeof install)) + kLessonPositionsFile;
}

}  // namespace

GUID BuiltInLessonCourse(int lesson) {
  // The range is checked while the number is still signed, so a negative lesson cannot become a
  // huge index. Lesson 4 gives kCourse3; lesson 24 is past the end and gives kCourse8.
  if (lesson < 0 || lesson >= static_cast<int>(kDefaultLessonCourseTable.size())) return Parse(kCourse8);
  return Parse(kDefaultLessonCourseTable[static_cast<std::size_t>(lesson)]);
}

GUID* GetLessonCourseFromIni(GUID* out, int lesson) {
  if (!out) return out;
  FindCourses(false);
  const std::string file = LessonIni();
  int index = 0;
  if (Utils::PathExists(file.c_str()))
    index = ProfileC(file.c_str()).GetInt(std::to_string(lesson).c_str(), "Course", 0);
  // Only an index outside the table reaches the built-in course: Course=11 for lesson 7 gives
  // kCourse2. A missing entry reads as 0, which is in range and selects kCourse0.
  if (index < 0 || index >= static_cast<int>(kLessonCourseTable.size()))
    *out = BuiltInLessonCourse(lesson);
  else
    *out = Parse(kLessonCourseTable[static_cast<std::size_t>(index)]);
  return out;
}

GUID* GetDefaultLessonCourse(GUID* out) {
  if (!out) return out;
  FindCourses(true);
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  *out = BuiltInLessonCourse(settings ? static_cast<int>(settings->CareerLessonType()) : 0);
  return out;
}

// The lesson argument counts only on the ini route. The other route reads CareerLessonType from
// the settings, so a caller has to store the lesson there first.
GUID* GetLessonGameCourse(GUID* out, int lesson) {
  if (Utils::PathExists(LessonIni().c_str())) return GetLessonCourseFromIni(out, lesson);
  return GetDefaultLessonCourse(out);
}

/*
 * Builds course descriptions in memory, writes them as course files, and makes the catalogue find
 * or forget them. A description becomes a .tcr and .ini pair in the install folder, while a
 * composite course becomes a .tcc file in the user folder plus a registry entry. The folders are
 * looked up on each call, so an install folder set for the process redirects everything that
 * follows. Files have to be in place before the catalogue searches, and the search has to come
 * before a load.
 */
#include "Support/CourseFixtures.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "CourseData/CourseFile.h"
#include "Host/RunTimeFolders.h"
#include "Support/BootedRoad.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseManager.h"
#include "model/files/TBFile.h"
#include "model/settings/RegEntry.h"

namespace Support {

CourseData::CourseDescription SmallCourse(const GUID& guid, int holes) {
  CourseData::CourseDescription d;
  d.guid = guid;
  d.min = APosition(0.0f, 0.0f, 0.0f);
  d.max = APosition(100.0f, 10.0f, 100.0f);
  CourseData::TerrainGrid& g = d.grid;
  g.columns = g.rows = 11;
  g.columnSpacing = g.rowSpacing = 10;
  // Samples are stored row by row, so the one at row r and column c has index r * 11 + c. Rows run
  // along z and columns along x: row 4, column 10 is index 54, at x = 100, z = 40.
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.columns; ++c) {
      g.heights.push_back(c == 10 ? 9.0f : 5.0f);
      BYTE surface = CourseData::SURFACE_ROUGH;
      if (r == 4) surface = CourseData::SURFACE_FAIRWAY;
      // Later tests override earlier ones. Rows and columns 7 to 9 cover 70 to 90 yards both ways,
      // which surrounds the pins.
      if (r >= 7 && c >= 7 && r <= 9 && c <= 9) surface = CourseData::SURFACE_GREEN;
      if (r == 1 && c == 1) surface = CourseData::SURFACE_TEE;
      g.surfaces.push_back(surface);
    }
  }
  for (int i = 0; i < holes; ++i) {
    CourseData::HoleRecord hole;
    hole.par = 3 + i % 3;
    hole.handicap = i + 1;
    for (APosition& tee : hole.tees) tee = APosition(10.0f + static_cast<float>(i), 5.0f, 10.0f);
    hole.pinCount = 2;
    hole.pins[0] = APosition(80.0f, 5.0f, 80.0f);
    hole.pins[1] = APosition(82.0f, 5.0f, 78.0f);
    hole.linePoints = 2;
    hole.line[0] = hole.tees[0];
    hole.line[1] = hole.pins[0];
    d.holes.push_back(hole);
  }
  return d;
}

CourseData::CourseDescription LongCourse(const GUID& guid, int holes, int par, float yards) {
  // The handicaps, pin count and two-point line are kept from the small course; ground, pars, tees
  // and pins are replaced below.
  CourseData::CourseDescription d = SmallCourse(guid, holes);
  d.max = APosition(3000.0f, 10.0f, 3000.0f);
  CourseData::TerrainGrid& g = d.grid;
  // 31 samples 100 yards apart span 30 * 100 = 3000 yards, matching the new maximum corner. Both
  // sample lists must be refilled to 31 * 31 = 961 entries to agree with these counts.
  g.columns = g.rows = 31;
  g.columnSpacing = g.rowSpacing = 100;
  g.heights.assign(static_cast<std::size_t>(g.columns * g.rows), 5.0f);
  g.surfaces.assign(static_cast<std::size_t>(g.columns * g.rows), CourseData::SURFACE_ROUGH);
  for (CourseData::HoleRecord& hole : d.holes) {
    hole.par = par;
    for (APosition& tee : hole.tees) tee = APosition(1000.0f, 5.0f, 1000.0f);
    // Tees stand at x = 1000 and the ground ends at 3000, so a hole stays on the grid up to 2000
    // yards. A 450-yard hole has its pins at x = 1450.
    hole.pins[0] = APosition(1000.0f + yards, 5.0f, 1000.0f);
    hole.pins[1] = hole.pins[0];
    hole.line[0] = hole.tees[0];
    hole.line[1] = hole.pins[0];
  }
  return d;
}

std::string InstalledCoursesFolder() {
  const std::string folder = Platform::InstallFolder().path + "/Courses";
  std::filesystem::create_directories(folder);
  return folder;
}

bool InstallCourse(const std::string& stem, const std::string& name, const CourseData::CourseDescription& course) {
  const CourseData::CourseBlock block = CourseData::BuildCourseBlock(course);
  const std::string base = InstalledCoursesFolder() + "/" + stem;
  std::string ini = "[Course]\nName=" + name + "\nGuid=" + Utils::FormatGuid(course.guid) + "\nInHouse=1\n";
  for (std::size_t h = 0; h < course.holes.size(); ++h)
    ini += "\n[Hole " + std::to_string(h + 1) + "]\n" + CourseData::HoleIniLines(course.holes[h]);
  // The steps stop at the first failure: an empty block writes no file, and the .ini is written
  // only once the .tcr has been.
  return !block.IsEmpty() && CourseData::WriteCourseFile((base + ".tcr").c_str(), block).ok() &&
         WriteTextFile(base + ".ini", ini);
}

bool InstallBuiltCourse(const std::string& builtFolder, const char* stem) {
  std::error_code error;
  for (const char* extension : {".tcr", ".ini"}) {
    const std::string name = std::string(stem) + extension;
    std::filesystem::copy_file(std::filesystem::path(builtFolder) / name,
                               std::filesystem::path(InstalledCoursesFolder()) / name,
                               std::filesystem::copy_options::overwrite_existing, error);
    // Stops at the first file that fails, so a missing .ini leaves the new .tcr in place.
    if (error) return false;
  }
  return true;
}

std::string CompositeCourseFile(const char* name) {
  return Platform::UserDataFolder().path + "/Courses/" + name + ".tcc";
}

bool WriteCompositeCourse(const char* name, const GUID& holesFrom, int otherHole, const GUID& otherCourse) {
  CompositeCourseSettings settings;
  settings.SetName(name);
  // The last argument cycles 0, 1, 2 over the 18 holes, so index 17 gets 2. With otherHole at -1
  // no index matches and holesFrom supplies every hole.
  for (int i = 0; i < 18; ++i) settings.SetHoleCourse(i, i == otherHole ? otherCourse : holesFrom, i % 3);
  std::error_code error;
  std::filesystem::create_directories(Platform::UserDataFolder().path + "/Courses", error);
  TBFile file(CompositeCourseFile(name).c_str(), "wb");
  // The close counts towards the result, so on success the file is finished before anyone reads
  // it.
  return settings.Serialize(file, true) && file.Close();
}

bool InstallCompositeCourse(const GUID& guid, const char* name, const GUID& holesFrom) {
  const std::string key = std::string(CCourseManager::kCoursesKey) + "\\" + Utils::FormatGuid(guid);
  // The file is written first, so a failed write leaves no registry entry pointing at it.
  return WriteCompositeCourse(name, holesFrom) &&
         CSystemCommand().CreateLPCourseRegEntry(key.c_str(), name, CompositeCourseFile(name).c_str());
}

void ForgetCourses() {
  std::error_code error;
  std::filesystem::remove_all(InstalledCoursesFolder(), error);
  std::filesystem::remove_all(Platform::UserDataFolder().path + "/Courses", error);
  for (const auto& registered : CCourseManager::RegisteredCourses(CCourseManager::kCoursesKey)) {
    // DeleteKey is called on the courses key, so it needs the name below it: the path without that
    // key and the one backslash after it.
    const std::string name = registered.keyPath.substr(std::string(CCourseManager::kCoursesKey).size() + 1);
    RegEntry(HKEY_LOCAL_MACHINE, CCourseManager::kCoursesKey).DeleteKey(name.c_str());
  }
}

CCourse* LoadBuiltCourse(CCourseManager& catalogue, const char* stem, const char* guidText) {
  GUID guid;
  if (!InstallBuiltCourse(QUILLON_BUILD_DIR "/Courses", stem) || !Utils::ParseGuid(guidText, guid)) return nullptr;
  // The search must run after the copy, or the load would ask for a course the catalogue has not
  // seen.
  catalogue.FindAllCourses(false, true);
  return catalogue.LoadCourse(guid);
}

ProcessCourse::ProcessCourse(const std::string& stem, const std::string& name, const char* guidText, int holes)
    : mStem(stem + std::to_string(getpid())), mFolder(TestRoot() + "/own-course-" + mStem) {
  if (!Utils::ParseGuid(guidText, mGuid)) return;
  // Only the first part changes: process 4660 gets a GUID starting 00001234 and keeps the rest of
  // guidText. A text that cannot be parsed has already returned, with nothing installed.
  mGuid.Data1 = static_cast<std::uint32_t>(getpid());
  std::error_code error;
  // Process ids are reused, so an earlier run may have left a folder of this name.
  std::filesystem::remove_all(mFolder, error);
  // Must come before InstallCourse, which asks for the install folder when it writes; otherwise
  // the course would land in the shared one.
  mInstall = std::make_unique<ScopedEnv>(Platform::kInstallDirVariable, InstallOfTheBuildsOwnCourses(mFolder));
  mInstalled = InstallCourse(mStem, name, SmallCourse(mGuid, holes));
}

ProcessCourse::~ProcessCourse() {
  // The override ends before the folder goes, so the install folder does not name a removed one.
  mInstall.reset();
  std::error_code error;
  std::filesystem::remove_all(mFolder, error);  // its links, not what they lead to
}

}  // namespace Support

/*
 * Fills in the description of one course or library, either from a registry key or from an ini
 * file in the installed courses folder. Each way in builds a fresh CourseInfoC and assigns it to
 * this object only once it is complete, so a failure changes nothing and a success leaves no field
 * over from earlier use. Which ini section and file extension apply comes from two virtual
 * methods, which is how a library runs through the same code as a course.
 */
#include "model/course/CourseInfoC.h"

#include <cstring>
#include <string>

#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "model/settings/CachedProfileC.h"
#include "model/settings/RegEntry.h"

namespace {

bool EndsWithNoCase(const CString& text, const char* ending) {
  const int length = static_cast<int>(std::strlen(ending));
  return text.GetLength() >= length && text.Right(length).CompareNoCase(ending) == 0;
}

// A registry text value, always terminated; empty when missing.
CString ReadText(RegEntry& entry, const char* name) {
  // The buffer is zeroed and one character longer than the size given to GetValue, so a value that
  // fills it still ends in a NUL.
  char buffer[MAX_PATH + 1] = {};
  if (!entry.GetValue(name, buffer, MAX_PATH)) return CString();
  return CString(buffer);
}

}  // namespace

CourseInfoC::CourseInfoC() : mFullSwap(0), mComposite(0), mInHouse(0), mSwapSize(0) {}

bool CourseInfoC::ReadsAsComposite() const { return IsCompositeCourse() && EndsWithNoCase(mFileName, ".tcc"); }

bool CourseInfoC::Init(CourseRegEntry& entry, GUID guid) {
  const CString file = ReadText(entry, "Filename");
  if (file.IsEmpty()) return false;
  CourseInfoC info;
  info.mName = ReadText(entry, "Name");
  info.mFileName = file;
  info.mGuid = guid;
  // The composite mark follows the file's extension, whatever its case: "Mix.TCC" sets it,
  // "Mix.tcr" does not.
  info.SetCompositeCourse(EndsWithNoCase(file, ".tcc"));
  CourseInfoC::operator=(info);
  return true;
}

bool CourseInfoC::Init(GUID guid) {
  const CString folder = InstalledFolder();
  if (folder.IsEmpty()) return false;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA(folder + "\\*.ini", &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool initialised = false;
  do {
    // In a do-while loop, continue jumps to the condition, so the search still moves on to the
    // next file.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    CourseInfoC info;
    if (ReadDescription(folder + "\\" + found.cFileName, DescriptionSection(), FileExtension(), info) &&
        info.GetGuid() == guid) {
      CourseInfoC::operator=(info);
      initialised = true;
    }
  } while (!initialised && FindNextFileA(find, &found));
  FindClose(find);
  return initialised;
}

bool CourseInfoC::InitFromDescription(const char* iniPath) {
  CourseInfoC info;
  if (!ReadDescription(iniPath, DescriptionSection(), FileExtension(), info)) return false;
  CourseInfoC::operator=(info);
  return true;
}

bool CourseInfoC::ReadDescription(const char* iniPath, const char* section, const char* extension, CourseInfoC& info) {
  if (!iniPath || !EndsWithNoCase(iniPath, ".ini")) return false;
  const std::string path(iniPath);
  const std::size_t slash = path.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // The test for ".ini" above guarantees at least four characters to drop. For
  // "D:\Courses\Links.ini" and ".tcr" the folder is "D:\Courses", the stem "Links" and the course
  // file "D:\Courses\Links.tcr".
  const std::string stem = name.substr(0, name.size() - 4);

  CachedProfileC ini(iniPath);
  char text[MAX_PATH + 1] = {};
  GUID guid;
  if (!ini.GetString(section, "Guid", text, sizeof text) || !Utils::ParseGuid(text, guid)) return false;
  info.mGuid = guid;
  info.mFileName = (folder + "\\" + stem + extension).c_str();
  if (ini.GetString(section, "Name", text, sizeof text)) info.mName = text;
  // The optional files lie in the description's folder.
  const struct {
    const char* key;
    CString CourseInfoC::*field;
  } files[] = {{"Picture", &CourseInfoC::mPictureFile}, {"Flag", &CourseInfoC::mFlagFile},
               {"Music", &CourseInfoC::mMusicFile},     {"Movie", &CourseInfoC::mAviFile},
               {"Text", &CourseInfoC::mTextFile},       {"Audio", &CourseInfoC::mAudioPath},
               {"Logo", &CourseInfoC::mCourseLogoPath}};
  // Each key is paired with the member it fills. Only the path is put together here; whether the
  // file exists is not looked at.
  for (const auto& file : files) {
    if (ini.GetString(section, file.key, text, sizeof text)) info.*file.field = (folder + "\\" + text).c_str();
  }
  info.mInHouse = ini.GetInt(section, "InHouse", 0) != 0 ? 1 : 0;
  return true;
}

char* CourseInfoC::GetStatsFile(char* buffer, const GUID* guid, std::size_t size) {
  if (!buffer || size == 0) return buffer;
  // Emptied first, so every early return below hands back an empty string rather than old
  // contents.
  buffer[0] = 0;
  if (!guid) return buffer;
  char user[MAX_PATH];
  GetUserDataPath(user, sizeof user);
  if (!user[0]) return buffer;
  const std::string path = std::string(user) + "\\Course Stats\\" + Utils::FormatGuid(*guid) + ".sta";
  // The size has to cover the terminator too: with 260, a path of 259 characters is copied and one
  // of 260 leaves the buffer empty.
  if (path.size() < size) std::memcpy(buffer, path.c_str(), path.size() + 1);
  return buffer;
}

CString CourseInfoC::InstalledFolder() {
  char install[MAX_PATH];
  GetInstallDir(install, sizeof install);
  if (!install[0]) return CString();
  return CString(install) + "\\Courses";
}

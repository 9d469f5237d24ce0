/*
 * Hands out the kernel's game, render and machine settings, and looks after user courses, the
 * front end's preview golfer and network golfers who have left. A user course is a file in the
 * user's courses folder plus a registry key, tied together by a GUID that comes from the key's
 * name. Creation makes its checks first, then writes the file and then the key, and takes both
 * back when the key fails; deletion removes the file first and the key last. Without a kernel the
 * methods do nothing and answer null, false or 0.
 */
#include "model/Commands/SystemCommand.h"

#include <strings.h>

#include <cctype>
#include <string>

#include "CourseData/CourseFile.h"
#include "CourseData/CourseLayout.h"
#include "Engine/KernelState.h"
#include "Engine/NameText.h"
#include "Engine/PlayerFile.h"
#include "Mfc/CString.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/CrcC.h"
#include "model/settings/RegEntry.h"

CGameSettings* CSystemCommand::GetGameSettings() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? &state->gameSettings : nullptr;
}

CRenderSettings* CSystemCommand::GetRenderSettings() { return mKernel ? mKernel->RenderSettings() : nullptr; }

CMachineSettings* CSystemCommand::GetMachineSettings() { return mKernel ? mKernel->MachineSettings() : nullptr; }

namespace {

// A GUID made from a name: the same name, in either case, gives the same GUID
// (marked as a name-based GUID by its version and variant bits).
GUID NameGuid(const std::string& name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Each checksum fills a quarter of the GUID. They run over "0:name" to "3:name", so that the
  // four words are not copies of one another.
  DWORD words[4];
  for (int i = 0; i < 4; ++i) {
    const std::string part = std::to_string(i) + ":" + lower;
    words[i] = CrcC::Of(part.data(), part.size()).GetVal();
  }
  GUID guid;
  guid.Data1 = words[0];
  guid.Data2 = static_cast<WORD>(words[1]);
  // The top four bits are replaced by version 5: a second word of 0xABCD1234 gives Data2 0x1234
  // and Data3 0x5BCD.
  guid.Data3 = static_cast<WORD>((words[1] >> 16 & 0x0FFF) | 0x5000);
  for (int i = 0; i < 4; ++i) guid.Data4[i] = static_cast<BYTE>(words[2] >> (8 * i));
  for (int i = 0; i < 4; ++i) guid.Data4[4 + i] = static_cast<BYTE>(words[3] >> (8 * i));
  // The variant takes the top two bits, so 0xFF becomes 0xBF. It has to follow the loops, which
  // write this byte whole.
  guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);
  return guid;
}

bool SetText(RegEntry& entry, const char* name, const std::string& text) {
  // The size counts the terminating null, which belongs to the data of a REG_SZ value.
  return entry.SetValue(name, text.c_str(), static_cast<DWORD>(text.size() + 1), REG_SZ);
}

// The GUID a user course's key gives it: the key's name when that is a GUID.
GUID KeyGuid(const std::string& stem) {
  GUID guid;
  if (!Utils::ParseGuid(stem.c_str(), guid)) guid = NameGuid(stem);
  return guid;
}

std::string UserCoursesFolder() {
  char buffer[MAX_PATH];
  return std::string(GetUserDataPath(buffer, sizeof buffer)) + "\\Courses";
}

// A path with one kind of separator, for comparing.
std::string Slashed(std::string path) {
  // Trailing separators go too, so "C:\Courses\" and "C:/Courses" compare equal; a lone "/" is
  // kept.
  for (char& c : path)
    if (c == '\\') c = '/';
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Whether the file lies right inside the folder (not below, not beside).
bool DirectlyInside(const std::string& file, const std::string& folder) {
  const std::string path = Slashed(file);
  const std::size_t cut = path.rfind('/');
  if (cut == std::string::npos) return false;
  const std::string leaf = path.substr(cut + 1);
  // The folder part must match whole, in either case. Nothing is resolved: for "<folder>\..\x.tcc"
  // that part is "<folder>/..", which differs, so the file counts as outside.
  return strcasecmp(path.substr(0, cut).c_str(), Slashed(folder).c_str()) == 0 && Engine::IsFileNameText(leaf.c_str());
}

// Looks only at the catalogue's list as it stands, so the caller has it searched first.
bool Listed(CCourseManager& catalogue, const GUID& guid) {
  POSITION at = catalogue.GetCourseInfoList().GetHeadPosition();
  while (at) {
    const CourseInfoC* info = catalogue.GetCourseInfoList().GetNext(at);
    if (info && info->GetGuid() == guid) return true;
  }
  return false;
}

// Asks the registered keys rather than the list, which also finds a course registered since the
// catalogue's last search.
bool Registered(const GUID& guid) {
  for (const CCourseManager::RegisteredCourse& course : CCourseManager::RegisteredCourses(CCourseManager::kCoursesKey))
    if (course.guid == guid) return true;
  return false;
}

// The holes of an installed course's file; 0 when it does not read.
int InstalledHoles(const CourseInfoC& course) {
  CourseData::CourseBlock block;
  if (!CourseData::ReadCourseFile(course.GetFileName(), block).ok() || !block.Header()) return 0;
  return static_cast<int>(CourseData::ReadHoles(*block.Header()).size());
}

}  // namespace

bool CSystemCommand::CreateLPCourseRegEntry(const char* keyPath, const char* name, const char* filePath) {
  if (!mKernel || !keyPath || !filePath || !*filePath) return false;
  // Only a key of its own right below the catalogue's key is ever searched.
  const std::string prefix = std::string(CCourseManager::kCoursesKey) + "\\";
  const std::string key(keyPath);
  // The length test refuses the bare prefix, which would leave an empty stem. Below it, "Foo"
  // passes and "Foo\Bar" is refused for its backslash, all before the entry is opened.
  if (key.size() <= prefix.size() || strncasecmp(key.c_str(), prefix.c_str(), prefix.size()) != 0) return false;
  const std::string stem = key.substr(prefix.size());
  if (stem.find('\\') != std::string::npos) return false;
  CreateRegEntry entry(HKEY_LOCAL_MACHINE, keyPath);
  // The chain stops at the first value that fails and leaves the earlier ones in the key;
  // CreateLPCourseSettings deletes the key in that case.
  return SetText(entry, "Filename", filePath) && SetText(entry, "Name", name ? name : "") &&
         SetText(entry, "Guid", Utils::FormatGuid(KeyGuid(stem)));
}

int CSystemCommand::CreateLPCourseSettings(GUID& course, const char* name) {
  CCourseManager* catalogue = mKernel ? mKernel->CourseManager() : nullptr;
  CString trimmed(name ? name : "");
  trimmed.TrimLeft();
  trimmed.TrimRight();
  const std::string title = trimmed.GetString();
  // A new name, typed, that becomes the file's name: nothing but a plain file name is taken.
  if (!catalogue || !Engine::IsTypedNameText(title) || !Engine::IsFileNameText(title.c_str())) return 0;
  catalogue->EnsureSearched();
  CourseInfoC* source = Listed(*catalogue, course) ? catalogue->GetCourseInfo(course) : nullptr;
  // A composite course is no source: the new course refers to holes of an installed course's own
  // file.
  if (!source || source->IsCompositeCourse()) return 0;
  const int holes = InstalledHoles(*source);
  // The registry entry derives its GUID from the key's last part, which is this same title, so the
  // GUID handed back is the one registered.
  const GUID made = KeyGuid(title);
  const std::string folder = UserCoursesFolder();
  const std::string path = folder + "\\" + title + ".tcc";
  // Another course's file or GUID is never taken over.
  if (holes <= 0 || Listed(*catalogue, made) || Registered(made) || Utils::PathExists(path.c_str())) return 0;

  CompositeCourseSettings settings;
  settings.SetName(title.c_str());
  // A shorter course repeats: with 9 holes, hole 9 takes the course's hole 0 and hole 17 its hole
  // 8.
  for (int hole = 0; hole < CompositeCourseSettings::kNumHoles; ++hole)
    settings.SetHoleCourse(hole, course, hole % holes);
  if (!Engine::MakeFolders(folder) || Utils::WriteWholeFileAtomically(path.c_str(), settings.Image()) != ERROR_SUCCESS)
    return 0;
  const std::string key = std::string(CCourseManager::kCoursesKey) + "\\" + title;
  if (!CreateLPCourseRegEntry(key.c_str(), title.c_str(), path.c_str())) {
    // Neither half may stay behind: a leftover file or key would make the next try with this name
    // fail the checks above.
    DeleteFileA(path.c_str());
    RegEntry(HKEY_LOCAL_MACHINE, CCourseManager::kCoursesKey).DeleteKey(title.c_str());
    return 0;
  }
  // Assigned only after everything is written, so a failure leaves the caller's GUID as it was.
  course = made;
  return 1;
}

int CSystemCommand::DeleteLPCourseSettings(const GUID& course) {
  if (!mKernel) return 0;
  const std::string parent(CCourseManager::kCoursesKey);
  for (const CCourseManager::RegisteredCourse& registered : CCourseManager::RegisteredCourses(parent.c_str())) {
    if (!(registered.guid == course)) continue;
    char file[MAX_PATH] = {};
    RegEntry entry(HKEY_LOCAL_MACHINE, registered.keyPath.c_str());
    if (!entry.GetValue("Filename", file, sizeof file) || !DirectlyInside(file, UserCoursesFolder())) return 0;
    // The entry is closed before the key it stands on is deleted.
    entry.Close();
    // A file already missing is no failure, and the entry still goes. When the deletion fails the
    // key stays, so the course can still be found and removed later.
    if (Utils::PathExists(file) && !DeleteFileA(file)) return 0;
    // Skips the parent key and its backslash, as DeleteKey is called on the parent with the name
    // below it.
    const std::string stem = registered.keyPath.substr(parent.size() + 1);
    return RegEntry(HKEY_LOCAL_MACHINE, parent.c_str()).DeleteKey(stem.c_str()) ? 1 : 0;
  }
  return 0;
}

void CSystemCommand::InitUnivGolfer() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  // The old golfer goes before the body is replaced, because it was given a pointer to that body.
  state->univPlayer.reset();
  state->univBody = Golfer();
  // Set before the profile is looked up, so it holds even when no golfer is found and univPlayer
  // stays empty.
  state->univGolfer = true;
  char profile[MAX_PATH];
  const PlayerReference* reference = state->gameSettings.FindPlayerNamed(GetCurrentProfile(profile, sizeof profile));
  if (!reference) return;
  state->univPlayer = reference->GetPlayer()->Clone();
  // The copy gets the state's body first and its look is then put on that body, leaving the
  // profile's own golfer untouched.
  state->univPlayer->SetBody(&state->univBody);
  state->univPlayer->GetLook().PutOn(state->univBody);
}

void CSystemCommand::DeleteUnivGolfer() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->univPlayer.reset();
  state->univGolfer = false;
}

bool CSystemCommand::ViewsOnTop() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->viewsOnTop;
}

bool CSystemCommand::SuspendRemotePlayer(int networkId) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  // An id of 255 or less is refused without asking the state; 256 is the first one passed on.
  return state && networkId >= 256 && state->MarkNetPlayerGone(networkId);
}

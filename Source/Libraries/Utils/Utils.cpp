/*
 * Backs the utility functions with one shared state record and adds stateless helpers for text,
 * paths and folders. Install folder, profile, main window and random generator sit behind a single
 * mutex, and text is copied out under the lock, then written to the caller's buffer after it is
 * released. SetInstallDir may be skipped, as GetInstallDir then asks the platform itself. Folder
 * copying runs from CopyDirectory through CopyFolder, which walks entries with ForEachEntry and
 * calls itself for subfolders; a failure is recorded by Fail and passed up as false.
 */
#include "Utils/Utils.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "Host/ByteOrder.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"
#include "Win32/Files.h"
#include "model/settings/RegEntry.h"

namespace {

// The mutex is not recursive, so code that holds it must not call another function here that takes
// it.
struct UtilsState {
  std::mutex lock;
  std::string installDir;  // empty until SetInstallDir finds it
  std::string profile;
  HWND mainWindow = nullptr;
  // ResetProcessState uses this same seed, so a reset returns to the sequence a fresh process
  // starts with.
  std::mt19937 random{5489u};
};

// Built on the first call, so it is ready even for callers that run during static initialisation.
UtilsState& State() {
  static UtilsState state;
  return state;
}

// Copies text with its terminator when it fits; otherwise leaves the buffer empty.
char* CopyToBuffer(const std::string& text, char* buffer, std::size_t size) {
  // A null or zero-sized buffer has no room even for a terminator, so it is handed back untouched.
  if (!buffer || size == 0) return buffer;
  // The added 1 is the terminator: a buffer of 260 takes at most 259 characters.
  if (text.size() + 1 > size) {
    buffer[0] = '\0';
    return buffer;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

// INVALID_FILE_ATTRIBUTES has its bits all set, the directory bit included, so it must be ruled
// out before that bit is tested.
bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// The disk is checked before the lock is taken, and on failure a folder stored earlier stays in
// place.
bool SetInstallDir() {
  Platform::FolderResult folder = Platform::InstallFolder();
  if (!folder.ok() || !IsFolder(folder.path)) return false;
  std::lock_guard<std::mutex> hold(State().lock);
  State().installDir = folder.path;
  return true;
}

char* GetInstallDir(char* buffer, std::size_t size) {
  std::string folder;
  {
    std::lock_guard<std::mutex> hold(State().lock);
    folder = State().installDir;
  }
  // Before SetInstallDir the folder is the one it would find.
  if (folder.empty()) folder = Platform::InstallFolder().path;
  return CopyToBuffer(folder, buffer, size);
}

char* GetMovieInstallDir(char* buffer, std::size_t size) {
  char install[MAX_PATH];
  GetInstallDir(install, sizeof install);
  return CopyToBuffer(std::string(install) + "\\Movies", buffer, size);
}

std::wstring StringToWString(const char* text) {
  std::wstring wide;
  if (!text) return wide;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    const unsigned char lead = *p;
    const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
    // The lead byte gives its low bits and each continuation byte adds six: C3 A9 starts as 3 and
    // becomes (3 << 6) | 0x29 = 0xE9. The terminating zero is no continuation byte, so a sequence
    // cut short by the end of the text stops the loop there.
    std::uint32_t code = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : lead & 0x1Fu;
    int taken = 0;
    while (extra && taken < extra && (p[1 + taken] & 0xC0) == 0x80) code = (code << 6) | (p[1 + taken++] & 0x3Fu);
    // Plain ASCII comes this way too. After a broken sequence just the lead byte is consumed, so
    // the bytes behind it are tried again as possible leads.
    if (extra == 0 || taken < extra) {
      wide += static_cast<wchar_t>(lead);
      ++p;
      continue;
    }
    wide += static_cast<wchar_t>(code);
    p += 1 + extra;
  }
  return wide;
}

char* GetUserDataPath(char* buffer, std::size_t size) {
  return CopyToBuffer(Platform::UserDataFolder().path, buffer, size);
}

void SetCurrentProfile(const char* name) {
  std::lock_guard<std::mutex> hold(State().lock);
  // A null name clears the profile, since a std::string must not be assigned a null pointer.
  State().profile = name ? name : "";
}

char* GetCurrentProfile(char* buffer, std::size_t size) {
  std::string profile;
  {
    std::lock_guard<std::mutex> hold(State().lock);
    profile = State().profile;
  }
  return CopyToBuffer(profile, buffer, size);
}

void SetMainHWND(HWND window) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().mainWindow = window;
}

HWND GetMainHWND() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().mainWindow;
}

// Takes its seed from the system's random device. No lock is held here because SetRandomSeed takes
// it.
void randomize() {
  std::random_device device;
  SetRandomSeed(device());
}

void SetRandomSeed(std::uint32_t seed) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().random.seed(seed);
}

int random(int n) {
  if (n < 1) return 0;
  // Rejection keeps every result equally likely; the mapping is ours so a seed
  // gives the same sequence whatever the standard library.
  const std::uint32_t range = static_cast<std::uint32_t>(n);
  // The highest draw accepted, chosen so that the accepted draws number a multiple of range. For n
  // = 10 the remainder is (5 + 1) % 10 = 6, so the limit is 4294967289 and the top six draws are
  // thrown away; for a power of two the remainder is 0 and nothing is rejected.
  const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % range + 1) % range;
  std::lock_guard<std::mutex> hold(State().lock);
  std::uint32_t draw;
  do {
    draw = static_cast<std::uint32_t>(State().random());
  } while (draw > limit);
  return static_cast<int>(draw % range);
}

float rn() {
  std::lock_guard<std::mutex> hold(State().lock);
  // The top 24 bits: every value is a float exactly, and 1 is never reached.
  return static_cast<float>(static_cast<std::uint32_t>(State().random()) >> 8) / 16777216.0f;
}

int GetLanguage() {
  // This default stands unless the registry gives exactly four bytes. They are read low byte
  // first: 07 04 00 00 is 0x0407, or 1031, which answers 1.
  DWORD id = 1033;
  BYTE bytes[4];
  RegEntry product(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall");
  if (product.GetValue("Language", bytes, sizeof bytes) == sizeof bytes) id = Platform::LoadLE<DWORD>(bytes);
  switch (id) {
    case 1031: return 1;
    case 1036: return 2;
    default: return 0;
  }
}

// The cast keeps the low 32 bits, so the count wraps after about 49.7 days. Take differences in
// unsigned arithmetic, which stay right across one wrap.
DWORD GetAccurateTickCount() { return static_cast<DWORD>(Platform::GetClock().NowMs()); }

// Missing separators are filled in part by part: "C", "saves", "slot" and "sav" give
// "C:saves\slot.sav". No backslash is put after the drive, and an empty directory or extension
// adds no separator or dot.
CString Make(const char* drive, const char* directory, const char* name, const char* extension) {
  std::string path;
  if (drive && *drive) {
    path += drive;
    if (path.back() != ':') path += ':';
  }
  if (directory && *directory) {
    path += directory;
    char last = path.back();
    if (last != '\\' && last != '/') path += '\\';
  }
  if (name) path += name;
  if (extension && *extension) {
    if (extension[0] != '.') path += '.';
    path += extension;
  }
  return CString(path.c_str(), static_cast<int>(path.size()));
}

namespace {

// Callers append "\" and a name, so the end must be bare; a lone separator is kept rather than
// leaving an empty path.
std::string WithoutTrailingSeparator(const char* folder) {
  std::string f = folder;
  while (f.size() > 1 && (f.back() == '\\' || f.back() == '/')) f.pop_back();
  return f;
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// Answers false in every case, so callers can return it directly or put it after ||.
bool Fail(CopyDirectoryFailure* failure, const std::string& path, DWORD error) {
  if (failure) *failure = {path, error};
  SetLastError(error);
  return false;
}

// Calls visit for each entry of folder matching pattern but "." and ".."; stops
// when visit answers false. A pattern that matches nothing is no failure.
template <typename Visit>
bool ForEachEntry(const std::string& folder, const char* pattern, CopyDirectoryFailure* failure, Visit visit) {
  WIN32_FIND_DATAA data;
  const std::string search = folder + "\\" + pattern;
  HANDLE find = FindFirstFileA(search.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || Fail(failure, search, error);
  }
  bool ok = true;
  do {
    if (!IsDotEntry(data.cFileName)) ok = visit(data);
  } while (ok && FindNextFileA(find, &data));
  // Read before FindClose, which may change the last error. It matters only when visit never
  // stopped the loop; then ERROR_NO_MORE_FILES marks a normal end and anything else a broken
  // listing.
  DWORD error = GetLastError();
  FindClose(find);
  return ok && (error == ERROR_NO_MORE_FILES || Fail(failure, search, error));
}

// Works in two passes: first the files that match the pattern, then, if recursive, the subfolders.
// The destination is made before either, so a folder without matching files still appears in the
// copy.
bool CopyFolder(const std::string& source, const std::string& destination, const char* pattern, bool recursive,
                CopyDirectoryFailure* failure) {
  DWORD attributes = GetFileAttributesA(source.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Fail(failure, source, GetLastError());
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Fail(failure, source, ERROR_DIRECTORY);
  if (!CreateDirectoryA(destination.c_str(), nullptr)) {
    DWORD error = GetLastError();
    DWORD existing = GetFileAttributesA(destination.c_str());
    // A destination that is already a folder is fine and gets merged into; a file of that name is
    // a failure.
    if (error != ERROR_ALREADY_EXISTS || existing == INVALID_FILE_ATTRIBUTES || !(existing & FILE_ATTRIBUTE_DIRECTORY))
      return Fail(failure, destination, error);
  }
  bool ok = ForEachEntry(source, pattern, failure, [&](const WIN32_FIND_DATAA& entry) {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    const std::string from = source + "\\" + entry.cFileName;
    const std::string to = destination + "\\" + entry.cFileName;
    // FALSE lets the copy overwrite a file already at the destination.
    return CopyFileA(from.c_str(), to.c_str(), FALSE) || Fail(failure, from, GetLastError());
  });
  if (!ok || !recursive) return ok;
  // Lists with "*" instead of the caller's pattern, because "*.txt" would otherwise hide a
  // subfolder named "maps" and the text files in it.
  return ForEachEntry(source, "*", failure, [&](const WIN32_FIND_DATAA& entry) {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    return CopyFolder(source + "\\" + entry.cFileName, destination + "\\" + entry.cFileName, pattern, true, failure);
  });
}

}  // namespace

bool CopyDirectory(const char* source, const char* destination, const char* pattern, bool recursive,
                   CopyDirectoryFailure* failure) {
  // Cleared first so that a record reused from an earlier call does not show an old failure after
  // a success.
  if (failure) *failure = {};
  if (!source || !*source || !destination || !*destination) return Fail(failure, {}, ERROR_INVALID_PARAMETER);
  return CopyFolder(WithoutTrailingSeparator(source), WithoutTrailingSeparator(destination),
                    pattern && *pattern ? pattern : "*.*", recursive, failure);
}

namespace Utils {

void ResetProcessState() {
  std::lock_guard<std::mutex> hold(State().lock);
  State().installDir.clear();
  State().profile.clear();
  State().mainWindow = nullptr;
  State().random.seed(5489u);
}

}  // namespace Utils

bool DeleteDirecory(const char* folder) {
  const Platform::PathResult host = Platform::HostPath(folder);
  if (!host.ok()) {
    SetLastError(host.error);
    return false;
  }
  std::error_code error;
  // symlink_status looks at the path itself, so a link to a folder reports as a link and is
  // refused below; status would follow it.
  const std::filesystem::file_status status = std::filesystem::symlink_status(host.path, error);
  if (error || status.type() != std::filesystem::file_type::directory) {
    SetLastError(error ? ERROR_PATH_NOT_FOUND : ERROR_DIRECTORY);
    return false;
  }
  // remove_all takes links away as links: nothing outside the folder goes.
  std::filesystem::remove_all(host.path, error);
  if (error) {
    Platform::SetLastErrorFromErrno(error.value(), host.path);
    return false;
  }
  return true;
}

// Because parts is emptied before text is read, text must not point into one of its strings.
int SplitString(const char* text, const char* separators, std::vector<std::string>& parts) {
  parts.clear();
  if (!text || !*text) return 0;
  const std::string whole(text);
  const std::string stops(separators ? separators : "");
  std::size_t start = 0;
  for (;;) {
    const std::size_t stop = stops.empty() ? std::string::npos : whole.find_first_of(stops, start);
    parts.push_back(whole.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
    if (stop == std::string::npos) break;
    // This may equal the text's length when a separator comes last; substr accepts that and gives
    // an empty part, so "4," yields "4" and "".
    start = stop + 1;
  }
  return static_cast<int>(parts.size());
}

#include "Utils/Utils.h"

#include <sys/stat.h>

#include <cstring>
#include <mutex>
#include <random>

#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"

namespace {

struct UtilsState {
  std::mutex lock;
  std::string installDir;  // empty until SetInstallDir finds it
  std::string profile;
  HWND mainWindow = nullptr;
  std::mt19937 random{5489u};
};

UtilsState& State() {
  static UtilsState state;
  return state;
}

// Copies text with its terminator when it fits; otherwise leaves the buffer empty.
char* CopyToBuffer(const std::string& text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return buffer;
  if (text.size() + 1 > size) {
    buffer[0] = '\0';
    return buffer;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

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

char* GetUserDataPath(char* buffer, std::size_t size) {
  return CopyToBuffer(Platform::UserDataFolder().path, buffer, size);
}

void SetCurrentProfile(const char* name) {
  std::lock_guard<std::mutex> hold(State().lock);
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
  const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % range + 1) % range;
  std::lock_guard<std::mutex> hold(State().lock);
  std::uint32_t draw;
  do {
    draw = static_cast<std::uint32_t>(State().random());
  } while (draw > limit);
  return static_cast<int>(draw % range);
}

DWORD GetAccurateTickCount() { return static_cast<DWORD>(Platform::GetClock().NowMs()); }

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

namespace Utils {

void ResetProcessState() {
  std::lock_guard<std::mutex> hold(State().lock);
  State().installDir.clear();
  State().profile.clear();
  State().mainWindow = nullptr;
  State().random.seed(5489u);
}

}  // namespace Utils

/*
 * Works out the folders the program uses at run time and returns each as a path or a Windows error
 * code. An override variable wins, then the XDG variables or HOME; a variable that is set but
 * empty counts as unset. Every folder candidate passes through Checked, which trims and bounds it.
 * Only the runtime folder is also created and inspected, while the others are returned without a
 * test that they exist.
 */
#include "Host/RunTimeFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace Platform {
namespace {

// Keeps a lone "/" whole, while "/opt/game//" becomes "/opt/game". An empty path can come from
// ParentOf and is reported as not found.
FolderResult Checked(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  if (path.empty()) return {{}, ERROR_PATH_NOT_FOUND};
  if (path.size() > kMaxFolderLength) return {{}, ERROR_FILENAME_EXCED_RANGE};
  return {path, ERROR_SUCCESS};
}

const char* NonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

// $XDG_<name>, else $HOME/<fallback>, then the program's own folder name.
FolderResult XdgFolder(const char* xdgVariable, const char* homeFallback) {
  if (const char* xdg = NonEmptyEnv(xdgVariable)) return Checked(std::string(xdg) + "/Brackenfall");
  if (const char* home = NonEmptyEnv("HOME")) return Checked(std::string(home) + "/" + homeFallback + "/Brackenfall");
  return {{}, ERROR_PATH_NOT_FOUND};
}

// InstallFolder applies this twice: "/opt/game/bin/app" gives "/opt/game/bin", then "/opt/game".
// The root is its own parent.
std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Other users must not reach our lock files (a folder under /tmp has a name anyone
// can guess): only a real folder of ours that nobody else may write to is used,
// never a link planted in its place.
DWORD CheckOwnFolder(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return ERROR_PATH_NOT_FOUND;
  // 022 holds the write bits of group and others: mode 0755 passes, 0775 is refused.
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 022) != 0) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

}  // namespace

DWORD CreatePrivateFolders(const std::string& path) {
  // Starting at 1 skips the leading slash, so "/a/b" makes "/a" and then "/a/b".
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
    if (slash == std::string::npos) break;
  }
  // mkdir also reports EEXIST for a plain file, so the result must still be proved a folder.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_SUCCESS;
}

FolderResult ExecutablePath() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {{}, ERROR_FILE_NOT_FOUND};
  std::string path(buffer.data(), static_cast<std::size_t>(n));
  if (path.size() > kMaxFolderLength) return {{}, ERROR_FILENAME_EXCED_RANGE};
  return {path, ERROR_SUCCESS};
}

FolderResult InstallFolder() {
  if (const char* dir = NonEmptyEnv(kInstallDirVariable)) return Checked(dir);
  FolderResult exe = ExecutablePath();
  if (!exe.ok()) return exe;
  return Checked(ParentOf(ParentOf(exe.path)));
}

FolderResult UserDataFolder() {
  if (const char* dir = NonEmptyEnv(kUserDirVariable)) return Checked(dir);
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

FolderResult RegistryFolder() {
  if (const char* dir = NonEmptyEnv(kRegistryDirVariable)) return Checked(dir);
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

FolderResult RuntimeFolder() {
  FolderResult folder;
  if (const char* dir = NonEmptyEnv(kRuntimeDirVariable))
    folder = Checked(dir);
  else if (const char* xdg = NonEmptyEnv("XDG_RUNTIME_DIR"))
    folder = Checked(std::string(xdg) + "/Brackenfall");
  else
    folder = Checked("/tmp/Brackenfall-" + std::to_string(getuid()));
  if (!folder.ok()) return folder;
  if (DWORD error = CreatePrivateFolders(folder.path)) return {{}, error};
  // A folder that already existed keeps its owner and mode through the step above, so this check
  // must follow it.
  if (DWORD error = CheckOwnFolder(folder.path)) return {{}, error};
  return folder;
}

}  // namespace Platform

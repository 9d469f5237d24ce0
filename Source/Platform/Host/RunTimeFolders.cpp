#include "Host/RunTimeFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Platform {
namespace {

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

std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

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

}  // namespace Platform

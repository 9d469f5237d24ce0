#pragma once
// Where things live at run time: the install folder, the user data folder, the
// registry folder and the runtime folder (lock files), each with an environment override.
#include <string>

#include "Win32/WinTypes.h"

namespace Platform {

// A folder, or the reason there is none (a Windows error code).
struct FolderResult {
  std::string path;  // without a trailing separator
  DWORD error = ERROR_SUCCESS;
  bool ok() const { return error == ERROR_SUCCESS; }
};

constexpr const char* kInstallDirVariable = "QUILLON_INSTALL_DIR";
constexpr const char* kUserDirVariable = "QUILLON_USER_DIR";
constexpr const char* kRegistryDirVariable = "QUILLON_REGISTRY_DIR";
constexpr const char* kRuntimeDirVariable = "QUILLON_RUNTIME_DIR";

// The program's own path (the running executable).
FolderResult ExecutablePath();
// QUILLON_INSTALL_DIR, else the parent of the executable's folder.
FolderResult InstallFolder();
// QUILLON_USER_DIR, else $XDG_DATA_HOME/Brackenfall (~/.local/share/Brackenfall).
FolderResult UserDataFolder();
// QUILLON_REGISTRY_DIR, else $XDG_CONFIG_HOME/Brackenfall (~/.config/Brackenfall).
FolderResult RegistryFolder();
// QUILLON_RUNTIME_DIR, else $XDG_RUNTIME_DIR/Brackenfall, else /tmp/Brackenfall-<uid>;
// created with mode 0700 when missing. Refused (ERROR_ACCESS_DENIED) unless it is a
// real folder of ours that nobody else may write to.
FolderResult RuntimeFolder();

// Creates a folder and its missing parents, each with mode 0700; a Windows error code.
DWORD CreatePrivateFolders(const std::string& path);

// Folders handed to the program must fit its MAX_PATH buffers with room for
// the names it appends; longer ones are refused where they enter.
constexpr std::size_t kMaxFolderLength = MAX_PATH - 1;

}  // namespace Platform

#pragma once
// The build folder is an install with the built courses; the user's folders
// are a fresh temporary folder, so a benchmark never touches a real user's files.
#include <cstdlib>
#include <filesystem>

#include "Host/RunTimeFolders.h"

namespace Bench {

inline void UseBuildAsInstall(const char* folder = "quillon-bench") {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / folder;
  std::filesystem::create_directories(root);
  setenv(Platform::kInstallDirVariable, QUILLON_BUILD_DIR, 1);
  setenv(Platform::kUserDirVariable, (root / "user").c_str(), 1);
  setenv(Platform::kRegistryDirVariable, (root / "registry").c_str(), 1);
  setenv(Platform::kRuntimeDirVariable, (root / "runtime").c_str(), 1);
}

}  // namespace Bench

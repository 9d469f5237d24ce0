#include "Support/TestFolders.h"

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Host/RegistryStore.h"
#include "Host/RunTimeFolders.h"

namespace Support {

namespace fs = std::filesystem;

const std::string& TestRoot() {
  static const std::string root = [] {
    std::string pattern = (fs::temp_directory_path() / "quillon-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the test folder");
    return pattern;
  }();
  return root;
}

std::string MakeTempFolder(const std::string& hint) {
  static std::atomic<int> counter{0};
  fs::path p = fs::path(TestRoot()) / (hint + "-" + std::to_string(counter++));
  fs::create_directories(p);
  return p.string();
}

std::string InstallPath(const std::string& relative) { return (fs::path(TestRoot()) / "install" / relative).string(); }

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool UseOwnFolders(const std::string& base) {
  for (const char* variable : {Platform::kRegistryDirVariable, Platform::kUserDirVariable}) {
    const char* shared = std::getenv(variable);
    if (!shared) return false;
    const std::string own = base + (variable == Platform::kUserDirVariable ? "-user" : "-registry");
    std::error_code error;
    if (fs::exists(shared)) fs::copy(shared, own, fs::copy_options::recursive, error);
    if (error || setenv(variable, own.c_str(), 1) != 0) return false;
  }
  // What this process read of the registry before is not the new folder's.
  Platform::DropRegistryCache();
  return true;
}

}  // namespace Support

/*
 * Gives a test process its own folder tree, writes and reads whole files, and compares two
 * pictures of a folder's contents. TestRoot makes the tree's root on first use, and the temporary
 * and install paths are built on it. To check some work, call FilesUnder before and after it and
 * pass both maps to FileHarms.
 */
#include "Support/TestFolders.h"

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Host/HostPath.h"
#include "Host/RegistryStore.h"
#include "Host/RunTimeFolders.h"

namespace Support {

namespace fs = std::filesystem;

const std::string& TestRoot() {
  static const std::string root = [] {
    std::string pattern = (fs::temp_directory_path() / "quillon-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so afterwards the pattern is the finished path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the test folder");
    return pattern;
  }();
  return root;
}

std::string MakeTempFolder(const std::string& hint) {
  static std::atomic<int> counter{0};
  // One counter serves every hint, so calls with "a" then "b" give "a-0" and "b-1".
  fs::path p = fs::path(TestRoot()) / (hint + "-" + std::to_string(counter++));
  fs::create_directories(p);
  return p.string();
}

std::string InstallPath(const std::string& relative) { return (fs::path(TestRoot()) / "install" / relative).string(); }

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  // An error here is not checked: if the folder is missing, the stream fails to open and the
  // result is false.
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
    // A folder not made yet is not copied, but the variable still moves to the new path.
    if (fs::exists(shared)) fs::copy(shared, own, fs::copy_options::recursive, error);
    if (error || setenv(variable, own.c_str(), 1) != 0) return false;
  }
  // What this process read of the registry before is not the new folder's.
  Platform::DropRegistryCache();
  return true;
}

std::map<std::string, std::string> FilesUnder(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  // A missing folder sets the error, so the loop ends at once with an empty map.
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file()) files[it->path().string()] = ReadTextFile(it->path().string());
  return files;
}

std::vector<std::string> FileHarms(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after) {
  std::vector<std::string> harms;
  for (const auto& [path, bytes] : before) {
    const auto now = after.find(path);
    // Only the loss of a backup is excused; a changed one is still reported.
    if (now == after.end() && path.ends_with("/GameBackup.dat")) continue;
    if (now == after.end())
      harms.push_back("File lost: " + path);
    else if (now->second != bytes)
      harms.push_back("File changed: " + path);
  }
  for (const auto& [path, bytes] : after)
    if (path.find(Platform::kUnfinishedMark) != std::string::npos) harms.push_back("File unfinished: " + path);
  return harms;
}

}  // namespace Support

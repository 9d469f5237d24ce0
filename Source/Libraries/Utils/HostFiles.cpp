/*
 * Reads, replaces and removes files of the host system, given program paths that Platform turns
 * into host paths. A replacement runs from BeginReplacement, which makes the temporary file,
 * through writes to its stream, to FinishReplacement, which must be called to close the stream and
 * either rename or remove the file. WriteWholeFileAtomically does all three steps in one call.
 * RemoveReplacementLeftovers finds the temporary files of runs that never reached the last step.
 */
#include "Utils/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <vector>

#include "Host/HostPath.h"
#include "Win32/Files.h"

namespace Utils {

bool PathExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool RemoveFolderTree(const char* path) {
  const Platform::PathResult host = Platform::HostPath(path);
  if (!host.ok()) return false;
  std::error_code error;
  std::filesystem::remove_all(host.path, error);
  // The status is that of the path itself and not of a link's target, so a dangling link still
  // counts as something left.
  return !error && !std::filesystem::exists(std::filesystem::symlink_status(host.path, error));
}

DWORD ReadWholeFile(const char* path, std::string& contents, std::size_t limit) {
  contents.clear();
  std::FILE* f = Platform::OpenFile(path, "rb");
  if (!f) return GetLastError();
  char chunk[4096];
  std::size_t n;
  while (contents.size() <= limit && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) contents.append(chunk, n);
  // The error flag belongs to the stream and has to be read before fclose.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) contents.clear();
  return failed ? ERROR_READ_FAULT : ERROR_SUCCESS;
}

DWORD WriteWholeFileAtomically(const char* path, const void* data, std::size_t size) {
  Replacement file;
  DWORD error = BeginReplacement(path, "wb", file);
  if (error != ERROR_SUCCESS) return error;
  // For size 0 both sides are 0, so empty data counts as written and makes an empty file.
  const bool written = std::fwrite(data, 1, size, file.stream) == size;
  error = FinishReplacement(file, written);
  return written ? error : ERROR_WRITE_FAULT;
}

DWORD WriteWholeFileAtomically(const char* path, const std::string& contents) {
  return WriteWholeFileAtomically(path, contents.data(), contents.size());
}

DWORD BeginReplacement(const char* path, const char* mode, Replacement& out) {
  out = Replacement{};
  // Append and read modes are refused before any file is made: "wb+" passes, "ab" and "wx" do not.
  if (!mode || mode[0] != 'w' || std::string(mode + 1).find_first_not_of("+bt") != std::string::npos)
    return ERROR_INVALID_PARAMETER;
  Platform::PathResult host = Platform::HostPath(path);
  if (!host.ok()) return host.error;
  // Being in the target's own folder keeps both names on one file system, which rename needs to
  // swap them in one step.
  std::string temp = host.path + Platform::kUnfinishedMark + "XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return Platform::ErrorFromErrno(errno, host.path);
  // mkstemp makes the file private; the new file is as readable as any other.
  fchmod(fd, 0644);
  FILE* stream = fdopen(fd, mode);
  if (!stream) {
    // close and unlink may change errno, so it is saved first.
    const int e = errno;
    close(fd);
    unlink(temp.c_str());
    return Platform::ErrorFromErrno(e, host.path);
  }
  out = Replacement{stream, temp, host.path};
  return ERROR_SUCCESS;
}

DWORD FinishReplacement(Replacement& replacement, bool keep) {
  if (!replacement.stream) return ERROR_INVALID_HANDLE;
  DWORD error = ERROR_SUCCESS;
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (std::fflush(replacement.stream) != 0 || fsync(fileno(replacement.stream)) != 0) error = ERROR_WRITE_FAULT;
  if (std::fclose(replacement.stream) != 0 && error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
  // A second call then ends with ERROR_INVALID_HANDLE instead of closing the stream twice.
  replacement.stream = nullptr;
  if (keep && error == ERROR_SUCCESS && std::rename(replacement.tempPath.c_str(), replacement.targetPath.c_str()) != 0)
    error = Platform::ErrorFromErrno(errno, replacement.targetPath);
  if (!keep || error != ERROR_SUCCESS) unlink(replacement.tempPath.c_str());
  return error;
}

namespace {

// "<name>" + the unfinished mark + six letters or digits, as our writers name what they write first.
bool IsLeftoverName(std::string_view name) {
  const std::string_view mark = Platform::kUnfinishedMark;
  constexpr std::size_t kDrawn = 6;
  // A name made of just the mark and the drawn characters is refused too: at least one character
  // of a target's name must come first.
  if (name.size() <= mark.size() + kDrawn) return false;
  const std::string_view drawn = name.substr(name.size() - kDrawn);
  const auto isDrawn = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  return name.substr(name.size() - kDrawn - mark.size(), mark.size()) == mark &&
         std::all_of(drawn.begin(), drawn.end(), isDrawn);
}

}  // namespace

int RemoveReplacementLeftovers(const char* path, bool nested) {
  const Platform::PathResult host = Platform::HostPath(path);
  if (!host.ok()) return 0;
  namespace fs = std::filesystem;
  std::error_code error;
  int removed = 0;
  // Links are neither followed nor removed: only what our own writers make.
  std::vector<fs::path> folders{host.path};
  // The list grows while it is walked, so it is indexed and not iterated. The cap bounds the scan
  // to 10000 folders.
  for (std::size_t i = 0; i < folders.size() && i < 10000; ++i) {
    for (fs::directory_iterator it(folders[i], error), end; !error && it != end; it.increment(error)) {
      const fs::file_status status = it->symlink_status(error);
      if (error) break;
      if (fs::is_directory(status)) {
        if (nested) folders.push_back(it->path());
      } else if (fs::is_regular_file(status) && IsLeftoverName(it->path().filename().string())) {
        // A separate error variable lets the scan go on when one file cannot be removed.
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
      }
    }
    // Without this, one unreadable folder would end the scan of those after it.
    error.clear();
  }
  return removed;
}

bool IsWritableFolder(const char* path) {
  const Platform::PathResult host = Platform::HostPath(path);
  struct stat st;
  if (!host.ok() || stat(host.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // Named like a leftover, so that a kill between the two calls is cleaned up at the next start.
  std::string probe = host.path + "/.probe.tmp.XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

}  // namespace Utils

#include "Utils/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Utils {

namespace {

DWORD ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EISDIR: return ERROR_ACCESS_DENIED;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INVALID_FUNCTION;
  }
}

}  // namespace

std::string HostPath(const char* path) {
  std::string host = path ? path : "";
  for (char& c : host)
    if (c == '\\') c = '/';
  return host;
}

bool PathExists(const char* path) {
  struct stat st {};
  return path && *path && stat(HostPath(path).c_str(), &st) == 0;
}

DWORD ReadWholeFile(const char* path, std::string& contents) {
  contents.clear();
  std::FILE* f = std::fopen(HostPath(path).c_str(), "rb");
  if (!f) return ErrorFromErrno(errno);
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) contents.append(chunk, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? ERROR_READ_FAULT : ERROR_SUCCESS;
}

DWORD WriteWholeFileAtomically(const char* path, const std::string& contents) {
  const std::string target = HostPath(path);
  if (target.empty()) return ERROR_INVALID_NAME;
  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return ErrorFromErrno(errno);
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      close(fd);
      unlink(temp.c_str());
      return ErrorFromErrno(e);
    }
    done += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; an ini or data file is as readable as any other.
  fchmod(fd, 0644);
  const bool synced = fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!synced || !closed) {
    unlink(temp.c_str());
    return ERROR_WRITE_FAULT;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    int e = errno;
    unlink(temp.c_str());
    return ErrorFromErrno(e);
  }
  return ERROR_SUCCESS;
}

}  // namespace Utils

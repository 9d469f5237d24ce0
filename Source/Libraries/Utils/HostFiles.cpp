#include "Utils/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Host/HostPath.h"

namespace Utils {

bool PathExists(const char* path) {
  Platform::PathResult host = Platform::HostPath(path);
  struct stat st {};
  return host.ok() && stat(host.path.c_str(), &st) == 0;
}

DWORD ReadWholeFile(const char* path, std::string& contents) {
  contents.clear();
  std::FILE* f = Platform::OpenFile(path, "rb");
  if (!f) return GetLastError();
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) contents.append(chunk, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) contents.clear();
  return failed ? ERROR_READ_FAULT : ERROR_SUCCESS;
}

DWORD WriteWholeFileAtomically(const char* path, const std::string& contents) {
  Platform::PathResult host = Platform::HostPath(path);
  if (!host.ok()) return host.error;
  const std::string& target = host.path;
  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return Platform::ErrorFromErrno(errno, target);
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      close(fd);
      unlink(temp.c_str());
      return Platform::ErrorFromErrno(e, target);
    }
    done += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; the new file is as readable as any other.
  fchmod(fd, 0644);
  const bool synced = fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!synced || !closed) {
    unlink(temp.c_str());
    return ERROR_WRITE_FAULT;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    return Platform::ErrorFromErrno(e, target);
  }
  return ERROR_SUCCESS;
}

}  // namespace Utils

/*
 * Writes to a uniquely named temporary file, flushes it to disk and then renames it over the
 * target, keeping the first error met along the way. Each return of WriteFileAtomically goes
 * through Finish, so the last error matches the returned value, success included.
 */
#include "Host/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Host/HostPath.h"

namespace Platform {
namespace {

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked or be interrupted by a signal, so the loop advances by
    // what was taken and retries on EINTR.
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

DWORD Finish(DWORD error) {
  SetLastError(error);
  return error;
}

}  // namespace

DWORD WriteFileAtomically(const char* programPath, const void* data, std::size_t size) {
  if (!data && size) return Finish(ERROR_INVALID_PARAMETER);
  const PathResult host = HostPath(programPath);
  if (!host.ok()) return Finish(host.error);
  const std::string& target = host.path;

  mode_t mode = 0644;
  struct stat existing;
  if (stat(target.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return Finish(ERROR_ACCESS_DENIED);
    mode = existing.st_mode & 07777;
  }

  std::string temp = target + ".~XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Finish(ErrorFromErrno(errno, target));
  DWORD error = ERROR_SUCCESS;
  // mkostemp gives access to the owner only, hence fchmod; fsync comes before the rename so the
  // new name doesn't appear ahead of its data.
  if (!WriteAll(fd, static_cast<const unsigned char*>(data), size) || fchmod(fd, mode) != 0 || fsync(fd) != 0)
    error = ErrorFromErrno(errno, target);
  if (close(fd) != 0 && error == ERROR_SUCCESS) error = ErrorFromErrno(errno, target);
  if (error == ERROR_SUCCESS && rename(temp.c_str(), target.c_str()) != 0) error = ErrorFromErrno(errno, target);
  if (error != ERROR_SUCCESS) unlink(temp.c_str());
  return Finish(error);
}

}  // namespace Platform

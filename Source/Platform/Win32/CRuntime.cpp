/*
 * Gives the C runtime's file calls on top of the POSIX ones. MapPath turns the program's path into
 * a host path first, and a refusal there ends the call with errno already set.
 */
#include "Win32/CRuntime.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Host/HostPath.h"

namespace {

// Maps a path; on refusal sets errno and answers false.
bool MapPath(const char* programPath, std::string& hostPath) {
  Platform::PathResult r = Platform::HostPath(programPath);
  if (!r.ok()) {
    errno = Platform::ErrnoFromError(r.error);
    return false;
  }
  hostPath = std::move(r.path);
  return true;
}

}  // namespace

int _access(const char* path, int mode) {
  if (mode & ~6) {
    errno = EINVAL;
    return -1;
  }
  std::string host;
  if (!MapPath(path, host)) return -1;
  int wanted = F_OK;
  if (mode & 2) wanted |= W_OK;
  if (mode & 4) wanted |= R_OK;
  if (access(host.c_str(), wanted) != 0) return -1;
  struct stat st;
  // For root, access grants writing whatever the mode bits say, so the owner's bit is checked
  // separately; folders are exempt.
  if ((mode & 2) && stat(host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR)) {
    errno = EACCES;
    return -1;
  }
  return 0;
}

int _mkdir(const char* path) {
  std::string host;
  if (!MapPath(path, host)) return -1;
  return mkdir(host.c_str(), 0777) == 0 ? 0 : -1;
}

int _rmdir(const char* path) {
  std::string host;
  if (!MapPath(path, host)) return -1;
  return rmdir(host.c_str()) == 0 ? 0 : -1;
}

int _unlink(const char* path) {
  std::string host;
  if (!MapPath(path, host)) return -1;
  if (unlink(host.c_str()) == 0) return 0;
  // Saved because lstat may overwrite errno. Linux reports a folder as EISDIR and POSIX names
  // EPERM, so both are looked into; lstat keeps a link to a folder from counting as one.
  const int error = errno;
  struct stat st;
  const bool folder = (error == EISDIR || error == EPERM) && lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  errno = folder ? EACCES : error;
  return -1;
}

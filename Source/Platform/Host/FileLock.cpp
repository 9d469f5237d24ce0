/*
 * Owns one descriptor and runs flock on it. Opening first closes whatever was held, and the lock
 * calls share one helper that retries after signals. A descriptor of -1 means closed, and locking
 * then answers false.
 */
#include "Host/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {
namespace {

bool Flock(int fd, int operation) {
  if (fd < 0) return false;
  int r;
  do {
    r = flock(fd, operation);
  } while (r != 0 && errno == EINTR);
  return r == 0;
}

}  // namespace

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    // Closing first gives up the file held so far; the source is then emptied so that only one
    // destructor closes the descriptor.
    Close();
    mFd = other.mFd;
    other.mFd = -1;
  }
  return *this;
}

DWORD FileLock::Open(const std::string& path) {
  Close();
  // A link planted in place of the lock file is refused (O_NOFOLLOW).
  mFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (mFd >= 0) return ERROR_SUCCESS;
  switch (errno) {
    case ENOENT:
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ELOOP: return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    default: return ERROR_CANTOPEN;
  }
}

void FileLock::Close() {
  if (mFd >= 0) close(mFd);
  mFd = -1;
}

bool FileLock::Lock() { return Flock(mFd, LOCK_EX); }
// With LOCK_NB a conflicting lock fails at once with EWOULDBLOCK, which the EINTR retry does not
// repeat.
bool FileLock::TryLock() { return Flock(mFd, LOCK_EX | LOCK_NB); }
bool FileLock::LockShared() { return Flock(mFd, LOCK_SH); }
bool FileLock::Unlock() { return Flock(mFd, LOCK_UN); }

}  // namespace Platform

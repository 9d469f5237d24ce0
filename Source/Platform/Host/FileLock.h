#pragma once
// An advisory lock on a file (flock), shared by the processes of one user. The
// system drops it when the holder closes it or dies, even by a crash or kill -9.
#include <string>

#include "Win32/WinTypes.h"

namespace Platform {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Close(); }
  FileLock(FileLock&& other) noexcept : mFd(other.mFd) { other.mFd = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens (creating when missing, mode 0600) the lock file; a Windows error code.
  DWORD Open(const std::string& path);
  bool IsOpen() const { return mFd >= 0; }
  void Close();

  // Each answers false when another open of the file holds a conflicting lock
  // (Try forms) or the call failed (errno tells).
  bool Lock();  // exclusive, waiting as long as it takes
  bool TryLock();
  bool LockShared();  // waiting as long as it takes
  bool Unlock();

 private:
  int mFd = -1;
};

}  // namespace Platform

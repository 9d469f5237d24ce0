#pragma once
// Mutexes, named ones shared across processes. A named mutex exists while any
// process holds a handle to it, and its ownership is a lock on a file in the
// runtime folder, so both end when the holder dies, even by a crash or kill -9.
#include <string>
#include <string_view>

#include "Win32/Sync.h"
#include "Win32/WinTypes.h"

// Creates a mutex, or opens the one of that name. The last error is
// ERROR_ALREADY_EXISTS when the name was taken (in this process or another; the
// handle then refers to that mutex and initialOwner is ignored), else ERROR_SUCCESS.
// Null on failure, with the last error set. Close it with CloseHandle.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);
// False with ERROR_NOT_OWNER when the calling thread does not own the mutex.
BOOL ReleaseMutex(HANDLE mutex);
// WAIT_OBJECT_0 once the object is acquired, WAIT_TIMEOUT after the given time on
// the program's clock, WAIT_FAILED (last error set) for a handle that cannot be waited on.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

namespace Platform {

// A kernel object a thread can wait for.
class WaitableObject : public KernelObject {
 public:
  virtual DWORD Wait(DWORD milliseconds) = 0;
};

// The stem of a named mutex's lock files: the name with every byte outside
// [A-Za-z0-9 _.-] escaped, so no name can reach outside the runtime folder.
std::string MutexFileStem(std::string_view name);

}  // namespace Platform

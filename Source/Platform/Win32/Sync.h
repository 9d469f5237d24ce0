#pragma once
// Critical sections (recursive, as on Windows) and kernel object handles.
#include <memory>

#include "Win32/WinTypes.h"

struct CRITICAL_SECTION {
  void* impl = nullptr;  // our recursive mutex, created by InitializeCriticalSection
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION cs);
void DeleteCriticalSection(LPCRITICAL_SECTION cs);
void EnterCriticalSection(LPCRITICAL_SECTION cs);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
void LeaveCriticalSection(LPCRITICAL_SECTION cs);

// Closes a kernel object handle (a mutex, ...). False with ERROR_INVALID_HANDLE for an unknown one.
BOOL CloseHandle(HANDLE handle);

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

namespace Platform {

// A kernel object behind a HANDLE; closing the last handle destroys it.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Registers an object and answers its new handle.
HANDLE AddKernelObject(std::unique_ptr<KernelObject> object);
// The object behind a handle, or null (the caller checks the type it expects).
KernelObject* FindKernelObject(HANDLE handle);

}  // namespace Platform

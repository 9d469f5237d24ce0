#pragma once
// The program's own path, the user name, the processor and the memory.
#include "Win32/WinTypes.h"

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_NONE_MAPPED = 1332;
constexpr DWORD UNLEN = 256;

constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
constexpr WORD PROCESSOR_ARCHITECTURE_ARM = 5;
constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
constexpr WORD PROCESSOR_ARCHITECTURE_ARM64 = 12;
constexpr WORD PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;
constexpr DWORD PROCESSOR_INTEL_386 = 386;
constexpr DWORD PROCESSOR_INTEL_486 = 486;
constexpr DWORD PROCESSOR_INTEL_PENTIUM = 586;
constexpr DWORD PROCESSOR_AMD_X8664 = 8664;

using DWORDLONG = ULONGLONG;

struct SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};
using LPSYSTEM_INFO = SYSTEM_INFO*;

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;  // percent of physical memory in use
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

struct MEMORYSTATUSEX {
  DWORD dwLength;  // set to sizeof(MEMORYSTATUSEX) by the caller
  DWORD dwMemoryLoad;
  DWORDLONG ullTotalPhys;
  DWORDLONG ullAvailPhys;
  DWORDLONG ullTotalPageFile;
  DWORDLONG ullAvailPageFile;
  DWORDLONG ullTotalVirtual;
  DWORDLONG ullAvailVirtual;
  DWORDLONG ullAvailExtendedVirtual;
};
using LPMEMORYSTATUSEX = MEMORYSTATUSEX*;

// module null (or the program's instance): the running executable, written
// with `\` (the program takes the file name after the last backslash). Any
// other module: 0 with ERROR_MOD_NOT_FOUND. Too small a buffer: the path is
// cut to size - 1 characters and terminated, the answer is size and the last
// error ERROR_INSUFFICIENT_BUFFER. Otherwise the length without terminator.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
// The login name. *size: the buffer's size in; the characters written with
// the terminator out. Too small: FALSE, ERROR_INSUFFICIENT_BUFFER and *size
// the size needed.
BOOL GetUserNameA(LPSTR buffer, LPDWORD size);
// We build 64-bit: an x86-64 host reports PROCESSOR_AMD_X8664 as a 64-bit
// Windows program sees it.
void GetSystemInfo(LPSYSTEM_INFO systemInfo);
// The page file is physical memory plus swap; virtual is the 64-bit user
// address space (or the address-space limit when one is set).
void GlobalMemoryStatus(LPMEMORYSTATUS buffer);
// FALSE with ERROR_INVALID_PARAMETER unless dwLength is sizeof(MEMORYSTATUSEX).
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX buffer);

/*
 * Answers Windows' questions about the program, the user and the machine from Linux sources such
 * as the password database, sysconf, sysinfo and /proc. QueryMemory does the measuring for both
 * memory calls, which differ in the structure they fill and in how they treat its length. Calls
 * that return a value report failure through it and leave the reason with SetLastError.
 */
#include "Win32/System.h"

#include <pwd.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Host/MachineFacts.h"
#include "Host/RunTimeFolders.h"
#include "Win32/WinMain.h"

namespace {

// The 64-bit user address space as Windows lays it out.
constexpr ULONGLONG kMinimumApplicationAddress = 0x10000ULL;
constexpr ULONGLONG kMaximumApplicationAddress = 0x7FFFFFFEFFFFULL;

// Asks the password database for the effective user first, then the environment, skipping empty
// names. An empty result means no name was found, which GetUserNameA answers with
// ERROR_NONE_MAPPED.
std::string LoginName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The entry's strings lie in buffer, so the name must be copied into the returned string before
  // buffer goes away.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return found->pw_name;
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* v = std::getenv(variable); v && *v) return v;
  return {};
}

// "MemAvailable" of /proc/meminfo in bytes; 0 when it cannot be read.
ULONGLONG AvailableMemory() {
  FILE* file = std::fopen("/proc/meminfo", "r");
  if (!file) return 0;
  char line[256];
  unsigned long long kib = 0;
  // Stops at the first match; without one, kib stays 0, which the caller takes as unknown.
  while (std::fgets(line, sizeof line, file))
    if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) break;
  std::fclose(file);
  return kib * 1024;
}

// The process's mapped size (first field of /proc/self/statm, in pages).
ULONGLONG MappedBytes() {
  FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return 0;
  unsigned long long pages = 0;
  if (std::fscanf(file, "%llu", &pages) != 1) pages = 0;
  std::fclose(file);
  return pages * static_cast<ULONGLONG>(sysconf(_SC_PAGESIZE));
}

// Fills the figures and leaves dwLength to the callers. If sysinfo fails, the physical and page
// file figures stay 0, while the virtual ones are still worked out.
void QueryMemory(MEMORYSTATUSEX& m) {
  m.dwMemoryLoad = 0;
  m.ullTotalPhys = m.ullAvailPhys = m.ullTotalPageFile = m.ullAvailPageFile = 0;
  m.ullAvailExtendedVirtual = 0;
  struct sysinfo info {};
  if (sysinfo(&info) == 0) {
    // sysinfo counts memory in units of mem_unit bytes; 0 is taken as 1 so that the products below
    // do not vanish.
    const ULONGLONG unit = info.mem_unit ? info.mem_unit : 1;
    // The same figure the kernel measures the machine by.
    m.ullTotalPhys = Platform::GetMachineFacts().physicalMemory;
    ULONGLONG available = AvailableMemory();
    // Falls back to free plus buffer memory when /proc/meminfo gave nothing or more than the
    // total. The min that follows keeps the available figure within the total, so the subtraction
    // for the load cannot wrap.
    if (available == 0 || available > m.ullTotalPhys) available = (info.freeram + info.bufferram) * unit;
    m.ullAvailPhys = std::min(available, m.ullTotalPhys);
    // The page file figures count physical memory plus swap: 8 GiB of memory and 2 GiB of swap
    // give 10 GiB.
    m.ullTotalPageFile = m.ullTotalPhys + info.totalswap * unit;
    m.ullAvailPageFile = m.ullAvailPhys + info.freeswap * unit;
    // Multiplies before dividing to keep the percentage: with 8 GiB in total and 6 GiB available,
    // 2 * 100 / 8 gives 25.
    if (m.ullTotalPhys) m.dwMemoryLoad = static_cast<DWORD>((m.ullTotalPhys - m.ullAvailPhys) * 100 / m.ullTotalPhys);
  }
  // Both end addresses are usable, hence the 1.
  m.ullTotalVirtual = kMaximumApplicationAddress - kMinimumApplicationAddress + 1;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    m.ullTotalVirtual = std::min<ULONGLONG>(m.ullTotalVirtual, limit.rlim_cur);
  const ULONGLONG mapped = MappedBytes();
  // The mapped size can reach or pass the total, and an unsigned subtraction would then wrap to a
  // huge number.
  m.ullAvailVirtual = mapped < m.ullTotalVirtual ? m.ullTotalVirtual - mapped : 0;
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  if (module && module != Platform::ProgramInstance()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  Platform::FolderResult exe = Platform::ExecutablePath();
  if (!exe.ok()) {
    SetLastError(exe.error);
    return 0;
  }
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string path = Platform::ProgramPath(exe.path);
  // A path of 10 characters fits a size of 11 and returns 10. With a size of 10 it is cut to 9 and
  // a NUL and also returns 10, so a result equal to size means the path was cut.
  if (path.size() < size) {
    std::memcpy(fileName, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
  }
  std::memcpy(fileName, path.data(), size - 1);
  fileName[size - 1] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

BOOL GetUserNameA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string name = LoginName();
  if (name.empty() || name.size() > UNLEN) {
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
  }
  const auto needed = static_cast<DWORD>(name.size() + 1);
  // The size counts the NUL: "user" needs 5. It is tested before the buffer, so a null buffer with
  // size 0 learns the size needed.
  if (*size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  if (!buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), needed);
  *size = needed;
  return TRUE;
}

void GetSystemInfo(LPSYSTEM_INFO info) {
  if (!info) return;
  *info = SYSTEM_INFO{};
#if defined(__x86_64__)
  info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
  info->dwProcessorType = PROCESSOR_AMD_X8664;
#elif defined(__i386__)
  info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
  info->dwProcessorType = PROCESSOR_INTEL_PENTIUM;
#elif defined(__aarch64__)
  info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM64;
#else
  info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
  const long pageSize = sysconf(_SC_PAGESIZE);
  info->dwPageSize = pageSize > 0 ? static_cast<DWORD>(pageSize) : 4096;
  info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(kMinimumApplicationAddress);
  info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(kMaximumApplicationAddress);
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  info->dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
  const DWORD maskBits = std::min<DWORD>(info->dwNumberOfProcessors, sizeof(DWORD_PTR) * 8);
  // Sets one bit per processor: 4 give (1 << 4) - 1 = 15. Shifting by the full width is undefined
  // in C++, so that case sets all bits directly.
  info->dwActiveProcessorMask = maskBits >= sizeof(DWORD_PTR) * 8 ? ~DWORD_PTR{0} : (DWORD_PTR{1} << maskBits) - 1;
  info->dwAllocationGranularity = 64 * 1024;
}

void GlobalMemoryStatus(LPMEMORYSTATUS buffer) {
  if (!buffer) return;
  MEMORYSTATUSEX m{};
  QueryMemory(m);
  // Set here, so callers need not fill it in, unlike in GlobalMemoryStatusEx.
  buffer->dwLength = sizeof(MEMORYSTATUS);
  buffer->dwMemoryLoad = m.dwMemoryLoad;
  buffer->dwTotalPhys = m.ullTotalPhys;
  buffer->dwAvailPhys = m.ullAvailPhys;
  buffer->dwTotalPageFile = m.ullTotalPageFile;
  buffer->dwAvailPageFile = m.ullAvailPageFile;
  buffer->dwTotalVirtual = m.ullTotalVirtual;
  buffer->dwAvailVirtual = m.ullAvailVirtual;
}

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX buffer) {
  // The caller must set dwLength beforehand; a mismatch means a structure of another layout, and
  // nothing is written to it.
  if (!buffer || buffer->dwLength != sizeof(MEMORYSTATUSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  QueryMemory(*buffer);
  return TRUE;
}

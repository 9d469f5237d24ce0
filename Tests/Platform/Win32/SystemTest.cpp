/*
 * Checks how the system queries fill buffers and structures that the caller owns, against values
 * read from the host at run time, so no path, user name or memory size is fixed here. The two name
 * queries differ when the buffer is too small: GetModuleFileNameA cuts the text and terminates it,
 * while GetUserNameA writes no text and reports the size needed. Several checks build on what an
 * earlier call left in a buffer, so their order matters.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"
#include "Win32/WinMain.h"
#include "Win32/Windows.h"

namespace {

TEST(SystemTest, ModuleFileNameBufferRules) {
  auto exe = Platform::ExecutablePath();
  ASSERT_TRUE(exe.ok());
  const std::string full = Platform::ProgramPath(exe.path);
  const auto length = static_cast<DWORD>(full.size());
  // The cut to 5 bytes below needs a longer name: one of 5 characters already takes 6 bytes.
  ASSERT_GT(length, 4u);

  char buffer[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, MAX_PATH), length);
  EXPECT_EQ(std::string(buffer), full);
  EXPECT_EQ(full.find('/'), std::string::npos);  // the program takes the name after the last backslash
  EXPECT_EQ(GetModuleFileNameA(Platform::ProgramInstance(), buffer, MAX_PATH), length);
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, length + 1), length);  // exactly enough

  // Too small: cut, terminated, nothing written past the size.
  char small[16];
  std::memset(small, '#', sizeof small);
  SetLastError(ERROR_SUCCESS);
  // A cut name answers the buffer size, 5, though only 4 characters and the terminator are
  // written.
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(small), full.substr(0, 4));
  // Index 5 is the first byte past the given size, so the fill must still be there.
  EXPECT_EQ(small[5], '#');
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, length), length);  // one short of the terminator
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::strlen(buffer), length - 1);
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, 0), 0u);
  EXPECT_EQ(small[0], full[0]);  // untouched since the last call

  static HINSTANCE__ other{};
  EXPECT_EQ(GetModuleFileNameA(&other, buffer, MAX_PATH), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(SystemTest, UserNameBufferRules) {
  // A null buffer with size 0 asks for the size; the answer includes the terminator, so even a
  // one-letter name gives 2.
  DWORD size = 0;
  EXPECT_FALSE(GetUserNameA(nullptr, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_GT(size, 1u);
  const DWORD needed = size;

  // One byte for the terminator and one more, so that buffer[needed] is inside the array even for
  // a name of UNLEN characters.
  char buffer[UNLEN + 2];
  std::memset(buffer, '#', sizeof buffer);
  size = needed - 1;
  EXPECT_FALSE(GetUserNameA(buffer, &size));
  EXPECT_EQ(size, needed);
  EXPECT_EQ(buffer[0], '#');  // nothing written when it does not fit

  size = needed;
  ASSERT_TRUE(GetUserNameA(buffer, &size));
  EXPECT_EQ(size, needed);  // with the terminator
  EXPECT_EQ(std::strlen(buffer), needed - 1);
  EXPECT_EQ(buffer[needed], '#');
  // Compared only when the user database has an entry for the effective user.
  if (passwd* pw = getpwuid(geteuid())) {
    EXPECT_STREQ(buffer, pw->pw_name);
  }

  EXPECT_FALSE(GetUserNameA(buffer, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(SystemTest, ProcessorAndMemory) {
  SYSTEM_INFO info;
  // Filled with 0xFF so that a page size left unwritten fails its comparison.
  std::memset(&info, 0xFF, sizeof info);
  GetSystemInfo(&info);
  EXPECT_GE(info.dwNumberOfProcessors, 1u);
  EXPECT_EQ(info.dwPageSize, static_cast<DWORD>(sysconf(_SC_PAGESIZE)));
  EXPECT_NE(info.dwActiveProcessorMask, 0u);
#if defined(__x86_64__)
  EXPECT_EQ(info.dwProcessorType, PROCESSOR_AMD_X8664);
  EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
#endif

  MEMORYSTATUS status;
  std::memset(&status, 0, sizeof status);
  GlobalMemoryStatus(&status);
  // This call sets dwLength itself; the Ex form below refuses a structure whose dwLength the
  // caller has not set.
  EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
  EXPECT_GT(status.dwTotalPhys, 0u);
  EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
  EXPECT_GE(status.dwTotalPageFile, status.dwTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
  EXPECT_GT(status.dwTotalVirtual, 0u);
  EXPECT_LE(status.dwAvailVirtual, status.dwTotalVirtual);

  MEMORYSTATUSEX ex{};
  EXPECT_FALSE(GlobalMemoryStatusEx(&ex));  // dwLength not set
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  ex.dwLength = sizeof ex;
  ASSERT_TRUE(GlobalMemoryStatusEx(&ex));
  EXPECT_EQ(ex.ullTotalPhys, status.dwTotalPhys);
}

}  // namespace

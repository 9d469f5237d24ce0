/*
 * Checks splitting a command line into arguments and joining arguments back into a line, the limit
 * on global memory blocks, and the count of COM starts. The memory limit and the COM count outlast
 * a single call, so those tests end by bringing both back to zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Com/ComInit.h"
#include "Win32/GlobalMemory.h"
#include "Win32/WinMain.h"

namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> args;
};

TEST(CommandLineToArgs, SplitsAsWindowsDoes) {
  // Backslashes are special only before a quote: two and a quote give one backslash and a quoting
  // mark, three give one backslash and a literal quote. A doubled quote inside quotes gives one
  // quote.
  const SplitCase cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"/QUICKSTART", {"/QUICKSTART"}},
      {"  a\tb  c ", {"a", "b", "c"}},
      {"\"C:\\My Games\\round one.tsg\"", {"C:\\My Games\\round one.tsg"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"\\\\server\\share", {"\\\\server\\share"}},
      {"a\\\\\"b c\"", {"a\\b c"}},
      {"a\\\"b", {"a\"b"}},
      {"a\\\\\\\"b", {"a\\\"b"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"unclosed quote", {"unclosed quote"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Platform::CommandLineToArgs(c.line), c.args) << c.line;
  EXPECT_TRUE(Platform::CommandLineToArgs(nullptr).empty());
}

TEST(CommandLineToArgs, ReadsBackTheLineMadeFromArguments) {
  std::vector<std::string> args = {"plain",        "",       "with space", "quote\"inside", "trailing\\",
                                   "dir\\ with\\", "\\\\\"", "tab\there"};
  // The program name goes first as in main; it is not among the arguments expected back.
  std::vector<char*> argv{const_cast<char*>("quillon")};
  for (std::string& a : args) argv.push_back(a.data());
  const std::string line = Platform::CommandLineFromArguments(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(Platform::CommandLineToArgs(line.c_str()), args) << line;
}

TEST(GlobalMemory, ALimitRefusesLargerBlocksUntilLifted) {
  // The limit itself is still allowed: 1001 bytes are refused, 1000 are not.
  Platform::SetGlobalMemoryLimit(1000);
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 1001), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  HGLOBAL small = GlobalAlloc(GMEM_FIXED, 1000);
  EXPECT_NE(small, nullptr);
  GlobalFree(small);
  Platform::SetGlobalMemoryLimit(0);
  HGLOBAL probe = GlobalAlloc(GMEM_FIXED, 100000000);
  EXPECT_NE(probe, nullptr);
  GlobalFree(probe);
}

TEST(ComInit, TheFirstStartOfAThreadAnswersOkAndLaterOnesFalse) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(Platform::ComInitCount(), 0);
  // One end more than there were starts must leave the count at 0, not below it.
  CoUninitialize();
  EXPECT_EQ(Platform::ComInitCount(), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "Host/HeapUse.h"

namespace {

TEST(HeapUse, OnlyTheLibrariesUnwrittenCodeMappingsAreLetGo) {
  struct Case {
    const char* line;
    bool library;
  };
  const Case cases[] = {
      {"7f3c7e000000-7f3c8477c000 r-xp 00a00000 fd:01 1234 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1", true},
      {"7f0000001000-7f0000002000 r-xp 00001000 08:02 99 /usr/lib/x86_64-linux-gnu/libc.so.6", true},
      {"7f0000001000-7f0000002000 r-xp 00001000 08:02 99 /opt/my games/lib/libgl.so", true},
      {"7f0000001000-7f0000002000 r-xp 00001000 08:02 98 /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", true},
      // Not code, not a library's, or no file behind it.
      {"7f0000001000-7f0000002000 r--p 00000000 fd:01 1234 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1", false},
      {"7f0000001000-7f0000002000 rw-p 00000000 fd:01 1234 /usr/lib/x86_64-linux-gnu/libc.so.6", false},
      {"7f0000001000-7f0000002000 r-xs 00000000 fd:01 1234 /usr/lib/x86_64-linux-gnu/libc.so.6", false},
      {"55d0c0000000-55d0c0400000 r-xp 00000000 fd:01 77 /work/build/Bin/quillon", false},
      {"7ffd1e5f2000-7ffd1e5f4000 r-xp 00000000 00:00 0                          [vdso]", false},
      {"7f0000001000-7f0000002000 r-xp 00000000 00:00 0", false},
      {"7f0000001000-7f0000002000 r-xp 00000000 00:05 3 /memfd:libjit.so (deleted)", false},
      // Not a mapping's line.
      {"Rss:                 120 kB", false},
      {"7f0000002000-7f0000001000 r-xp 00000000 08:02 99 /usr/lib/libc.so.6", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const Platform::CodeMapping mapping = Platform::ReadMappingLine(c.line);
    EXPECT_EQ(mapping.library, c.library) << c.line;
    if (c.library) EXPECT_LT(mapping.start, mapping.end) << c.line;
  }
  const Platform::CodeMapping read = Platform::ReadMappingLine(cases[0].line);
  EXPECT_EQ(read.start, 0x7f3c7e000000u);
  EXPECT_EQ(read.end, 0x7f3c8477cu * 0x1000u);
}

TEST(HeapUse, LibraryCodeLetGoStillRuns) {
  // The C library's code is resident (this test runs it): it goes, and comes back when run.
  EXPECT_GT(Platform::ReturnLibraryCode(), 0u);
  const std::string text = std::to_string(12345) + " still formats";
  char copy[32] = {};
  std::memcpy(copy, text.data(), text.size());
  EXPECT_STREQ(copy, "12345 still formats");
}

}  // namespace

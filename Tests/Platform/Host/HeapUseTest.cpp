/*
 * Checks which library code may be given back to the system, and that doing so loses nothing. The
 * first tests feed hand-made ELF headers and dynamic sections to the range and relocation checks.
 * The later ones drop the code of the libraries really loaded in this process, then look at marked
 * memory that must survive, once at rest and once while another thread loads and unloads a
 * library.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "Host/HeapUse.h"

namespace {

constexpr std::uintptr_t kPage = 4096;

// File size equals memory size, so the segment has no zero-filled tail.
ElfW(Phdr) Segment(ElfW(Word) type, ElfW(Word) flags, std::uintptr_t at, std::uintptr_t size) {
  ElfW(Phdr) segment{};
  segment.p_type = type;
  segment.p_flags = flags;
  segment.p_vaddr = at;
  segment.p_memsz = size;
  segment.p_filesz = size;
  return segment;
}

TEST(HeapUse, OnlyTheWholePagesOfCodeThatIsNeverWrittenMayGo) {
  constexpr std::uintptr_t base = 0x7f0000000000;
  const struct {
    const char* what;
    ElfW(Phdr) segment;
    // The start is rounded up and the end down to whole pages: code at 0x1010 of size 0x3000 ends
    // at 0x4010, so only 0x2000 to 0x4000 may go, and the shared pages at both ends stay.
    std::uintptr_t start, end;  // offsets from base; equal: nothing goes
  } cases[] = {
      {"code", Segment(PT_LOAD, PF_R | PF_X, 0x1000, 0x5000), 0x1000, 0x6000},
      {"execute-only code", Segment(PT_LOAD, PF_X, 0x1000, 0x1000), 0x1000, 0x2000},
      {"code sharing its first and last pages", Segment(PT_LOAD, PF_R | PF_X, 0x1010, 0x3000), 0x2000, 0x4000},
      {"code inside one page", Segment(PT_LOAD, PF_R | PF_X, 0x1010, 0x100), 0, 0},
      {"read-only data", Segment(PT_LOAD, PF_R, 0x1000, 0x5000), 0, 0},
      {"writable data", Segment(PT_LOAD, PF_R | PF_W, 0x1000, 0x5000), 0, 0},
      {"writable code", Segment(PT_LOAD, PF_R | PF_W | PF_X, 0x1000, 0x5000), 0, 0},
      {"not a loaded segment", Segment(PT_GNU_STACK, PF_R | PF_X, 0x1000, 0x5000), 0, 0},
  };
  for (const auto& c : cases) {
    const Platform::CodeRange range = Platform::CodeRangeOf(base, c.segment, kPage);
    // An empty range need not have equal ends. Code from 0x1010 to 0x1110 rounds to a start of
    // 0x2000 and an end of 0x1000, which is why start may lie beyond end.
    if (c.start == c.end) {
      EXPECT_GE(range.start, range.end) << c.what;
    } else {
      EXPECT_EQ(range.start, base + c.start) << c.what;
      EXPECT_EQ(range.end, base + c.end) << c.what;
    }
  }
}

TEST(HeapUse, AnObjectWhoseCodeIsRelocatedKeepsItsCode) {
  // Text relocations can be announced in two ways, by a DT_TEXTREL entry of its own or by the
  // DF_TEXTREL bit within DT_FLAGS. Either one counts, and the bit must be found beside others.
  // DT_NULL ends each list, and an object without a dynamic section (null) has none.
  const ElfW(Dyn) plain[] = {{DT_FLAGS, {DF_BIND_NOW}}, {DT_NULL, {0}}};
  const ElfW(Dyn) textrel[] = {{DT_HASH, {0}}, {DT_TEXTREL, {0}}, {DT_NULL, {0}}};
  const ElfW(Dyn) flagged[] = {{DT_FLAGS, {DF_BIND_NOW | DF_TEXTREL}}, {DT_NULL, {0}}};
  EXPECT_FALSE(Platform::HasTextRelocations(plain));
  EXPECT_FALSE(Platform::HasTextRelocations(nullptr));
  EXPECT_TRUE(Platform::HasTextRelocations(textrel));
  EXPECT_TRUE(Platform::HasTextRelocations(flagged));
}

TEST(HeapUse, LibraryCodeLetGoStillRunsAndWrittenMemoryStays) {
  // What the libraries and the program wrote: a library's own data, anonymous memory.
  void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(libc, nullptr);
  // opterr is a writable variable inside the C library, so it stands for data lying next to the
  // code being dropped. It belongs to the whole process, hence the old value is kept and put back
  // at the end.
  auto* libraryData = static_cast<int*>(dlsym(libc, "opterr"));
  ASSERT_NE(libraryData, nullptr);
  const int kept = *libraryData;
  *libraryData = 0x5eed;
  const std::size_t size = 64 * kPage;
  // Mapped executable on purpose: permissions alone would make it look like code, yet it has no
  // file to be read back from, so dropping it would lose the bytes.
  auto* anonymous = static_cast<unsigned char*>(
      mmap(nullptr, size, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(anonymous, MAP_FAILED);
  std::memset(anonymous, 0xa5, size);

  // The C library's code is resident (this test runs it): it goes, and comes back when run.
  EXPECT_GT(Platform::ReturnLibraryCode(), 0u);
  // Formatting and copying run library code again after the drop, so its pages have to come back
  // intact.
  const std::string text = std::to_string(12345) + " still formats";
  char copy[32] = {};
  std::memcpy(copy, text.data(), text.size());
  EXPECT_STREQ(copy, "12345 still formats");

  EXPECT_EQ(*libraryData, 0x5eed);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < size; ++i) changed += anonymous[i] != 0xa5;
  EXPECT_EQ(changed, 0u);
  *libraryData = kept;
  munmap(anonymous, size);
  dlclose(libc);
}

TEST(HeapUse, MemoryMappedWhereAnUnloadedLibraryLayIsNeverDropped) {
  // Another thread loads and unloads a library over and over, and maps memory of its own where
  // the library lay: the code drop must never reach it.
  const char* library = nullptr;
  // Looks for a library that this process has not loaded yet, because only then does the last
  // dlclose really unmap it and leave a hole in the address space.
  for (const char* name : {"libbz2.so.1.0", "libgmp.so.10", "libexpat.so.1"})
    if (void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
      dlclose(handle);  // loaded already: unloading it would unmap nothing
    } else if (void* loaded = dlopen(name, RTLD_NOW)) {
      dlclose(loaded);
      library = name;
      break;
    }
  if (library == nullptr) GTEST_SKIP() << "no library to load and unload";
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> lost{0}, rounds{0};
  std::thread churn([&] {
    while (!stop) {
      if (void* handle = dlopen(library, RTLD_NOW)) dlclose(handle);
      // Pages of their own, so that they fit the holes the library left.
      void* maps[64];
      for (void*& at : maps) {
        at = mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // Marks the page. Anonymous memory whose content is discarded reads back as zero, so a
        // wrongly dropped page no longer holds 0x5eed.
        if (at != MAP_FAILED) *static_cast<std::uint64_t*>(at) = 0x5eed;
      }
      // Looking many times keeps the pages mapped for a while, giving the drops in the main thread
      // a chance to hit them.
      for (int look = 0; look < 200; ++look)
        for (void* at : maps) lost += at != MAP_FAILED && *static_cast<std::uint64_t*>(at) != 0x5eed;
      for (void* at : maps)
        if (at != MAP_FAILED) munmap(at, kPage);
      ++rounds;
    }
  });
  // Runs at least 300 drops and goes on until the other thread has done 300 rounds, but stops
  // after 20000 so that a slow loader cannot hold the test up for good.
  for (int i = 0; i < 20000 && (i < 300 || rounds < 300); ++i) Platform::ReturnLibraryCode();
  stop = true;
  // The join comes before the check, so losses seen in the last round are counted too.
  churn.join();
  EXPECT_EQ(lost.load(), 0u);
}

}  // namespace

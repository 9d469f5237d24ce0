#include "Host/HeapUse.h"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Platform {

bool ReturnFreeHeap() { return malloc_trim(0) != 0; }

void MapLargeBlocksApart(std::size_t bytes) {
  // A bar set in the environment (MALLOC_MMAP_THRESHOLD_) is the user's.
  if (std::getenv("MALLOC_MMAP_THRESHOLD_") == nullptr) mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
}

bool HasTextRelocations(const ElfW(Dyn) * dynamic) {
  for (const ElfW(Dyn)* entry = dynamic; entry != nullptr && entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_TEXTREL) return true;
    if (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0) return true;
  }
  return false;
}

CodeRange CodeRangeOf(std::uintptr_t base, const ElfW(Phdr) & segment, std::uintptr_t pageSize) {
  if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0 || (segment.p_flags & PF_W) != 0) return {};
  // Only the pages wholly inside the segment: a page it shares with its neighbour is left alone.
  const std::uintptr_t first = base + segment.p_vaddr;
  const std::uintptr_t start = (first + pageSize - 1) / pageSize * pageSize;
  const std::uintptr_t end = (first + segment.p_memsz) / pageSize * pageSize;
  if (end <= start) return {};
  return {start, end};
}

namespace {

// A debugger's breakpoints are written into code pages: those copies must not go.
bool Traced() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("TracerPid:")) return line.find_first_not_of(" \t0", 10) != std::string::npos;
  return false;
}

struct Walk {
  std::uintptr_t pageSize = 4096;
  std::uintptr_t vdso = 0;
  std::size_t bytes = 0;
};

// glibc calls this with the loader's list lock held (dl_iterate_phdr takes dl_load_write_lock,
// and dlclose takes it around unmapping an object and taking it off the list): an object listed
// here stays mapped until the call returns, so its range cannot meanwhile be reused by another
// thread for memory that the madvise would zero.
int DropCode(dl_phdr_info* info, std::size_t, void* data) {
  Walk& walk = *static_cast<Walk*>(data);
  // The program itself (listed first, without a name) and the kernel's vDSO are left alone.
  if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') return 0;
  const ElfW(Dyn)* dynamic = nullptr;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD && walk.vdso >= start && walk.vdso < start + segment.p_memsz) return 0;
    if (segment.p_type == PT_DYNAMIC) dynamic = reinterpret_cast<const ElfW(Dyn)*>(start);
  }
  // Relocated code is written memory: dropped, it would come back as the file has it.
  if (HasTextRelocations(dynamic)) return 0;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const CodeRange range = CodeRangeOf(info->dlpi_addr, info->dlpi_phdr[i], walk.pageSize);
    if (range.end > range.start &&
        madvise(reinterpret_cast<void*>(range.start), range.end - range.start, MADV_DONTNEED) == 0)
      walk.bytes += range.end - range.start;
  }
  return 0;
}

}  // namespace

std::size_t ReturnLibraryCode() {
  if (Traced()) return 0;
  Walk walk;
  walk.pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  walk.vdso = getauxval(AT_SYSINFO_EHDR);
  dl_iterate_phdr(DropCode, &walk);
  return walk.bytes;
}

}  // namespace Platform

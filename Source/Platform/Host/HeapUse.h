#pragma once
// The C library's heap keeps what the program frees for its next requests, resident. After a
// large load (a round's course, terrain and pictures, many of them read only to be handed to the
// device) much of it lies free between what stays, and the round that follows would never give it
// back: the program's resident set carried it to its peak.
//
// A library's code pages, once touched, stay in the process's resident set too. Loading the GL
// driver runs the static constructors spread all over its shader compiler (LLVM) and the kernel
// maps the pages around each of them: about 20 MB of code that compiling never runs again.

#include <link.h>

#include <cstddef>
#include <cstdint>

namespace Platform {

// Gives the pages the heap holds free back to the system; answers whether any went.
bool ReturnFreeHeap();

// Blocks of at least `bytes` are mapped apart from the heap and go back to the system when freed.
// The C library otherwise raises that bar to the largest block freed so far (up to 32 MB), and the
// program's pictures and the driver's textures and buffers, a few hundred kilobytes to a few
// megabytes each, end up in the heap between smaller blocks that live on.
void MapLargeBlocksApart(std::size_t bytes);

// Lets go of the loaded shared objects' code pages (they stay in the system's file cache, and a
// page the program runs again comes back with a fault); answers the bytes of code ranges let go.
// Safe while other threads load and unload libraries. Nothing goes under a debugger (its
// breakpoints are written into code pages).
std::size_t ReturnLibraryCode();

// The pages of a loaded object's segment that may go: those wholly inside a loadable segment that
// is executable and never writable; empty (start == end) otherwise.
struct CodeRange {
  std::uintptr_t start = 0, end = 0;
};
CodeRange CodeRangeOf(std::uintptr_t base, const ElfW(Phdr) & segment, std::uintptr_t pageSize);

// Whether an object's dynamic section asks for relocations in its code (its code pages are written).
bool HasTextRelocations(const ElfW(Dyn) * dynamic);

}  // namespace Platform

#pragma once
// The C library's heap keeps what the program frees for its next requests, resident. After a
// large load (a round's course, terrain and pictures, many of them read only to be handed to the
// device) much of it lies free between what stays, and the round that follows would never give it
// back: the program's resident set carried it to its peak.
//
// A library's code pages, once touched, stay in the process's resident set too. Loading the GL
// driver runs the static constructors spread all over its shader compiler (LLVM) and the kernel
// maps the pages around each of them: about 20 MB of code that compiling never runs again.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Platform {

// Gives the pages the heap holds free back to the system; answers whether any went.
bool ReturnFreeHeap();

// Lets go of the shared libraries' code pages (they stay in the system's file cache, and a page
// the program runs again comes back with a fault); answers the kilobytes let go.
std::size_t ReturnLibraryCode();

// One line of /proc/<pid>/smaps that begins a mapping: whether it is a library's code, a private
// read-and-execute mapping of a shared object's file ("*.so*"), and where it lies.
struct CodeMapping {
  bool library = false;
  std::uintptr_t start = 0, end = 0;
};
CodeMapping ReadMappingLine(std::string_view line);

}  // namespace Platform

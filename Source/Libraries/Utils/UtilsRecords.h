#pragma once
// The utility library's records that hold nothing: tags the library's
// helpers hang off. Copying one copies nothing.
#include <new>

class CDirectSound {};
class PointUtils {};
class TBFileCompressionMethods {};
class TSharedAllocator {};

// Memory of the standard allocator goes back through the global deallocation.
class TStandardAllocator {
 public:
  static void operator delete(void* memory) { ::operator delete(memory); }
};

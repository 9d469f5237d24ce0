/*
 * Turns a descriptor's address into its index, and reads and writes the course GUID in the
 * header's raw bytes.
 */
#include "model/course/tagCourse.h"

#include <cstdint>

#include "model/course/tagDescriptor.h"
#include "model/files/CGUID.h"

int tagCourse::GetDescNum(const tagDescriptor* desc) const {
  const tagDescriptor* first = GetFirstDesc();
  if (!first || !desc) return -1;
  // Addresses as integers: the descriptor may lie anywhere, even before the first.
  const auto distance =
      static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(desc) - reinterpret_cast<std::uintptr_t>(first));
  // An address 19 bytes before the first also gives -1, the same answer as for a null descriptor.
  return static_cast<int>(distance / tagDescriptor::kSize);
}

GUID tagCourse::GetGuid() const { return LoadGuidLE(bytes_ + kGuid); }

void tagCourse::SetGuid(const GUID& guid) { StoreGuidLE(bytes_ + kGuid, guid); }

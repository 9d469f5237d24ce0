/*
 * Finds a descriptor's index from its distance to the course's first one, and reads and writes the
 * course's GUID in its raw bytes. The GUID goes field by field in little-endian order, so the
 * stored form is the same on any machine.
 */
#include "model/tagCourse.h"

#include <cstdint>

#include "model/tagDescriptor.h"

int tagCourse::GetDescNum(const tagDescriptor* desc) const {
  const tagDescriptor* first = GetFirstDesc();
  if (!first || !desc) return -1;
  // Addresses as integers: the descriptor may lie anywhere, even before the first.
  const auto distance =
      static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(desc) - reinterpret_cast<std::uintptr_t>(first));
  // A descriptor 3 * kSize bytes past the first gives 3.
  return static_cast<int>(distance / tagDescriptor::kSize);
}

GUID tagCourse::GetGuid() const {
  GUID guid;
  const BYTE* p = bytes_ + kGuid;
  guid.Data1 = Platform::LoadLE<DWORD>(p);
  guid.Data2 = Platform::LoadLE<WORD>(p + 4);
  guid.Data3 = Platform::LoadLE<WORD>(p + 6);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = p[8 + i];
  return guid;
}

void tagCourse::SetGuid(const GUID& guid) {
  BYTE* p = bytes_ + kGuid;
  Platform::StoreLE(p, guid.Data1);
  Platform::StoreLE(p + 4, guid.Data2);
  Platform::StoreLE(p + 6, guid.Data3);
  for (int i = 0; i < 8; ++i) p[8 + i] = guid.Data4[i];
}

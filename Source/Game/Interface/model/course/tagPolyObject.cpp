/*
 * Keeps an object's bounding box, name and part lookup directly in its record bytes. SetExtents
 * starts the box at a single point and UpdateExtents then grows it point by point.
 */
#include "model/course/tagPolyObject.h"

#include <cstring>

void tagPolyObject::SetExtents(float x, float y, float z) {
  SetFloat(0, x);
  SetFloat(4, y);
  SetFloat(8, z);
  SetFloat(12, x);
  SetFloat(16, y);
  SetFloat(20, z);
}

void tagPolyObject::UpdateExtents(float x, float y, float z) {
  const float values[3] = {x, y, z};
  for (int axis = 0; axis < 3; ++axis) {
    const int min = 4 * axis, max = 12 + 4 * axis;
    // The else is enough because SetExtents leaves minimum and maximum equal, so no value can pass
    // both ends.
    if (values[axis] < Float(min))
      SetFloat(min, values[axis]);
    else if (values[axis] > Float(max))
      SetFloat(max, values[axis]);
  }
}

void tagPolyObject::SetName(const char* name) {
  BYTE* out = bytes_ + kName;
  // Stopping at 24 leaves at least one byte for the fill below, which both terminates the name and
  // wipes a longer earlier one.
  const std::size_t length = name ? strnlen(name, kNameSize - 1) : 0;
  std::memcpy(out, name ? name : "", length);
  std::memset(out + length, 0, kNameSize - length);
}

tagPolyObject::PartInfo* tagPolyObject::GetPart(int part) {
  // Part 0 starts at byte 61; part 1 starts at 61 + 44 = 105, the first byte behind the record.
  if (part < 0 || part >= GetNumParts()) return nullptr;
  // Entries past the declared one lie behind the record, in the course block.
  return reinterpret_cast<PartInfo*>(reinterpret_cast<BYTE*>(this) + kPartsOffset +
                                     static_cast<std::size_t>(part) * PartInfo::kSize);
}

const tagPolyObject::PartInfo* tagPolyObject::GetPart(int part) const {
  return const_cast<tagPolyObject*>(this)->GetPart(part);
}

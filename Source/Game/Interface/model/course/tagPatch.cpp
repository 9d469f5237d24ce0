/*
 * Reads and writes a patch's four unsigned 16-bit point counts, which lie side by side from record
 * byte 51, so index 3 is at 51 + 2 * 3 = 57.
 */
#include "model/course/tagPatch.h"

int tagPatch::GetNumPoints() const {
  int largest = 0;
  for (int i = 0; i < kPointCounts; ++i)
    if (GetPointCount(i) > largest) largest = GetPointCount(i);
  return largest;
}

WORD tagPatch::GetPointCount(int index) const {
  if (index < 0 || index >= kPointCounts) return 0;
  return Platform::LoadLE<WORD>(At(kPoints + 2 * index));
}

void tagPatch::SetPointCount(int index, WORD count) {
  if (index < 0 || index >= kPointCounts) return;
  Platform::StoreLE<WORD>(At(kPoints + 2 * index), count);
}

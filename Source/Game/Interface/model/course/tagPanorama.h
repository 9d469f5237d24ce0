#pragma once
// A panorama entry of a course file: three 16-bit signed values (6 bytes) in
// constructor order.
#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"

class tagPanorama {
 public:
  static constexpr int kSize = 6;

  // Zero rather than unset, so no stray bytes reach a file.
  tagPanorama() : bytes_{} {}
  tagPanorama(short a, short b, short c) : bytes_{} {
    Platform::StoreLE<SHORT>(bytes_, a);
    Platform::StoreLE<SHORT>(bytes_ + 2, b);
    Platform::StoreLE<SHORT>(bytes_ + 4, c);
  }

  // The values by their constructor order (0-2); 0 outside.
  short GetValue(int index) const {
    return index >= 0 && index < 3 ? Platform::LoadLE<SHORT>(bytes_ + 2 * index) : short{0};
  }

 private:
  BYTE bytes_[kSize];
};

static_assert(sizeof(tagPanorama) == tagPanorama::kSize);

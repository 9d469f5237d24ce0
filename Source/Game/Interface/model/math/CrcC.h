#pragma once
// A checksum: CRC-32 (the common polynomial 0xEDB88320, reflected, with the
// start value and the result inverted), as course files carry it.
#include <cstddef>

#include "Win32/WinTypes.h"

class CrcC {
 public:
  CrcC() = default;
  explicit CrcC(DWORD value) : value_(value) {}

  // The checksum of size bytes.
  static CrcC Of(const void* data, std::size_t size) { return CrcC().Add(data, size); }
  // The checksum of everything added so far followed by these bytes.
  CrcC& Add(const void* data, std::size_t size);

  DWORD GetVal() const { return value_; }

 private:
  DWORD value_ = 0;  // the checksum of nothing
};

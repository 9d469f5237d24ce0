/*
 * Builds a lookup table at compile time and runs bytes through it to extend a running checksum.
 */
#include "model/math/CrcC.h"

#include <array>

namespace {

constexpr std::array<DWORD, 256> MakeTable() {
  std::array<DWORD, 256> table{};
  for (DWORD i = 0; i < 256; ++i) {
    DWORD c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<DWORD, 256> kTable = MakeTable();

}  // namespace

CrcC& CrcC::Add(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Inverting the stored value recovers the working register, so adding data in pieces gives the
  // same checksum as adding it at once.
  DWORD c = ~value_;
  for (std::size_t i = 0; i < size; ++i) c = kTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  value_ = ~c;
  return *this;
}

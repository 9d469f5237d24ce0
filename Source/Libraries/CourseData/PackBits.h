#pragma once
// The packing of course blocks: PackBits run-length coding. Each run starts
// with a signed count byte n: 0..127 copies the next n + 1 bytes, -1..-127
// repeats the next byte 1 - n times, -128 is skipped. Course data is mostly
// zeros and repeated records, which this packs well at little cost.
#include <cstddef>
#include <vector>

namespace CourseData {

std::vector<unsigned char> PackBits(const unsigned char* data, std::size_t size);

// Unpacks into exactly outSize bytes; false unless the packed bytes fill the
// output exactly and are used up exactly (nothing is written past either end).
bool UnpackBits(const unsigned char* packed, std::size_t packedSize, unsigned char* out, std::size_t outSize);

// The most one packed byte can grow to: two bytes repeat a byte 128 times.
constexpr std::size_t kMaxUnpackRatio = 64;

}  // namespace CourseData

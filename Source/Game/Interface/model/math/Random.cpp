#include "model/math/Random.h"

Random::Random(std::uint32_t seed) : mIndex(0), mSeed(seed), mDrawn(0) {
  // The table is filled from a linear congruential sequence; then a diagonal of
  // set bits makes its 32 columns independent, as the shift register needs.
  std::uint32_t x = seed;
  for (std::uint32_t& word : mTable) {
    x = x * 69069u + 1u;
    word = x;
  }
  std::uint32_t mask = 0xffffffffu;
  std::uint32_t bit = 0x80000000u;
  for (int k = 0; k < 32; ++k) {
    std::uint32_t& word = mTable[7 * k + 3];
    word = (word & mask) | bit;
    mask >>= 1;
    bit >>= 1;
  }
}

std::uint32_t Random::Generate() {
  const std::uint32_t other = mIndex >= 147 ? mIndex - 147 : mIndex + 103;
  const std::uint32_t value = mTable[mIndex] ^= mTable[other];
  mIndex = mIndex + 1 == kWords ? 0 : mIndex + 1;
  ++mDrawn;
  return value;
}

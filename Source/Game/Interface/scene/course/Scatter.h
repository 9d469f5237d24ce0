#pragma once
// A fixed scatter of numbers from 0 to 1 (xorshift): what the scene builds from it (a tree's leaves,
// the rain's streaks) comes out the same every time.
#include <cstdint>

class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : mSeed(seed | 1u) {}
  float Next() {
    mSeed ^= mSeed << 13;
    mSeed ^= mSeed >> 17;
    mSeed ^= mSeed << 5;
    return static_cast<float>(mSeed & 0xFFFF) / 65535.0f;
  }

 private:
  std::uint32_t mSeed;
};

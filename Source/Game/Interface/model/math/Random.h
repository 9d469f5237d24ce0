#pragma once
// A repeatable random generator (a 250-word shift-register sequence), whose
// whole state is copied by assignment, so a copy continues the same sequence.
#include <cstdint>

class Random {
 public:
  explicit Random(std::uint32_t seed = 1);

  std::uint32_t Generate();
  // Never negative: the top bit of the next value is cleared.
  int GeneratePositive() { return static_cast<int>(Generate() & 0x7fffffffu); }

 private:
  static constexpr int kWords = 250;
  std::uint32_t mTable[kWords];
  std::uint32_t mIndex;
  [[maybe_unused]] std::uint32_t mSeed;
  std::uint32_t mDrawn;  // values generated since seeding
};

static_assert(sizeof(Random) == 253 * 4);

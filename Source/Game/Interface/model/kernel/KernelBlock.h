#pragma once
// A block of bytes that only the kernel reads: zero when built, copied whole,
// and kept at its size so whole-record copies keep theirs.
#include <cstddef>
#include <cstdint>

template <std::size_t N>
class KernelBlock {
 public:
  static constexpr std::size_t kSize = N;

  KernelBlock() : mBytes{} {}

  std::uint8_t* Bytes() { return mBytes; }
  const std::uint8_t* Bytes() const { return mBytes; }

 private:
  std::uint8_t mBytes[N];
};

#pragma once
// Little-endian reading and writing of stored records, byte by byte, so a
// record's bytes mean the same on every host and need no alignment.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Platform {

// An integer (8 to 32 bits) or a 32-bit float at p.
template <typename T>
T LoadLE(const unsigned char* p) {
  static_assert(std::is_arithmetic_v<T> && sizeof(T) <= 4);
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == 4);
    const std::uint32_t bits = LoadLE<std::uint32_t>(p);
    T value;
    std::memcpy(&value, &bits, 4);
    return value;
  } else {
    using U = std::make_unsigned_t<T>;
    U value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value = static_cast<U>(value | (static_cast<U>(p[i]) << (8 * i)));
    return static_cast<T>(value);
  }
}

template <typename T>
void StoreLE(unsigned char* p, T value) {
  static_assert(std::is_arithmetic_v<T> && sizeof(T) <= 4);
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == 4);
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    StoreLE<std::uint32_t>(p, bits);
  } else {
    using U = std::make_unsigned_t<T>;
    const U bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<unsigned char>(bits >> (8 * i));
  }
}

}  // namespace Platform

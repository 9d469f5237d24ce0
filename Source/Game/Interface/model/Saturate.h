#pragma once
// Narrow fields of the settings records take wide arguments: a value outside the
// field's range is held to its nearest end, never cut to its low bits (a gimme
// distance of 300 must not become 44).
#include <cstdint>
#include <limits>
#include <type_traits>

template <typename T>
constexpr T SaturateCast(std::int64_t value) {
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
  constexpr std::int64_t lo = static_cast<std::int64_t>(std::numeric_limits<T>::min());
  constexpr std::int64_t hi = static_cast<std::int64_t>(std::numeric_limits<T>::max());
  return static_cast<T>(value < lo ? lo : value > hi ? hi : value);
}

#pragma once
// Narrowing a count into the field that holds it: a value outside the field's
// range is held as the nearest end of that range, never wrapped.
#include <limits>
#include <type_traits>
#include <utility>

template <typename Narrow, typename Wide>
constexpr Narrow SaturateCast(Wide value) {
  static_assert(std::is_integral_v<Narrow> && std::is_integral_v<Wide>);
  if (std::cmp_less(value, std::numeric_limits<Narrow>::min())) return std::numeric_limits<Narrow>::min();
  if (std::cmp_greater(value, std::numeric_limits<Narrow>::max())) return std::numeric_limits<Narrow>::max();
  return static_cast<Narrow>(value);
}

// The sum of two ints held to the int range.
constexpr int SaturatedSum(int a, int b) { return SaturateCast<int>(static_cast<long long>(a) + b); }

// A real number truncated toward zero into an int: beyond the int's range it is held to the
// nearest end and not-a-number gives 0 (converting such a value straight is undefined).
constexpr int TruncateToInt(double value) {
  if (!(value == value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

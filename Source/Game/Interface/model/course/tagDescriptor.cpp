#include "model/course/tagDescriptor.h"

void tagDescriptor::SetToCD(int n) {
  RemoveFromRam();
  if (!IsOnHD()) return;
  // The sum wraps as 32-bit signed arithmetic did; computed unsigned, since
  // signed overflow is undefined here.
  const auto sum =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(GetHDLocation()) + static_cast<std::uint32_t>(n));
  if (sum >= n) bytes_[kBits] &= static_cast<BYTE>(~(kOnHD | kInRam));
}

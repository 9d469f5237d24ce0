#pragma once
// The record of a user situation as it travels in a type-4 packet: 115 bytes
// the scripts carry unchanged, then the two situation numbers (1-based, 0 for
// none) and the response the scripts gave to each. Little-endian, no padding.
#include <array>
#include <cstddef>
#include <cstdint>

struct UserSituationData {
  static constexpr std::size_t kCarried = 115;
  static constexpr std::size_t kFirstSituation = 115;
  static constexpr std::size_t kSecondSituation = 117;
  static constexpr std::size_t kFirstResponse = 119;
  static constexpr std::size_t kSecondResponse = 121;
  static constexpr std::size_t kSize = 123;

  std::array<std::uint8_t, kCarried> carried{};
  std::int16_t firstSituation = 0;
  std::int16_t secondSituation = 0;
  std::int16_t firstResponse = 0;
  std::int16_t secondResponse = 0;

  void ToBytes(std::uint8_t* out) const;
  // False, out unchanged, unless size is kSize.
  static bool FromBytes(const std::uint8_t* bytes, std::size_t size, UserSituationData& out);
};

static_assert(UserSituationData::kSecondResponse + sizeof(std::int16_t) == UserSituationData::kSize);

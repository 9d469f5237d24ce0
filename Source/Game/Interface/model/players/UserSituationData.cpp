/*
 * Converts the record to and from its packet image, field by field at the offsets the header
 * fixes, so the struct's memory layout never reaches the wire.
 */
#include "model/players/UserSituationData.h"

#include <algorithm>

#include "Host/ByteOrder.h"

// The caller's buffer must have room for kSize bytes.
void UserSituationData::ToBytes(std::uint8_t* out) const {
  std::copy(carried.begin(), carried.end(), out);
  Platform::StoreLE(out + kFirstSituation, firstSituation);
  Platform::StoreLE(out + kSecondSituation, secondSituation);
  Platform::StoreLE(out + kFirstResponse, firstResponse);
  Platform::StoreLE(out + kSecondResponse, secondResponse);
}

bool UserSituationData::FromBytes(const std::uint8_t* bytes, std::size_t size, UserSituationData& out) {
  // Checked before the first store, so a refused image leaves out untouched.
  if (!bytes || size != kSize) return false;
  std::copy(bytes, bytes + kCarried, out.carried.begin());
  out.firstSituation = Platform::LoadLE<std::int16_t>(bytes + kFirstSituation);
  out.secondSituation = Platform::LoadLE<std::int16_t>(bytes + kSecondSituation);
  out.firstResponse = Platform::LoadLE<std::int16_t>(bytes + kFirstResponse);
  out.secondResponse = Platform::LoadLE<std::int16_t>(bytes + kSecondResponse);
  return true;
}

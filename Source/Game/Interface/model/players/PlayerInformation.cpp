/*
 * Converts a player snapshot between its in-memory record and the packed little-endian packet
 * image. Both directions go field by field through the header's offsets, so a change to one has to
 * be matched in the other.
 */
#include "model/players/PlayerInformation.h"

#include "Host/ByteOrder.h"

void PlayerInformation::ToBytes(std::uint8_t* out) const {
  Platform::StoreLE<std::uint32_t>(out + kWord0, word0);
  Platform::StoreLE<std::uint32_t>(out + kTurnFlags, turnFlags);
  Platform::StoreLE<std::uint32_t>(out + kWord8, word8);
  Platform::StoreLE<std::uint16_t>(out + kHalf12, half12);
  Platform::StoreLE<std::uint16_t>(out + kHalf14, half14);
  Platform::StoreLE<std::uint16_t>(out + kHalf16, half16);
  // The halves end at 18, so word18 and word22 are off four-byte boundaries in the image; the
  // struct pads there and cannot be copied whole.
  Platform::StoreLE<std::uint32_t>(out + kWord18, word18);
  Platform::StoreLE<std::uint32_t>(out + kWord22, word22);
  for (int i = 0; i < kPositions; ++i) positions[i].ToBytes(out + PositionOffset(i));
}

bool PlayerInformation::FromBytes(const std::uint8_t* bytes, std::size_t size, PlayerInformation& out) {
  if (!bytes || size != kSize) return false;
  // Filled apart from out, so that even a refused fourth position leaves the caller's record
  // whole.
  PlayerInformation read;
  for (int i = 0; i < kPositions; ++i) {
    if (!Position::FromBytes(bytes + PositionOffset(i), Position::kSize, read.positions[i])) return false;
  }
  read.word0 = Platform::LoadLE<std::uint32_t>(bytes + kWord0);
  read.turnFlags = Platform::LoadLE<std::uint32_t>(bytes + kTurnFlags);
  read.word8 = Platform::LoadLE<std::uint32_t>(bytes + kWord8);
  read.half12 = Platform::LoadLE<std::uint16_t>(bytes + kHalf12);
  read.half14 = Platform::LoadLE<std::uint16_t>(bytes + kHalf14);
  read.half16 = Platform::LoadLE<std::uint16_t>(bytes + kHalf16);
  read.word18 = Platform::LoadLE<std::uint32_t>(bytes + kWord18);
  read.word22 = Platform::LoadLE<std::uint32_t>(bytes + kWord22);
  out = read;
  return true;
}

#pragma once
// The per-turn snapshot of a player that the player controllers exchange with network peers, as
// the payload of the player-information and synchronisation packets: a 738-byte image, fields
// little-endian at the offsets below, four Position images after a 26-byte header. In memory
// the record keeps its fields, not its bytes.
#include <cstddef>
#include <cstdint>

#include "Win32/WinTypes.h"
#include "model/course/Position.h"
#include "model/players/Player.h"

class PlayerInformation {
 public:
  static constexpr int kPositions = 4;

  // Offsets in the image. Only the turn flags and the positions mean something to the front
  // end; the other header words are the kernel's and travel as they are.
  static constexpr std::size_t kWord0 = 0;
  static constexpr std::size_t kTurnFlags = 4;
  static constexpr std::size_t kWord8 = 8;
  static constexpr std::size_t kHalf12 = 12;
  static constexpr std::size_t kHalf14 = 14;
  static constexpr std::size_t kHalf16 = 16;
  static constexpr std::size_t kWord18 = 18;
  static constexpr std::size_t kWord22 = 22;
  static constexpr std::size_t kFirstPosition = 26;
  static constexpr std::size_t kSize = kFirstPosition + kPositions * Position::kSize;

  static constexpr std::size_t PositionOffset(int index) {
    return kFirstPosition + static_cast<std::size_t>(index) * Position::kSize;
  }

  PlayerInformation() = default;
  // A copy of the record pointed at; a null pointer gives an empty record.
  explicit PlayerInformation(const PlayerInformation* from) {
    if (from) *this = *from;
  }

  DWORD word0 = 0;
  // The player's turn-flag word (PlayerTurnFlags); a receiving controller puts it into the
  // player with CPlayer::SetBaseFlags.
  DWORD turnFlags = 0;
  DWORD word8 = 0;
  WORD half12 = 0;
  WORD half14 = 0;
  WORD half16 = 0;
  DWORD word18 = 0;
  DWORD word22 = 0;
  Position positions[kPositions];

  // Writes the kSize-byte image to out.
  void ToBytes(std::uint8_t* out) const;
  // Takes a received image: false, out unchanged, unless size is kSize and every position is one
  // that Position::FromBytes takes (all coordinates finite).
  static bool FromBytes(const std::uint8_t* bytes, std::size_t size, PlayerInformation& out);
};

static_assert(PlayerInformation::kSize == 738);
static_assert(PlayerInformation::PositionOffset(1) == 204 && PlayerInformation::PositionOffset(2) == 382 &&
              PlayerInformation::PositionOffset(3) == 560);

// A player on another machine, as the kernel keeps it. Nothing in the front end builds or reads
// one; the values are the kernel's.
struct RemotePlayerInfo {
  static constexpr int kTextSize = 33;

  BYTE byte0 = 0;
  BasePlayer player;
  PlayerInformation information;
  DWORD word = 0;
  BYTE byte1 = 0;
  char texts[2][kTextSize] = {};
  DWORD lastWord = 0;
};

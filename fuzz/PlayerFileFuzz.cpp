// A player as read from the user folder (a player file) or from a saved game
// or another machine (a player image). The first byte chooses: bit 0 a whole
// file, else an image, with the round when bit 1 is set, and bits 2-3 the
// image's version. What is taken is written again, and that reads back to
// itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/PlayerFile.h"
#include "FuzzCheck.h"
#include "PlayerCheck.h"
#include "model/players/Player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  ++data;
  --size;
  if (mode & 1) {
    std::unique_ptr<CPlayer> player;
    if (Engine::DecodePlayerFile(data, size, player) != ERROR_SUCCESS) {
      FUZZ_CHECK(!player);
      return 0;
    }
    FUZZ_CHECK(player);
    CheckPlayerFileReadsBack(*player);
    return 0;
  }
  const bool withRound = (mode & 2) != 0;
  const WORD version = static_cast<WORD>((mode >> 2) & 3);
  const std::unique_ptr<CPlayer> player = Engine::DecodePlayer(data, size, withRound, version);
  if (!player) return 0;
  const std::string image = Engine::EncodePlayer(*player, withRound);
  const std::unique_ptr<CPlayer> again = Engine::DecodePlayer(image.data(), image.size(), withRound);
  FUZZ_CHECK(again);
  FUZZ_CHECK(Engine::EncodePlayer(*again, withRound) == image);
  return 0;
}

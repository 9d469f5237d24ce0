// A golfer description as the player maker reads it: a refused one gives no
// golfer; a taken golfer's file reads back to itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/PlayerFile.h"
#include "FuzzCheck.h"
#include "PlayerCheck.h"
#include "Utils/IniDocument.h"
#include "model/players/Player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Utils::IniDocument doc(std::string_view(reinterpret_cast<const char*>(data), size));
  std::unique_ptr<CPlayer> golfer;
  if (!Engine::ReadGolferDescription(doc, golfer)) {
    FUZZ_CHECK(!golfer);
    return 0;
  }
  FUZZ_CHECK(golfer);
  CheckPlayerFileReadsBack(*golfer);
  return 0;
}

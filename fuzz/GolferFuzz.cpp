// A golfer description as the player maker reads it: a refused one gives no
// golfer; a taken golfer's image and file read back to themselves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/PlayerFile.h"
#include "FuzzCheck.h"
#include "Utils/IniDocument.h"
#include "model/Player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Utils::IniDocument doc(std::string_view(reinterpret_cast<const char*>(data), size));
  std::unique_ptr<CPlayer> golfer;
  if (!Engine::ReadGolferDescription(doc, golfer)) {
    FUZZ_CHECK(!golfer);
    return 0;
  }
  FUZZ_CHECK(golfer);
  const std::string file = Engine::EncodePlayerFile(*golfer);
  std::unique_ptr<CPlayer> read;
  FUZZ_CHECK(Engine::DecodePlayerFile(file.data(), file.size(), read) == ERROR_SUCCESS);
  FUZZ_CHECK(Engine::EncodePlayerFile(*read) == file);
  return 0;
}

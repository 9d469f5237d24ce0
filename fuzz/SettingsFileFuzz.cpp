// A settings file (saved game, replay, backup, saved defaults) as read from
// the user folder: a refused file leaves the settings as they were; a taken
// one is written again and that image reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/SettingsFile.h"
#include "FuzzCheck.h"
#include "model/settings/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Engine::KindBit;
  using Engine::SettingsFileKind;
  constexpr unsigned kAllKinds = KindBit(SettingsFileKind::SavedGame) | KindBit(SettingsFileKind::Replay) |
                                 KindBit(SettingsFileKind::Backup) | KindBit(SettingsFileKind::Defaults);
  // The settings a refused file must leave as they were; their image is made once.
  const auto held = [] {
    CGameSettings settings;
    settings.MulligansAllowed(4);
    return settings;
  };
  static const std::string before = [&] {
    std::string image;
    FUZZ_CHECK(held().EncodeImage(static_cast<int>(SettingsFileKind::SavedGame), image));
    return image;
  }();
  CGameSettings settings = held();
  int kind = 0;
  if (!settings.DecodeImage(data, size, kAllKinds, &kind)) {
    std::string after;
    FUZZ_CHECK(settings.EncodeImage(static_cast<int>(SettingsFileKind::SavedGame), after) && after == before);
    return 0;
  }
  std::string image;
  FUZZ_CHECK(settings.EncodeImage(kind, image));
  CGameSettings again;
  int againKind = 0;
  FUZZ_CHECK(again.DecodeImage(image.data(), image.size(), kAllKinds, &againKind) && againKind == kind);
  std::string second;
  FUZZ_CHECK(again.EncodeImage(kind, second) && second == image);
  return 0;
}

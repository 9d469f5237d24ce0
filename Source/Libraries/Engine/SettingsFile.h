#pragma once
// The kernel's files of game settings: saved games (.tsg), replays (.rpl), the
// backup of an interrupted game and the saved defaults share one tagged file
// (SectionFile.h) with the magic "QLGS", format version 3 (version 2 added the
// selected players' section; version 3 numbers the shot types in the players'
// rounds as the shot-setup box maps them, and version 2 files are still read).
#include <cstddef>
#include <string>

#include "Engine/SectionFile.h"
#include "Win32/WinTypes.h"

namespace Engine {

enum class SettingsFileKind : WORD {
  SavedGame = 1,
  Replay = 2,
  Backup = 3,
  Defaults = 4,
};

// Sections by tag (four characters).
using SettingsSections = Sections;

// The first version whose players' rounds number their shot types as the shot-setup box maps them;
// the version files are written in; and the oldest still read.
constexpr WORD kShotSetupNumberingVersion = 3;
constexpr WORD kSettingsFileVersion = kShotSetupNumberingVersion;
constexpr WORD kFirstSettingsFileVersion = 2;

// ERROR_SUCCESS or the Windows error of the write; the old file stays on failure.
DWORD WriteSettingsFile(const char* path, SettingsFileKind kind, const SettingsSections& sections);

// Reads a file of one of the accepted kinds (a bit per kind value: 1 << kind).
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when it does not exist,
// ERROR_INVALID_DATA when it is not a whole settings file of an accepted kind.
// The file's version is given back in version when asked.
DWORD ReadSettingsFile(const char* path, unsigned acceptedKinds, SettingsFileKind& kind, SettingsSections& sections,
                       WORD* version = nullptr);
// The same for a file's bytes in memory.
DWORD DecodeSettingsFile(const void* image, std::size_t size, unsigned acceptedKinds, SettingsFileKind& kind,
                         SettingsSections& sections, WORD* version = nullptr);
// The file's bytes; false when a tag is not four characters.
bool EncodeSettingsFile(SettingsFileKind kind, const SettingsSections& sections, std::string& out);

constexpr unsigned KindBit(SettingsFileKind kind) { return 1u << static_cast<unsigned>(kind); }

}  // namespace Engine

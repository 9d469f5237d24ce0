#pragma once
// The kernel's files of game settings: saved games (.tsg), replays (.rpl), the
// backup of an interrupted game and the saved defaults share one tagged file
// (SectionFile.h) with the magic "QLGS", format version 2 (version 2 added the
// selected players' section).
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

// ERROR_SUCCESS or the Windows error of the write; the old file stays on failure.
DWORD WriteSettingsFile(const char* path, SettingsFileKind kind, const SettingsSections& sections);

// Reads a file of one of the accepted kinds (a bit per kind value: 1 << kind).
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when it does not exist,
// ERROR_INVALID_DATA when it is not a whole settings file of an accepted kind.
DWORD ReadSettingsFile(const char* path, unsigned acceptedKinds, SettingsFileKind& kind, SettingsSections& sections);
// The same for a file's bytes in memory.
DWORD DecodeSettingsFile(const void* image, std::size_t size, unsigned acceptedKinds, SettingsFileKind& kind,
                         SettingsSections& sections);
// The file's bytes; false when a tag is not four characters.
bool EncodeSettingsFile(SettingsFileKind kind, const SettingsSections& sections, std::string& out);

constexpr unsigned KindBit(SettingsFileKind kind) { return 1u << static_cast<unsigned>(kind); }

}  // namespace Engine

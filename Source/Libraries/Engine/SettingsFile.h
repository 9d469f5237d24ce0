#pragma once
// The kernel's files of game settings: saved games (.tsg), replays (.rpl), the
// backup of an interrupted game and the saved defaults share one container.
//
//   offset 0   "QLGS"
//          4   u16 format version (1)
//          6   u16 kind (SettingsFileKind)
//          8   u32 number of sections
//         12   sections, each: 4-byte tag, u32 size, size bytes
//    end - 4   u32 CRC-32 of every byte before it
//
// All numbers little-endian. A file is written to a temporary file and renamed
// over the old one; a file that fails any check is refused whole and left alone.
#include <map>
#include <string>

#include "Win32/WinTypes.h"

namespace Engine {

enum class SettingsFileKind : WORD {
  SavedGame = 1,
  Replay = 2,
  Backup = 3,
  Defaults = 4,
};

// Sections by tag (four characters).
using SettingsSections = std::map<std::string, std::string>;

// ERROR_SUCCESS or the Windows error of the write; the old file stays on failure.
DWORD WriteSettingsFile(const char* path, SettingsFileKind kind, const SettingsSections& sections);

// Reads a file of one of the accepted kinds (a bit per kind value: 1 << kind).
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when it does not exist,
// ERROR_INVALID_DATA when it is not a whole settings file of an accepted kind.
DWORD ReadSettingsFile(const char* path, unsigned acceptedKinds, SettingsFileKind& kind, SettingsSections& sections);

constexpr unsigned KindBit(SettingsFileKind kind) { return 1u << static_cast<unsigned>(kind); }

}  // namespace Engine

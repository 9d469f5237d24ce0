#pragma once
// The kernel's player files (.plr) and player images.
//
// A player file is a tagged file (SectionFile.h) with the magic "QLPL",
// format version 5 (versions 1 to 4 are still read), whose kind is the player's kind (10 human, 11 computer
// golfer, 12 computer group, 13 career player, 22 group of another machine)
// and whose sections make up the player's image:
//
//   "KIND"  one byte, the player's kind (the same as the file's)
//   "GOLF"  what the golfer is: the kind's stored fields (CPlayer::VisitStored
//           and the kinds' VisitStored, FieldImage.h)
//   "MEMB"  a group's members only: an image list (SectionFile.h) of the
//           members' images, computer golfers only, at most 64
//   "ROUN"  in saved games only, never in a player file: the round in play
//           (CPlayer::VisitRound)
//   "TRAI", "STAT"  from version 2, every kind but a group: the traits of the
//           golfer's game and its career statistics; "CARE" a career
//           golfer's later fields
//   "LOOK"  from version 3, every kind but a group: the look the creator
//           made (GolferLook::Encode); a feature or worn entry that is not in
//           the appearance catalogue makes the file damaged
//   "EQUI"  from version 4, every kind but a group: the ball's texture
//   "CTRL"  from version 5, every kind but a group: the golfer's own control
//           method: 0 (the game's), 256, 512, 1024 or 2048
//
// A player image on its own (in saved games, or on an open TBFile) is the
// section list of those sections. Every text holds its terminator, every
// count and bounded value is within its range, every float is finite, no
// section is missing, unknown or left with unread bytes, and the name is not
// empty; anything else is refused whole. A file larger than kMaxPlayerFileSize
// is refused without being read whole.
//
// The shipped golfers are made from readable descriptions (ReadGolferDescription):
// an ini file with one section [Golfer], the key Kind (10, 11 or 13) and any
// of the kind's stored fields by name; arrays are comma-separated.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Mfc/CString.h"
#include "Win32/WinTypes.h"

class CPlayer;
namespace Utils {
class IniDocument;
}

namespace Engine {

constexpr std::size_t kMaxPlayerFileSize = std::size_t{1} << 20;
// The most players a saved list may hold.
constexpr std::size_t kMaxListedPlayers = 256;

// A new player of that kind, or null for a kind that is none of the kernel's.
std::unique_ptr<CPlayer> NewPlayerOfKind(BYTE kind);

// The player's image, with the round in play or without.
std::string EncodePlayer(const CPlayer& player, bool withRound);
// The player file's first version, whose images lack the traits, the
// statistics and the career's later sections.
constexpr WORD kFirstPlayerFileVersion = 1;

// Null unless the bytes are a whole image that passes every check; withRound
// says whether the round section is required (true) or refused (false), and
// version which form the image must have (a player file version; 0: either).
std::unique_ptr<CPlayer> DecodePlayer(const void* data, std::size_t size, bool withRound, WORD version = 0);

// A player file's bytes.
std::string EncodePlayerFile(const CPlayer& player);
// ERROR_SUCCESS or the Windows error; the old file stays when the write fails.
DWORD WritePlayerFile(const char* path, const CPlayer& player);
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when there is no file,
// ERROR_INVALID_DATA when it is not a whole player file; out is set only on
// success.
DWORD ReadPlayerFile(const char* path, std::unique_ptr<CPlayer>& out);
// The same for a file's bytes in memory (ERROR_INVALID_DATA or ERROR_SUCCESS).
DWORD DecodePlayerFile(const void* image, std::size_t size, std::unique_ptr<CPlayer>& out);

// The path rule, for every name used as a file or folder name in a player
// folder, stored ones included: 1 to 31 bytes, no control byte (below 0x20,
// DEL) and none of \ / : * ? " < > |, not "." or "..", no device name (CON,
// PRN, AUX, NUL, COM1-9, LPT1-9, with any extension), and not starting or
// ending with a blank or ending with a dot. It says nothing of what shows:
// a name stored before the typing rule (Engine::IsTypedNameText) still loads;
// a new name passes both.
bool IsFileNameText(const char* name);
// The golfers' pictures: the .dds files of the install folder's data\players.
constexpr const char* kMugShotFolder = "data\\players\\";
constexpr const char* kFallbackMugShot = "generic_hv_pic.dds";
// A picture name a golfer may carry: one file name (IsFileNameText) ending in
// ".dds". A name from a player file or a peer is nothing more, so it never
// reaches outside the folder.
bool IsMugShotName(const char* name);
// The program path of the golfer's picture in the install folder; the
// fallback picture's for a name that is not a picture name.
std::string MugShotPath(const char* name);
// "<user data>\<folder>[\<group>]\<name>.plr"; false, path unchanged, when the
// name or the group cannot be a file name or there is no user data folder.
bool UserPlayerFileName(const char* folder, const char* group, const char* name, CString& path);
// Makes the folder (a program path) and its missing parents.
bool MakeFolders(const std::string& folder);
// Calls back with each entry of the folder matching the pattern ("*.plr"
// for the player files, "*" for subfolders), folders or files as asked, with
// its program path and name. "." and ".." are never reported.
void ForEachEntry(const std::string& folder, const char* pattern, bool folders,
                  const std::function<void(const std::string& path, const char* name)>& visit);

// A golfer from its description; false (out unchanged) for a description
// that is not one.
bool ReadGolferDescription(const Utils::IniDocument& doc, std::unique_ptr<CPlayer>& out);

}  // namespace Engine

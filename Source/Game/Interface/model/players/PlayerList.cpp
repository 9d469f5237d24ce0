// A golfer's image on an open file, and the list's references to players: which kind of player each holds, loading and
// saving it, and the list's orders (by name, alias, score, handicap, pairing).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/PlayerFile.h"
#include "Host/HostPath.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "model/Commands/CareerCommand.h"
#include "model/files/TBFile.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "model/players/Team.h"

// ---------------------------------------------------------------------------
// The golfer on an open file

namespace {

// Puts a 32-bit size before the image, the framing ReadPlayerImage expects. The file's failure
// state is asked once, after both writes.
bool WriteImage(TBFile& file, const std::string& image) {
  if (!file.IsOpen()) return false;
  file.WriteUint32(static_cast<std::uint32_t>(image.size()));
  file.Write(image.data(), static_cast<unsigned>(image.size()));
  return !file.Failed();
}

// A u32 size and that many bytes, never read past the file nor more than any player takes.
bool ReadPlayerImage(TBFile& file, std::string& image) {
  if (!file.IsOpen() || file.Failed()) return false;
  const std::uint32_t size = file.ReadUint32();
  // Measured after the size field, so end - at is what is left for the image. With 300 bytes left,
  // a size of 500 is refused before the string grows to it; end < at is ruled out first because
  // the difference is cast to unsigned.
  const long at = file.Seek(0, 1);
  const long end = file.Size();
  if (file.Failed() || at < 0 || end < at || size > Engine::kMaxPlayerFileSize ||
      size > static_cast<std::uint32_t>(end - at))
    return false;
  image.assign(size, '\0');
  return file.Read(image.data(), size) == static_cast<int>(size);
}

}  // namespace

// The flag says whether the round goes into the image: ReadAllPlayer reads what this writes,
// ReadPlayer what WritePlayer writes.
bool CPlayer::WriteAllPlayer(TBFile& file) const { return WriteImage(file, Engine::EncodePlayer(*this, true)); }

bool CPlayer::WritePlayer(TBFile& file) const { return WriteImage(file, Engine::EncodePlayer(*this, false)); }

// Decodes into a new player and assigns it to this one only if that worked, so a bad image leaves
// this golfer as it was. The version is checked before anything is read, since the cast to WORD
// would turn 65536 into 0.
bool CPlayer::ReadImage(TBFile& file, bool withRound, int version) {
  std::string image;
  if (version < 0 || version > 0xFFFF || !ReadPlayerImage(file, image)) return false;
  const std::unique_ptr<CPlayer> read =
      Engine::DecodePlayer(image.data(), image.size(), withRound, static_cast<WORD>(version));
  return read && AssignFrom(*read);
}

bool CPlayer::ReadAllPlayer(TBFile& file, int version) { return ReadImage(file, true, version); }

bool CPlayer::ReadPlayer(TBFile& file, int version) { return ReadImage(file, false, version); }

// Decodes anything up to the first player-file version as that version, whatever lower number came
// in. A later version is refused before the file is touched.
bool CPlayer::ReadPlayerOld(TBFile& file, int version) {
  return version <= Engine::kFirstPlayerFileVersion && ReadImage(file, false, Engine::kFirstPlayerFileVersion);
}

// ---------------------------------------------------------------------------
// PlayerReference

namespace {

bool SameName(const CPlayer* a, const CPlayer* b) { return Platform::EqualsNoCase(a->GetName(), b->GetName()); }

// A prefix sorts first, "al" before "Alan". The casts are needed because std::tolower is undefined
// for negative values, which accented letters can have where char is signed.
bool LessNoCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// The summed handicap of the player's side; the player's own without one.
int SideHandicap(const CPlayer& player) {
  const CTeam* team = player.GetTeam();
  if (!team) return player.GetHandicap();
  int handicap = 0;
  // The member array ends at a null pointer. Members with 5 and 12 both get 17, so side mates tie
  // and the stable sort keeps their order.
  for (CPlayer* const* member = team->GetPlayers(); *member; ++member) handicap += (*member)->GetHandicap();
  return handicap;
}

// A stable sort of the list's references by a key of their players; references
// without a player go last.
template <class Less>
void SortPlayers(PlayerRefArray* players, Less less) {
  if (!players || players->GetSize() < 2) return;
  void** first = players->GetData();
  std::stable_sort(first, first + players->GetSize(), [&](void* a, void* b) {
    const CPlayer* pa = a ? static_cast<PlayerReference*>(a)->GetPlayer() : nullptr;
    const CPlayer* pb = b ? static_cast<PlayerReference*>(b)->GetPlayer() : nullptr;
    // Two references without a player compare equal, as a strict ordering requires, and less is
    // only called with two real players.
    if (!pa || !pb) return pa != nullptr && pb == nullptr;
    return less(const_cast<CPlayer*>(pa), const_cast<CPlayer*>(pb));
  });
}

}  // namespace

// Two empty references are equal; an empty and a filled one are not. Separate player objects match
// when kind and name agree, ignoring the name's case.
bool PlayerReference::operator==(const PlayerReference& other) const {
  if (mPlayer == other.mPlayer) return true;
  return mPlayer && other.mPlayer && mPlayer->GetPlayerType() == other.mPlayer->GetPlayerType() &&
         SameName(mPlayer, other.mPlayer);
}

// Takes ownership and frees the old player, so pointers to it are dead afterwards. Null changes
// nothing, which lets callers pass on a failed decode or creation directly.
bool PlayerReference::Replace(std::unique_ptr<CPlayer> player) {
  if (!player) return false;
  delete mPlayer;
  mPlayer = player.release();
  return true;
}

CPlayer* PlayerReference::CreatePlayer(BYTE kind) {
  std::unique_ptr<CPlayer> player = Engine::NewPlayerOfKind(kind);
  if (!Replace(std::move(player))) return nullptr;
  return mPlayer;
}

void PlayerReference::DeletePlayer() {
  delete mPlayer;
  mPlayer = nullptr;
}

// Builds a new object, since an object's class cannot change in place. Beyond the BasePlayer part,
// only the shipped mark and the look come across. Replace has to come last, as it frees the player
// being copied from.
bool PlayerReference::ChangeKind(BYTE kind) {
  if (!mPlayer || mPlayer->IsAIGroup() || mPlayer->IsRemoteAIGroup()) return false;
  std::unique_ptr<CPlayer> changed = Engine::NewPlayerOfKind(kind);
  // What the golfer is and where the golfer stands carry over.
  *static_cast<BasePlayer*>(changed.get()) = *static_cast<const BasePlayer*>(mPlayer);
  changed->SetShippedPlayer(mPlayer->IsShippedPlayer());
  changed->SetLook(mPlayer->GetLook());
  return Replace(std::move(changed));
}

bool PlayerReference::ChangeToHuman() { return ChangeKind(kHuman); }
bool PlayerReference::ChangeToComputer() { return ChangeKind(kAIGolfer); }
bool PlayerReference::ChangeToCareer() { return ChangeKind(kCareer); }

// An empty reference writes nothing, not even a size, and returns false.
bool PlayerReference::Save(TBFile& file) const { return mPlayer && mPlayer->WritePlayer(file); }

// Unlike CPlayer::ReadPlayer, this swaps in the decoded object itself instead of assigning to the
// present one. On failure the old player stays.
bool PlayerReference::Load(TBFile& file) {
  std::string image;
  if (!ReadPlayerImage(file, image)) return false;
  return Replace(Engine::DecodePlayer(image.data(), image.size(), false));
}

bool PlayerReference::LoadFile(const char* path) {
  std::unique_ptr<CPlayer> player;
  const DWORD error = Engine::ReadPlayerFile(path, player);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return false;
  }
  return Replace(std::move(player));
}

bool PlayerReference::SaveFile() const { return SavePlayer(mPlayer); }

bool PlayerReference::SavePlayer(CPlayer* player) {
  CString path;
  if (!player || !player->MakeFileName(path)) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  const std::string file = path.GetString();
  // The folder is the path up to its last backslash, A\B for A\B\c, and has to exist before the
  // file is written.
  if (!Engine::MakeFolders(file.substr(0, file.rfind('\\')))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  const DWORD error = Engine::WritePlayerFile(file.c_str(), *player);
  if (error != ERROR_SUCCESS) SetLastError(error);
  return error == ERROR_SUCCESS;
}

bool PlayerReference::CopyCareerFiles(const char* name) {
  char userData[MAX_PATH];
  // The name becomes a folder in the path, so it has to pass as file-name text before anything is
  // created.
  if (!Engine::IsFileNameText(name) || !*GetUserDataPath(userData, sizeof userData)) return false;
  const std::string folder = std::string(userData) + "\\Career\\Players\\" + name;
  if (!Engine::MakeFolders(folder + "\\Save") || !Engine::MakeFolders(folder + "\\Replays") ||
      !Engine::MakeFolders(folder + "\\wtfs"))
    return false;
  // The golfer's own world-tour stops and legend-tour tiers; one it has
  // already keeps its progress.
  bool copied = true;
  Engine::ForEachEntry(std::string(userData) + "\\Career\\wtfs", "*.wtf", false,
                       [&](const std::string& path, const char* file) {
                         const std::string target = folder + "\\wtfs\\" + file;
                         // TRUE makes the copy fail on an existing target, which counts as done.
                         // Other failures are noted and the loop goes on, so a false result can
                         // leave some files copied; a second call adds only what is still lacking.
                         if (!CopyFileA(path.c_str(), target.c_str(), TRUE) && GetLastError() != ERROR_FILE_EXISTS)
                           copied = false;
                       });
  // Each tour level's season, and the first level's as the calendar it
  // plays now; a season the golfer already has is its own. An install
  // without the seasons leaves the calendar empty, which it reports.
  for (int level = CareerPlayer::kLowestTourStatus; level <= CareerPlayer::kCurrentSeason; ++level) {
    // The kCurrentSeason pass reads the lowest level's event file but writes under its own number.
    const char* season =
        CareerCommand::LevelEventFile(level == CareerPlayer::kCurrentSeason ? CareerPlayer::kLowestTourStatus : level);
    const std::string source = CareerCommand::EventFilePath(season);
    const std::string target = folder + "\\Tourney" + std::to_string(level) + ".trn";
    // An absent source is skipped without making the result false.
    if (GetFileAttributesA(source.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    if (!CopyFileA(source.c_str(), target.c_str(), TRUE) && GetLastError() != ERROR_FILE_EXISTS) copied = false;
  }
  return copied;
}

void PlayerReference::SortByName(PlayerRefArray* players) {
  SortPlayers(players, [](CPlayer* a, CPlayer* b) { return LessNoCase(a->GetName(), b->GetName()); });
}

void PlayerReference::SortByAlias(PlayerRefArray* players) {
  SortPlayers(players, [](CPlayer* a, CPlayer* b) { return LessNoCase(a->GetAlias(), b->GetAlias()); });
}

void PlayerReference::SortByScores(PlayerRefArray* players) {
  SortPlayers(players, [](CPlayer* a, CPlayer* b) { return a->TotalScore() < b->TotalScore(); });
}

void PlayerReference::SortByTeamScores(PlayerRefArray* players) {
  SortPlayers(players, [](CPlayer* a, CPlayer* b) {
    const CTeam* ta = a->GetTeam();
    const CTeam* tb = b->GetTeam();
    // Players without a side go last; two members of one team tie and keep their earlier order.
    if (!ta || !tb) return ta != nullptr && tb == nullptr;
    return ta->TotalScore() < tb->TotalScore();
  });
}

void PlayerReference::SortByHandicap(PlayerRefArray* players) {
  SortPlayers(players, [](CPlayer* a, CPlayer* b) { return a->GetHandicap() < b->GetHandicap(); });
}

void PlayerReference::SortByTeamHandicap(PlayerRefArray* players) {
  SortPlayers(players, [](CPlayer* a, CPlayer* b) { return SideHandicap(*a) < SideHandicap(*b); });
}

void PlayerReference::SortByPairing(PlayerRefArray* players) {
  SortPlayers(players, [](CPlayer* a, CPlayer* b) {
    const int pa = a->Pairing(-1);
    const int pb = b->Pairing(-1);
    // A negative pairing counts as none and goes last: 2, -1, 0 becomes 0, 2, -1.
    if (pa < 0 || pb < 0) return pa >= 0 && pb < 0;
    return pa < pb;
  });
}

// ---------------------------------------------------------------------------
// PlayerList

PlayerList::PlayerList(const PlayerList& other) : PlayerRefArray() { *this = other; }

// The references belong to the new list now, so other drops its entries without deleting them.
PlayerList::PlayerList(PlayerList&& other) noexcept : PlayerRefArray(std::move(other)) { other.RemoveAll(); }

PlayerList& PlayerList::operator=(const PlayerList& other) {
  if (this == &other) return *this;
  // Built aside and then moved in, so the present players are freed only after the cloning. Null
  // entries and empty references are kept as such, so indexes match those of other.
  PlayerList copy;
  for (int i = 0; i < other.GetSize(); ++i) {
    const PlayerReference* reference = other[i];
    if (reference && reference->GetPlayer()) {
      copy.Adopt(reference->GetPlayer()->Clone());
    } else {
      copy.Add(reference ? new PlayerReference() : nullptr);
    }
  }
  return *this = std::move(copy);
}

PlayerList& PlayerList::operator=(PlayerList&& other) noexcept {
  if (this == &other) return *this;
  // Has to come before the base assignment, which would overwrite the pointers needed to free the
  // old players.
  Flush();
  PlayerRefArray::operator=(std::move(other));
  other.RemoveAll();
  return *this;
}

// Frees the players as well as the references, so pointers taken from the list die here. RemoveAll
// comes last because the loop leaves the entries dangling.
void PlayerList::Flush() {
  for (int i = 0; i < GetSize(); ++i) {
    PlayerReference* reference = GetAt(i);
    if (!reference) continue;
    reference->DeletePlayer();
    delete reference;
  }
  RemoveAll();
}

void PlayerList::Adopt(std::unique_ptr<CPlayer> player) { Add(new PlayerReference(player.release())); }

// Gives the index of the first match ignoring case, or -1. Unlike operator== it does not compare
// the kind, so a human and a computer golfer of one name are not told apart.
int PlayerList::FindByName(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < GetSize(); ++i) {
    const PlayerReference* reference = GetAt(i);
    if (reference && reference->GetPlayer() && Platform::EqualsNoCase(reference->GetPlayer()->GetName(), name))
      return i;
  }
  return -1;
}

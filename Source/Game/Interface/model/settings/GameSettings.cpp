/*
 * Holds the rules of a round and moves them, with the selected players, to and from the kernel's
 * files. Writing gathers named sections in FileSections; reading ends in TakeFile, which builds a
 * whole new state in a copy and replaces the live one only when each part was accepted. The player
 * lists are set aside with TakePlayers around such replacements and must be given back on every
 * path. The rest works on those lists: finding golfers on disk, moving them between available and
 * selected, and expanding groups.
 */
#include "model/settings/GameSettings.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Engine/FieldImage.h"
#include "Engine/FieldIni.h"
#include "Engine/PlayScoring.h"
#include "Engine/PlayerFile.h"
#include "Engine/SettingsFile.h"
#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/files/CGUID.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"

namespace {

using Engine::SettingsFileKind;

// TakeFile refuses a file that lacks BASE, GAME or PLRS; PINS and BETS may be absent.
constexpr const char* kBaseSection = "BASE";
constexpr const char* kGameSection = "GAME";
// The selected players with their rounds; empty in the defaults.
constexpr const char* kPlayersSection = "PLRS";
// The pin difficulty, in a section of its own: files written before it was kept
// still read, with easy pins.
constexpr const char* kPinsSection = "PINS";
// What each selected player won on each side bet, in the players' order: files written before it
// was kept read with no bet won. A reader passes over any section it does not know.
constexpr const char* kBetsSection = "BETS";
constexpr std::size_t kMostBetFigures = Engine::kMaxListedPlayers * CPlayer::kBetKinds;
constexpr const char* kBackupName = "GameBackup.dat";
constexpr const char* kDefaultsName = "GameDefaults.dat";

// A file of the kernel's in the user data folder; empty when there is no folder.
std::string UserFile(const char* name) {
  // The empty answer needs no check by callers that pass it to ReadFrom or WriteTo: both refuse an
  // empty path with ERROR_PATH_NOT_FOUND.
  const Platform::FolderResult folder = Platform::UserDataFolder();
  if (!folder.ok() || folder.path.empty()) return {};
  return folder.path + "\\" + name;
}

// Writing makes the user data folder when a first run has not made it yet.
std::string UserFileForWriting(const char* name) {
  const Platform::FolderResult folder = Platform::UserDataFolder();
  if (!folder.ok() || folder.path.empty() || Platform::CreatePrivateFolders(folder.path) != ERROR_SUCCESS) return {};
  return folder.path + "\\" + name;
}

// The players of a settings file of that version, with their rounds.
bool ReadPlayers(const std::string& bytes, WORD version, PlayerList& out) {
  std::vector<std::string> images;
  if (!Engine::DecodeImageList(bytes.data(), bytes.size(), Engine::kMaxListedPlayers, images)) return false;
  // Players gather in a local list, so one bad image fails the whole read and leaves out as it
  // was.
  PlayerList read;
  for (const std::string& image : images) {
    std::unique_ptr<CPlayer> player = Engine::DecodePlayer(image.data(), image.size(), true);
    if (!player) return false;
    // Files older than this version number the shot types differently, so their players are
    // converted as they are read.
    if (version < Engine::kShotSetupNumberingVersion) player->RenumberFirstShotTypes();
    read.Adopt(std::move(player));
  }
  out = std::move(read);
  return true;
}

// The players' winnings on each side bet, kBetKinds figures for each player read; false when they
// do not fit the players.
bool ReadBetWinnings(const std::string& bytes, PlayerList& players) {
  std::vector<int> figures;
  if (!Engine::ReadFields(bytes, figures, [](auto& self, auto& visit) { visit("BetWinnings", self, kMostBetFigures); }))
    return false;
  // The count must match exactly, since the figures carry no player names and belong to a player
  // by position alone.
  if (figures.size() != static_cast<std::size_t>(players.GetSize()) * CPlayer::kBetKinds) return false;
  // Figures run player by player, and bet by bet within a player, in the order FileSections writes
  // them.
  auto figure = figures.begin();
  for (int i = 0; i < players.GetSize(); ++i)
    for (int bet = 0; bet < CPlayer::kBetKinds; ++bet) players[i]->GetPlayer()->SetBetWinnings(bet, *figure++);
  return true;
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    // The casts matter: tolower is undefined for a negative char, which a path with accented
    // letters can hold.
    const auto a = static_cast<unsigned char>(text[text.size() - n + i]);
    const auto b = static_cast<unsigned char>(suffix[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The image

void CBaseGameSettings::TourName(const char* text) {
  char* name = reinterpret_cast<char*>(mImage + kTourName);
  // Clearing the whole field removes the tail of a longer earlier name, and copying one byte less
  // than its size leaves the closing zero that IsValid looks for.
  std::memset(name, 0, kTourNameSize);
  if (text) std::strncpy(name, text, kTourNameSize - 1);
}

GUID CBaseGameSettings::LoadGuid(std::size_t offset) const { return LoadGuidLE(mImage + offset); }

void CBaseGameSettings::StoreGuid(std::size_t offset, const GUID& value) { StoreGuidLE(mImage + offset, value); }

bool CBaseGameSettings::IsValid() const {
  // The name is used as a C string, so a field without a zero would be read on into the bytes
  // after it.
  if (std::memchr(mImage + kTourName, 0, kTourNameSize) == nullptr) return false;
  const int watch = WatchGroup();
  if (watch < kLowestWatchGroup || watch > kHighestWatchGroup) return false;
  const int first = mImage[kFirstHole];
  const int last = mImage[kLastHole];
  // Both ends are checked through the order: first at or above the lowest, last at or below the
  // highest, and first not after last. Holes 10 to 9 are refused.
  if (first < kLowestHoleNumber || first > last || last > kHighestHoleNumber) return false;
  for (int i = 0; i < NUM_BET_TYPES; ++i) {
    if (ActualBetAmount(static_cast<BET_TYPES>(i)) < 0) return false;
  }
  if (GetTotalSkinPurse() < 0 || GetTotalSkillsPurse() < 0) return false;
  // Any four bytes can arrive as a float, so an infinity or a NaN is refused here before it can
  // upset later comparisons.
  return std::isfinite(GetBestShotVal()) && std::isfinite(GetBestPuttVal());
}

bool CBaseGameSettings::FromBytes(const BYTE* data, std::size_t size, CBaseGameSettings& out) {
  if (!data || size != kSize) return false;
  // The bytes are judged in a temporary image, so a refused one leaves out unchanged.
  CBaseGameSettings image;
  std::memcpy(image.mImage, data, kSize);
  if (!image.IsValid()) return false;
  out = image;
  return true;
}

// ---------------------------------------------------------------------------
// The password

SecretText& SecretText::operator=(const SecretText& other) {
  // Without this test, assigning a secret to itself would wipe the text before copying it.
  if (this != &other) Assign(other.mText);
  return *this;
}

void SecretText::Assign(const std::string& text) {
  // The old characters go first, because the assignment may move to a new buffer and free the old
  // one with its contents. For the same reason text must not be this object's own string.
  Wipe();
  mText = text;
}

void SecretText::Wipe() {
  // Through a volatile pointer, so the stores are not dropped as dead.
  volatile char* bytes = mText.data();
  // Runs before clear, which would set the size to 0 and leave nothing for the loop to overwrite.
  for (std::size_t i = 0; i < mText.size(); ++i) bytes[i] = '\0';
  mText.clear();
}

// ---------------------------------------------------------------------------
// Flags and kinds of game

bool CGameSettings::SuddenDeath() const {
  // The flag alone does not decide: practice games, skins and remote games have no sudden death
  // even when it is set.
  return mGameFlags.GetFlag(GAMEFLAG_SUDDEN_DEATH) && !IsPracticeTypeGame() && TypeOfPlay() != TYPEOFPLAY_SKINS &&
         !IsRemoteGame();
}

bool CGameSettings::IsCareerGameType() const {
  return UserMode() == USERMODE_CAREER || UserMode() == USERMODE_AI_CHALLENGE;
}

bool CGameSettings::IsWorldTourGameType() const {
  return UserMode() == USERMODE_SCENARIO || UserMode() == USERMODE_LEGEND_TOUR || UserMode() == USERMODE_RUVUZ18;
}

bool CGameSettings::IsRemoteGame() const {
  switch (GameType()) {
    case PLAYGOLF_INTERNET:
    case PLAYGOLF_LAN:
    case PLAYGOLF_LAN_OTHER:
    case PLAYGOLF_DIRECT_IP: return true;
    default: return false;
  }
}

int CGameSettings::Holes72() const {
  if (!FourRounds()) return 0;
  // The round of the holes set: 1-18 the first, 19-36 the second ...
  return std::clamp((FirstHoleNumber() - 1) / kCourseHoles + 1, 1, 4);
}

void CGameSettings::SetSuddenDeathStartingHole() {
  // Maps a hole of a later round back to the course: 72 gives 71 % 18 + 1 = 18. First and last
  // become the same, so one hole is played.
  const int hole = (LastHoleNumber() - 1) % kCourseHoles + 1;
  FirstHoleNumber(hole);
  LastHoleNumber(hole);
}

void CGameSettings::SetSuddenDeathNextHole() {
  // The first call sets up the starting hole. InSuddenDeath is not raised here, so until the
  // caller raises it each further call gives the starting hole again.
  if (!InSuddenDeath()) {
    SetSuddenDeathStartingHole();
    return;
  }
  const int hole = (FirstHoleNumber() - 1) % kCourseHoles + 1;
  // hole is already 1 to 18, so its remainder plus one is the next hole, wrapping at the end: 17
  // gives 18, and 18 gives 1.
  const int next = hole % kCourseHoles + 1;
  FirstHoleNumber(next);
  LastHoleNumber(next);
}

int CGameSettings::TypeOfPlayTeamSize() const { return Engine::SideSize(TypeOfPlay()); }

void CGameSettings::GetScoreText(CString& out, int score, bool toPar) const {
  // A plain score is printed as a number whatever the type of play; only a score to par takes the
  // form of its type.
  if (!toPar)
    PrintNumber(out, score);
  else if (Engine::IsMatchPlay(TypeOfPlay()))
    PrintMatchScore(out, score);
  else if (Engine::ScoresPoints(TypeOfPlay()))
    PrintStablefordScore(out, score);
  else
    PrintStrokeScore(out, score);
}

bool CGameSettings::ScoreLowToHigh() const { return !Engine::HighestWins(TypeOfPlay()); }

bool CGameSettings::MatchBasedRound() const {
  return Engine::IsMatchPlay(TypeOfPlay()) || TypeOfPlay() == TYPEOFPLAY_SKINS;
}

int CGameSettings::TypeOfPlayMinGroupSize() const {
  // A match needs two whole sides: with teams of two, four golfers.
  if (Engine::IsMatchPlay(TypeOfPlay())) return 2 * TypeOfPlayTeamSize();
  const int type = TypeOfPlay();
  // A side of a team format plays against the course; skins and shootouts need two.
  return type == TYPEOFPLAY_SKINS || type == TYPEOFPLAY_SHOOTOUT ? 2 : TypeOfPlayTeamSize();
}

int CGameSettings::TypeOfPlayMaxGroupSize() const {
  constexpr int kLargestPairing = 4;
  return Engine::IsMatchPlay(TypeOfPlay()) ? 2 * TypeOfPlayTeamSize() : kLargestPairing;
}

void CGameSettings::FirstHoleNumber(int hole) {
  // Clamped before the cast, which would otherwise fold a large number into a byte. The order of
  // first and last is not checked here, so both must be set before the image passes IsValid.
  SetByte(kFirstHole, static_cast<BYTE>(std::clamp(hole, kLowestHoleNumber, kHighestHoleNumber)));
}

void CGameSettings::LastHoleNumber(int hole) {
  SetByte(kLastHole, static_cast<BYTE>(std::clamp(hole, kLowestHoleNumber, kHighestHoleNumber)));
}

int CGameSettings::GetHoleString() const {
  // Four rounds are answered before the holes are looked at, since the range then tells only which
  // round is on.
  if (FourRounds()) return 29181;
  // Both ends are brought to 1-18, so holes 19 to 36 read as 1 to 18 and give the same text as a
  // first round.
  const int first = (FirstHoleNumber() - 1) % 18 + 1;
  const int last = (LastHoleNumber() - 1) % 18 + 1;
  if (first == 1 && last == 18) return 29180;
  if (first == 1 && last == 9) return 29178;
  if (first == 10 && last == 18) return 29179;
  if (first == last) return 29182;
  // Three holes in a row, such as 4 to 6. A range that wraps after the reduction, such as 17 to 20
  // read as 17 to 2, gives a negative difference and falls to the last answer.
  if (last - first == 2) return 29183;
  return 29184;
}

void CGameSettings::RandomizePinPlacements() {
  // The added 1 keeps a drawn pin apart from 0, which is also PinPlacement's answer for a hole
  // outside 1-18.
  for (BYTE& pin : mPins) pin = static_cast<BYTE>(1 + random(kPinPositions));
}

int CGameSettings::PinPlacement(int hole) const { return hole >= 1 && hole <= 18 ? mPins[hole - 1] : 0; }

void CGameSettings::SetAllPins(unsigned char pin) {
  // A number past the last position becomes the last one; 0 is let through.
  for (BYTE& each : mPins) each = std::min<BYTE>(pin, kPinPositions);
}

void CGameSettings::GenerateGameGUID() {
  // A random (version 4) identity.
  std::random_device source;
  GUID guid;
  guid.Data1 = source();
  const DWORD middle = source();
  guid.Data2 = static_cast<WORD>(middle);
  // Keeps the low twelve random bits and puts the version in the top four: 0xABCD becomes 0x4BCD.
  guid.Data3 = static_cast<WORD>(((middle >> 16) & 0x0FFF) | 0x4000);
  for (std::size_t i = 0; i < sizeof guid.Data4; i += 4) {
    // One 32-bit draw fills four bytes, lowest first, so two draws fill Data4.
    const DWORD word = source();
    for (std::size_t j = 0; j < 4; ++j) guid.Data4[i + j] = static_cast<BYTE>(word >> (8 * j));
  }
  // Sets the two top bits to the standard variant, so 0xFF becomes 0xBF. It has to follow the
  // loop, which would overwrite it.
  guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);
  GameGUID(&guid);
}

bool CGameSettings::CopyBase(const CBaseGameSettings& base) {
  // An invalid image changes nothing; a valid one replaces the image alone and leaves the flags,
  // pins and players.
  if (!base.IsValid()) return false;
  GetBase() = base;
  return true;
}

// ---------------------------------------------------------------------------
// Defaults

void CGameSettings::ClearRunningState() {
  // These flags tell what the program is doing now, not how the round is set up. TakeFile clears
  // them after each successful read, so a caller that wants one set must do it after the read.
  mLoadedReplay = mReplayRunning = mGameJustLoaded = mLoadedGame = false;
  mReplayStarted = mEndHoleDelay = mEndHoleStopped = mInSaveShot = false;
}

void CGameSettings::ClearRoundState() {
  // Used when settings become defaults for a new round: whatever belongs to a round already played
  // is dropped, while course, conditions and rules stay.
  ClearRunningState();
  TourName("");
  TournamentEvent(0);
  mTournamentRound = 0;
  SetHoleNumber(0);
  SetReplayPlayerID(-1);
  mReplayCamera = 0;
  SetBestShotVal(0.0f);
  SetBestPuttVal(0.0f);
  SetShotClockRunning(false);
  NewGame(true);
  GameOver(false);
  InSuddenDeath(false);
  InMatchSuddenDeath(false);
  UseResumePosition(false);
  mSuddenDeathWasSimulated = false;
  mCareerChallengePurse = 0;
}

CGameSettings::PlayerLists CGameSettings::TakePlayers() {
  // The lists are moved out, not copied, so the players stay the same objects. Until
  // RestorePlayers is called the settings have no players, which makes it possible to copy or
  // replace the whole object without touching them.
  return PlayerLists{std::move(mSelectedPlayers), std::move(mAvailablePlayers)};
}

void CGameSettings::RestorePlayers(PlayerLists lists) {
  mSelectedPlayers = std::move(lists.selected);
  mAvailablePlayers = std::move(lists.available);
}

void CGameSettings::LoadDefaultGameSettings() {
  // The players are not settings: they stay.
  PlayerLists players = TakePlayers();
  // Starts from a fresh object, so a setting not named below gets its constructed value and not
  // the one it had.
  CGameSettings defaults;
  defaults.GameType(PLAYGOLF_LOCAL);
  defaults.UserMode(USERMODE_GAME);
  defaults.TypeOfPlay(TYPEOFPLAY_STROKE);
  defaults.FirstHoleNumber(1);
  defaults.LastHoleNumber(18);
  defaults.RoughLength(static_cast<ROUGHLENGTH>(2));
  defaults.GreenCond(static_cast<GREENCOND>(3));
  defaults.WindSpeed(static_cast<WINDSPEED>(2));
  defaults.WatchGroup(0);
  defaults.ClearRoundState();

  // The game's identity, the online account and the save file name outlast a reset. They must be
  // carried over before the whole object is replaced.
  const GUID guid = GameGUID();
  defaults.GameGUID(&guid);
  defaults.mLogin = std::move(mLogin);
  defaults.mPassword = mPassword;
  defaults.mSaveFile = std::move(mSaveFile);
  *this = std::move(defaults);
  RestorePlayers(std::move(players));
}

bool CGameSettings::LoadDefaultSettings() {
  // Done first, so when no saved defaults can be read the built-in ones are already in place and
  // false just reports that.
  LoadDefaultGameSettings();
  PlayerLists players = TakePlayers();
  // The file is read into a copy, which is then cleared of its round before it replaces the live
  // settings.
  CGameSettings saved = *this;
  const bool read =
      saved.ReadFrom(UserFile(kDefaultsName).c_str(), Engine::KindBit(SettingsFileKind::Defaults), nullptr);
  if (read) {
    saved.ClearRoundState();
    // The file holds the identity of the game it was saved from; the current game keeps its own.
    const GUID guid = GameGUID();
    saved.GameGUID(&guid);
    *this = std::move(saved);
  }
  RestorePlayers(std::move(players));
  return read;
}

void CGameSettings::RandomizeTheDefaults() {
  LoadDefaultSettings();
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* catalogue = kernel ? kernel->CourseManager() : nullptr;
  // The catalogue must have searched for courses before they are counted, or the count could miss
  // some.
  if (catalogue) catalogue->EnsureSearched();
  const int courses = catalogue ? static_cast<int>(catalogue->GetCourseInfoList().GetCount()) : 0;
  // With no courses there is nothing to draw from, and the course of the defaults stays.
  if (courses > 0) {
    if (CourseInfoC* course = catalogue->GetCourseInfo(random(courses))) CourseGuid(course->GetGuid());
  }
  Tee(static_cast<TeeType>(random(kRandomTeeSets)));
  RandomizePinPlacements();
}

bool CGameSettings::SaveDefaultSettings() const {
  return WriteTo(UserFileForWriting(kDefaultsName).c_str(), static_cast<int>(SettingsFileKind::Defaults));
}

// ---------------------------------------------------------------------------
// Files

// What the kernel's files keep besides the image. The online account and the
// values the online front end hands over are not among them.
template <class Self, class Visitor>
void CGameSettings::VisitStored(Self& self, Visitor& visit) {
  // The same visits serve FileSections for writing and TakeFile for reading, so a field changed
  // here changes in both directions at once.
  visit("GameFlags", self.mGameFlags);
  visit("SideGameFlags", self.mSideGameFlags);
  visit("TournamentRound", self.mTournamentRound);
  visit("ReplayCamera", self.mReplayCamera);
  visit("CareerLessonType", self.mCareerLessonType);
  visit("SuddenDeathWasSimulated", self.mSuddenDeathWasSimulated);
  visit("CareerChallengePurse", self.mCareerChallengePurse);
}

template <class Self, class Visitor>
void CGameSettings::VisitPins(Self& self, Visitor& visit) {
  // Carries the range SetPinPlacementDifficulty enforces, 0 to kHardestPins.
  visit("PinDifficulty", self.mPinDifficulty, 0, kHardestPins);
}

bool CGameSettings::SetPinPlacementDifficulty(int pins) {
  if (pins < 0 || pins > kHardestPins) return false;
  mPinDifficulty = pins;
  return true;
}

bool CGameSettings::FileSections(int kind, Engine::SettingsSections& sections) const {
  std::vector<std::string> players;
  std::vector<int> bets;
  // A defaults file gets empty lists of players and bets; TakeFile in turn leaves the selected
  // players alone for that kind.
  if (kind != static_cast<int>(SettingsFileKind::Defaults)) {
    for (int i = 0; i < mSelectedPlayers.GetSize(); ++i) {
      const PlayerReference* reference = mSelectedPlayers[i];
      // An entry without a player is passed over for both lists, so the bet figures stay in step
      // with the players written.
      if (!reference || !reference->GetPlayer()) continue;
      players.push_back(Engine::EncodePlayer(*reference->GetPlayer(), true));
      for (int bet = 0; bet < CPlayer::kBetKinds; ++bet) bets.push_back(reference->GetPlayer()->GetBetWinnings(bet));
    }
  }
  // ReadPlayers decodes with the same limit, so a longer list would make a file that could not be
  // read back.
  if (players.size() > Engine::kMaxListedPlayers) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  sections = {
      {kBaseSection, std::string(reinterpret_cast<const char*>(Bytes()), kSize)},
      {kGameSection, Engine::WriteFields(*this, [](auto& self, auto& visit) { VisitStored(self, visit); })},
      {kPlayersSection, Engine::EncodeImageList(players)},
      {kPinsSection, Engine::WriteFields(*this, [](auto& self, auto& visit) { VisitPins(self, visit); })},
      {kBetsSection, Engine::WriteFields(bets, [](auto& self, auto& visit) { visit("BetWinnings", self, 0); })},
  };
  return true;
}

bool CGameSettings::WriteTo(const char* path, int kind) const {
  if (!path || !*path) {
    // An empty path also comes here when the user data folder could not be found or made.
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  Engine::SettingsSections sections;
  if (!FileSections(kind, sections)) return false;
  const DWORD error = Engine::WriteSettingsFile(path, static_cast<SettingsFileKind>(kind), sections);
  if (error != ERROR_SUCCESS) SetLastError(error);
  return error == ERROR_SUCCESS;
}

bool CGameSettings::EncodeImage(int kind, std::string& image) const {
  Engine::SettingsSections sections;
  // Builds the same sections as WriteTo, but encodes them into memory; DecodeImage is the way
  // back.
  return FileSections(kind, sections) &&
         Engine::EncodeSettingsFile(static_cast<SettingsFileKind>(kind), sections, image);
}

bool CGameSettings::ReadFrom(const char* path, unsigned kinds, int* kind) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  SettingsFileKind readKind{};
  Engine::SettingsSections sections;
  WORD version = 0;
  const DWORD error = Engine::ReadSettingsFile(path, kinds, readKind, sections, &version);
  // A read error is handed on too, so TakeFile reports failures of the file and of its contents in
  // one place.
  return TakeFile(error, static_cast<int>(readKind), version, sections, kind);
}

bool CGameSettings::DecodeImage(const void* image, std::size_t size, unsigned kinds, int* kind) {
  SettingsFileKind readKind{};
  Engine::SettingsSections sections;
  WORD version = 0;
  const DWORD error = Engine::DecodeSettingsFile(image, size, kinds, readKind, sections, &version);
  return TakeFile(error, static_cast<int>(readKind), version, sections, kind);
}

bool CGameSettings::TakeFile(DWORD error, int readKind, WORD version, const Engine::SettingsSections& sections,
                             int* kind) {
  // The settings are read into a copy without the players, which stay the
  // same objects unless the file brings the selected ones.
  PlayerLists players = TakePlayers();
  // Starting from the current settings keeps what files do not store, such as the account and the
  // save file name.
  CGameSettings read = *this;
  PlayerList selected;
  if (error == ERROR_SUCCESS) {
    const auto base = sections.find(kBaseSection);
    const auto game = sections.find(kGameSection);
    const auto listed = sections.find(kPlayersSection);
    const auto pins = sections.find(kPinsSection);
    const auto bets = sections.find(kBetsSection);
    // Set before the sections are read, so a file without PINS gets easy pins and not the
    // difficulty of the game before it.
    read.mPinDifficulty = 0;
    // The order counts: ReadPlayers must have filled selected before ReadBetWinnings matches
    // figures to it. The first failure skips the rest, and read is then thrown away.
    const bool ok =
        base != sections.end() && game != sections.end() && listed != sections.end() &&
        (pins == sections.end() ||
         Engine::ReadFields(pins->second, read, [](auto& self, auto& visit) { VisitPins(self, visit); })) &&
        FromBytes(reinterpret_cast<const BYTE*>(base->second.data()), base->second.size(), read.GetBase()) &&
        Engine::ReadFields(game->second, read, [](auto& self, auto& visit) { VisitStored(self, visit); }) &&
        ReadPlayers(listed->second, version, selected) &&
        (bets == sections.end() || ReadBetWinnings(bets->second, selected));
    if (!ok) error = ERROR_INVALID_DATA;
  }
  // Catches read errors and bad contents alike. The live settings have lost nothing but their
  // lists, which go back before the error is set.
  if (error != ERROR_SUCCESS) {
    RestorePlayers(std::move(players));
    SetLastError(error);
    return false;
  }
  read.ClearRunningState();
  *this = std::move(read);
  // Only now, with the read sure to succeed, are the old selected players replaced. The available
  // ones stay in each case.
  if (readKind != static_cast<int>(SettingsFileKind::Defaults)) players.selected = std::move(selected);
  RestorePlayers(std::move(players));
  if (kind) *kind = readKind;
  return true;
}

const char* CGameSettings::SaveFile(const char* name) {
  // A null name only asks; an empty one clears the stored name.
  if (name) mSaveFile = name;
  return mSaveFile.c_str();
}

bool CGameSettings::SaveToFile(const char* name, bool whole) {
  const std::string path = name ? name : mSaveFile;
  // The extension decides the kind, in any letter case: "round.RPL" is written as a replay.
  const SettingsFileKind kind = EndsWithNoCase(path, ".rpl") ? SettingsFileKind::Replay : SettingsFileKind::SavedGame;
  if (!WriteTo(path.c_str(), static_cast<int>(kind))) return false;
  // Without whole the file is a side copy, and the next save without a name still goes to the
  // earlier file.
  if (whole) mSaveFile = path;
  return true;
}

bool CGameSettings::LoadFromFile(const char* name, bool whole) {
  const std::string path = name ? name : mSaveFile;
  int kind = 0;
  const unsigned kinds = Engine::KindBit(SettingsFileKind::SavedGame) | Engine::KindBit(SettingsFileKind::Replay);
  if (!ReadFrom(path.c_str(), kinds, &kind)) return false;
  // These flags are set after ReadFrom, which clears them. Without whole they stay cleared and the
  // save file name is kept.
  if (whole) {
    mSaveFile = path;
    const bool replay = kind == static_cast<int>(SettingsFileKind::Replay);
    mLoadedReplay = replay;
    mLoadedGame = !replay;
    mGameJustLoaded = !replay;
  }
  return true;
}

bool CGameSettings::SaveBackUp() const {
  return WriteTo(UserFileForWriting(kBackupName).c_str(), static_cast<int>(SettingsFileKind::Backup));
}

bool CGameSettings::LoadBackUp() {
  return ReadFrom(UserFile(kBackupName).c_str(), Engine::KindBit(SettingsFileKind::Backup), nullptr);
}

bool CGameSettings::BackUpExists() const {
  const std::string path = UserFile(kBackupName);
  return !path.empty() && Utils::PathExists(path.c_str());
}

bool CGameSettings::RemoveBackup() const {
  const std::string path = UserFile(kBackupName);
  // False also when there was no backup to delete, so it does not by itself mean that one is left
  // behind.
  return !path.empty() && DeleteFileA(path.c_str()) != FALSE;
}

// ---------------------------------------------------------------------------
// Players

namespace {

// Moves the reference at index from one list to the end of another.
void MoveTo(PlayerRefArray& from, int index, PlayerRefArray& to) {
  // Only the pointer changes lists, so it must be fetched before RemoveAt takes its slot away; the
  // reference and its player live on.
  PlayerReference* reference = from.GetAt(index);
  from.RemoveAt(index);
  to.Add(reference);
}

// Puts a player into the list, in the place of one of the same kind and name.
void PutFound(PlayerList& found, std::unique_ptr<CPlayer> player, bool shipped) {
  player->SetShippedPlayer(shipped);
  // The probe borrows the player for the comparison; ownership stays with the unique_ptr until
  // release or Adopt.
  const PlayerReference probe(player.get());
  for (int i = 0; i < found.GetSize(); ++i) {
    PlayerReference* reference = found[i];
    if (reference && *reference == probe) {
      // The replaced player is deleted first, since overwriting the reference would lose the
      // pointer to it. The newcomer takes the same place in the list.
      reference->DeletePlayer();
      *reference = PlayerReference(player.release());
      return;
    }
  }
  found.Adopt(std::move(player));
}

// The shipped folders of the world tour's opponents: the tours draw from them
// by name, and they are not offered among the golfers to choose (as the legends).
bool IsTourOnlyFolder(const char* name) {
  for (const char* pool : {CGameSettings::kLegendsFolder, "Amateur 2", "Pro 2", "Tour 2", "Champ 2", "Master 2"})
    if (strcasecmp(name, pool) == 0) return true;
  return false;
}

// An event's field named by a shipped group folder of computer golfers (as
// "Amateur 2") joins the selected players as that group, once; the pairing
// spreads its golfers over pairings of their own. Answers 1 when it joined.
int AddFieldGroup(PlayerList& selected, const std::string& name) {
  // "." and ".." would name the players folder itself or its parent instead of a group within it.
  if (!Engine::IsFileNameText(name.c_str()) || name == "." || name == "..") return 0;
  for (int i = 0; i < selected.GetSize(); ++i) {
    const CPlayer* player = selected[i] ? selected[i]->GetPlayer() : nullptr;
    // Compared without case, so "amateur 2" does not join beside "Amateur 2".
    if (player && player->IsAIGroup() && strcasecmp(player->GetName(), name.c_str()) == 0) return 0;
  }
  auto group = std::make_unique<AIGroup>(name.c_str());
  group->SetShippedPlayer(true);
  // A group that loads no golfers does not join, and the unique_ptr frees it on return.
  if (group->LoadPlayers(group->GetFolder().c_str()) == 0) return 0;
  selected.Adopt(std::move(group));
  return 1;
}

void LoadPlayerFolder(const std::string& folder, bool withGroups, bool shipped, PlayerList& found) {
  Engine::ForEachEntry(folder, "*.plr", false, [&](const std::string& path, const char*) {
    std::unique_ptr<CPlayer> player;
    // A file that cannot be read is passed over, so one damaged player does not stop the rest from
    // loading.
    if (Engine::ReadPlayerFile(path.c_str(), player) == ERROR_SUCCESS) PutFound(found, std::move(player), shipped);
  });
  if (!withGroups) return;
  Engine::ForEachEntry(folder, "*", true, [&](const std::string& path, const char* name) {
    // The tour pools are held back only among shipped folders; a user's folder of the same name is
    // still offered.
    if (!Engine::IsFileNameText(name) || (shipped && IsTourOnlyFolder(name))) return;
    auto group = std::make_unique<AIGroup>(name);
    if (group->LoadPlayers(path.c_str()) > 0) PutFound(found, std::move(group), shipped);
  });
}

}  // namespace

int CGameSettings::LoadAvailablePlayers() {
  PlayerList found;
  char install[MAX_PATH];
  char user[MAX_PATH];
  // Folders are read from shipped to user to career, and PutFound lets the later one win, so a
  // user's player takes the place of an equal one found earlier.
  if (*GetInstallDir(install, sizeof install)) LoadPlayerFolder(std::string(install) + "\\Players", true, true, found);
  if (*GetUserDataPath(user, sizeof user)) {
    LoadPlayerFolder(std::string(user) + "\\Players", true, false, found);
    LoadPlayerFolder(std::string(user) + "\\Career\\Players", false, false, found);
  }
  // Goes backwards, because RemoveAt shifts the entries after i, and those have been checked
  // already.
  for (int i = found.GetSize() - 1; i >= 0; --i) {
    for (int j = 0; j < mSelectedPlayers.GetSize(); ++j) {
      if (found[i] && mSelectedPlayers[j] && *found[i] == *mSelectedPlayers[j]) {
        // The player goes first, then its reference, then the slot. The break is needed as well:
        // found[i] is now another entry or past the end.
        found[i]->DeletePlayer();
        delete found[i];
        found.RemoveAt(i);
        break;
      }
    }
  }
  PlayerReference::SortByName(&found);
  mAvailablePlayers = std::move(found);
  return mAvailablePlayers.GetSize();
}

void CGameSettings::ExpandGroupReferences() {
  // The loop has no step of its own: a plain entry moves i by one, an expanded group by the number
  // of its members.
  for (int i = 0; i < mSelectedPlayers.GetSize();) {
    PlayerReference* reference = mSelectedPlayers[i];
    auto* group = reference ? dynamic_cast<AIGroup*>(reference->GetPlayer()) : nullptr;
    if (!group) {
      ++i;
      continue;
    }
    PlayerRefArray& members = *group->GetGroupList();
    const int count = members.GetSize();
    mSelectedPlayers.RemoveAt(i);
    for (int m = 0; m < count; ++m) {
      // The members take over the group's shipped mark, as the group that carried it is about to
      // go.
      if (members[m] && members[m]->GetPlayer()) members[m]->GetPlayer()->SetShippedPlayer(group->IsShippedPlayer());
      mSelectedPlayers.InsertAt(i + m, members[m]);
    }
    // The members now belong to the selected list.
    members.RemoveAll();
    // Comes after the members have left the group's list, so deleting the group cannot reach
    // golfers who are now selected.
    reference->DeletePlayer();
    delete reference;
    // Steps past the golfers just inserted. In A, G, B with three in G, they take places 1 to 3
    // and i goes from 1 to 4, where B now stands.
    i += count;
  }
}

bool CGameSettings::SetOnlinePlayer(const char* name) {
  const int index = mAvailablePlayers.FindByName(name);
  // Checked before the flush, so an unknown name leaves the current selection as it is.
  if (index < 0) return false;
  FlushSelectedPlayers();
  MoveTo(mAvailablePlayers, index, mSelectedPlayers);
  return true;
}

int CGameSettings::AddCareerOpponentList(const char* names) {
  if (!names) return 0;
  int moved = 0;
  for (const std::string& name : Engine::SplitList(names, ",;")) {
    const int index = name.empty() ? -1 : mAvailablePlayers.FindByName(name.c_str());
    // An available golfer is preferred to a group folder of the same name. A group adds 1 to the
    // count however many golfers it holds.
    if (index >= 0) {
      MoveTo(mAvailablePlayers, index, mSelectedPlayers);
      ++moved;
    } else {
      moved += AddFieldGroup(mSelectedPlayers, name);
    }
  }
  return moved;
}

PlayerReference* CGameSettings::FindPlayerNamed(const char* name, PlayerRefArray** list, int* index) {
  if (!name) return nullptr;
  // The selected players are searched first, so they win over an available one of the same name.
  // The match is case-sensitive, and list and index are written only when a player is found.
  for (PlayerRefArray* players : {&mSelectedPlayers, &mAvailablePlayers}) {
    for (int i = 0; i < players->GetSize(); ++i) {
      PlayerReference* reference = players->GetAt(i);
      if (!reference || !reference->GetPlayer() || std::strcmp(reference->GetPlayer()->GetName(), name) != 0) continue;
      if (list) *list = players;
      if (index) *index = i;
      return reference;
    }
  }
  return nullptr;
}

CourseInfoC* CGameSettings::GetCourseInfo() const {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* catalogue = kernel ? kernel->CourseManager() : nullptr;
  return catalogue ? catalogue->GetCourseInfo(CourseGuid()) : nullptr;
}

int CGameSettings::BetAmountRequired() const {
  if (!SideBets()) return 0;
  // Pairs each side game's flag with the bet whose amount it calls for; a game left out here would
  // add nothing to the sum.
  static constexpr struct {
    DWORD flag;
    BET_TYPES bet;
  } kSideGameBets[] = {
      {SIDEGAME_LOW_BALL, BET_LOWBALL},
      {SIDEGAME_LOW_PUTT, BET_LOWPUTT},
      {SIDEGAME_ACE, BET_ACE},
      {SIDEGAME_GREENIES, BET_GREENIES},
      {SIDEGAME_BIRDIES, BET_BIRDIES},
      {SIDEGAME_UP_AND_DOWNS, BET_UPANDDOWNS},
      {SIDEGAME_SANDIES, BET_SANDIES},
      {SIDEGAME_SPLASHIES, BET_SPLASHIES},
      {SIDEGAME_LONG_DRIVE, BET_LONGDRIVE},
      {SIDEGAME_CHIP_INS, BET_CHIPINS},
      {SIDEGAME_FRONT9, BET_FRONT9},
      {SIDEGAME_BACK9, BET_BACK9},
      {SIDEGAME_FULL_ROUND, BET_FULLROUND},
  };
  // Summed in 64 bits because two bets of 2,000,000,000 already pass the range of int; the total
  // is capped at 2,147,483,647 on return. A negative amount counts as 0 and cannot offset another
  // bet.
  long long total = 0;
  for (const auto& side : kSideGameBets)
    if (SideGameFlags().GetFlag(side.flag)) total += std::max(ActualBetAmount(side.bet), 0);
  return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

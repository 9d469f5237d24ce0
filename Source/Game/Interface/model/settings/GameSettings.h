#pragma once
// The settings of the game being set up or played. The kernel owns the one live
// instance (CSystemCommand::GetGameSettings); each game keeps a copy of its own.
//
// CBaseGameSettings is the 363-byte image that network peers exchange: it is
// held as its bytes, little-endian, every field read and written at its offset,
// so a copy is byte-exact on every host. Stretches without an accessor are the
// kernel's and travel unchanged. The rest of CGameSettings lives in memory only.
#include <cstddef>
#include <map>
#include <string>

#include "Engine/TypeOfPlay.h"
#include "Host/ByteOrder.h"
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/math/SaturateCast.h"
#include "model/players/Player.h"
#include "model/settings/FlagHandler.h"

class CString;

class CourseInfoC;

// The kind of session (the GameType byte). Values not named here are the
// kernel's and pass through unchanged.
enum PLAYGOLFTYPE : int {
  PLAYGOLF_LOCAL = 1,
  PLAYGOLF_PRACTICE = 2,
  PLAYGOLF_SEASON = 7,  // with a non-empty TourName
  PLAYGOLF_INTERNET = 9,
  PLAYGOLF_LAN = 10,
  PLAYGOLF_LAN_OTHER = 11,
  PLAYGOLF_SHOT_LESSONS = 13,
  PLAYGOLF_DIRECT_IP = 14,
};

// The front-end mode that set the game up (the UserMode byte).
enum USERMODE : int {
  USERMODE_GAME = 1,
  USERMODE_CAREER = 4,
  USERMODE_AI_CHALLENGE = 5,
  USERMODE_PRACTICE = 6,
  USERMODE_SCENARIO = 7,
  USERMODE_LEGEND_TOUR = 8,
  USERMODE_RUVUZ18 = 9,
};

// The scoring format (TYPEOFPLAY) is the kernel's, named in Engine/TypeOfPlay.h.

// The kernel's enumerations kept in the record; their values are the kernel's.
enum PRACTICEHOLE : int {};
enum ROUGHLENGTH : int {};
enum WINDSPEED : int {};
enum GREENCOND : int {};
enum SKYTYPE : int {};
enum WEATHERTYPE : int {};
enum TIMEOFDAY : int {};
enum TeeType : int {};
// The conditions a composite course may keep as its own.
enum COURSE_CONDITIONS : int {
  COURSE_CONDITION_WEATHER = 0,
  COURSE_CONDITION_TIMEOFDAY = 1,
  COURSE_CONDITION_ROUGH = 2,
  COURSE_CONDITION_WIND = 3,
  COURSE_CONDITION_GREEN = 4,
  COURSE_CONDITION_COUNT = 5,
};
enum DifficultyLevel : int {};
// How many holes a round has (1 front nine, 2 back nine, 3 eighteen, ...).
enum NUMBEROFHOLES : int {};
// How a skins game's purse is shared out over the holes.
enum SKINSDISTRIBTYPE : int {};
// An event's pin rule: 6 and 7 easy pins, 8 and 9 hard ones.
enum EventPins : int {};
enum SKILLTYPE : int {};
enum LESSONTYPE : int {};

// The side games' stakes, by index in the bet table.
enum BET_TYPES : int {
  BET_FRONT9 = 0,
  BET_BACK9 = 1,
  BET_FULLROUND = 2,
  BET_ACE = 3,
  BET_LOWBALL = 4,
  BET_GREENIES = 5,
  BET_SANDIES = 6,
  BET_BIRDIES = 7,
  BET_LOWPUTT = 8,
  BET_UPANDDOWNS = 9,
  BET_SPLASHIES = 10,
  BET_LONGDRIVE = 11,
  BET_CHIPINS = 12,
  NUM_BET_TYPES = 13,
};

class CBaseGameSettings {
 public:
  static constexpr std::size_t kSize = 363;

  // Field offsets of the image.
  static constexpr std::size_t kGameType = 8;
  static constexpr std::size_t kGimmieDistance = 9;
  static constexpr std::size_t kMulligansAllowed = 10;
  static constexpr std::size_t kPracticeHole = 13;
  static constexpr std::size_t kRoughLength = 14;
  static constexpr std::size_t kWindSpeed = 15;
  static constexpr std::size_t kGreenCond = 16;
  static constexpr std::size_t kSkyType = 17;
  static constexpr std::size_t kUserMode = 18;
  static constexpr std::size_t kTypeOfPlay = 19;
  static constexpr std::size_t kTotalSkinPurse = 41;
  static constexpr std::size_t kTotalSkillsPurse = 45;
  // 18 amounts, hole 1 first.
  static constexpr std::size_t kSkinValues = 49;
  static constexpr std::size_t kGameGUID = 121;
  static constexpr std::size_t kCourseGuid = 137;
  static constexpr std::size_t kLibraryCRC = 153;
  static constexpr std::size_t kCourseCRC = 157;
  static constexpr std::size_t kTourName = 161;
  static constexpr std::size_t kTourNameSize = 64;
  static constexpr std::size_t kTournamentEvent = 225;
  static constexpr std::size_t kBetAmounts = 229;
  static constexpr std::size_t kWatchGroup = 281;
  static constexpr std::size_t kShotClockTime = 283;
  static constexpr std::size_t kBestShotVal = 285;
  static constexpr std::size_t kBestPuttVal = 289;
  static constexpr std::size_t kWeatherSelection = 293;
  static constexpr std::size_t kTimeOfDay = 294;
  static constexpr std::size_t kHoleNumber = 295;
  static constexpr std::size_t kReplayPlayerID = 299;
  static constexpr std::size_t kShotClockRunning = 307;
  static constexpr std::size_t kAllowSideBets = 308;
  static constexpr std::size_t kSingleSkillType = 309;
  static constexpr std::size_t kNumSkillAttempts = 313;
  static constexpr std::size_t kTee = 346;
  static constexpr std::size_t kControlMethod = 350;
  static constexpr std::size_t kDifficultySetting = 354;
  // The kernel's own bytes: the first and last hole played.
  static constexpr std::size_t kFirstHole = 11;
  static constexpr std::size_t kLastHole = 12;

  // The game ids a peer may name as its watched group (-1: none).
  static constexpr int kLowestWatchGroup = -1;
  static constexpr int kHighestWatchGroup = 255;
  // Hole numbers of a round: 1-18, and on to 72 in the later rounds of a 72-hole event.
  static constexpr int kLowestHoleNumber = 1;
  static constexpr int kHighestHoleNumber = 72;
  // A course's holes, by which a 72-hole event counts its rounds and a play-off its holes.
  static constexpr int kCourseHoles = 18;

  // Every byte zero.
  // The whole round of a full course: an empty hole range is no round, and a
  // file holding one would not read back.
  CBaseGameSettings() : mImage{} {
    mImage[kFirstHole] = 1;
    mImage[kLastHole] = 18;
  }

  PLAYGOLFTYPE GameType() const { return static_cast<PLAYGOLFTYPE>(mImage[kGameType]); }
  void GameType(PLAYGOLFTYPE value) { mImage[kGameType] = static_cast<BYTE>(value); }
  USERMODE UserMode() const { return static_cast<USERMODE>(mImage[kUserMode]); }
  void UserMode(USERMODE value) { mImage[kUserMode] = static_cast<BYTE>(value); }
  TYPEOFPLAY TypeOfPlay() const { return static_cast<TYPEOFPLAY>(mImage[kTypeOfPlay]); }
  void TypeOfPlay(TYPEOFPLAY value) { mImage[kTypeOfPlay] = static_cast<BYTE>(value); }
  PRACTICEHOLE PracticeHole() const { return static_cast<PRACTICEHOLE>(mImage[kPracticeHole]); }
  void PracticeHole(PRACTICEHOLE value) { mImage[kPracticeHole] = static_cast<BYTE>(value); }
  ROUGHLENGTH RoughLength() const { return static_cast<ROUGHLENGTH>(mImage[kRoughLength]); }
  void RoughLength(ROUGHLENGTH value) { mImage[kRoughLength] = static_cast<BYTE>(value); }
  WINDSPEED WindSpeed() const { return static_cast<WINDSPEED>(mImage[kWindSpeed]); }
  void WindSpeed(WINDSPEED value) { mImage[kWindSpeed] = static_cast<BYTE>(value); }
  GREENCOND GreenCond() const { return static_cast<GREENCOND>(mImage[kGreenCond]); }
  void GreenCond(GREENCOND value) { mImage[kGreenCond] = static_cast<BYTE>(value); }
  SKYTYPE SkyType() const { return static_cast<SKYTYPE>(mImage[kSkyType]); }
  void SkyType(SKYTYPE value) { mImage[kSkyType] = static_cast<BYTE>(value); }
  WEATHERTYPE WeatherSelection() const { return static_cast<WEATHERTYPE>(mImage[kWeatherSelection]); }
  void WeatherSelection(WEATHERTYPE value) { mImage[kWeatherSelection] = static_cast<BYTE>(value); }
  TIMEOFDAY TimeOfDay() const { return static_cast<TIMEOFDAY>(mImage[kTimeOfDay]); }
  void TimeOfDay(TIMEOFDAY value) { mImage[kTimeOfDay] = static_cast<BYTE>(value); }

  // Counts held in one byte: a value outside 0-255 is held to the nearer end.
  int GimmieDistance() const { return mImage[kGimmieDistance]; }
  void GimmieDistance(int value) { mImage[kGimmieDistance] = SaturateCast<BYTE>(value); }
  int MulligansAllowed() const { return mImage[kMulligansAllowed]; }
  void MulligansAllowed(int value) { mImage[kMulligansAllowed] = SaturateCast<BYTE>(value); }
  int NumSkillAttempts() const { return mImage[kNumSkillAttempts]; }
  void NumSkillAttempts(int value) { mImage[kNumSkillAttempts] = SaturateCast<BYTE>(value); }

  // Signed 16-bit fields: held to -32768..32767.
  int WatchGroup() const { return Load<SHORT>(kWatchGroup); }
  void WatchGroup(int value) { Store<SHORT>(kWatchGroup, SaturateCast<SHORT>(value)); }
  int ShotClockTime() const { return Load<SHORT>(kShotClockTime); }
  void ShotClockTime(int value) { Store<SHORT>(kShotClockTime, SaturateCast<SHORT>(value)); }

  TeeType Tee() const { return static_cast<TeeType>(Load<LONG>(kTee)); }
  void Tee(TeeType value) { Store<LONG>(kTee, value); }
  DWORD ControlMethod() const { return Load<DWORD>(kControlMethod); }
  void ControlMethod(DWORD value) { Store<DWORD>(kControlMethod, value); }
  DifficultyLevel DifficultySetting() const { return static_cast<DifficultyLevel>(Load<LONG>(kDifficultySetting)); }
  void DifficultySetting(DifficultyLevel value) { Store<LONG>(kDifficultySetting, value); }
  SKILLTYPE SingleSkillType() const { return static_cast<SKILLTYPE>(Load<LONG>(kSingleSkillType)); }
  void SingleSkillType(SKILLTYPE value) { Store<LONG>(kSingleSkillType, value); }
  int TournamentEvent() const { return Load<LONG>(kTournamentEvent); }
  void TournamentEvent(int value) { Store<LONG>(kTournamentEvent, value); }
  DWORD LibraryCRC() const { return Load<DWORD>(kLibraryCRC); }
  void LibraryCRC(DWORD value) { Store<DWORD>(kLibraryCRC, value); }
  DWORD CourseCRC() const { return Load<DWORD>(kCourseCRC); }
  void CourseCRC(DWORD value) { Store<DWORD>(kCourseCRC, value); }

  int GetTotalSkinPurse() const { return Load<LONG>(kTotalSkinPurse); }
  void SetTotalSkinPurse(int value) { Store<LONG>(kTotalSkinPurse, value); }
  int GetTotalSkillsPurse() const { return Load<LONG>(kTotalSkillsPurse); }
  void SetTotalSkillsPurse(int value) { Store<LONG>(kTotalSkillsPurse, value); }
  // What winning a hole (1 to 18) of a skins game pays; another hole reads 0.
  int SkinValue(int hole) const { return IsSkinHole(hole) ? Load<LONG>(SkinOffset(hole)) : 0; }
  // False, nothing stored, for another hole or a negative amount.
  bool SkinValue(int hole, int value) {
    if (!IsSkinHole(hole) || value < 0) return false;
    Store<LONG>(SkinOffset(hole), value);
    return true;
  }

  float GetBestShotVal() const { return Load<float>(kBestShotVal); }
  void SetBestShotVal(float value) { Store<float>(kBestShotVal, value); }
  float GetBestPuttVal() const { return Load<float>(kBestPuttVal); }
  void SetBestPuttVal(float value) { Store<float>(kBestPuttVal, value); }

  // The identities are copies: the image keeps them unaligned.
  GUID GameGUID() const { return LoadGuid(kGameGUID); }
  void GameGUID(const GUID* value) {
    if (value) StoreGuid(kGameGUID, *value);
  }
  GUID CourseGuid() const { return LoadGuid(kCourseGuid); }
  void CourseGuid(const GUID& value) { StoreGuid(kCourseGuid, value); }

  // Always NUL-terminated; a longer text keeps its first 63 characters.
  const char* TourName() const { return reinterpret_cast<const char*>(mImage + kTourName); }
  void TourName(const char* text);

  // The stake of one side game. The full 32-bit amount is kept; an index
  // outside the table reads 0.
  int ActualBetAmount(BET_TYPES index) const {
    return IsBetIndex(index) ? Load<LONG>(kBetAmounts + 4 * static_cast<std::size_t>(index)) : 0;
  }
  // Stores the stake; false (nothing stored) for an index outside the table
  // or a negative amount.
  bool BetAmount(BET_TYPES index, int amount) {
    if (!IsBetIndex(index) || amount < 0) return false;
    Store<LONG>(kBetAmounts + 4 * static_cast<std::size_t>(index), amount);
    return true;
  }

  bool AllowSideBets() const { return mImage[kAllowSideBets] != 0; }
  // Side bets are played in this game.
  bool SideBets() const { return AllowSideBets(); }
  void AllowSideBets(bool value) { mImage[kAllowSideBets] = value ? 1 : 0; }
  bool IsShotClockRunning() const { return mImage[kShotClockRunning] != 0; }
  void SetShotClockRunning(bool value) { mImage[kShotClockRunning] = value ? 1 : 0; }

  // The hole a saved game or shot was taken on; -1 for none.
  int GetHoleNumber() const { return Load<LONG>(kHoleNumber); }
  void SetHoleNumber(int hole) { Store<LONG>(kHoleNumber, hole); }
  int GetReplayPlayerID() const { return Load<LONG>(kReplayPlayerID); }
  void SetReplayPlayerID(int id) { Store<LONG>(kReplayPlayerID, id); }

  // The image as it is sent.
  const BYTE* Bytes() const { return mImage; }
  // True when the image may stand as a game's settings: the tour name ends
  // within its field, the watched group is -1 to 255, the first and last holes
  // keep 1 <= first <= last <= 72, no stake or purse is negative and the
  // best-shot values are finite.
  bool IsValid() const;
  // An image received from elsewhere: refused (false, out unchanged) unless it
  // is exactly kSize bytes and valid.
  static bool FromBytes(const BYTE* data, std::size_t size, CBaseGameSettings& out);

 protected:
  template <typename T>
  T Load(std::size_t offset) const {
    return Platform::LoadLE<T>(mImage + offset);
  }
  template <typename T>
  void Store(std::size_t offset, T value) {
    Platform::StoreLE<T>(mImage + offset, value);
  }
  BYTE Byte(std::size_t offset) const { return mImage[offset]; }
  void SetByte(std::size_t offset, BYTE value) { mImage[offset] = value; }

 private:
  static bool IsBetIndex(BET_TYPES index) { return index >= 0 && index < NUM_BET_TYPES; }
  static bool IsSkinHole(int hole) { return hole >= 1 && hole <= 18; }
  static std::size_t SkinOffset(int hole) { return kSkinValues + 4 * static_cast<std::size_t>(hole - 1); }
  GUID LoadGuid(std::size_t offset) const;
  void StoreGuid(std::size_t offset, const GUID& value);

  BYTE mImage[kSize];
};

static_assert(sizeof(CBaseGameSettings) == CBaseGameSettings::kSize);
static_assert(alignof(CBaseGameSettings) == 1);

// A text that holds a secret: wiped from memory when it is replaced or goes.
class SecretText {
 public:
  SecretText() = default;
  SecretText(const SecretText& other) : mText(other.mText) {}
  SecretText& operator=(const SecretText& other);
  ~SecretText() { Wipe(); }

  void Assign(const std::string& text);
  void Wipe();
  const char* c_str() const { return mText.c_str(); }
  bool empty() const { return mText.empty(); }

 private:
  std::string mText;
};

// The game's settings and its two player lists: the players selected for the
// game and those available to select. The lists own their players; a copy of
// the settings has copies of them.
class CGameSettings : public CBaseGameSettings {
 public:
  // Bits of the game flags.
  static constexpr DWORD GAMEFLAG_USE_HANDICAP = 0x1;
  static constexpr DWORD GAMEFLAG_ALL_ADVANCED = 0x4;
  static constexpr DWORD GAMEFLAG_SUDDEN_DEATH = 0x8;
  static constexpr DWORD GAMEFLAG_READY_PLAY = 0x10;
  static constexpr DWORD GAMEFLAG_ALLOW_PICKUP = 0x20;
  static constexpr DWORD GAMEFLAG_COUNT_MISS = 0x80;
  static constexpr DWORD GAMEFLAG_NEW_GAME = 0x100;
  static constexpr DWORD GAMEFLAG_GAME_OVER = 0x200;
  static constexpr DWORD GAMEFLAG_IN_SUDDEN_DEATH = 0x400;
  static constexpr DWORD GAMEFLAG_FOUR_ROUNDS = 0x800;
  static constexpr DWORD GAMEFLAG_CUT_PLAYERS = 0x1000;
  static constexpr DWORD GAMEFLAG_TOURNAMENT = 0x2000;
  static constexpr DWORD GAMEFLAG_TOURNAMENT_AMBIENCE = 0x8000;
  static constexpr DWORD GAMEFLAG_IN_MATCH_SUDDEN_DEATH = 0x10000;
  static constexpr DWORD GAMEFLAG_USE_RESUME_POSITION = 0x20000;
  static constexpr DWORD GAMEFLAG_TOURNAMENT_AUDIO = 0x40000;

  // Bits of the side-game flags.
  static constexpr DWORD SIDEGAME_LOW_BALL = 0x1;
  static constexpr DWORD SIDEGAME_LOW_PUTT = 0x2;
  static constexpr DWORD SIDEGAME_ACE = 0x4;
  static constexpr DWORD SIDEGAME_GREENIES = 0x8;
  static constexpr DWORD SIDEGAME_BIRDIES = 0x10;
  static constexpr DWORD SIDEGAME_UP_AND_DOWNS = 0x20;
  static constexpr DWORD SIDEGAME_SANDIES = 0x40;
  static constexpr DWORD SIDEGAME_SPLASHIES = 0x80;
  static constexpr DWORD SIDEGAME_LONG_DRIVE = 0x100;
  static constexpr DWORD SIDEGAME_CHIP_INS = 0x200;
  static constexpr DWORD SIDEGAME_FRONT9 = 0x400;
  static constexpr DWORD SIDEGAME_BACK9 = 0x800;
  static constexpr DWORD SIDEGAME_FULL_ROUND = 0x1000;

  CGameSettings() = default;

  CBaseGameSettings& GetBase() { return *this; }
  const CBaseGameSettings& GetBase() const { return *this; }

  // The catalogue entry of the course the settings name (CourseGuid), from the
  // kernel's course manager; null without a kernel or for a course not listed.
  CourseInfoC* GetCourseInfo() const;

  // The flag sets themselves, bit by bit (GAMEFLAG_ and SIDEGAME_ above).
  FlagHandler& GameFlags() { return mGameFlags; }
  const FlagHandler& GameFlags() const { return mGameFlags; }
  FlagHandler& SideGameFlags() { return mSideGameFlags; }
  const FlagHandler& SideGameFlags() const { return mSideGameFlags; }

  // Game flags. Rule switches read true only outside practice-type games.
  bool UseHandicap() const { return Filtered(GAMEFLAG_USE_HANDICAP); }
  void UseHandicap(bool on) { mGameFlags.SetFlag(GAMEFLAG_USE_HANDICAP, on); }
  bool AllAdvanced() const { return false; }
  void AllAdvanced(bool on) { mGameFlags.SetFlag(GAMEFLAG_ALL_ADVANCED, on); }
  // Not in a practice-type game, a skins game or a remote game.
  bool SuddenDeath() const;
  void SuddenDeath(bool on) { mGameFlags.SetFlag(GAMEFLAG_SUDDEN_DEATH, on); }
  bool ReadyPlay() const { return false; }
  void ReadyPlay(bool on) { mGameFlags.SetFlag(GAMEFLAG_READY_PLAY, on); }
  bool AllowPickup() const { return Filtered(GAMEFLAG_ALLOW_PICKUP); }
  void AllowPickup(bool on) { mGameFlags.SetFlag(GAMEFLAG_ALLOW_PICKUP, on); }
  bool CountMiss() const { return Filtered(GAMEFLAG_COUNT_MISS); }
  void CountMiss(bool on) { mGameFlags.SetFlag(GAMEFLAG_COUNT_MISS, on); }
  bool NewGame() const { return mGameFlags.GetFlag(GAMEFLAG_NEW_GAME); }
  void NewGame(bool on) { mGameFlags.SetFlag(GAMEFLAG_NEW_GAME, on); }
  bool GameOver() const { return mGameFlags.GetFlag(GAMEFLAG_GAME_OVER); }
  void GameOver(bool on) { mGameFlags.SetFlag(GAMEFLAG_GAME_OVER, on); }
  bool InSuddenDeath() const { return Filtered(GAMEFLAG_IN_SUDDEN_DEATH); }
  void InSuddenDeath(bool on) { mGameFlags.SetFlag(GAMEFLAG_IN_SUDDEN_DEATH, on); }
  bool FourRounds() const { return Filtered(GAMEFLAG_FOUR_ROUNDS); }
  void FourRounds(bool on) { mGameFlags.SetFlag(GAMEFLAG_FOUR_ROUNDS, on); }
  bool CutPlayers() const { return Filtered(GAMEFLAG_CUT_PLAYERS); }
  void CutPlayers(bool on) { mGameFlags.SetFlag(GAMEFLAG_CUT_PLAYERS, on); }
  bool Tournament() const { return Filtered(GAMEFLAG_TOURNAMENT); }
  void Tournament(bool on) { mGameFlags.SetFlag(GAMEFLAG_TOURNAMENT, on); }
  bool TournamentAmbience() const { return Filtered(GAMEFLAG_TOURNAMENT_AMBIENCE); }
  void TournamentAmbience(bool on) { mGameFlags.SetFlag(GAMEFLAG_TOURNAMENT_AMBIENCE, on); }
  bool InMatchSuddenDeath() const { return Filtered(GAMEFLAG_IN_MATCH_SUDDEN_DEATH); }
  void InMatchSuddenDeath(bool on) { mGameFlags.SetFlag(GAMEFLAG_IN_MATCH_SUDDEN_DEATH, on); }
  bool UseResumePosition() const { return mGameFlags.GetFlag(GAMEFLAG_USE_RESUME_POSITION); }
  void UseResumePosition(bool on) { mGameFlags.SetFlag(GAMEFLAG_USE_RESUME_POSITION, on); }
  bool TournamentAudio() const { return Filtered(GAMEFLAG_TOURNAMENT_AUDIO); }
  void TournamentAudio(bool on) { mGameFlags.SetFlag(GAMEFLAG_TOURNAMENT_AUDIO, on); }

  // Side games in play.
  // What a golfer must hold to enter the side games in play: the stakes of
  // every side game switched on, together; 0 without side bets.
  int BetAmountRequired() const;
  bool UseLowBall() const { return mSideGameFlags.GetFlag(SIDEGAME_LOW_BALL); }
  void UseLowBall(bool on) { mSideGameFlags.SetFlag(SIDEGAME_LOW_BALL, on); }
  bool UseLowPutt() const { return mSideGameFlags.GetFlag(SIDEGAME_LOW_PUTT); }
  void UseLowPutt(bool on) { mSideGameFlags.SetFlag(SIDEGAME_LOW_PUTT, on); }
  bool UseAce() const { return mSideGameFlags.GetFlag(SIDEGAME_ACE); }
  void UseAce(bool on) { mSideGameFlags.SetFlag(SIDEGAME_ACE, on); }
  bool UseGreenies() const { return mSideGameFlags.GetFlag(SIDEGAME_GREENIES); }
  void UseGreenies(bool on) { mSideGameFlags.SetFlag(SIDEGAME_GREENIES, on); }
  bool UseBirdies() const { return mSideGameFlags.GetFlag(SIDEGAME_BIRDIES); }
  void UseBirdies(bool on) { mSideGameFlags.SetFlag(SIDEGAME_BIRDIES, on); }
  bool UseUpAndDowns() const { return mSideGameFlags.GetFlag(SIDEGAME_UP_AND_DOWNS); }
  void UseUpAndDowns(bool on) { mSideGameFlags.SetFlag(SIDEGAME_UP_AND_DOWNS, on); }
  bool UseSandies() const { return mSideGameFlags.GetFlag(SIDEGAME_SANDIES); }
  void UseSandies(bool on) { mSideGameFlags.SetFlag(SIDEGAME_SANDIES, on); }
  bool UseSplashies() const { return mSideGameFlags.GetFlag(SIDEGAME_SPLASHIES); }
  void UseSplashies(bool on) { mSideGameFlags.SetFlag(SIDEGAME_SPLASHIES, on); }
  bool UseLongDrive() const { return mSideGameFlags.GetFlag(SIDEGAME_LONG_DRIVE); }
  void UseLongDrive(bool on) { mSideGameFlags.SetFlag(SIDEGAME_LONG_DRIVE, on); }
  bool UseChipIns() const { return mSideGameFlags.GetFlag(SIDEGAME_CHIP_INS); }
  void UseChipIns(bool on) { mSideGameFlags.SetFlag(SIDEGAME_CHIP_INS, on); }
  bool UseFront9() const { return mSideGameFlags.GetFlag(SIDEGAME_FRONT9); }
  void UseFront9(bool on) { mSideGameFlags.SetFlag(SIDEGAME_FRONT9, on); }
  bool UseBack9() const { return mSideGameFlags.GetFlag(SIDEGAME_BACK9); }
  void UseBack9(bool on) { mSideGameFlags.SetFlag(SIDEGAME_BACK9, on); }
  bool UseFullRound() const { return mSideGameFlags.GetFlag(SIDEGAME_FULL_ROUND); }
  void UseFullRound(bool on) { mSideGameFlags.SetFlag(SIDEGAME_FULL_ROUND, on); }

  int TournamentRound() const { return mTournamentRound; }
  void TournamentRound(int value) { mTournamentRound = value; }
  LESSONTYPE CareerLessonType() const { return mCareerLessonType; }
  void CareerLessonType(LESSONTYPE value) { mCareerLessonType = value; }
  bool SuddenDeathWasSimulated() const { return mSuddenDeathWasSimulated; }
  void SuddenDeathWasSimulated(bool value) { mSuddenDeathWasSimulated = value; }
  int CareerChallengePurse() const { return mCareerChallengePurse; }
  void CareerChallengePurse(int value) { mCareerChallengePurse = value; }
  int GetReplayCamera() const { return mReplayCamera; }
  void SetReplayCamera(int camera) { mReplayCamera = camera; }

  // The running round's state.
  bool IsLoadedReplay() const { return mLoadedReplay; }
  void SetIsLoadedReplay(bool value) { mLoadedReplay = value; }
  bool IsReplayRunning() const { return mReplayRunning; }
  void SetReplayRunning(bool value) { mReplayRunning = value; }
  bool IsGameJustLoaded() const { return mGameJustLoaded; }
  void SetGameJustLoaded(bool value) { mGameJustLoaded = value; }
  bool IsLoadedGame() const { return mLoadedGame; }
  void SetLoadedGame(bool value) { mLoadedGame = value; }
  bool IsReplayStarted() const { return mReplayStarted; }
  void SetReplayStarted(bool value) { mReplayStarted = value; }
  bool InEndHoleDelay() const { return mEndHoleDelay; }
  void SetEndHoleDelay(bool value) { mEndHoleDelay = value; }
  bool IsEndHoleStopped() const { return mEndHoleStopped; }
  void SetEndHoleStopped(bool value) { mEndHoleStopped = value; }
  bool IsInSaveShot() const { return mInSaveShot; }
  void SetInSaveShot(bool value) { mInSaveShot = value; }

  // The online account. The password is held in memory only: no file, replay,
  // backup or registry value the kernel writes carries it, and it is wiped when
  // the network session ends (Engine::KernelState::EndNetworkSession).
  const char* Login() const { return mLogin.c_str(); }
  void Login(std::string text) { mLogin = std::move(text); }
  const char* Password() const { return mPassword.c_str(); }
  void Password(std::string text) { mPassword.Assign(text); }
  void ForgetPassword() { mPassword.Wipe(); }

  // Handed over by the online front end.
  const char* VUSKResumeState() const { return mVUSKResumeState.c_str(); }
  void VUSKResumeState(const char* text) { mVUSKResumeState = text ? text : ""; }
  int VUSKPinDifficulty() const { return mVUSKPinDifficulty; }
  void VUSKPinDifficulty(int value) { mVUSKPinDifficulty = value; }
  int VUSKClockTimePerStroke() const { return mVUSKClockTimePerStroke; }
  void VUSKClockTimePerStroke(int value) { mVUSKClockTimePerStroke = value; }
  int VUSKClockMaxViolations() const { return mVUSKClockMaxViolations; }
  void VUSKClockMaxViolations(int value) { mVUSKClockMaxViolations = value; }
  int VUSKSwingMinMouseX() const { return mVUSKSwingMinMouseX; }
  void VUSKSwingMinMouseX(int value) { mVUSKSwingMinMouseX = value; }
  int VUSKSwingNumEdgesAllowed() const { return mVUSKSwingNumEdgesAllowed; }
  void VUSKSwingNumEdgesAllowed(int value) { mVUSKSwingNumEdgesAllowed = value; }
  int VUSKSwingEdgePercent() const { return mVUSKSwingEdgePercent; }
  void VUSKSwingEdgePercent(int value) { mVUSKSwingEdgePercent = value; }

  // The kernel's operations.

  // The player lists, changed in place. A reference taken out of a list
  // belongs to whoever took it; one put in belongs to the list.
  PlayerRefArray* GetSelectedPlayers() { return &mSelectedPlayers; }
  const PlayerRefArray* GetSelectedPlayers() const { return &mSelectedPlayers; }
  PlayerRefArray* GetAvailablePlayers() { return &mAvailablePlayers; }
  const PlayerRefArray* GetAvailablePlayers() const { return &mAvailablePlayers; }
  // The install folder's Players folder that holds the legend golfers: not a
  // computer group, so never listed among the golfers to choose.
  static constexpr const char* kLegendsFolder = "Legends";
  // The first reference whose golfer has exactly that name (case counts),
  // among the selected golfers, then the available ones; null when none. With
  // list and index given, they name where it was found.
  PlayerReference* FindPlayerNamed(const char* name, PlayerRefArray** list = nullptr, int* index = nullptr);
  // Fills the available list afresh, by name, from the player files (.plr) of
  // the install folder's Players folder, the user data folder's Players and
  // Career\Players folders, and a computer group for each subfolder of a
  // Players folder that holds computer golfers. A player the user data folder
  // also has is taken from there; players already selected are left out;
  // files that fail their checks are passed over. Answers how many there are.
  int LoadAvailablePlayers();
  void FlushAvailablePlayers() { mAvailablePlayers.Flush(); }
  void FlushSelectedPlayers() { mSelectedPlayers.Flush(); }
  // Each computer group among the selected players gives way to its members,
  // in its place.
  void ExpandGroupReferences();
  // The available player of that name (ignoring case) becomes the one
  // selected player; false, nothing changed, when there is none.
  bool SetOnlinePlayer(const char* name);
  // The available players named in the list (names separated by commas or
  // semicolons, ignoring case) move to the end of the selected players, in the
  // list's order; names not available are passed over. Answers how many moved.
  int AddCareerOpponentList(const char* names);

  // Kinds of game, from GameType and UserMode: practice (2) and shot lessons
  // (13) are practice-type; a season round is type 7 with a tour name; career
  // covers career rounds (4) and the AI challenge (5); the world tour its
  // scenarios (7), legend tour (8) and Ruvuz 18 (9); remote games are the
  // internet (9), LAN (10, 11) and direct-IP (14) ones.
  bool IsPracticeTypeGame() const { return IsPracticeGame() || IsShotLessonsGame(); }
  bool IsPracticeGame() const { return GameType() == PLAYGOLF_PRACTICE; }
  bool IsShotLessonsGame() const { return GameType() == PLAYGOLF_SHOT_LESSONS; }
  bool IsSeasonGame() const { return GameType() == PLAYGOLF_SEASON && TourName()[0] != '\0'; }
  bool IsCareerGameType() const;
  bool IsWorldTourGameType() const;
  bool IsRemoteGame() const;
  bool IsInternetGame() const { return GameType() == PLAYGOLF_INTERNET; }
  // The round of a 72-hole event (1-4) that the holes set belong to (holes
  // 1-18 the first, 19-36 the second ...), 0 outside one.
  int Holes72() const;
  // The holes of a sudden-death play-off. The first replays the course hole
  // of the round's last hole; each next one is the course hole after the one
  // just played, or the first when no play-off hole has been played yet
  // (InSuddenDeath clear). Both leave the first and the last hole on it.
  void SetSuddenDeathStartingHole();
  void SetSuddenDeathNextHole();
  // The kernel's rules of the scoring format: golfers per side (the team
  // formats play in twos), and the smallest and largest pairing it is played
  // in (a match needs its two sides and holds no more; skins and shootouts
  // need two golfers; a pairing holds at most four sides' worth of golfers).
  int TypeOfPlayTeamSize() const;
  int TypeOfPlayMinGroupSize() const;
  int TypeOfPlayMaxGroupSize() const;
  // Scored hole by hole between sides: match play, and skins. Where only match play proper is
  // meant (a match's standing, its pairing of two sides) the kernel's IsMatchPlay says so.
  bool MatchBasedRound() const;
  // The text of a total score: with toPar the total as the type of play
  // keeps it (strokes against par "E", "+3", "-2"; a match's holes up or
  // down; points), else the plain number (a skins total).
  void GetScoreText(CString& out, int score, bool toPar) const;
  // Whether the lowest score leads (stroke formats); points, skins and
  // matches are won by the most.
  bool ScoreLowToHigh() const;
  // Quitting loses a round that counts for the players' records: neither a
  // practice-type game nor a replay.
  bool WarnCalculatingHandicap() const { return !IsPracticeTypeGame() && !IsLoadedReplay(); }
  // A fine shot may be shown again when the turn ends: not in a replay being
  // watched, nor in a network game, whose peers would wait for it.
  bool IsAutoReplayAllowed() const { return !IsLoadedReplay() && !IsRemoteGame(); }

  // The holes played: 1 to 18 in a round of its own, 19 to 72 in the later
  // rounds of a 72-hole event (other values are held to 1-72).
  int FirstHoleNumber() const { return Byte(kFirstHole); }
  void FirstHoleNumber(int hole);
  int LastHoleNumber() const { return Byte(kLastHole); }
  void LastHoleNumber(int hole);
  // The text id naming the hole range: 18 holes (29180), front nine (29178),
  // back nine (29179), one hole (29182), three holes (29183), a 72-hole event
  // (29181), any other range (29184). A later round of a 72-hole event counts
  // its holes as a round of its own.
  int GetHoleString() const;

  // A new identity for the game.
  void GenerateGameGUID();
  // Draws a new pin position for every hole from the program's random source.
  void RandomizePinPlacements();
  // The pin position drawn for a hole (1 to 18): 1 to kPinPositions, 0 before
  // any draw or for another hole.
  static constexpr int kPinPositions = 4;
  int PinPlacement(int hole) const;
  // Every hole's pin position := pin (0, none drawn, to kPinPositions; a
  // larger value is held at kPinPositions).
  void SetAllPins(unsigned char pin);
  // How hard the pins are placed (0 easy, 1 hard, 2 a composite course's own).
  // Any other value is refused (false, unchanged): a saved game could not be read back with it.
  static constexpr int kHardestPins = 2;
  bool SetPinPlacementDifficulty(int pins);
  int GetPinPlacementDifficulty() const { return mPinDifficulty; }
  // The pin difficulty of an event's pin rule: 1 (hard) for 8 and 9, else 0.
  static int GetDifficultyFromType(EventPins pins) { return pins == 8 || pins == 9 ? 1 : 0; }
  NUMBEROFHOLES NumHolesType() const { return mNumHolesType; }
  void NumHolesType(NUMBEROFHOLES value) { mNumHolesType = value; }
  SKINSDISTRIBTYPE GetSkinsDistribution() const { return mSkinsDistribution; }
  void SetSkinsDistribution(SKINSDISTRIBTYPE value) { mSkinsDistribution = value; }
  // Which conditions a composite course plays with as its own rather than
  // as these settings give them.
  void UseLPCondition(COURSE_CONDITIONS condition, bool own) {
    const unsigned bit = 1u << condition;
    mLPConditions = own ? (mLPConditions | bit) : (mLPConditions & ~bit);
  }
  bool UsesLPCondition(COURSE_CONDITIONS condition) const { return (mLPConditions >> condition) & 1u; }
  void UseAllLPConditions() { mLPConditions = kAllLPConditions; }
  void UseNoLPConditions() { mLPConditions = 0; }
  bool UsesAllLPConditions() const { return mLPConditions == kAllLPConditions; }
  // Takes an image received from a peer; a bad one is refused (false) and
  // these settings stay as they were.
  bool CopyBase(const CBaseGameSettings& base);

  // The kernel's own defaults: a local 18-hole game of the first scoring format.
  // The game's identity, the online account and the file name are kept.
  void LoadDefaultGameSettings();
  // The kernel's defaults overlaid with those the player saved, without the
  // state of the round they were saved from (tour name, hole, replay, play-off).
  // False when no saved defaults were read: a corrupt file is left as it is.
  bool LoadDefaultSettings();
  bool SaveDefaultSettings() const;
  // A quick game from the saved defaults (LoadDefaultSettings): a course of
  // the catalogue, a tee set (kRandomTeeSets) and the pins are drawn from the
  // program's random source (Utils' random, seeded by the caller); the type of
  // play, the holes, the flags and the players stay as the defaults have them.
  // Without an installed course the defaults' course stays.
  static constexpr int kRandomTeeSets = 3;
  void RandomizeTheDefaults();

  // The file of the game: SaveFile(name) sets it, SaveFile() answers it.
  const char* SaveFile(const char* name = nullptr);
  // A saved game, or a replay when the name ends in ".rpl". With whole, the file
  // becomes the game's own (SaveFile). A null name means the game's file.
  bool SaveToFile(const char* name, bool whole);
  // Reads a saved game or replay. With whole it becomes the running game: the
  // file is the game's, and the game is marked loaded (saved game) or a loaded
  // replay. Without whole only the settings are read (a preview). A file that
  // fails any check is refused (false, the last error set) and nothing changes.
  bool LoadFromFile(const char* name, bool whole);

  // The backup of the running game in the user data folder, offered to resume
  // at the next start. LoadBackUp refuses a corrupt backup (false, nothing
  // changes, the file stays).
  bool SaveBackUp() const;
  bool LoadBackUp();
  bool BackUpExists() const;
  bool RemoveBackup() const;

  // A settings file's bytes of a kind (SettingsFileKind), and the reading of
  // them: the files without the disk. A refused image changes nothing.
  bool EncodeImage(int kind, std::string& image) const;
  bool DecodeImage(const void* image, std::size_t size, unsigned kinds, int* kind = nullptr);

 private:
  bool Filtered(DWORD bit) const { return mGameFlags.GetFlag(bit) && !IsPracticeTypeGame(); }

  // The lists, out of the settings while a copy is taken or replaced, so that
  // the players stay the same objects.
  struct PlayerLists {
    PlayerList selected;
    PlayerList available;
  };
  PlayerLists TakePlayers();
  void RestorePlayers(PlayerLists lists);

  template <class Self, class Visitor>
  static void VisitStored(Self& self, Visitor& visit);
  template <class Self, class Visitor>
  static void VisitPins(Self& self, Visitor& visit);
  // The file's sections; false (last error set) when there are too many players.
  bool FileSections(int kind, std::map<std::string, std::string>& sections) const;
  bool WriteTo(const char* path, int kind) const;
  bool ReadFrom(const char* path, unsigned kinds, int* kind);
  // Takes what a settings file read (error) gave.
  bool TakeFile(DWORD error, int readKind, WORD version, const std::map<std::string, std::string>& sections, int* kind);
  void ClearRunningState();
  void ClearRoundState();

  FlagHandler mGameFlags;
  FlagHandler mSideGameFlags;
  int mTournamentRound = 0;
  BYTE mPins[18] = {};
  int mPinDifficulty = 0;
  NUMBEROFHOLES mNumHolesType = NUMBEROFHOLES{3};
  SKINSDISTRIBTYPE mSkinsDistribution = SKINSDISTRIBTYPE{};
  static constexpr unsigned kAllLPConditions = (1u << COURSE_CONDITION_COUNT) - 1;
  unsigned mLPConditions = 0;
  std::string mLogin;
  SecretText mPassword;
  bool mLoadedReplay = false;
  bool mReplayRunning = false;
  bool mGameJustLoaded = false;
  bool mLoadedGame = false;
  bool mReplayStarted = false;
  bool mEndHoleDelay = false;
  bool mEndHoleStopped = false;
  bool mInSaveShot = false;
  int mReplayCamera = 0;
  LESSONTYPE mCareerLessonType = LESSONTYPE{};
  bool mSuddenDeathWasSimulated = false;
  int mCareerChallengePurse = 0;
  std::string mVUSKResumeState;
  int mVUSKPinDifficulty = 0;
  int mVUSKClockTimePerStroke = 0;
  int mVUSKClockMaxViolations = 0;
  int mVUSKSwingMinMouseX = 0;
  int mVUSKSwingNumEdgesAllowed = 0;
  int mVUSKSwingEdgePercent = 0;
  // The kernel's: the game's file.
  std::string mSaveFile;
  PlayerList mSelectedPlayers;
  PlayerList mAvailablePlayers;
};

// The network-only part of a network game's settings.
struct BaseMultiplayerSettings {
  DWORD Observers = 0;
};

class MultiplayerGameSettings : public CGameSettings {
 public:
  DWORD Observers() const { return mMultiplayer.Observers; }
  void Observers(DWORD count) { mMultiplayer.Observers = count; }
  BaseMultiplayerSettings* GetMultiplayerBase() { return &mMultiplayer; }

 private:
  BaseMultiplayerSettings mMultiplayer;
};

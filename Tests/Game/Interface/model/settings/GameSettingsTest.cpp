/*
 * Checks how CGameSettings and its base store, clamp, filter and hand over a game's settings. The
 * tests play two views against each other: the setters and getters, and the packed byte image that
 * ImageOf takes and FromBytes reads back. Both must agree on offset, width and sign. Refusals are
 * checked by comparing images, so a bad call that changes a single byte is caught.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/FieldImage.h"
#include "Engine/KernelState.h"
#include "Engine/SettingsFile.h"
#include "Game/Interface/model/settings/GameSettingsImages.h"
#include "Host/RunTimeFolders.h"
#include "Support/TestFolders.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/CrcC.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"

namespace {

using namespace GameSettingsTesting;

// Works from the setters to the bytes: a field at the wrong offset, width or byte order makes the
// whole-image comparison fail. The image of a fresh object pins the defaults in the same way.
TEST(GameSettingsTest, EveryFieldSitsAtItsOffsetInTheImage) {
  EXPECT_EQ(ImageOf(EveryFieldSet()), GoldenImage());
  EXPECT_EQ(ImageOf(CGameSettings()), FreshImage());
}

// Works the other way, from the bytes to the getters. The golden image holds what EveryFieldSet
// stores, so the values expected below must change together with it.
TEST(GameSettingsTest, AnImageReadBackGivesEveryFieldAndKeepsTheKernelBytes) {
  Bytes image = GoldenImage();
  // The kernel's stretches travel untouched.
  for (std::size_t i : {0u, 7u, 20u, 40u, 49u, 120u, 303u, 306u, 314u, 345u, 358u, 362u}) image[i] = 0xA5;
  CGameSettings s;
  ASSERT_TRUE(CBaseGameSettings::FromBytes(image.data(), image.size(), s.GetBase()));
  EXPECT_EQ(ImageOf(s), image);

  EXPECT_EQ(s.GameType(), PLAYGOLF_INTERNET);
  EXPECT_EQ(s.GimmieDistance(), 44);
  EXPECT_EQ(s.FirstHoleNumber(), 2);
  EXPECT_EQ(s.LastHoleNumber(), 17);
  EXPECT_EQ(s.TypeOfPlay(), TYPEOFPLAY_SKILLS);
  EXPECT_EQ(s.UserMode(), USERMODE_SCENARIO);
  // The purses, the stakes and the CRC are 32 bits wide: 70000 would read as 4464 if it were cut
  // to 16 bits, and 0x01020304 would show swapped bytes.
  EXPECT_EQ(s.GetTotalSkinPurse(), 0x01020304);
  EXPECT_EQ(s.GetTotalSkillsPurse(), 70000);
  EXPECT_EQ(s.GameGUID().Data1, 0x11223344u);
  EXPECT_EQ(s.GameGUID().Data4[7], 0x01);
  EXPECT_EQ(s.CourseGuid().Data3, 0xC1C2);
  EXPECT_EQ(s.LibraryCRC(), 0xDEADBEEFu);
  EXPECT_STREQ(s.TourName(), "Spring");
  EXPECT_EQ(s.TournamentEvent(), -2);
  EXPECT_EQ(s.ActualBetAmount(BET_FRONT9), 70000);
  EXPECT_EQ(s.ActualBetAmount(BET_CHIPINS), 5);
  EXPECT_EQ(s.WatchGroup(), -1);
  EXPECT_EQ(s.ShotClockTime(), 300);
  EXPECT_FLOAT_EQ(s.GetBestShotVal(), 1.5f);
  EXPECT_FLOAT_EQ(s.GetBestPuttVal(), -2.0f);
  EXPECT_EQ(s.GetReplayPlayerID(), -1);
  EXPECT_TRUE(s.IsShotClockRunning());
  EXPECT_TRUE(s.AllowSideBets());
  EXPECT_EQ(s.SingleSkillType(), 4);
  EXPECT_EQ(s.NumSkillAttempts(), 5);
  EXPECT_EQ(s.Tee(), 3);
  EXPECT_EQ(s.ControlMethod(), 0x800u);
  EXPECT_EQ(s.DifficultySetting(), 2);
}

// Setters that take an int but store a byte or a signed 16-bit field must clamp. 300 in a byte is
// held at 255, where a plain cast would leave 44; 65536 + 30 in the shot clock is held at 32767,
// where a cast would leave 30.
TEST(GameSettingsTest, NarrowCountsAreHeldToTheirFieldInsteadOfWrapping) {
  struct Case {
    const char* field;
    std::function<void(CGameSettings&, int)> set;
    std::function<int(const CGameSettings&)> get;
    int value;
    int expected;
  };
  const auto gimme = [](CGameSettings& s, int v) { s.GimmieDistance(v); };
  const auto getGimme = [](const CGameSettings& s) { return s.GimmieDistance(); };
  const auto mulligans = [](CGameSettings& s, int v) { s.MulligansAllowed(v); };
  const auto getMulligans = [](const CGameSettings& s) { return s.MulligansAllowed(); };
  const auto attempts = [](CGameSettings& s, int v) { s.NumSkillAttempts(v); };
  const auto getAttempts = [](const CGameSettings& s) { return s.NumSkillAttempts(); };
  const auto watch = [](CGameSettings& s, int v) { s.WatchGroup(v); };
  const auto getWatch = [](const CGameSettings& s) { return s.WatchGroup(); };
  const auto clock = [](CGameSettings& s, int v) { s.ShotClockTime(v); };
  const auto getClock = [](const CGameSettings& s) { return s.ShotClockTime(); };
  const std::vector<Case> cases = {
      {"GimmieDistance", gimme, getGimme, 44, 44},
      {"GimmieDistance", gimme, getGimme, 300, 255},
      {"GimmieDistance", gimme, getGimme, -5, 0},
      {"MulligansAllowed", mulligans, getMulligans, 255, 255},
      {"MulligansAllowed", mulligans, getMulligans, 256, 255},
      {"MulligansAllowed", mulligans, getMulligans, -1, 0},
      {"NumSkillAttempts", attempts, getAttempts, 1000, 255},
      {"WatchGroup", watch, getWatch, -1, -1},
      {"WatchGroup", watch, getWatch, 40000, 32767},
      {"WatchGroup", watch, getWatch, -40000, -32768},
      {"ShotClockTime", clock, getClock, 65536 + 30, 32767},
      {"ShotClockTime", clock, getClock, std::numeric_limits<int>::min(), -32768},
  };
  for (const Case& c : cases) {
    CGameSettings s;
    c.set(s, c.value);
    EXPECT_EQ(c.get(s), c.expected) << c.field << "(" << c.value << ")";
  }
}

// Enumeration values are stored as they come. 200 is the telling one: it fits an unsigned byte,
// but a signed byte would give it back as -56.
TEST(GameSettingsTest, EnumerationBytesKeepTheirValues) {
  CGameSettings s;
  s.GameType(static_cast<PLAYGOLFTYPE>(200));
  s.UserMode(static_cast<USERMODE>(12));
  s.TypeOfPlay(static_cast<TYPEOFPLAY>(16));
  EXPECT_EQ(s.GameType(), 200);
  EXPECT_EQ(s.UserMode(), 12);
  EXPECT_EQ(s.TypeOfPlay(), 16);
}

// A stake is a full 32-bit int. A bad amount or bet type makes BetAmount return false and leaves
// the image as it was; reading the stake of a bad type gives 0 instead of reaching outside the
// array.
TEST(GameSettingsTest, StakesKeepTheirWholeAmountAndBadStakesAreRefused) {
  CGameSettings s;
  EXPECT_TRUE(s.BetAmount(BET_LOWBALL, 70000));
  EXPECT_EQ(s.ActualBetAmount(BET_LOWBALL), 70000);
  EXPECT_TRUE(s.BetAmount(BET_LOWBALL, std::numeric_limits<int>::max()));
  EXPECT_EQ(s.ActualBetAmount(BET_LOWBALL), std::numeric_limits<int>::max());

  const Bytes before = ImageOf(s);
  EXPECT_FALSE(s.BetAmount(BET_LOWBALL, -1));
  EXPECT_FALSE(s.BetAmount(NUM_BET_TYPES, 10));
  EXPECT_FALSE(s.BetAmount(static_cast<BET_TYPES>(-1), 10));
  EXPECT_EQ(ImageOf(s), before);
  EXPECT_EQ(s.ActualBetAmount(NUM_BET_TYPES), 0);
  EXPECT_EQ(s.ActualBetAmount(static_cast<BET_TYPES>(-1)), 0);
}

// BetAmountRequired adds up the stakes whose side game is switched on, and only when side bets are
// allowed. With low ball at 30 and front nine at 200 that is 230; the 5 on the ace stays out
// because UseAce was not called.
TEST(GameSettingsTest, TheBetAmountRequiredIsTheStakesOfTheSideGamesInPlay) {
  CGameSettings s;
  s.BetAmount(BET_LOWBALL, 30);
  s.BetAmount(BET_FRONT9, 200);
  s.BetAmount(BET_ACE, 5);
  s.UseLowBall(true);
  s.UseFront9(true);
  EXPECT_EQ(s.BetAmountRequired(), 0);  // no side bets in this game
  s.AllowSideBets(true);
  EXPECT_EQ(s.BetAmountRequired(), 230);  // the ace is not played
  // Adding the other 30 to the largest int would overflow, so the sum is held at the maximum
  // instead of turning negative.
  s.BetAmount(BET_FRONT9, std::numeric_limits<int>::max());
  EXPECT_EQ(s.BetAmountRequired(), std::numeric_limits<int>::max());
}

// Holes count from 1 and each value takes four bytes from offset 49, so hole h lies at 49 + 4 * (h
// - 1): hole 18 is at 117. Holes outside 1 to 18 are refused on writing and read as 0.
TEST(GameSettingsTest, SkinValuesSitInTheImageHoleByHoleAndBadOnesAreRefused) {
  CGameSettings s;
  EXPECT_TRUE(s.SkinValue(1, 250));
  EXPECT_TRUE(s.SkinValue(18, 70000));
  const Bytes image = ImageOf(s);
  EXPECT_EQ(Platform::LoadLE<std::int32_t>(&image[49]), 250);
  EXPECT_EQ(Platform::LoadLE<std::int32_t>(&image[49 + 4 * 17]), 70000);
  EXPECT_FALSE(s.SkinValue(0, 10));
  EXPECT_FALSE(s.SkinValue(19, 10));
  EXPECT_FALSE(s.SkinValue(2, -1));
  EXPECT_EQ(ImageOf(s), image);
  EXPECT_EQ(s.SkinValue(0), 0);
  EXPECT_EQ(s.SkinValue(19), 0);
}

// The field holds 64 bytes, the last kept for the closing zero, so 70 characters are cut to 63. A
// null name is taken as an empty one.
TEST(GameSettingsTest, TheTourNameKeepsSixtyThreeCharactersAndItsEnd) {
  CGameSettings s;
  s.TourName(std::string(70, 'x').c_str());
  EXPECT_EQ(std::string(s.TourName()), std::string(63, 'x'));
  EXPECT_EQ(s.Bytes()[CBaseGameSettings::kTourName + 63], 0);
  s.TourName(nullptr);
  EXPECT_STREQ(s.TourName(), "");
}

// Each switch owns one bit, and some getters are filtered by the kind of game. The bit is set in a
// local game and then only the game type changes: in practice and shot lessons games a filtered
// switch reads false although its bit is still set.
TEST(GameSettingsTest, EachGameFlagHasItsBit) {
  struct Flag {
    DWORD bit;
    std::function<void(CGameSettings&, bool)> set;
    std::function<bool(const CGameSettings&)> get;
    bool filtered;  // reads false in a practice-type game
  };
#define FLAG(bit, name, filtered)                                                                                 \
  Flag {                                                                                                          \
    bit, [](CGameSettings& s, bool on) { s.name(on); }, [](const CGameSettings& s) { return s.name(); }, filtered \
  }
  const std::vector<Flag> flags = {
      FLAG(0x1, UseHandicap, true),
      FLAG(0x8, SuddenDeath, true),
      FLAG(0x20, AllowPickup, true),
      FLAG(0x80, CountMiss, true),
      FLAG(0x100, NewGame, false),
      FLAG(0x200, GameOver, false),
      FLAG(0x400, InSuddenDeath, true),
      FLAG(0x800, FourRounds, true),
      FLAG(0x1000, CutPlayers, true),
      FLAG(0x2000, Tournament, true),
      FLAG(0x8000, TournamentAmbience, true),
      FLAG(0x10000, InMatchSuddenDeath, true),
      FLAG(0x20000, UseResumePosition, false),
      FLAG(0x40000, TournamentAudio, true),
  };
#undef FLAG
  for (const Flag& f : flags) {
    CGameSettings s;
    s.GameType(PLAYGOLF_LOCAL);
    f.set(s, true);
    // The mask covers all 32 bits, so a setter that also touched a neighbouring bit would fail
    // here.
    EXPECT_EQ(s.GameFlags().GetMask(0xFFFFFFFFu), f.bit);
    EXPECT_TRUE(f.get(s)) << std::hex << f.bit;
    s.GameType(PLAYGOLF_PRACTICE);
    EXPECT_EQ(f.get(s), !f.filtered) << std::hex << f.bit;
    s.GameType(PLAYGOLF_SHOT_LESSONS);
    EXPECT_EQ(f.get(s), !f.filtered) << std::hex << f.bit;
    // The game is still a shot lessons one here, so this also shows that the filter acts on
    // reading only and does not block the setter.
    f.set(s, false);
    EXPECT_EQ(s.GameFlags().GetMask(0xFFFFFFFFu), 0u);
  }

  // Two switches set their bits but always read false.
  CGameSettings s;
  s.AllAdvanced(true);
  s.ReadyPlay(true);
  // 0x14 is 0x4 plus 0x10. Neither bit is in the table, since its read test would fail for a
  // getter that stays false.
  EXPECT_EQ(s.GameFlags().GetMask(0xFFFFFFFFu), 0x14u);
  EXPECT_FALSE(s.AllAdvanced());
  EXPECT_FALSE(s.ReadyPlay());

  // Sudden death: not in skins, not in a remote game.
  CGameSettings sd;
  sd.GameType(PLAYGOLF_LOCAL);
  sd.SuddenDeath(true);
  EXPECT_TRUE(sd.SuddenDeath());
  sd.TypeOfPlay(TYPEOFPLAY_SKINS);
  EXPECT_FALSE(sd.SuddenDeath());
  sd.TypeOfPlay(static_cast<TYPEOFPLAY>(1));
  for (PLAYGOLFTYPE remote : {PLAYGOLF_INTERNET, PLAYGOLF_LAN, PLAYGOLF_LAN_OTHER, PLAYGOLF_DIRECT_IP}) {
    sd.GameType(remote);
    EXPECT_FALSE(sd.SuddenDeath()) << remote;
  }
}

TEST(GameSettingsTest, EachSideGameHasItsBit) {
  struct Side {
    DWORD bit;
    std::function<void(CGameSettings&, bool)> set;
    std::function<bool(const CGameSettings&)> get;
  };
#define SIDE(bit, name)                                                                                 \
  Side {                                                                                                \
    bit, [](CGameSettings& s, bool on) { s.name(on); }, [](const CGameSettings& s) { return s.name(); } \
  }
  const std::vector<Side> sides = {
      SIDE(0x1, UseLowBall),      SIDE(0x2, UseLowPutt),     SIDE(0x4, UseAce),      SIDE(0x8, UseGreenies),
      SIDE(0x10, UseBirdies),     SIDE(0x20, UseUpAndDowns), SIDE(0x40, UseSandies), SIDE(0x80, UseSplashies),
      SIDE(0x100, UseLongDrive),  SIDE(0x200, UseChipIns),   SIDE(0x400, UseFront9), SIDE(0x800, UseBack9),
      SIDE(0x1000, UseFullRound),
  };
#undef SIDE
  for (const Side& side : sides) {
    CGameSettings s;
    s.GameType(PLAYGOLF_PRACTICE);  // side games are not filtered
    side.set(s, true);
    EXPECT_EQ(s.SideGameFlags().GetMask(0xFFFFFFFFu), side.bit);
    EXPECT_TRUE(side.get(s));
    side.set(s, false);
    EXPECT_FALSE(side.get(s));
  }
}

// Practice, lessons, remote and internet follow from the game type, career and world tour from the
// user mode. A season game needs type 7 and a tour name together, so the row with the empty name
// is no season game.
TEST(GameSettingsTest, KindsOfGameFollowTheTypeAndTheMode) {
  struct Case {
    int type;
    int mode;
    const char* tour;
    bool practiceType, practice, lessons, season, career, worldTour, remote, internet;
  };
  // Types 9, 10, 11 and 14 are remote and only 9 is internet; 12 lies between them and is neither,
  // so a plain range check on the type would not do.
  const std::vector<Case> cases = {
      {1, 1, "", false, false, false, false, false, false, false, false},
      {2, 1, "", true, true, false, false, false, false, false, false},
      {13, 1, "", true, false, true, false, false, false, false, false},
      {7, 1, "Tour", false, false, false, true, false, false, false, false},
      {7, 1, "", false, false, false, false, false, false, false, false},
      {9, 1, "", false, false, false, false, false, false, true, true},
      {10, 1, "", false, false, false, false, false, false, true, false},
      {11, 1, "", false, false, false, false, false, false, true, false},
      {14, 1, "", false, false, false, false, false, false, true, false},
      {12, 1, "", false, false, false, false, false, false, false, false},
      {1, 4, "", false, false, false, false, true, false, false, false},
      {1, 5, "", false, false, false, false, true, false, false, false},
      {1, 7, "", false, false, false, false, false, true, false, false},
      {1, 8, "", false, false, false, false, false, true, false, false},
      {1, 9, "", false, false, false, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    CGameSettings s;
    s.GameType(static_cast<PLAYGOLFTYPE>(c.type));
    s.UserMode(static_cast<USERMODE>(c.mode));
    s.TourName(c.tour);
    SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.mode << " tour '" << c.tour << "'");
    EXPECT_EQ(s.IsPracticeTypeGame(), c.practiceType);
    EXPECT_EQ(s.IsPracticeGame(), c.practice);
    EXPECT_EQ(s.IsShotLessonsGame(), c.lessons);
    EXPECT_EQ(s.IsSeasonGame(), c.season);
    EXPECT_EQ(s.IsCareerGameType(), c.career);
    EXPECT_EQ(s.IsWorldTourGameType(), c.worldTour);
    EXPECT_EQ(s.IsRemoteGame(), c.remote);
    EXPECT_EQ(s.IsInternetGame(), c.internet);
  }
}

// Skins are scored hole by hole as the matches are, but a skins pairing is no match of two sides:
// it takes from two to four golfers, as before.
TEST(GameSettingsTest, EachTypeOfPlayIsScoredHoleByHoleOrNotAndPlaysInItsPairings) {
  struct Case {
    int type;
    bool holeByHole;
    int fewest, most;
  };
  // Type 7 is the one hole-by-hole row whose group size is a range, 2 to 4; the others take a
  // fixed 2 or 4. The group limits therefore can't be derived from the way of scoring.
  const Case cases[] = {
      {1, false, 1, 4},  {2, true, 2, 2},   {3, false, 2, 4},  {4, false, 1, 4},  {5, true, 4, 4},  {6, false, 1, 4},
      {7, true, 2, 4},   {8, false, 2, 4},  {9, false, 2, 4},  {10, true, 4, 4},  {11, true, 4, 4}, {12, true, 4, 4},
      {13, false, 2, 4}, {14, false, 1, 4}, {15, false, 1, 4}, {16, false, 1, 4},
  };
  for (const Case& c : cases) {
    CGameSettings s;
    s.TypeOfPlay(static_cast<TYPEOFPLAY>(c.type));
    EXPECT_EQ(s.MatchBasedRound(), c.holeByHole) << c.type;
    EXPECT_EQ(s.TypeOfPlayMinGroupSize(), c.fewest) << c.type;
    EXPECT_EQ(s.TypeOfPlayMaxGroupSize(), c.most) << c.type;
  }
  // Only a match's total reads as holes up or all square.
  for (const auto& [type, square] : {std::pair{TYPEOFPLAY_MATCH, "AS"}, std::pair{TYPEOFPLAY_SKINS, "E"}}) {
    CGameSettings s;
    s.TypeOfPlay(type);
    CString text;
    // A score of 0 is where the two forms part: AS for a match, E for skins, though both are
    // scored hole by hole.
    s.GetScoreText(text, 0, true);
    EXPECT_STREQ(text.GetString(), square) << type;
  }
}

// Holes72 gives the round as (first hole - 1) / 18 + 1, but 0 when FourRounds is off or the game
// is of a practice type. Hole 36 gives 35 / 18 + 1 = 2, hole 37 gives 36 / 18 + 1 = 3.
TEST(GameSettingsTest, SeventyTwoHoleRoundsAndTheHolesPlayed) {
  CGameSettings s;
  s.GameType(PLAYGOLF_LOCAL);
  s.FirstHoleNumber(19);
  EXPECT_EQ(s.Holes72(), 0);
  s.FourRounds(true);
  // The round is the one of the holes set, whatever the event's round counter says.
  s.TournamentRound(4);
  EXPECT_EQ(s.Holes72(), 2);
  for (int first : {1, 18, 19, 36, 37, 55, 72}) {
    s.FirstHoleNumber(first);
    EXPECT_EQ(s.Holes72(), (first - 1) / 18 + 1) << first;
  }
  s.GameType(PLAYGOLF_PRACTICE);
  EXPECT_EQ(s.Holes72(), 0);
  s.GameType(PLAYGOLF_LOCAL);

  // Hole numbers outside 1 to 72 are pulled to the nearer end: 0 becomes 1 and 73 becomes 72.
  s.FirstHoleNumber(0);
  s.LastHoleNumber(73);
  EXPECT_EQ(s.FirstHoleNumber(), 1);
  EXPECT_EQ(s.LastHoleNumber(), 72);
  // The third round of a 72-hole event.
  s.FirstHoleNumber(37);
  s.LastHoleNumber(54);
  EXPECT_EQ(s.FirstHoleNumber(), 37);
  EXPECT_EQ(s.LastHoleNumber(), 54);
}

// A received image is checked twice: FromBytes refuses it without filling the output, and CopyBase
// checks its source again before overwriting. Each case spoils a copy of the good image, and on
// refusal the receiver must keep its old bytes.
TEST(GameSettingsTest, AReceivedImageIsCheckedBeforeItReplacesOurs) {
  const Bytes good = GoldenImage();
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  const auto putInt = [](Bytes& b, std::size_t at, std::int32_t v) { Platform::StoreLE<std::int32_t>(&b[at], v); };
  // The name fills 161 to 224, so overwriting all of it leaves no zero. The thirteen stakes start
  // at 229, so 229 + 4 * 12 is the last, just before the watched group at 281. That group may be
  // -1, as in the good image, but -2 and 256 are refused.
  const std::vector<Case> cases = {
      {"an unterminated tour name", [](Bytes& b) { std::fill(b.begin() + 161, b.begin() + 225, 'A'); }},
      {"watched group -2", [](Bytes& b) { Platform::StoreLE<std::int16_t>(&b[281], -2); }},
      {"watched group 256", [](Bytes& b) { Platform::StoreLE<std::int16_t>(&b[281], 256); }},
      {"a negative stake", [&](Bytes& b) { putInt(b, 229 + 4 * 12, -1); }},
      {"a negative skins purse", [&](Bytes& b) { putInt(b, 41, -100); }},
      {"a negative skills purse", [&](Bytes& b) { putInt(b, 45, -100); }},
      {"a best shot that is not a number",
       [](Bytes& b) { Platform::StoreLE<float>(&b[285], std::numeric_limits<float>::quiet_NaN()); }},
      {"an infinite best putt",
       [](Bytes& b) { Platform::StoreLE<float>(&b[289], std::numeric_limits<float>::infinity()); }},
      {"first hole 0", [](Bytes& b) { b[11] = 0; }},
      {"first hole 200", [](Bytes& b) { b[11] = 200; }},
      {"last hole 0", [](Bytes& b) { b[12] = 0; }},
      {"last hole before the first",
       [](Bytes& b) {
         b[11] = 10;
         b[12] = 9;
       }},
      {"last hole 73",
       [](Bytes& b) {
         b[11] = 55;
         b[12] = 73;
       }},
  };
  // Differs from the good image in its game type, so the copy that succeeds at the end has
  // something to change.
  CGameSettings ours = EveryFieldSet();
  ours.GameType(PLAYGOLF_LAN);
  const Bytes before = ImageOf(ours);
  for (const Case& c : cases) {
    Bytes bad = good;
    c.spoil(bad);
    CBaseGameSettings received;
    EXPECT_FALSE(CBaseGameSettings::FromBytes(bad.data(), bad.size(), received)) << c.what;
    EXPECT_EQ(ImageOf(received), FreshImage()) << c.what;
    // Even an image that got in unchecked is refused by CopyBase.
    CBaseGameSettings raw;
    // Writes straight into the object's storage, past FromBytes. The object itself is not const,
    // so casting away the const of Bytes is allowed.
    std::memcpy(const_cast<BYTE*>(raw.Bytes()), bad.data(), bad.size());
    EXPECT_FALSE(ours.CopyBase(raw)) << c.what;
    EXPECT_EQ(ImageOf(ours), before) << c.what;
  }
  CBaseGameSettings received;
  EXPECT_FALSE(CBaseGameSettings::FromBytes(good.data(), good.size() - 1, received));
  EXPECT_FALSE(CBaseGameSettings::FromBytes(nullptr, good.size(), received));
  ASSERT_TRUE(CBaseGameSettings::FromBytes(good.data(), good.size(), received));
  EXPECT_TRUE(ours.CopyBase(received));
  EXPECT_EQ(ImageOf(ours), good);
  // The last round of a 72-hole event travels too.
  Bytes last = good;
  last[11] = 55;
  last[12] = 72;
  ASSERT_TRUE(CBaseGameSettings::FromBytes(last.data(), last.size(), received));
  EXPECT_TRUE(ours.CopyBase(received));
  EXPECT_EQ(ours.LastHoleNumber(), 72);
}

// Two new identities must differ, and the first is checked for the marks of a random GUID: version
// 4 in the top four bits of Data3 and the binary 10 variant in the top two bits of Data4[0].
TEST(GameSettingsTest, ANewGameIdentityIsRandomAndMarkedAsSuch) {
  CGameSettings a;
  CGameSettings b;
  a.GenerateGameGUID();
  b.GenerateGameGUID();
  EXPECT_NE(std::memcmp(a.Bytes() + CBaseGameSettings::kGameGUID, b.Bytes() + CBaseGameSettings::kGameGUID, 16), 0);
  EXPECT_EQ(a.GameGUID().Data3 & 0xF000, 0x4000);
  EXPECT_EQ(a.GameGUID().Data4[0] & 0xC0, 0x80);
}

// Texts that were not set read as empty strings, and setting the resume state to null leaves it
// empty, so these getters can be used without a null check.
TEST(GameSettingsTest, TextsAreNeverNull) {
  CGameSettings s;
  ASSERT_NE(s.Login(), nullptr);
  EXPECT_STREQ(s.Login(), "");
  EXPECT_STREQ(s.Password(), "");
  EXPECT_STREQ(s.VUSKResumeState(), "");
  s.VUSKResumeState(nullptr);
  EXPECT_STREQ(s.VUSKResumeState(), "");
  MultiplayerGameSettings multi;
  multi.Observers(3);
  EXPECT_EQ(multi.GetMultiplayerBase()->Observers, 3u);
}

}  // namespace

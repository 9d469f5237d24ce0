#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/FieldImage.h"
#include "Engine/KernelState.h"
#include "Engine/SettingsFile.h"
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

using Bytes = std::vector<std::uint8_t>;

std::string UserFile(const char* name) { return Platform::UserDataFolder().path + "/" + name; }

// Every field of the image set to a value of its own.
CGameSettings EveryFieldSet() {
  CGameSettings s;
  s.GameType(PLAYGOLF_INTERNET);
  s.GimmieDistance(44);
  s.MulligansAllowed(3);
  s.FirstHoleNumber(2);
  s.LastHoleNumber(17);
  s.PracticeHole(static_cast<PRACTICEHOLE>(20));
  s.RoughLength(static_cast<ROUGHLENGTH>(3));
  s.WindSpeed(static_cast<WINDSPEED>(5));
  s.GreenCond(static_cast<GREENCOND>(4));
  s.SkyType(static_cast<SKYTYPE>(6));
  s.UserMode(USERMODE_SCENARIO);
  s.TypeOfPlay(TYPEOFPLAY_SKILLS);
  s.SetTotalSkinPurse(0x01020304);
  s.SetTotalSkillsPurse(70000);
  const GUID game{0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01}};
  s.GameGUID(&game);
  s.CourseGuid(GUID{0xA1A2A3A4, 0xB1B2, 0xC1C2, {1, 2, 3, 4, 5, 6, 7, 8}});
  s.LibraryCRC(0xDEADBEEF);
  s.CourseCRC(0x0BADF00D);
  s.TourName("Spring");
  s.TournamentEvent(-2);
  s.BetAmount(BET_FRONT9, 70000);
  s.BetAmount(BET_CHIPINS, 5);
  s.WatchGroup(-1);
  s.ShotClockTime(300);
  s.SetBestShotVal(1.5f);
  s.SetBestPuttVal(-2.0f);
  s.WeatherSelection(static_cast<WEATHERTYPE>(2));
  s.TimeOfDay(static_cast<TIMEOFDAY>(3));
  s.SetHoleNumber(7);
  s.SetReplayPlayerID(-1);
  s.SetShotClockRunning(true);
  s.AllowSideBets(true);
  s.SingleSkillType(static_cast<SKILLTYPE>(4));
  s.NumSkillAttempts(5);
  s.Tee(static_cast<TeeType>(3));
  s.ControlMethod(0x800);
  s.DifficultySetting(static_cast<DifficultyLevel>(2));
  return s;
}

// The same image written out by hand at the field offsets.
Bytes GoldenImage() {
  struct Field {
    std::size_t offset;
    Bytes bytes;
  };
  const std::vector<Field> fields = {
      {8, {9}},
      {9, {44}},
      {10, {3}},
      {11, {2, 17}},
      {13, {20, 3, 5, 4, 6, 7, 14}},
      {41, {0x04, 0x03, 0x02, 0x01}},
      {45, {0x70, 0x11, 0x01, 0x00}},
      {121, {0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01}},
      {137, {0xA4, 0xA3, 0xA2, 0xA1, 0xB2, 0xB1, 0xC2, 0xC1, 1, 2, 3, 4, 5, 6, 7, 8}},
      {153, {0xEF, 0xBE, 0xAD, 0xDE}},
      {157, {0x0D, 0xF0, 0xAD, 0x0B}},
      {161, {'S', 'p', 'r', 'i', 'n', 'g'}},
      {225, {0xFE, 0xFF, 0xFF, 0xFF}},
      {229, {0x70, 0x11, 0x01, 0x00}},
      {277, {5, 0, 0, 0}},
      {281, {0xFF, 0xFF}},
      {283, {0x2C, 0x01}},
      {285, {0x00, 0x00, 0xC0, 0x3F}},
      {289, {0x00, 0x00, 0x00, 0xC0}},
      {293, {2, 3}},
      {295, {7, 0, 0, 0}},
      {299, {0xFF, 0xFF, 0xFF, 0xFF}},
      {307, {1, 1}},
      {309, {4, 0, 0, 0}},
      {313, {5}},
      {346, {3, 0, 0, 0}},
      {350, {0x00, 0x08, 0x00, 0x00}},
      {354, {2, 0, 0, 0}},
  };
  Bytes image(CBaseGameSettings::kSize, 0);
  for (const Field& f : fields) std::copy(f.bytes.begin(), f.bytes.end(), image.begin() + f.offset);
  return image;
}

Bytes ImageOf(const CBaseGameSettings& s) { return Bytes(s.Bytes(), s.Bytes() + CBaseGameSettings::kSize); }

// A fresh image: zero but for its round, holes 1 to 18.
Bytes FreshImage() {
  Bytes image(CBaseGameSettings::kSize, 0);
  image[CBaseGameSettings::kFirstHole] = 1;
  image[CBaseGameSettings::kLastHole] = 18;
  return image;
}

TEST(GameSettingsTest, EveryFieldSitsAtItsOffsetInTheImage) {
  EXPECT_EQ(ImageOf(EveryFieldSet()), GoldenImage());
  EXPECT_EQ(ImageOf(CGameSettings()), FreshImage());
}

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

TEST(GameSettingsTest, EnumerationBytesKeepTheirValues) {
  CGameSettings s;
  s.GameType(static_cast<PLAYGOLFTYPE>(200));
  s.UserMode(static_cast<USERMODE>(12));
  s.TypeOfPlay(static_cast<TYPEOFPLAY>(16));
  EXPECT_EQ(s.GameType(), 200);
  EXPECT_EQ(s.UserMode(), 12);
  EXPECT_EQ(s.TypeOfPlay(), 16);
}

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
  s.BetAmount(BET_FRONT9, std::numeric_limits<int>::max());
  EXPECT_EQ(s.BetAmountRequired(), std::numeric_limits<int>::max());
}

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

TEST(GameSettingsTest, TheTourNameKeepsSixtyThreeCharactersAndItsEnd) {
  CGameSettings s;
  s.TourName(std::string(70, 'x').c_str());
  EXPECT_EQ(std::string(s.TourName()), std::string(63, 'x'));
  EXPECT_EQ(s.Bytes()[CBaseGameSettings::kTourName + 63], 0);
  s.TourName(nullptr);
  EXPECT_STREQ(s.TourName(), "");
}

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
    EXPECT_EQ(s.GameFlags().GetMask(0xFFFFFFFFu), f.bit);
    EXPECT_TRUE(f.get(s)) << std::hex << f.bit;
    s.GameType(PLAYGOLF_PRACTICE);
    EXPECT_EQ(f.get(s), !f.filtered) << std::hex << f.bit;
    s.GameType(PLAYGOLF_SHOT_LESSONS);
    EXPECT_EQ(f.get(s), !f.filtered) << std::hex << f.bit;
    f.set(s, false);
    EXPECT_EQ(s.GameFlags().GetMask(0xFFFFFFFFu), 0u);
  }

  // Two switches set their bits but always read false.
  CGameSettings s;
  s.AllAdvanced(true);
  s.ReadyPlay(true);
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

TEST(GameSettingsTest, KindsOfGameFollowTheTypeAndTheMode) {
  struct Case {
    int type;
    int mode;
    const char* tour;
    bool practiceType, practice, lessons, season, career, worldTour, remote, internet;
  };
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

TEST(GameSettingsTest, AReceivedImageIsCheckedBeforeItReplacesOurs) {
  const Bytes good = GoldenImage();
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  const auto putInt = [](Bytes& b, std::size_t at, std::int32_t v) { Platform::StoreLE<std::int32_t>(&b[at], v); };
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

TEST(GameSettingsTest, ANewGameIdentityIsRandomAndMarkedAsSuch) {
  CGameSettings a;
  CGameSettings b;
  a.GenerateGameGUID();
  b.GenerateGameGUID();
  EXPECT_NE(std::memcmp(a.Bytes() + CBaseGameSettings::kGameGUID, b.Bytes() + CBaseGameSettings::kGameGUID, 16), 0);
  EXPECT_EQ(a.GameGUID().Data3 & 0xF000, 0x4000);
  EXPECT_EQ(a.GameGUID().Data4[0] & 0xC0, 0x80);
}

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

// ---------------------------------------------------------------------------
// Files: the backup, saved games and replays, the defaults

class GameSettingsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CGameSettings().RemoveBackup();
    std::remove(UserFile("GameDefaults.dat").c_str());
    mFolder = Support::MakeTempFolder("games");
  }
  std::string Path(const char* name) const { return mFolder + "/" + name; }
  // The sections of a saved game written in the folder.
  bool ReadSections(const char* name, Engine::SettingsFileKind& kind, Engine::SettingsSections& sections) const {
    return Engine::ReadSettingsFile(Path(name).c_str(), Engine::KindBit(Engine::SettingsFileKind::SavedGame), kind,
                                    sections) == ERROR_SUCCESS;
  }

  std::string mFolder;
};

// A game in play: its settings and its running state.
CGameSettings RunningGame() {
  CGameSettings s = EveryFieldSet();
  s.GameType(PLAYGOLF_LOCAL);
  s.UseHandicap(true);
  s.GameOver(true);
  s.UseSandies(true);
  s.TournamentRound(3);
  s.SetReplayCamera(4);
  s.CareerLessonType(static_cast<LESSONTYPE>(12));
  s.SuddenDeathWasSimulated(true);
  s.CareerChallengePurse(2500);
  s.SetPinPlacementDifficulty(1);
  s.SetReplayRunning(true);
  s.SetEndHoleDelay(true);
  s.Login("golfer");
  s.Password("hunter2-secret");
  return s;
}

void ExpectSameStoredSettings(const CGameSettings& a, const CGameSettings& b) {
  EXPECT_EQ(ImageOf(a), ImageOf(b));
  EXPECT_EQ(a.GameFlags().GetMask(0xFFFFFFFFu), b.GameFlags().GetMask(0xFFFFFFFFu));
  EXPECT_EQ(a.SideGameFlags().GetMask(0xFFFFFFFFu), b.SideGameFlags().GetMask(0xFFFFFFFFu));
  EXPECT_EQ(a.TournamentRound(), b.TournamentRound());
  EXPECT_EQ(a.GetReplayCamera(), b.GetReplayCamera());
  EXPECT_EQ(a.CareerLessonType(), b.CareerLessonType());
  EXPECT_EQ(a.SuddenDeathWasSimulated(), b.SuddenDeathWasSimulated());
  EXPECT_EQ(a.CareerChallengePurse(), b.CareerChallengePurse());
  EXPECT_EQ(a.GetPinPlacementDifficulty(), b.GetPinPlacementDifficulty());
}

TEST_F(GameSettingsFilesTest, ABackupIsWrittenFoundLoadedAndRemoved) {
  const CGameSettings game = RunningGame();
  EXPECT_FALSE(game.BackUpExists());
  ASSERT_TRUE(game.SaveBackUp());
  EXPECT_TRUE(game.BackUpExists());

  CGameSettings resumed;
  resumed.Login("other");
  resumed.Password("kept-in-memory");
  ASSERT_TRUE(resumed.LoadBackUp());
  ExpectSameStoredSettings(resumed, game);
  // The running state is not carried over, and the account stays this machine's.
  EXPECT_FALSE(resumed.IsReplayRunning());
  EXPECT_FALSE(resumed.InEndHoleDelay());
  EXPECT_STREQ(resumed.Login(), "other");
  EXPECT_STREQ(resumed.Password(), "kept-in-memory");

  EXPECT_TRUE(game.RemoveBackup());
  EXPECT_FALSE(game.BackUpExists());
  EXPECT_FALSE(resumed.LoadBackUp());
  EXPECT_FALSE(game.RemoveBackup());
}

TEST_F(GameSettingsFilesTest, ACorruptBackupIsRefusedAndLeftAsItWas) {
  ASSERT_TRUE(RunningGame().SaveBackUp());
  const std::string path = UserFile("GameBackup.dat");
  const std::string whole = Support::ReadTextFile(path);
  ASSERT_FALSE(whole.empty());

  struct Case {
    const char* what;
    std::function<std::string(std::string)> spoil;
  };
  const std::vector<Case> cases = {
      {"empty", [](std::string) { return std::string(); }},
      {"truncated", [](std::string f) { return f.substr(0, f.size() / 2); }},
      {"without its last byte", [](std::string f) { return f.substr(0, f.size() - 1); }},
      {"one byte changed",
       [](std::string f) {
         f[40] = static_cast<char>(f[40] ^ 0x10);
         return f;
       }},
      {"an extra byte", [](std::string f) { return f + "x"; }},
      {"not ours",
       [](std::string f) {
         f[0] = 'X';
         return f;
       }},
  };
  // A file far bigger than any settings file is refused without being read whole.
  {
    std::filesystem::resize_file(path, std::uintmax_t{64} << 20);
    CGameSettings s;
    EXPECT_FALSE(s.LoadBackUp());
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t{64} << 20);
  }
  for (const Case& c : cases) {
    const std::string bad = c.spoil(whole);
    ASSERT_TRUE(Support::WriteTextFile(path, bad));
    CGameSettings s = EveryFieldSet();
    const Bytes before = ImageOf(s);
    EXPECT_TRUE(s.BackUpExists()) << c.what;
    EXPECT_FALSE(s.LoadBackUp()) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA) << c.what;
    EXPECT_EQ(ImageOf(s), before) << c.what;
    EXPECT_EQ(Support::ReadTextFile(path), bad) << c.what;
  }
}

// The pin difficulty travels in a section of its own: a file written before it
// was kept reads with easy pins, and a difficulty out of range is refused.
TEST_F(GameSettingsFilesTest, ThePinDifficultyIsKeptAndAFileWithoutItReadsWithEasyPins) {
  // The setter refuses what the reader would: a game saved with it could never be opened.
  for (int pins : {-1, 3, 255}) {
    CGameSettings game = RunningGame();
    EXPECT_FALSE(game.SetPinPlacementDifficulty(pins)) << pins;
    EXPECT_EQ(game.GetPinPlacementDifficulty(), 1) << pins;
  }
  for (int pins : {0, 1, 2}) {
    CGameSettings game = RunningGame();
    ASSERT_TRUE(game.SetPinPlacementDifficulty(pins));
    ASSERT_TRUE(game.SaveToFile(Path("Pins.tsg").c_str(), false));
    CGameSettings loaded;
    loaded.SetPinPlacementDifficulty(pins == 2 ? 0 : 2);
    ASSERT_TRUE(loaded.LoadFromFile(Path("Pins.tsg").c_str(), false)) << pins;
    EXPECT_EQ(loaded.GetPinPlacementDifficulty(), pins);
  }
  Engine::SettingsSections sections;
  Engine::SettingsFileKind kind{};
  ASSERT_TRUE(ReadSections("Pins.tsg", kind, sections));
  ASSERT_EQ(sections.count("PINS"), 1u);
  const struct {
    const char* what;
    std::optional<std::string> pins;  // nullopt: no section
    bool read;
    int difficulty;
  } cases[] = {
      {"an older file", std::nullopt, true, 0},
      {"out of range", std::string("\x03\0\0\0", 4), false, 2},
      {"negative", std::string("\xFF\xFF\xFF\xFF", 4), false, 2},
      {"short", std::string("\x01", 1), false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::SettingsSections changed = sections;
    if (c.pins)
      changed["PINS"] = *c.pins;
    else
      changed.erase("PINS");
    ASSERT_EQ(Engine::WriteSettingsFile(Path("Changed.tsg").c_str(), kind, changed), static_cast<DWORD>(ERROR_SUCCESS));
    CGameSettings loaded;
    loaded.SetPinPlacementDifficulty(2);
    EXPECT_EQ(loaded.LoadFromFile(Path("Changed.tsg").c_str(), false), c.read);
    EXPECT_EQ(loaded.GetPinPlacementDifficulty(), c.difficulty);
  }
}

// What each golfer won on each side bet is saved with the round in a section of its own; a file
// without it (written before) reads with no bet won, and a section the reader does not know (a
// later build's) is passed over.
TEST_F(GameSettingsFilesTest, ASavedRoundKeepsEachGolfersBetWinningsAndOtherSectionsArePassedOver) {
  CGameSettings game = RunningGame();
  auto* ada = new HumanPlayer("Ada");
  auto* bo = new HumanPlayer("Bo");
  game.GetSelectedPlayers()->Add(new PlayerReference(ada));
  game.GetSelectedPlayers()->Add(new PlayerReference(bo));
  ada->AddBetWinnings(BET_BIRDIES, 100);
  ada->AddBetWinnings(BET_FULLROUND, 40);
  bo->AddBetWinnings(BET_CHIPINS, 70);
  ASSERT_TRUE(game.SaveToFile(Path("Bets.tsg").c_str(), false));
  Engine::SettingsSections sections;
  Engine::SettingsFileKind kind{};
  ASSERT_TRUE(ReadSections("Bets.tsg", kind, sections));
  ASSERT_EQ(sections.count("BETS"), 1u);
  std::vector<int> saved(2 * CPlayer::kBetKinds, 0);
  saved[BET_BIRDIES] = 100;
  saved[BET_FULLROUND] = 40;
  saved[CPlayer::kBetKinds + BET_CHIPINS] = 70;
  const struct {
    const char* what;
    std::function<void(Engine::SettingsSections&)> change;
    bool read;
    std::vector<int> bets;  // both golfers' figures, bet by bet
  } cases[] = {
      {"as written", [](Engine::SettingsSections&) {}, true, {}},
      {"written before the bets were kept", [](Engine::SettingsSections& s) { s.erase("BETS"); }, true,
       std::vector<int>(26, 0)},
      {"with a section of a later build", [](Engine::SettingsSections& s) { s["ZZZZ"] = "later"; }, true, {}},
      {"figures for one golfer only",
       [](Engine::SettingsSections& s) {
         s["BETS"] = Engine::WriteFields(std::vector<int>(13, 5), [](auto& self, auto& visit) { visit("", self, 0); });
       },
       false,
       {}},
      {"cut short", [](Engine::SettingsSections& s) { s["BETS"].pop_back(); }, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::SettingsSections changed = sections;
    c.change(changed);
    ASSERT_EQ(Engine::WriteSettingsFile(Path("Changed.tsg").c_str(), kind, changed), static_cast<DWORD>(ERROR_SUCCESS));
    CGameSettings loaded;
    ASSERT_EQ(loaded.LoadFromFile(Path("Changed.tsg").c_str(), false), c.read);
    if (!c.read) continue;
    ASSERT_EQ(loaded.GetSelectedPlayers()->GetSize(), 2);
    std::vector<int> bets;
    for (int i = 0; i < 2; ++i) {
      const CPlayer* golfer = loaded.GetSelectedPlayers()->GetAt(i)->GetPlayer();
      for (int bet = 0; bet < CPlayer::kBetKinds; ++bet) bets.push_back(golfer->GetBetWinnings(bet));
    }
    EXPECT_EQ(bets, c.bets.empty() ? saved : c.bets);
    // The total winnings travel with the golfer whether or not the bets do.
    EXPECT_EQ(loaded.GetSelectedPlayers()->GetAt(0)->GetPlayer()->GetWinnings(), 140);
  }
}

// Saved rounds and replays written before the shot types took the shot-setup box's numbering
// (format version 2) read each golfer's shot types in today's numbering; today's files keep theirs.
TEST_F(GameSettingsFilesTest, ShotTypesOfAnOlderSavedRoundOrReplayReadInTodaysNumbering) {
  const struct {
    DWORD stored;
    ShotTypeE today;
  } numbering[] = {{0, SHOT_FULL}, {1, SHOT_PUTT}, {2, SHOT_CHIP},  {3, SHOT_PITCH},
                   {4, SHOT_BUMP}, {5, SHOT_FLOP}, {6, SHOT_POWER}, {8, SHOT_PUNCH_LOW}};
  for (const Engine::SettingsFileKind kind : {Engine::SettingsFileKind::SavedGame, Engine::SettingsFileKind::Replay}) {
    for (const auto& n : numbering) {
      SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", stored " << n.stored);
      CGameSettings game = RunningGame();
      auto* ada = new HumanPlayer("Ada");
      game.GetSelectedPlayers()->Add(new PlayerReference(ada));
      ada->SetShotType(static_cast<ShotTypeE>(n.stored));
      ada->SetLastShotType(static_cast<ShotTypeE>(n.stored));
      std::string image;
      ASSERT_TRUE(game.EncodeImage(static_cast<int>(kind), image));
      Engine::SettingsFileKind readKind{};
      Engine::SettingsSections sections;
      ASSERT_EQ(Engine::DecodeSettingsFile(image.data(), image.size(), Engine::KindBit(kind), readKind, sections),
                static_cast<DWORD>(ERROR_SUCCESS));
      // The same sections in a file of the older version.
      const Engine::SectionFileFormat older = {{'Q', 'L', 'G', 'S'}, 2, std::size_t{16} << 20};
      std::string old;
      ASSERT_TRUE(Engine::EncodeSectionFile(older, static_cast<WORD>(kind), sections, old));
      ASSERT_TRUE(Support::WriteTextFile(Path("Old.tsg"), old));
      for (const bool written : {false, true}) {
        CGameSettings loaded;
        if (written)
          ASSERT_TRUE(loaded.LoadFromFile(Path("Old.tsg").c_str(), false));
        else
          ASSERT_TRUE(loaded.DecodeImage(old.data(), old.size(), Engine::KindBit(kind)));
        ASSERT_EQ(loaded.GetSelectedPlayers()->GetSize(), 1);
        const CPlayer& read = *loaded.GetSelectedPlayers()->GetAt(0)->GetPlayer();
        EXPECT_EQ(read.GetShotType(), n.today);
        EXPECT_EQ(read.GetNextShotType(), n.today);
        EXPECT_EQ(read.GetLastShotType(), n.today);
      }
      CGameSettings today;
      ASSERT_TRUE(today.DecodeImage(image.data(), image.size(), Engine::KindBit(kind)));
      EXPECT_EQ(today.GetSelectedPlayers()->GetAt(0)->GetPlayer()->GetShotType(), static_cast<ShotTypeE>(n.stored));
    }
  }
  // A version older than the oldest read is refused.
  Engine::SettingsSections sections;
  std::string image;
  ASSERT_TRUE(RunningGame().EncodeImage(static_cast<int>(Engine::SettingsFileKind::SavedGame), image));
  Engine::SettingsFileKind readKind{};
  ASSERT_EQ(Engine::DecodeSettingsFile(image.data(), image.size(), Engine::KindBit(Engine::SettingsFileKind::SavedGame),
                                       readKind, sections),
            static_cast<DWORD>(ERROR_SUCCESS));
  std::string first;
  ASSERT_TRUE(Engine::EncodeSectionFile({{'Q', 'L', 'G', 'S'}, 1, std::size_t{16} << 20},
                                        static_cast<WORD>(Engine::SettingsFileKind::SavedGame), sections, first));
  CGameSettings refused;
  EXPECT_FALSE(refused.DecodeImage(first.data(), first.size(), Engine::KindBit(Engine::SettingsFileKind::SavedGame)));
}

TEST_F(GameSettingsFilesTest, FreshSettingsReadBackAsTheyWereWritten) {
  CGameSettings fresh;
  ASSERT_TRUE(fresh.SaveToFile(Path("fresh.tsg").c_str(), false));
  CGameSettings loaded;
  ASSERT_TRUE(loaded.LoadFromFile(Path("fresh.tsg").c_str(), false)) << GetLastError();
  ExpectSameStoredSettings(loaded, fresh);
  EXPECT_EQ(loaded.FirstHoleNumber(), 1);
  EXPECT_EQ(loaded.LastHoleNumber(), 18);
}

TEST_F(GameSettingsFilesTest, AWellFormedFileWithBadContentsIsRefused) {
  // Valid containers holding an image that fails its checks, or another kind of file.
  CGameSettings badImage = RunningGame();
  ASSERT_TRUE(badImage.SaveToFile(Path("saved.tsg").c_str(), false));
  ASSERT_TRUE(badImage.SaveBackUp());
  CGameSettings loaded;
  EXPECT_FALSE(loaded.LoadFromFile(UserFile("GameBackup.dat").c_str(), true)) << "a backup is not a saved game";
  EXPECT_FALSE(loaded.IsLoadedGame());

  // The tour name's end is cut off: the file's checksum is right but the image is not.
  std::string file = Support::ReadTextFile(Path("saved.tsg"));
  const std::size_t image = file.find("Spring");
  ASSERT_NE(image, std::string::npos);
  std::fill(file.begin() + static_cast<std::ptrdiff_t>(image), file.begin() + static_cast<std::ptrdiff_t>(image) + 64,
            'A');
  // Recompute the checksum so that only the image is wrong.
  const std::size_t body = file.size() - 4;
  const DWORD crc = CrcC::Of(file.data(), body).GetVal();
  Platform::StoreLE<DWORD>(reinterpret_cast<unsigned char*>(&file[body]), crc);
  ASSERT_TRUE(Support::WriteTextFile(Path("spoiled.tsg"), file));
  EXPECT_FALSE(loaded.LoadFromFile(Path("spoiled.tsg").c_str(), true));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

TEST_F(GameSettingsFilesTest, SavedGamesAndReplaysLoadAsTheRunningGameOrAsAPreview) {
  CGameSettings game = RunningGame();
  ASSERT_TRUE(game.SaveToFile(Path("Round.tsg").c_str(), true));
  EXPECT_EQ(std::string(game.SaveFile()), Path("Round.tsg"));
  ASSERT_TRUE(game.SaveToFile(Path("Shot.RPL").c_str(), false));
  EXPECT_EQ(std::string(game.SaveFile()), Path("Round.tsg"));

  CGameSettings preview;
  ASSERT_TRUE(preview.LoadFromFile(Path("Round.tsg").c_str(), false));
  ExpectSameStoredSettings(preview, game);
  EXPECT_FALSE(preview.IsLoadedGame());
  EXPECT_FALSE(preview.IsGameJustLoaded());
  EXPECT_STREQ(preview.SaveFile(), "");

  CGameSettings live;
  live.SaveFile(Path("Round.tsg").c_str());
  ASSERT_TRUE(live.LoadFromFile(nullptr, true));
  ExpectSameStoredSettings(live, game);
  EXPECT_TRUE(live.IsLoadedGame());
  EXPECT_TRUE(live.IsGameJustLoaded());
  EXPECT_FALSE(live.IsLoadedReplay());

  CGameSettings replay;
  ASSERT_TRUE(replay.LoadFromFile(Path("Shot.RPL").c_str(), true));
  EXPECT_TRUE(replay.IsLoadedReplay());
  EXPECT_FALSE(replay.IsLoadedGame());
  EXPECT_EQ(std::string(replay.SaveFile()), Path("Shot.RPL"));

  CGameSettings missing;
  EXPECT_FALSE(missing.LoadFromFile(Path("none.tsg").c_str(), true));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(missing.LoadFromFile(nullptr, true));  // no file named
  EXPECT_FALSE(missing.SaveToFile(nullptr, true));
}

TEST_F(GameSettingsFilesTest, AFilesBytesReadInMemoryAsTheFileReads) {
  CGameSettings game = RunningGame();
  ASSERT_TRUE(game.SaveToFile(Path("Round.tsg").c_str(), false));
  std::string image;
  ASSERT_TRUE(game.EncodeImage(static_cast<int>(Engine::SettingsFileKind::SavedGame), image));
  EXPECT_EQ(image, Support::ReadTextFile(Path("Round.tsg")));

  CGameSettings read;
  int kind = 0;
  ASSERT_TRUE(
      read.DecodeImage(image.data(), image.size(), Engine::KindBit(Engine::SettingsFileKind::SavedGame), &kind));
  EXPECT_EQ(kind, static_cast<int>(Engine::SettingsFileKind::SavedGame));
  ExpectSameStoredSettings(read, game);

  // A kind not asked for, or a cut image, is refused and changes nothing.
  CGameSettings kept;
  kept.TournamentRound(2);
  std::string before;
  ASSERT_TRUE(kept.EncodeImage(static_cast<int>(Engine::SettingsFileKind::Defaults), before));
  EXPECT_FALSE(kept.DecodeImage(image.data(), image.size(), Engine::KindBit(Engine::SettingsFileKind::Replay)));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  EXPECT_FALSE(kept.DecodeImage(image.data(), image.size() - 1, Engine::KindBit(Engine::SettingsFileKind::SavedGame)));
  std::string after;
  ASSERT_TRUE(kept.EncodeImage(static_cast<int>(Engine::SettingsFileKind::Defaults), after));
  EXPECT_EQ(after, before);
}

TEST_F(GameSettingsFilesTest, DefaultsComeBackWithoutTheRoundTheyWereSavedFrom) {
  CGameSettings s;
  s.GenerateGameGUID();
  const GUID identity = s.GameGUID();
  s.Password("secret-pass");
  EXPECT_FALSE(s.LoadDefaultSettings());  // none saved yet: the kernel's own
  EXPECT_EQ(s.GameType(), PLAYGOLF_LOCAL);
  EXPECT_EQ(s.UserMode(), USERMODE_GAME);
  EXPECT_EQ(s.FirstHoleNumber(), 1);
  EXPECT_EQ(s.LastHoleNumber(), 18);
  EXPECT_TRUE(s.NewGame());
  EXPECT_EQ(s.GameGUID().Data1, identity.Data1);
  EXPECT_STREQ(s.Password(), "secret-pass");

  CGameSettings chosen = RunningGame();
  chosen.GimmieDistance(24);
  chosen.UseSandies(true);
  ASSERT_TRUE(chosen.SaveDefaultSettings());

  ASSERT_TRUE(s.LoadDefaultSettings());
  EXPECT_EQ(s.GimmieDistance(), 24);
  EXPECT_TRUE(s.UseSandies());
  EXPECT_TRUE(s.UseHandicap());
  EXPECT_STREQ(s.TourName(), "");
  EXPECT_EQ(s.GetReplayPlayerID(), -1);
  EXPECT_FALSE(s.GameOver());
  EXPECT_TRUE(s.NewGame());
  EXPECT_EQ(s.TournamentRound(), 0);
  EXPECT_EQ(s.GameGUID().Data1, identity.Data1);
  EXPECT_STREQ(s.Password(), "secret-pass");

  // Corrupt saved defaults: the kernel's own, and the file stays for a look.
  const std::string path = UserFile("GameDefaults.dat");
  ASSERT_TRUE(Support::WriteTextFile(path, "garbage"));
  EXPECT_FALSE(s.LoadDefaultSettings());
  EXPECT_EQ(s.GimmieDistance(), 0);
  EXPECT_EQ(Support::ReadTextFile(path), "garbage");
}

TEST_F(GameSettingsFilesTest, ThePasswordReachesNoFileAndGoesWithTheNetworkSession) {
  const std::string password = "Zq9-secret-PASSWORD";
  CGolfKernel kernel;
  CGameSettings& live = *CSystemCommand().GetGameSettings();
  live = RunningGame();
  live.Login("golfer-name");
  live.Password(password);

  ASSERT_TRUE(live.SaveToFile(Path("Round.tsg").c_str(), true));
  ASSERT_TRUE(live.SaveToFile(Path("Shot.rpl").c_str(), false));
  ASSERT_TRUE(live.SaveBackUp());
  ASSERT_TRUE(live.SaveDefaultSettings());
  ASSERT_TRUE(CSystemCommand().GetMachineSettings()->SaveToRegistry());
  ASSERT_TRUE(CSystemCommand().GetRenderSettings()->SaveToRegistry());
  ASSERT_TRUE(CSystemCommand().GetRenderSettings()->SerializeIniFile(Path("Render.ini").c_str(), true));

  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Support::TestRoot())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string contents = Support::ReadTextFile(entry.path().string());
    EXPECT_EQ(contents.find(password), std::string::npos) << entry.path();
  }
  EXPECT_GE(files, 7);
  // The files are read whole: the tour name is there.
  EXPECT_NE(Support::ReadTextFile(Path("Round.tsg")).find("Spring"), std::string::npos);

  // In memory it stays for the session, but a game's own copy has none.
  EXPECT_EQ(std::string(live.Password()), password);
  const int game = CGameCommand().Create(0);
  EXPECT_STREQ(CGameCommand(game).GetSettings()->Password(), "");
  EXPECT_STREQ(CGameCommand(game).GetSettings()->Login(), "golfer-name");

  Engine::StateOf(&kernel)->EndNetworkSession();
  EXPECT_STREQ(live.Password(), "");
  EXPECT_STREQ(live.Login(), "golfer-name");
}

}  // namespace

TEST(GameSettingsTest, TheHoleStringNamesTheRangeOfEachRound) {
  const struct {
    int first;
    int last;
    bool fourRounds;
    int text;
  } cases[] = {
      {1, 18, false, 29180},  {1, 9, false, 29178},   {10, 18, false, 29179}, {7, 7, false, 29182},
      {4, 6, false, 29183},   {1, 12, false, 29184},  {1, 18, true, 29181},   {19, 36, false, 29180},
      {55, 63, false, 29178}, {46, 48, false, 29183},
  };
  for (const auto& c : cases) {
    CGameSettings settings;
    settings.LastHoleNumber(72);
    settings.FirstHoleNumber(c.first);
    settings.LastHoleNumber(c.last);
    settings.FourRounds(c.fourRounds);
    EXPECT_EQ(settings.GetHoleString(), c.text) << c.first << "-" << c.last;
  }
}

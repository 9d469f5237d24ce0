// The game settings in files: backups, saved rounds and replays, defaults, and the files
// refused whole.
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

// ---------------------------------------------------------------------------
// Files: the backup, saved games and replays, the defaults

class GameSettingsFilesTest : public ::testing::Test {
 protected:
  // The backup and the defaults have fixed names in the user data folder, so one left by an
  // earlier test would be found by the next. Both are deleted first, and it does not matter if
  // they were not there. Files named through Path go to the folder made here.
  void SetUp() override {
    CGameSettings().RemoveBackup();
    std::remove(UserFile("GameDefaults.dat").c_str());
    mFolder = Support::MakeTempFolder("games");
  }
  std::string Path(const char* name) const { return mFolder + "/" + name; }
  // The sections of a saved game written in the folder.
  bool ReadSections(const char* name, Engine::SettingsFileKind& kind, Engine::SettingsSections& sections) const {
    // The mask names saved games as the one kind accepted, so a replay or a backup under this name
    // gives false, just as a damaged file does.
    return Engine::ReadSettingsFile(Path(name).c_str(), Engine::KindBit(Engine::SettingsFileKind::SavedGame), kind,
                                    sections) == ERROR_SUCCESS;
  }

  std::string mFolder;
};

// A game in play: its settings and its running state.
CGameSettings RunningGame() {
  // Starts from EveryFieldSet, then turns the internet game into a local one and adds state that
  // ExpectSameStoredSettings reads through getters. The last four calls set what a load must not
  // bring back: the replay and end-hole states, the login and the password. The pin difficulty is
  // 1, not the 0 that a file without the section reads as, so losing it shows up.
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

// Compares the image bytes first, then the values read through their own getters. The replay and
// end-hole states and the account are left out on purpose, since a loaded game is expected to
// differ from its source there. A new stored setting that lies outside the image needs a line
// here, or the round-trip tests will not notice its loss.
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

  // The account is filled in before the load, so a load that overwrote or emptied it would be seen
  // below.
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

  // RemoveBackup reports whether there was a file to remove: true here, false on the second call.
  // In between, a load without a file has to fail too.
  EXPECT_TRUE(game.RemoveBackup());
  EXPECT_FALSE(game.BackUpExists());
  EXPECT_FALSE(resumed.LoadBackUp());
  EXPECT_FALSE(game.RemoveBackup());
}

// Damages a good backup in several ways and checks the same four things for each: the file still
// counts as existing, the load fails with ERROR_INVALID_DATA, the settings in memory keep their
// bytes, and the file on disk is not touched.
TEST_F(GameSettingsFilesTest, ACorruptBackupIsRefusedAndLeftAsItWas) {
  ASSERT_TRUE(RunningGame().SaveBackUp());
  const std::string path = UserFile("GameBackup.dat");
  const std::string whole = Support::ReadTextFile(path);
  ASSERT_FALSE(whole.empty());

  struct Case {
    const char* what;
    // Takes the good file by value and returns the damaged one, so a case can edit its argument
    // freely.
    std::function<std::string(std::string)> spoil;
  };
  const std::vector<Case> cases = {
      {"empty", [](std::string) { return std::string(); }},
      {"truncated", [](std::string f) { return f.substr(0, f.size() / 2); }},
      {"without its last byte", [](std::string f) { return f.substr(0, f.size() - 1); }},
      {"one byte changed",
       [](std::string f) {
         // Flips a single bit and keeps the length, so a check of the size alone would not catch
         // it.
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
    // Grows the good backup to 64 MiB (64 << 20 = 67108864 bytes). Its first bytes are still those
    // of a valid file, so the refusal has to come from what follows them or from the size. The
    // size is checked again afterwards to show that the load did not cut or replace the file.
    std::filesystem::resize_file(path, std::uintmax_t{64} << 20);
    CGameSettings s;
    EXPECT_FALSE(s.LoadBackUp());
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t{64} << 20);
  }
  for (const Case& c : cases) {
    // Spoils the copy read at the start, not the file on disk, so the damage of one case does not
    // add to that of the last. The first write also replaces the 64 MiB file.
    const std::string bad = c.spoil(whole);
    ASSERT_TRUE(Support::WriteTextFile(path, bad));
    // Starts from settings with the image fields filled in, not fresh ones, so that a load that
    // reset or half filled them before failing would change the image.
    CGameSettings s = EveryFieldSet();
    const Bytes before = ImageOf(s);
    // The existence check looks for a file, not for a usable one: even the empty backup counts. A
    // caller learns whether it can be resumed only from LoadBackUp.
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
    // RunningGame has difficulty 1, and a refused value must leave that 1 in place instead of
    // clamping to the nearest allowed value.
    CGameSettings game = RunningGame();
    EXPECT_FALSE(game.SetPinPlacementDifficulty(pins)) << pins;
    EXPECT_EQ(game.GetPinPlacementDifficulty(), 1) << pins;
  }
  for (int pins : {0, 1, 2}) {
    CGameSettings game = RunningGame();
    ASSERT_TRUE(game.SetPinPlacementDifficulty(pins));
    ASSERT_TRUE(game.SaveToFile(Path("Pins.tsg").c_str(), false));
    CGameSettings loaded;
    // Begins with a difficulty other than the one expected, 0 when the file holds 2 and otherwise
    // 2, so the check cannot pass just because the load left the value alone.
    loaded.SetPinPlacementDifficulty(pins == 2 ? 0 : 2);
    ASSERT_TRUE(loaded.LoadFromFile(Path("Pins.tsg").c_str(), false)) << pins;
    EXPECT_EQ(loaded.GetPinPlacementDifficulty(), pins);
  }
  // Pins.tsg is now the file from the last turn of the loop, the one saved with difficulty 2. Its
  // sections are the base for the changed files below.
  Engine::SettingsSections sections;
  Engine::SettingsFileKind kind{};
  ASSERT_TRUE(ReadSections("Pins.tsg", kind, sections));
  ASSERT_EQ(sections.count("PINS"), 1u);
  // The section is a four-byte little-endian integer: 03 00 00 00 is 3, one past the highest
  // allowed, and four FF bytes are -1. The strings are built with an explicit length because a
  // plain literal would end at its first zero byte.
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
    // Writing through WriteSettingsFile gives the changed sections a valid container, so a refusal
    // can only come from the PINS section itself.
    ASSERT_EQ(Engine::WriteSettingsFile(Path("Changed.tsg").c_str(), kind, changed), static_cast<DWORD>(ERROR_SUCCESS));
    CGameSettings loaded;
    // Starting from 2 separates the two outcomes: a file without the section must actively set 0,
    // while a refused file must leave the 2 alone.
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
  // Ada's two bets come to 100 + 40 = 140, the total winnings expected at the end of each accepted
  // case, even the one whose bet section was erased.
  ada->AddBetWinnings(BET_BIRDIES, 100);
  ada->AddBetWinnings(BET_FULLROUND, 40);
  bo->AddBetWinnings(BET_CHIPINS, 70);
  ASSERT_TRUE(game.SaveToFile(Path("Bets.tsg").c_str(), false));
  Engine::SettingsSections sections;
  Engine::SettingsFileKind kind{};
  ASSERT_TRUE(ReadSections("Bets.tsg", kind, sections));
  ASSERT_EQ(sections.count("BETS"), 1u);
  // The expected figures lie golfer after golfer, in the order the players were added: Ada's 13
  // kinds first, then Bo's. Bo's chip-in bet is therefore at kBetKinds + BET_CHIPINS. The reading
  // loop below fills its vector in the same order.
  std::vector<int> saved(2 * CPlayer::kBetKinds, 0);
  saved[BET_BIRDIES] = 100;
  saved[BET_FULLROUND] = 40;
  saved[CPlayer::kBetKinds + BET_CHIPINS] = 70;
  const struct {
    const char* what;
    std::function<void(Engine::SettingsSections&)> change;
    bool read;
    // Left empty, it stands for the figures in saved, or for nothing at all where the file is
    // refused.
    std::vector<int> bets;  // both golfers' figures, bet by bet
  } cases[] = {
      {"as written", [](Engine::SettingsSections&) {}, true, {}},
      {"written before the bets were kept", [](Engine::SettingsSections& s) { s.erase("BETS"); }, true,
       std::vector<int>(26, 0)},
      {"with a section of a later build", [](Engine::SettingsSections& s) { s["ZZZZ"] = "later"; }, true, {}},
      {"figures for one golfer only",
       [](Engine::SettingsSections& s) {
         // Thirteen whole figures form a section that is sound in itself but holds half of the 26
         // that two golfers need. The reader has to measure it against the number of golfers, not
         // just check that it divides into integers.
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
    // A refused file has no golfers to compare, so the case ends with the failed load.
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
  // Pairs the number found in an old file with the shot type it must become. The left side is a
  // bare number because today's enumerators no longer stand for the old values.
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
      // The cast puts the old number into the game as it is, so the encoder writes exactly that
      // number and the sections look like those of an old file. Which enumerator it matches today
      // does not matter.
      ada->SetShotType(static_cast<ShotTypeE>(n.stored));
      ada->SetLastShotType(static_cast<ShotTypeE>(n.stored));
      std::string image;
      ASSERT_TRUE(game.EncodeImage(static_cast<int>(kind), image));
      Engine::SettingsFileKind readKind{};
      Engine::SettingsSections sections;
      // Takes the new image apart so that the same sections can be wrapped again under version 2.
      // Since the version is what sets the two images apart, a difference in the shot types read
      // back must come from the reader's handling of it.
      ASSERT_EQ(Engine::DecodeSettingsFile(image.data(), image.size(), Engine::KindBit(kind), readKind, sections),
                static_cast<DWORD>(ERROR_SUCCESS));
      // The same sections in a file of the older version.
      const Engine::SectionFileFormat older = {{'Q', 'L', 'G', 'S'}, 2, std::size_t{16} << 20};
      std::string old;
      ASSERT_TRUE(Engine::EncodeSectionFile(older, static_cast<WORD>(kind), sections, old));
      ASSERT_TRUE(Support::WriteTextFile(Path("Old.tsg"), old));
      // The old bytes are read both from memory and from disk, since the translation has to happen
      // on either path. Old.tsg holds a replay in the second turn of the outer loop and must still
      // load, so the kind is taken from the contents and not from the file name.
      for (const bool written : {false, true}) {
        CGameSettings loaded;
        if (written)
          ASSERT_TRUE(loaded.LoadFromFile(Path("Old.tsg").c_str(), false));
        else
          ASSERT_TRUE(loaded.DecodeImage(old.data(), old.size(), Engine::KindBit(kind)));
        ASSERT_EQ(loaded.GetSelectedPlayers()->GetSize(), 1);
        const CPlayer& read = *loaded.GetSelectedPlayers()->GetAt(0)->GetPlayer();
        EXPECT_EQ(read.GetShotType(), n.today);
        // No next shot type was set above, yet it has to come out in today's numbering along with
        // the other two.
        EXPECT_EQ(read.GetNextShotType(), n.today);
        EXPECT_EQ(read.GetLastShotType(), n.today);
      }
      // Reads the image with its current version: a stored 2 has to stay 2. Translating here as
      // well would corrupt the shot types a little more with each save and load.
      CGameSettings today;
      ASSERT_TRUE(today.DecodeImage(image.data(), image.size(), Engine::KindBit(kind)));
      EXPECT_EQ(today.GetSelectedPlayers()->GetAt(0)->GetPlayer()->GetShotType(), static_cast<ShotTypeE>(n.stored));
    }
  }
  // A version older than the oldest read is refused.
  Engine::SettingsSections sections;
  // These sections decode without error under the current version, so when they are wrapped again
  // as version 1 the version is the sole ground for refusing them.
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

// Settings that no setter has touched must pass the reader's own checks, or a game saved straight
// away could not be opened. GetLastError is printed on failure to tell a refused file from a
// missing one.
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
  // Despite its name, badImage is a good game. It is saved twice, as a game and as a backup; the
  // damage is done later, to the bytes of saved.tsg.
  ASSERT_TRUE(badImage.SaveToFile(Path("saved.tsg").c_str(), false));
  ASSERT_TRUE(badImage.SaveBackUp());
  CGameSettings loaded;
  // The backup is intact but is of a kind that LoadFromFile does not accept. The load asks for the
  // running game, so the next check makes sure that a refused file does not mark the settings as
  // loaded.
  EXPECT_FALSE(loaded.LoadFromFile(UserFile("GameBackup.dat").c_str(), true)) << "a backup is not a saved game";
  EXPECT_FALSE(loaded.IsLoadedGame());

  // The tour name's end is cut off: the file's checksum is right but the image is not.
  std::string file = Support::ReadTextFile(Path("saved.tsg"));
  const std::size_t image = file.find("Spring");
  ASSERT_NE(image, std::string::npos);
  // The name takes 64 bytes of the image, offsets 161 to 224. Filling all of them with letters
  // removes the ending zero without touching the tournament event that begins at 225.
  std::fill(file.begin() + static_cast<std::ptrdiff_t>(image), file.begin() + static_cast<std::ptrdiff_t>(image) + 64,
            'A');
  // Recompute the checksum so that only the image is wrong.
  const std::size_t body = file.size() - 4;
  // The last four bytes of the file are its checksum, stored little-endian and taken over
  // everything before them. Without this step the load would fail at the checksum and never reach
  // the check on the name.
  const DWORD crc = CrcC::Of(file.data(), body).GetVal();
  Platform::StoreLE<DWORD>(reinterpret_cast<unsigned char*>(&file[body]), crc);
  ASSERT_TRUE(Support::WriteTextFile(Path("spoiled.tsg"), file));
  EXPECT_FALSE(loaded.LoadFromFile(Path("spoiled.tsg").c_str(), true));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

// The flag means something different on each side. When saving, true makes the path the game's own
// save file and false writes a copy without remembering it. When loading, true turns the settings
// into the running game, with its loaded marks and save file, while false reads them as a preview
// with neither.
TEST_F(GameSettingsFilesTest, SavedGamesAndReplaysLoadAsTheRunningGameOrAsAPreview) {
  CGameSettings game = RunningGame();
  ASSERT_TRUE(game.SaveToFile(Path("Round.tsg").c_str(), true));
  EXPECT_EQ(std::string(game.SaveFile()), Path("Round.tsg"));
  // The extension makes this a replay, in capitals here and in small letters in the password test.
  // SaveFile must go on naming the round.
  ASSERT_TRUE(game.SaveToFile(Path("Shot.RPL").c_str(), false));
  EXPECT_EQ(std::string(game.SaveFile()), Path("Round.tsg"));

  CGameSettings preview;
  ASSERT_TRUE(preview.LoadFromFile(Path("Round.tsg").c_str(), false));
  ExpectSameStoredSettings(preview, game);
  EXPECT_FALSE(preview.IsLoadedGame());
  EXPECT_FALSE(preview.IsGameJustLoaded());
  EXPECT_STREQ(preview.SaveFile(), "");

  CGameSettings live;
  // With a null path the load uses the name stored here. Settings without a stored name fail on a
  // null path, as the last two checks show.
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
  // The bytes must match exactly, so encoding the same settings twice has to give the same output.
  // Anything that varies from call to call, such as a time of writing, would break this.
  EXPECT_EQ(image, Support::ReadTextFile(Path("Round.tsg")));

  CGameSettings read;
  int kind = 0;
  // The last argument receives the kind that was found; the other calls leave it out.
  ASSERT_TRUE(
      read.DecodeImage(image.data(), image.size(), Engine::KindBit(Engine::SettingsFileKind::SavedGame), &kind));
  EXPECT_EQ(kind, static_cast<int>(Engine::SettingsFileKind::SavedGame));
  ExpectSameStoredSettings(read, game);

  // A kind not asked for, or a cut image, is refused and changes nothing.
  CGameSettings kept;
  kept.TournamentRound(2);
  // Encodes the settings before and after the refused reads, which compares what is stored outside
  // the image as well. Any kind would do here, so long as both calls use the same one.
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
  // False means that no saved defaults were used, not that nothing happened: the settings are
  // still reset to the kernel's own. The game's GUID and the password survive that reset, and the
  // later load from a file too.
  EXPECT_FALSE(s.LoadDefaultSettings());  // none saved yet: the kernel's own
  EXPECT_EQ(s.GameType(), PLAYGOLF_LOCAL);
  EXPECT_EQ(s.UserMode(), USERMODE_GAME);
  EXPECT_EQ(s.FirstHoleNumber(), 1);
  EXPECT_EQ(s.LastHoleNumber(), 18);
  EXPECT_TRUE(s.NewGame());
  EXPECT_EQ(s.GameGUID().Data1, identity.Data1);
  EXPECT_STREQ(s.Password(), "secret-pass");

  // The gimmie distance becomes 24, which is neither the 44 from EveryFieldSet nor the kernel's 0,
  // so the value read back can only come from the saved file.
  CGameSettings chosen = RunningGame();
  chosen.GimmieDistance(24);
  chosen.UseSandies(true);
  ASSERT_TRUE(chosen.SaveDefaultSettings());

  // Choices such as the gimmie distance, sandies and handicap come back. What belonged to the
  // round does not: the name "Spring" is empty again, round 3 is 0 and the finished game counts as
  // new.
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
  // The 24 loaded a moment ago is gone as well. A damaged file leads to the kernel's defaults, not
  // to whatever the settings held before the call.
  EXPECT_EQ(s.GimmieDistance(), 0);
  EXPECT_EQ(Support::ReadTextFile(path), "garbage");
}

TEST_F(GameSettingsFilesTest, ThePasswordReachesNoFileAndGoesWithTheNetworkSession) {
  const std::string password = "Zq9-secret-PASSWORD";
  // The settings in live belong to this kernel, as the end of the test shows when closing its
  // network session empties their password. The kernel therefore has to be built first and must
  // outlive the reference.
  CGolfKernel kernel;
  CGameSettings& live = *CSystemCommand().GetGameSettings();
  live = RunningGame();
  // RunningGame brings a login and a password of its own, so these are set after the assignment;
  // otherwise the search below would look for a password that was never in use.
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
  // Walks the whole test root, not just the paths written above, so a password that ended up in an
  // unexpected file is found too.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Support::TestRoot())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string contents = Support::ReadTextFile(entry.path().string());
    EXPECT_EQ(contents.find(password), std::string::npos) << entry.path();
  }
  // The seven saves above should leave at least seven files. Without this count, a walk over an
  // empty or wrong folder would find no password and pass.
  EXPECT_GE(files, 7);
  // The files are read whole: the tour name is there.
  EXPECT_NE(Support::ReadTextFile(Path("Round.tsg")).find("Spring"), std::string::npos);

  // In memory it stays for the session, but a game's own copy has none.
  EXPECT_EQ(std::string(live.Password()), password);
  // Creating a game copies the live settings: the login goes along, the password must not.
  const int game = CGameCommand().Create(0);
  EXPECT_STREQ(CGameCommand(game).GetSettings()->Password(), "");
  EXPECT_STREQ(CGameCommand(game).GetSettings()->Login(), "golfer-name");

  Engine::StateOf(&kernel)->EndNetworkSession();
  EXPECT_STREQ(live.Password(), "");
  EXPECT_STREQ(live.Login(), "golfer-name");
}

}  // namespace

// The text depends on where the holes lie within their 18, not on their absolute numbers: 55 is 3
// * 18 + 1, so 55 to 63 gives the same text as 1 to 9. The four-rounds flag alone turns 29180 into
// 29181 for holes 1 to 18.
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
    // Raises the last hole before the first one is set. Fresh settings end at hole 18, so a first
    // hole of 19, 46 or 55 would otherwise stand beyond the last hole for a moment.
    settings.LastHoleNumber(72);
    settings.FirstHoleNumber(c.first);
    settings.LastHoleNumber(c.last);
    settings.FourRounds(c.fourRounds);
    EXPECT_EQ(settings.GetHoleString(), c.text) << c.first << "-" << c.last;
  }
}

// The kernel calls of the front end's main menu: the universal golfer, idle
// motions, motion frequencies, quick-game defaults, pins and rounds kept
// mid-round, with the utilities they stand on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Mfc/CFile.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"

namespace {

// Gives each test a booted kernel with the recording sink and a current profile called Pat. The
// golfer commands look for a golfer of that name, so a test wanting one adds a career golfer "Pat"
// first.
class FrontEndCommandsTest : public testing::Test {
 protected:
  FrontEndCommandsTest() { SetCurrentProfile("Pat"); }
  ~FrontEndCommandsTest() override {
    // The profile name is global state that outlives the kernel member, so it has to be cleared by
    // hand.
    SetCurrentProfile(nullptr);
    // As before a first run: no saved defaults or tour files reach the next test.
    char user[MAX_PATH];
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(Host(GetUserDataPath(user, sizeof user)), ignored);
  }

  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }
  CGameSettings& Settings() { return State().gameSettings; }
  // Makes a career golfer through a new reference and puts that reference into the selected or the
  // available list. The returned pointer is for the test to adjust the golfer; the reference is
  // handed to the list and is not deleted here.
  CareerPlayer* AddCareer(const char* name, bool selected) {
    auto* reference = new PlayerReference;
    auto* golfer = dynamic_cast<CareerPlayer*>(reference->CreatePlayer(CareerPlayer::kPlayerType));
    golfer->SetName(name);
    (selected ? Settings().GetSelectedPlayers() : Settings().GetAvailablePlayers())->Add(reference);
    return golfer;
  }
  // Turns a path as the program writes it into one that std::filesystem can open on the host.
  static std::string Host(const std::string& path) { return Platform::HostPath(path.c_str()).path; }

  Support::BootedKernel booted;
};

TEST_F(FrontEndCommandsTest, TheUniversalGolferIsACopyOfTheProfilesGolferThatADefaultCommandAddresses) {
  // The two names differ only in case. The lookup for "Pat" must pass over the selected "pat" and
  // find the available golfer.
  AddCareer("pat", true);
  CareerPlayer* pat = AddCareer("Pat", false);
  // A recognisable value set on the stored golfer before the copy is made, so that finding it on
  // the shown golfer proves the settings were copied.
  pat->SetControlMethod(512);
  EXPECT_EQ(Settings().FindPlayerNamed("Pat")->GetPlayer(), pat);
  EXPECT_EQ(PlayerCommand().GetPlayer(), nullptr);
  CSystemCommand().InitUnivGolfer();
  CPlayer* shown = PlayerCommand().GetPlayer();
  ASSERT_NE(shown, nullptr);
  // A different object from the stored golfer, so changes to one do not show in the other by
  // themselves.
  EXPECT_NE(shown, pat);
  EXPECT_STREQ(shown->GetName(), "Pat");
  EXPECT_EQ(shown->GetControlMethod(false), 512u);
  EXPECT_NE(shown->GetBody(), nullptr);
  EXPECT_FALSE(PlayerCommand().IsLeftHanded());
  // The stored golfer changes while the copy is up. The copy takes the new trait only because
  // InitUnivGolfer is called again, which may be done without deleting the first one.
  pat->GetPlayerTraits()->body.attributes |= tagGolferBody::kLeftHanded;
  CSystemCommand().InitUnivGolfer();
  EXPECT_TRUE(PlayerCommand().IsLeftHanded());
  CSystemCommand().DeleteUnivGolfer();
  EXPECT_EQ(PlayerCommand().GetPlayer(), nullptr);
  // A profile without a golfer: the golfer is up, but shows nobody.
  SetCurrentProfile("Nobody");
  CSystemCommand().InitUnivGolfer();
  EXPECT_TRUE(State().univGolfer);
  EXPECT_EQ(PlayerCommand().GetPlayer(), nullptr);
}

TEST_F(FrontEndCommandsTest, TheGolfersShaftHeadAndBallTakeTheirThreeValuesOnly) {
  // Pairs each getter with its setter as member pointers, so that the same range checks run over
  // all three traits.
  struct Kind {
    const char* what;
    int (PlayerCommand::*get)();
    bool (PlayerCommand::*set)(int);
  } kinds[] = {{"shaft", &PlayerCommand::GetShaftFlex, &PlayerCommand::SetShaftFlex},
               {"head", &PlayerCommand::GetClubType, &PlayerCommand::SetClubType},
               {"ball", &PlayerCommand::GetBallType, &PlayerCommand::SetBallType}};
  PlayerCommand command;
  for (const Kind& kind : kinds) {
    // With no golfer up, reading gives 0 and setting is refused rather than failing.
    EXPECT_EQ((command.*kind.get)(), 0) << kind.what << ": no golfer";
    EXPECT_FALSE((command.*kind.set)(1)) << kind.what << ": no golfer";
  }
  AddCareer("Pat", false);
  CSystemCommand().InitUnivGolfer();
  for (const Kind& kind : kinds) {
    // The order matters: ending on 1 leaves a value that the refused settings below must keep, and
    // it differs from the 0 read when there is no golfer.
    for (int value : {2, 0, 1}) {
      EXPECT_TRUE((command.*kind.set)(value)) << kind.what << " " << value;
      EXPECT_EQ((command.*kind.get)(), value) << kind.what;
    }
    // Just outside the range on both sides. A refused value is dropped, not clamped: 3 leaves 1 in
    // place rather than becoming 2.
    for (int value : {-1, 3}) {
      EXPECT_FALSE((command.*kind.set)(value)) << kind.what << " " << value;
      EXPECT_EQ((command.*kind.get)(), 1) << kind.what << ": kept";
    }
  }
  // Each value lands in its own trait.
  command.SetShaftFlex(2);
  command.SetClubType(0);
  command.SetBallType(1);
  const CPlayer* golfer = command.GetPlayer();
  // The three values differ, so a setter that wrote to another one's trait would be caught.
  EXPECT_EQ(static_cast<int>(golfer->GetClubShaftType()), 2);
  EXPECT_EQ(static_cast<int>(golfer->GetClubheadType()), 0);
  EXPECT_EQ(static_cast<int>(golfer->GetBallType()), 1);
  CSystemCommand().DeleteUnivGolfer();
}

TEST_F(FrontEndCommandsTest, AMotionPlaysOnTheBodyForItsTime) {
  Platform::ScopedFakeClock clock(1000);
  CareerPlayer* pat = AddCareer("Pat", false);
  // The stored golfer cannot play a motion; only the one put up by InitUnivGolfer can.
  EXPECT_FALSE(pat->PlayMotion(3, MOTIONTYPE_IDLE, 0));
  CSystemCommand().InitUnivGolfer();
  CPlayer* shown = PlayerCommand().GetPlayer();
  EXPECT_FALSE(shown->IsMotionPlaying());
  EXPECT_TRUE(shown->PlayMotion(3, MOTIONTYPE_IDLE, 0));
  EXPECT_TRUE(shown->IsMotionPlaying());
  EXPECT_EQ(shown->GetLastMotion(), 3);
  // The end is exclusive. Started at 1000, the motion still plays at 1000 + kMotionMs - 1 and is
  // over at exactly 1000 + kMotionMs.
  clock->Advance(CPlayer::kMotionMs - 1);
  EXPECT_TRUE(shown->IsMotionPlaying());
  clock->Advance(1);
  EXPECT_FALSE(shown->IsMotionPlaying());
}

TEST_F(FrontEndCommandsTest, MotionFrequenciesAreKeptByEntryAndHeldToTheirRange) {
  CMachineSettings& machine = State().machineSettings;
  machine.SetMotionFrequency(8, 2);
  // Too high a frequency is clamped: 9 reads back as 3.
  machine.SetMotionFrequency(2, 9);
  // An entry out of range is ignored, so it reads back as 0 and not as the 1 given here.
  machine.SetMotionFrequency(14, 1);
  EXPECT_EQ(machine.GetMotionFrequency(8, true), 2);
  EXPECT_EQ(machine.GetMotionFrequency(2, false), 3);
  EXPECT_EQ(machine.GetMotionFrequency(14, true), 0);
  EXPECT_EQ(machine.OtherMotionFrequency(8), 2);
}

TEST_F(FrontEndCommandsTest, PinsAreSetForEveryHoleAndHeldToThePositions) {
  Settings().SetAllPins(2);
  for (int hole = 1; hole <= 18; ++hole) EXPECT_EQ(Settings().PinPlacement(hole), 2);
  // Clamped to the highest position, whereas 0 below is a legal value and is stored as it is.
  Settings().SetAllPins(200);
  EXPECT_EQ(Settings().PinPlacement(18), CGameSettings::kPinPositions);
  Settings().SetAllPins(0);
  EXPECT_EQ(Settings().PinPlacement(1), 0);
}

TEST_F(FrontEndCommandsTest, RandomizedDefaultsDrawCourseTeeAndPinsFromTheSeedAndKeepTheRest) {
  // Points the install folder at the build folder for the length of this test.
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(5));
  Settings().LastHoleNumber(9);
  // The saved defaults hold play type 5 and last hole 9. The type is then changed to 2 in memory
  // only, so reading 5 after the draw shows that the saved file was loaded again.
  ASSERT_TRUE(Settings().SaveDefaultSettings());
  AddCareer("Pat", true);
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(2));
  std::string first;
  for (int run = 0; run < 2; ++run) {
    // Seeded anew in each run. Without this the second run would carry on the random sequence and
    // draw something else.
    SetRandomSeed(3);
    Settings().RandomizeTheDefaults();
    EXPECT_EQ(Settings().TypeOfPlay(), 5);
    EXPECT_EQ(Settings().LastHoleNumber(), 9);
    // The selected golfer was added after the defaults were saved, and must survive their being
    // loaded.
    EXPECT_EQ(Settings().GetSelectedPlayers()->GetSize(), 1);
    ASSERT_NE(Settings().GetCourseInfo(), nullptr);
    // A drawn pin is at least 1, although SetAllPins also accepts 0.
    EXPECT_GE(Settings().PinPlacement(1), 1);
    EXPECT_LT(static_cast<int>(Settings().Tee()), CGameSettings::kRandomTeeSets);
    // Course name, eighteen pins and tee are joined into one string, so a single comparison covers
    // the whole draw.
    std::string drawn = Settings().GetCourseInfo()->GetName();
    for (int hole = 1; hole <= 18; ++hole) drawn += std::to_string(Settings().PinPlacement(hole));
    drawn += std::to_string(static_cast<int>(Settings().Tee()));
    if (run == 0) first = drawn;
    EXPECT_EQ(drawn, first);
  }
}

TEST_F(FrontEndCommandsTest, ARoundKeptMidRoundIsResumedOnceOrAbandonedWithItsGame) {
  ASSERT_TRUE(Support::WriteTour(Support::OneEventTour("Open")));
  Settings().GimmieDistance(12);
  CareerCommand career;
  // Refused for two different reasons: here no tour is loaded, and after LoadFromFile there is a
  // tour but no round was kept.
  EXPECT_FALSE(career.LoadMidRound());
  ASSERT_TRUE(career.LoadFromFile("Open"));
  EXPECT_FALSE(career.LoadMidRound());
  ASSERT_TRUE(career.SaveMidRound());
  // Overwrites the 12 in memory, so that it can only come back from the kept round.
  Settings().GimmieDistance(0);
  // A separate command object resumes the round, so the kept round belongs to the loaded tour and
  // not to the command that saved it.
  EXPECT_TRUE(CareerCommand(0).LoadMidRound());
  EXPECT_EQ(Settings().GimmieDistance(), 12);
  EXPECT_TRUE(Settings().IsLoadedGame());
  // Loading uses the kept round up, which is why the second load fails.
  EXPECT_FALSE(career.IsSavedMidRound());
  EXPECT_FALSE(career.LoadMidRound());

  ASSERT_TRUE(career.SaveMidRound());
  // The path is worked out while the career is still loaded, since it is derived from it and
  // RemoveAll comes later.
  const std::string game = Host(CareerCommand::MidRoundGamePath(*State().career));
  EXPECT_TRUE(std::filesystem::exists(game));
  // These arguments abandon the round: both the mark in the career and the game file on disk must
  // go.
  EXPECT_TRUE(career.MidRoundSaveRequest(false, true));
  EXPECT_FALSE(career.IsSavedMidRound());
  EXPECT_FALSE(std::filesystem::exists(game));
  career.RemoveAll();
  EXPECT_FALSE(career.MidRoundSaveRequest(true, false));
}

TEST_F(FrontEndCommandsTest, EveryScenarioCommandSeesTheOneSetAndItsSelectedScenario) {
  // Only the second scenario gets distinctive values, so reading them proves that index 1 was
  // selected and not the first.
  Engine::ScenarioSet set = Support::ScenarioSetOf("wtfs\\Tier", 2);
  Engine::Scenario& s = set.scenarios[1];
  s.purse[0] = 900;
  s.prizes[1] = {77, 2, 2};
  // The mask uses bit n for hole n, so bit 18 stands for hole 18 and bit 0 for no hole.
  s.holes = 1u << 18;
  s.weather = 5;
  // A best finish of 0 is what counts as gold. Both scenarios need it for the all-golds answer,
  // which is still separate from the stop being complete.
  s.bestFinish = 0;
  set.scenarios[0].bestFinish = 0;
  std::snprintf(s.opponents, sizeof s.opponents, "Pro 4");
  ASSERT_TRUE(Support::WriteScenarioSet(set));
  WTCommand loader;
  ASSERT_TRUE(loader.LoadFromFile("wtfs\\Tier"));
  WTCommand tour;
  // Nothing is selected yet: no scenario's values.
  EXPECT_EQ(tour.NumScenarios(), 2);
  EXPECT_FALSE(tour.IsValidScenario());
  EXPECT_EQ(tour.CourseGUID(), nullptr);
  EXPECT_EQ(static_cast<int>(tour.BestFinish()), 4);
  EXPECT_EQ(static_cast<int>(tour.WeatherType()), -1);
  // Indexes start at 0, so in a set of two the index 2 is already outside.
  EXPECT_FALSE(tour.SelectScenario(2));
  ASSERT_TRUE(tour.SelectScenario(1));
  EXPECT_EQ(tour.Purse(static_cast<WT_PRIZETYPES>(0)), 900);
  EXPECT_EQ(tour.Purse(static_cast<WT_PRIZETYPES>(3)), 0);
  EXPECT_TRUE(tour.ShouldPlayHole(18));
  EXPECT_EQ(static_cast<int>(tour.WeatherType()), 5);
  int count = -1;
  EXPECT_EQ(tour.GetUnlockInfo(static_cast<WT_PRIZETYPES>(1), count, false), 77);
  EXPECT_EQ(count, 2);
  // The last argument changes the answer: with false the prize gives 77 and a count of 2, with
  // true both come back as 0. The count is overwritten, not left at 2.
  EXPECT_EQ(tour.GetUnlockInfo(static_cast<WT_PRIZETYPES>(1), count, true), 0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(tour.IsWTStopAllGolds());
  EXPECT_FALSE(tour.IsWTStopComplete());
  // A new opponents text is kept, one too long for a scenario is not.
  EXPECT_TRUE(tour.OpponentsName("Pro 2"));
  EXPECT_FALSE(tour.OpponentsName(std::string(132, 'p').c_str()));
  // The scenario set is shared but the selection belongs to each command, so a new command has no
  // opponents until it selects a scenario itself.
  EXPECT_STREQ(WTCommand().OpponentsName(), "");
  WTCommand other;
  other.SelectScenario(1);
  EXPECT_STREQ(other.OpponentsName(), "Pro 2");
  // Saved back, it is the set a later load finds.
  EXPECT_TRUE(tour.SaveToFile());
  EXPECT_STREQ(Support::ReadScenarioSet("wtfs\\Tier").scenarios[1].opponents, "Pro 2");
  // Dropping the set through one command empties it for the others, which is why tour now reports
  // no scenarios.
  loader.RemoveAll();
  EXPECT_EQ(tour.NumScenarios(), 0);
  EXPECT_FALSE(tour.IsValidWorldTour());
  EXPECT_FALSE(tour.SaveToFile());
}

TEST_F(FrontEndCommandsTest, TourFileNamesAreNumberedAndRefusedOutsideTheFive) {
  char name[MAX_PATH];
  EXPECT_TRUE(WTCommand::GetScenarioFileName(0, name));
  EXPECT_STREQ(name, "Scenario0.wtf");
  EXPECT_TRUE(WTCommand::GetLTFileName(4, name));
  EXPECT_STREQ(name, "LegendTour4.wtf");
  // The valid numbers are 0 to 4. A refusal also empties the buffer, so the earlier name cannot be
  // mistaken for the result.
  EXPECT_FALSE(WTCommand::GetLTFileName(5, name));
  EXPECT_STREQ(name, "");
  EXPECT_FALSE(WTCommand::GetScenarioFileName(-1, name));
  // Four bytes cannot hold "Scenario1.wtf", which needs fourteen with its terminator. The result
  // is an empty string, not a cut-off name.
  char small[4];
  EXPECT_FALSE(WTCommand::GetScenarioFileName(1, small, sizeof small));
  EXPECT_STREQ(small, "");
}

TEST_F(FrontEndCommandsTest, AFolderIsDeletedWithoutFollowingLinksAndALinkItselfIsRefused) {
  const std::string root = Support::MakeTempFolder("delete");
  const std::string outside = Support::MakeTempFolder("outside");
  std::ofstream(outside + "/keep.txt") << "keep";
  std::filesystem::create_directories(root + "/gone/inner");
  std::ofstream(root + "/gone/inner/file.txt") << "x";
  // This link sits inside the folder to be deleted and must be removed as a link. Following it
  // would delete keep.txt in the outside folder.
  std::filesystem::create_directory_symlink(outside, root + "/gone/link");
  std::filesystem::create_directory_symlink(outside, root + "/alias");
  EXPECT_TRUE(DeleteDirecory(Platform::ProgramPath(root + "/gone").c_str()));
  EXPECT_FALSE(std::filesystem::exists(root + "/gone"));
  EXPECT_TRUE(std::filesystem::exists(outside + "/keep.txt"));
  // Here the link is the very path asked for, and the call is refused instead of emptying its
  // target.
  EXPECT_FALSE(DeleteDirecory(Platform::ProgramPath(root + "/alias").c_str()));
  EXPECT_TRUE(std::filesystem::exists(outside + "/keep.txt"));
  EXPECT_FALSE(DeleteDirecory(Platform::ProgramPath(root + "/missing").c_str()));
  EXPECT_FALSE(DeleteDirecory(nullptr));
}

TEST_F(FrontEndCommandsTest, RenamingAFileNeverReplacesAnother) {
  const std::string root = Support::MakeTempFolder("rename");
  std::ofstream(root + "/a.zak") << "a";
  std::ofstream(root + "/b.dds") << "b";
  const std::string from = Platform::ProgramPath(root + "/a.zak");
  // The target exists, and a plain POSIX rename would silently replace it.
  EXPECT_FALSE(CFile::Rename(from.c_str(), Platform::ProgramPath(root + "/b.dds").c_str()));
  // Read straight after the refused call, before another call can change the last error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // The same source is used again, which also shows that the refused rename left it in place.
  EXPECT_TRUE(CFile::Rename(from.c_str(), Platform::ProgramPath(root + "/a.dds").c_str()));
  EXPECT_TRUE(std::filesystem::exists(root + "/a.dds"));
  EXPECT_FALSE(std::filesystem::exists(root + "/a.zak"));
}

}  // namespace

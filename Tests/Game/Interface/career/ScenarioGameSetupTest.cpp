/*
 * These tests turn one scenario into the settings of a round through ScenarioGameSetup::Apply. A
 * test edits the set in memory, Load writes it to disk and reads it into the WTCommand, and Apply
 * carries it into the shared settings. An edit therefore counts only after the next Load. The
 * cases cover the hole range, drawn and fixed conditions, the course lookup, refusals and the
 * choice of opponents, all against courses and golfers placed in the test's own install folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "../menus/MenuFixture.h"
#include "Engine/PlayerFile.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "career/ScenarioGameSetup.h"
#include "menus/LegendGolfers.h"
#include "model/Commands/WTCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"

namespace MenuTests {
namespace {

const GUID kMoor = CGUIDUtils::GUIDFromString("{51111111-2222-3333-4444-555555555555}");
const GUID kDowns = CGUIDUtils::GUIDFromString("{61111111-2222-3333-4444-555555555555}");
// This course is not installed by any test here, so looking it up fails.
const GUID kMissing = CGUIDUtils::GUIDFromString("{71111111-2222-3333-4444-555555555555}");
constexpr DWORD kAskAnotherCourse = 0;

// Members are built in order, so the install folder is redirected before the scenario set is made
// and before the constructor body installs the course.
class ScenarioGameSetupTest : public MenuTest {
 protected:
  // Courses and golfers of the test's own install folder; the build's stay as they are.
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallPath("")};

  ScenarioGameSetupTest() {
    // Courses known from before are forgotten, then the moor is installed, and only then does the
    // search run, since it can find only what is already on disk.
    Support::ForgetCourses();
    EXPECT_TRUE(Support::InstallCourse("moor", "Moor Heath", Support::SmallCourse(kMoor, 18)));
    CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
    Settings().GetSelectedPlayers()->RemoveAll();
    // A fixed seed makes the drawn holes, conditions and opponents repeat from run to run.
    SetRandomSeed(7);
  }
  ~ScenarioGameSetupTest() override {
    scenarios.RemoveAll();
    Support::ForgetCourses();
    std::error_code ignored;
    // The error_code form does not throw, which matters in a destructor, and a test that shipped
    // no golfers has no such folder.
    std::filesystem::remove_all(Support::InstallPath("Players"), ignored);
  }

  // One scenario on the moor, filled by the test, loaded as the kernel's set.
  Engine::Scenario& Scenario() { return set.scenarios[0]; }
  void Load() {
    ASSERT_TRUE(Support::WriteScenarioSet(set));
    ASSERT_TRUE(scenarios.LoadFromFile(set.path.c_str()));
  }
  // The user mode and tee are fixed here so that tests can check both in the settings.
  bool Apply(int scenario = 0) {
    return ScenarioGameSetup().Apply(&scenarios, set.path.c_str(), scenario, USERMODE_SCENARIO,
                                     static_cast<TeeType>(2));
  }

  // A computer golfer's file in the install folder's Players\<group>.
  static void ShipGolfer(const char* group, const char* name, bool computer = true) {
    // The reference creates the golfer and also deletes it once the file is written, so nothing
    // here outlives the call except the file.
    PlayerReference reference;
    CPlayer* golfer = reference.CreatePlayer(computer ? AIGolfer::kPlayerType : BYTE{10});
    golfer->SetName(name);
    const std::string folder = Support::InstallPath(std::string("Players/") + group);
    ASSERT_TRUE(Engine::MakeFolders(folder));
    ASSERT_EQ(Engine::WritePlayerFile((folder + "/" + name + ".plr").c_str(), *golfer), 0u);
    reference.DeletePlayer();
  }
  std::vector<std::string> Opponents() {
    std::vector<std::string> names;
    PlayerRefArray& selected = *Settings().GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i) {
      // Selected golfers of other kinds fail the cast and are left out. An entry reads as group
      // and name, such as "Pro 2:Pia".
      auto* golfer = dynamic_cast<AIGolfer*>(selected[i]->GetPlayer());
      if (golfer) names.push_back(std::string(golfer->GetGroup()) + ":" + golfer->GetName());
    }
    return names;
  }

  Engine::ScenarioSet set = [] {
    Engine::ScenarioSet s = Support::ScenarioSetOf("wtfs\\Stop", 1);
    s.scenarios[0].course = kMoor;
    return s;
  }();
  WTCommand scenarios;
};

TEST_F(ScenarioGameSetupTest, TheSettingsFollowTheScenarioTypeAndTypeOfPlay) {
  // Bit n of holes marks hole n. Type 4 with bits 10 and 14 plays from 10 to 18, while type 5 with
  // bits 3 and 7 plays 3 to 7. No bits at all give 1 to 18. The skill value is checked only for
  // skills play.
  struct Case {
    int typeOfPlay;
    int scenarioType;
    DWORD holes;
    int first, last;
    bool suddenDeath, pickup;
    int skill;
  } cases[] = {
      {1, 0, 0, 1, 18, true, false, 0},
      {1, 4, (1u << 10) | (1u << 14), 10, 18, true, false, 0},
      {1, 4, 0, 1, 18, true, false, 0},
      {2, 5, (1u << 3) | (1u << 7), 3, 7, true, true, 0},
      {1, 5, 0, 1, 18, true, false, 0},
      {1, 6, 1u << 12, 12, 18, true, false, 0},
      {7, 7, (1u << 2) | (1u << 5), 2, 5, true, true, 0},
      {1, 8, 1u << 9, 9, 9, true, false, 0},
      {13, 1, 0, 1, 18, false, true, 0},
      {14, 12, 0, 1, 18, false, false, 2},
      {14, 3, 0, 1, 18, false, false, -1},
  };
  for (const Case& c : cases) {
    Scenario().typeOfPlay = c.typeOfPlay;
    Scenario().scenarioType = c.scenarioType;
    Scenario().holes = c.holes;
    Load();
    // A value of 500 is planted first, so the zero expected for skins below proves that Apply
    // cleared it.
    Settings().SkinValue(c.first, 500);
    ASSERT_TRUE(Apply()) << c.scenarioType;
    const CGameSettings& s = Settings();
    EXPECT_EQ(s.FirstHoleNumber(), c.first) << c.typeOfPlay << "/" << c.scenarioType;
    EXPECT_EQ(s.LastHoleNumber(), c.last) << c.typeOfPlay << "/" << c.scenarioType;
    EXPECT_EQ(s.GameFlags().GetFlag(CGameSettings::GAMEFLAG_SUDDEN_DEATH), c.suddenDeath) << c.typeOfPlay;
    EXPECT_EQ(s.AllowPickup(), c.pickup) << c.typeOfPlay;
    EXPECT_EQ(s.TypeOfPlay(), c.typeOfPlay);
    EXPECT_STREQ(s.TourName(), "wtfs\\Stop");
    EXPECT_EQ(s.UserMode(), USERMODE_SCENARIO);
    EXPECT_EQ(static_cast<int>(s.Tee()), 2);
    EXPECT_TRUE(s.CountMiss());
    EXPECT_FALSE(s.Tournament());
    EXPECT_TRUE(s.TournamentAudio());
    EXPECT_EQ(s.CourseGuid(), kMoor);
    if (c.typeOfPlay == TYPEOFPLAY_SKILLS) {
      EXPECT_EQ(static_cast<int>(s.SingleSkillType()), c.skill) << c.scenarioType;
      EXPECT_EQ(s.NumSkillAttempts(), 3);
    }
    // Skins pay nothing of their own in a scenario.
    if (c.typeOfPlay == TYPEOFPLAY_SKINS) {
      EXPECT_EQ(s.SkinValue(c.first), 0);
    }
  }
}

TEST_F(ScenarioGameSetupTest, AStretchOfFiveHolesStartsWithinTheFirstFourteen) {
  Scenario().scenarioType = 9;
  Load();
  // The first hole is drawn afresh each time, so the bounds are checked over 20 draws. The latest
  // start is 14, because 14 + 4 is 18.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(Apply());
    EXPECT_GE(Settings().FirstHoleNumber(), 1);
    EXPECT_LE(Settings().FirstHoleNumber(), 14);
    EXPECT_EQ(Settings().LastHoleNumber(), Settings().FirstHoleNumber() + 4);
  }
}

TEST_F(ScenarioGameSetupTest, UnsetConditionsAreDrawnAndSetOnesKept) {
  Load();
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(Apply());
    EXPECT_GE(Settings().GreenCond(), 1);
    EXPECT_LE(Settings().GreenCond(), 5);
    EXPECT_GE(Settings().RoughLength(), 1);
    EXPECT_LE(Settings().RoughLength(), 3);
    EXPECT_GE(Settings().WindSpeed(), 1);
    EXPECT_LE(Settings().WindSpeed(), 4);
    // Only the upper end is checked for weather and time of day, as 0 is a valid choice for both.
    EXPECT_LE(Settings().WeatherSelection(), 7);
    EXPECT_LE(Settings().TimeOfDay(), 4);
  }
  Scenario().greenSpeed = 2;
  // Zero must be kept as a set value here and not be taken for an unset one that is drawn again.
  Scenario().weather = 0;
  Scenario().timeOfDay = 0;
  Scenario().pinDifficulty = 9;
  Load();
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(Apply());
    EXPECT_EQ(Settings().GreenCond(), 2);
    EXPECT_EQ(Settings().WeatherSelection(), 0);
    EXPECT_EQ(Settings().TimeOfDay(), 0);
  }
  EXPECT_EQ(Settings().GetPinPlacementDifficulty(), 1);
  EXPECT_FALSE(Settings().UsesAllLPConditions());
}

TEST_F(ScenarioGameSetupTest, ACompositeCourseUsesItsOwnConditionsAndTheHardestPins) {
  // The composite is built from the moor's holes, so the moor has to be installed already. The
  // catalogue is then searched again to pick up the new course.
  ASSERT_TRUE(Support::InstallCompositeCourse(kDowns, "Downs", kMoor));
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  Scenario().course = kDowns;
  Scenario().pinDifficulty = 6;
  Load();
  ASSERT_TRUE(Apply());
  EXPECT_EQ(Settings().GetPinPlacementDifficulty(), 2);
  EXPECT_TRUE(Settings().UsesAllLPConditions());
}

TEST_F(ScenarioGameSetupTest, AMissingCourseAsksForAnotherAndWritesNothingElse) {
  Scenario().course = kMissing;
  Scenario().numOpponents = 2;
  std::snprintf(Scenario().opponents, sizeof Scenario().opponents, "Club Pros");
  Load();
  // Known values are put in first: the tour name must survive, while the course is expected to end
  // up as the empty GUID.
  Settings().TourName("Before");
  Settings().CourseGuid(kMoor);
  // Boxes are counted relative to this point, so earlier ones do not matter.
  const std::size_t boxes = booted.sink.Boxes().size();
  EXPECT_FALSE(Apply());
  ASSERT_EQ(booted.sink.Boxes().size(), boxes + 1);
  EXPECT_EQ(Settings().CourseGuid(), GUID{});
  EXPECT_STREQ(Settings().TourName(), "Before");
  EXPECT_EQ(Settings().GetSelectedPlayers()->GetSize(), 0);
  (void)kAskAnotherCourse;
}

TEST_F(ScenarioGameSetupTest, APathTooLongToKeepIsRefusedWithAMessage) {
  // The path comes to 87 characters. It can still be written and loaded, so the refusal comes from
  // Apply and not from the file.
  set.path = "Players\\" + std::string(60, 'p') + "\\wtfs\\Scenario0.wtf";
  Load();
  Settings().TourName("Before");
  EXPECT_FALSE(Apply());
  EXPECT_EQ(Boxes().back(), 31690u);
  EXPECT_STREQ(Settings().TourName(), "Before");
}

TEST_F(ScenarioGameSetupTest, OpponentsComeFromTheirFileOrAreDrawnFromTheirGroup) {
  ShipGolfer("Amateur 2", "Abel");
  ShipGolfer("Amateur 2", "Bryn");
  ShipGolfer("Amateur 2", "Cole");
  // The celebrity shares the group's folder, so a draw that failed to leave it out would show.
  ShipGolfer("Amateur 2", kCelebrityName);
  ShipGolfer("Pro 2", "Pia");
  ShipGolfer("Pro 2", "Human", false);
  // selectedFirst names golfers already in the round, expected counts the computer golfers
  // afterwards, and storedBack is the opponents text the loaded scenario holds after Apply.
  // "Amateur 4" has no folder here: the draw moves to "Amateur 2", whose four files less the
  // celebrity give 3, and that group is stored.
  struct Case {
    const char* opponents;
    int count;
    std::vector<std::string> selectedFirst;
    std::size_t expected;
    const char* storedBack;
  } cases[] = {
      // A named golfer comes with its group.
      {"Pro 2\\Pia.plr", 1, {}, 1, "Pro 2\\Pia.plr"},
      // One already selected (any case) is not added again, and its file names no folder.
      {"Pro 2\\Pia.plr", 1, {"PIA"}, 0, "Pro 2\\Pia.plr"},
      // A folder with no more golfers than asked gives what it has, never the celebrity.
      {"Amateur 4", 7, {}, 3, "Amateur 2"},
      {"amateur 2", 2, {"Bryn"}, 2, "amateur 2"},
      // Not a computer golfer.
      {"Pro 2\\Human.plr", 1, {}, 0, "Pro 2\\Human.plr"},
      // Paths that leave Players add no one.
      {"..\\x.plr", 1, {}, 0, "..\\x.plr"},
      {"\\x.plr", 1, {}, 0, "\\x.plr"},
      {"C:\\Pro 2\\Pia.plr", 1, {}, 0, "C:\\Pro 2\\Pia.plr"},
      {"Pro 2\\..\\Pro 2\\Pia.plr", 1, {}, 0, "Pro 2\\..\\Pro 2\\Pia.plr"},
      {"..", 3, {}, 0, ".."},
  };
  for (const Case& c : cases) {
    PlayerRefArray& selected = *Settings().GetSelectedPlayers();
    selected.RemoveAll();
    for (const std::string& name : c.selectedFirst) AddGolfer(name.c_str(), true);
    Scenario().numOpponents = c.count;
    std::snprintf(Scenario().opponents, sizeof Scenario().opponents, "%s", c.opponents);
    Load();
    // Apply succeeds even when nobody can be added; a bad opponents text costs the round its
    // opponents, not its start.
    ASSERT_TRUE(Apply()) << c.opponents;
    const std::vector<std::string> added = Opponents();
    EXPECT_EQ(added.size(), c.expected) << c.opponents;
    for (const std::string& name : added) {
      EXPECT_EQ(name.find(kCelebrityName), std::string::npos) << c.opponents;
      // With Bryn already selected, asking "amateur 2" for two must give Abel and Cole.
      for (const std::string& chosen : c.selectedFirst) EXPECT_NE(name, "Amateur 2:" + chosen) << c.opponents;
    }
    if (c.expected == 1 && std::string(c.opponents).find(".plr") != std::string::npos) {
      EXPECT_EQ(added[0], "Pro 2:Pia");
    }
    // The scenario has to be selected before its opponents text can be read.
    scenarios.SelectScenario(0);
    EXPECT_STREQ(scenarios.OpponentsName(), c.storedBack) << c.opponents;
    // Golfers are deleted through their references, so this pass comes before the references
    // themselves go. The array is emptied last, leaving no dangling pointers for the next case.
    for (int i = 0; i < selected.GetSize(); ++i) selected[i]->DeletePlayer();
    for (int i = 0; i < selected.GetSize(); ++i) delete selected[i];
    selected.RemoveAll();
  }
  // A name longer than a scenario holds is refused.
  EXPECT_FALSE(IsScenarioOpponentsName(std::string(132, 'a').c_str()));
  // This name has 31 + 1 + 27 + 4 = 63 characters and is accepted. The next has the same length
  // but ends in ".txt", so the ending alone gets it refused.
  EXPECT_TRUE(IsScenarioOpponentsName((std::string(31, 'a') + "\\" + std::string(27, 'b') + ".plr").c_str()));
  EXPECT_FALSE(IsScenarioOpponentsName((std::string(31, 'a') + "\\" + std::string(27, 'b') + ".txt").c_str()));
}

}  // namespace
}  // namespace MenuTests

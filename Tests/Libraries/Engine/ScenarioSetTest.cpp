/*
 * Checks that a scenario set survives encoding to a file and decoding again, and that damaged,
 * missing or foreign input is refused without disturbing the set the caller already holds. FullSet
 * supplies the shared starting point: the round trip compares it through SameScenario, while the
 * damage test spoils its encoded bytes or changes one field before encoding. The last test reads
 * the text form of a template instead and follows the best finish through it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/ScenarioSet.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/HostFiles.h"

namespace {

Engine::ScenarioSet FullSet() {
  Engine::ScenarioSet set = Support::ScenarioSetOf("Players\\Pat\\wtfs\\Scenario0.wtf", 2);
  set.complete = true;
  set.savedMidRound = true;
  Engine::Scenario& s = set.scenarios[1];
  std::snprintf(s.description, sizeof s.description, "Par the last three holes.");
  s.course = GUID{0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
  s.typeOfPlay = 14;
  s.scenarioType = 12;
  // The bit number is the hole number itself, so bits 16, 17 and 18 select the last three holes.
  // ShouldPlayHole is checked against this mask below, and bit 19 is refused by the decoder.
  s.holes = (1u << 16) | (1u << 17) | (1u << 18);
  s.greenSpeed = 5;
  s.roughLength = 2;
  s.windFactor = 4;
  s.weather = 0;
  s.timeOfDay = 3;
  s.pinDifficulty = 9;
  s.numOpponents = 3;
  std::snprintf(s.opponents, sizeof s.opponents, "Pro 2");
  s.purse[0] = 5000;
  s.purse[1] = 2500;
  s.purse[2] = 1000;
  s.prizes[0] = {412, 3, 1};
  s.prizes[2] = {90, 1, 0};
  s.entranceFee = 40;
  s.legendMatch = true;
  s.bestFinish = 1;
  return set;
}

bool SameScenario(const Engine::Scenario& a, const Engine::Scenario& b) {
  // The texts are compared up to their terminators, so leftover bytes behind a terminator do not
  // count as a difference.
  const auto sameText = [](const char* x, const char* y) { return std::strcmp(x, y) == 0; };
  bool prizes = true;
  // Purse amounts are compared in the same loop as the prizes, because both arrays are indexed by
  // prize kind.
  for (int k = 0; k < Engine::Scenario::kPrizeKinds; ++k)
    prizes = prizes && a.prizes[k].firstAsset == b.prizes[k].firstAsset && a.prizes[k].count == b.prizes[k].count &&
             a.prizes[k].sex == b.prizes[k].sex && a.purse[k] == b.purse[k];
  return prizes && sameText(a.name, b.name) && sameText(a.description, b.description) &&
         sameText(a.opponents, b.opponents) && a.course == b.course && a.typeOfPlay == b.typeOfPlay &&
         a.scenarioType == b.scenarioType && a.holes == b.holes && a.greenSpeed == b.greenSpeed &&
         a.roughLength == b.roughLength && a.windFactor == b.windFactor && a.weather == b.weather &&
         a.timeOfDay == b.timeOfDay && a.pinDifficulty == b.pinDifficulty && a.numOpponents == b.numOpponents &&
         a.entranceFee == b.entranceFee && a.legendMatch == b.legendMatch && a.bestFinish == b.bestFinish;
}

TEST(ScenarioSetTest, ASetIsWrittenUnderTheCareerFolderAndReadBackEqual) {
  const Engine::ScenarioSet set = FullSet();
  ASSERT_TRUE(Support::WriteScenarioSet(set));
  char user[MAX_PATH];
  GetUserDataPath(user, sizeof user);
  EXPECT_EQ(Engine::ScenarioFilePath(set.path), std::string(user) + "\\Career\\Players\\Pat\\wtfs\\Scenario0.wtf");
  // A rooted name is taken as it stands.
  EXPECT_EQ(Engine::ScenarioFilePath("\\elsewhere\\x.wtf"), "\\elsewhere\\x.wtf");

  Engine::ScenarioSet back;
  ASSERT_TRUE(Engine::LoadScenarioSet(set.path.c_str(), back));
  EXPECT_EQ(back.path, set.path);
  EXPECT_TRUE(back.complete);
  EXPECT_TRUE(back.savedMidRound);
  ASSERT_EQ(back.scenarios.size(), 2u);
  EXPECT_TRUE(SameScenario(back.scenarios[0], set.scenarios[0]));
  EXPECT_TRUE(SameScenario(back.scenarios[1], set.scenarios[1]));
  // Hole 17 is in the mask, 15 is not, and 19 lies past the last hole and must answer false.
  EXPECT_TRUE(back.scenarios[1].ShouldPlayHole(17));
  EXPECT_FALSE(back.scenarios[1].ShouldPlayHole(15));
  EXPECT_FALSE(back.scenarios[1].ShouldPlayHole(19));
  // No medal and no finish have no purse.
  EXPECT_EQ(back.scenarios[1].Purse(3), 0);
  // The purse set above has amounts at places 0, 1 and 2. Finishes 3 and 4 are valid values
  // without a prize, so Purse has to return 0 for them.
  EXPECT_EQ(back.scenarios[1].Purse(4), 0);
}

TEST(ScenarioSetTest, ADamagedFileIsRefusedWithItsReasonAndTheSetKept) {
  std::string good;
  ASSERT_TRUE(Engine::EncodeScenarioSet(FullSet(), good));
  // Builds a fresh full set, changes its second scenario and encodes it. Encoding has to succeed
  // even with the out-of-range value, so that the refusal is left to the decoder.
  const auto encoded = [](auto change) {
    Engine::ScenarioSet set = FullSet();
    change(set.scenarios[1]);
    std::string bytes;
    EXPECT_TRUE(Engine::EncodeScenarioSet(set, bytes));
    return bytes;
  };
  std::string flipped = good;
  // Flips one bit in the middle and keeps the length, so the refusal cannot come from the size.
  flipped[flipped.size() / 2] ^= 0x40;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 9)},
      {"a flipped byte", flipped},
      {"a finish past 4", encoded([](Engine::Scenario& s) { s.bestFinish = 5; })},
      {"weather below -1", encoded([](Engine::Scenario& s) { s.weather = -2; })},
      {"a hole 19", encoded([](Engine::Scenario& s) { s.holes = 1u << 19; })},
      {"eight opponents", encoded([](Engine::Scenario& s) { s.numOpponents = 8; })},
      {"a negative purse", encoded([](Engine::Scenario& s) { s.purse[2] = -1; })},
      {"a scenario type past 18", encoded([](Engine::Scenario& s) { s.scenarioType = 19; })},
  };
  for (const Case& c : cases) {
    // The damaged bytes describe two scenarios under another path, so a decoder that filled the
    // set before finishing its checks would change the count of 1 or the name "Kept".
    Engine::ScenarioSet kept = Support::ScenarioSetOf("Kept", 1);
    std::string reason;
    EXPECT_FALSE(Engine::DecodeScenarioSet(c.bytes.data(), c.bytes.size(), kept, reason)) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
    EXPECT_EQ(kept.scenarios.size(), 1u) << c.what;
    EXPECT_EQ(kept.path, "Kept") << c.what;
  }
  // A text without its terminator is never written.
  Engine::ScenarioSet unterminated = FullSet();
  // Fills the whole array, its last byte included, so no terminator is left in it.
  std::memset(unterminated.scenarios[0].opponents, 'x', sizeof unterminated.scenarios[0].opponents);
  std::string bytes;
  EXPECT_FALSE(Engine::EncodeScenarioSet(unterminated, bytes));
}

TEST(ScenarioSetTest, AMissingOrForeignFileLoadsNothing) {
  Engine::ScenarioSet kept = Support::ScenarioSetOf("Kept", 3);
  EXPECT_FALSE(Engine::LoadScenarioSet("wtfs\\Nowhere", kept));
  char user[MAX_PATH];
  // The text goes where the name "wtfs\\Text" leads, below the Career folder. The load therefore
  // finds a file and has to refuse it for its content.
  ASSERT_TRUE(Support::WriteTextFile(std::string(GetUserDataPath(user, sizeof user)) + "/Career/wtfs/Text",
                                     "[Tour]\nEvents=1\n"));
  EXPECT_FALSE(Engine::LoadScenarioSet("wtfs\\Text", kept));
  EXPECT_EQ(kept.scenarios.size(), 3u);
  EXPECT_FALSE(Engine::LoadScenarioSet(nullptr, kept));
}

}  // namespace

// A template read into a scenario set: a golfer's own copy may carry the place it finished each
// scenario in (a medal, a legend beaten), which the file's range holds to; a template without it
// is a scenario not played yet.
TEST(ScenarioSetTest, ATemplateGivesEachScenarioItsBestFinishOrNone) {
  // The head ends inside [Scenario0], so a BestFinish line appended to it belongs to the first
  // scenario. The second part then opens its own section and has no such line.
  const std::string head =
      "[Set]\nScenarios=2\n[Scenario0]\nName=Heath Opener\nCourse={36159A69-9C26-4266-AD1C-EE17B1925051}\n"
      "TypeOfPlay=1\nHoles=1,2\n";
  const std::string second =
      "[Scenario1]\nName=Pond Patrol\nCourse={36159A69-9C26-4266-AD1C-EE17B1925051}\n"
      "TypeOfPlay=2\n";
  const struct {
    const char* firstFinish;  // the first scenario's line, or none
    bool read;
    int finish;
  } cases[] = {{"", true, Engine::Scenario::kNotFinished},
               {"BestFinish=0\n", true, 0},
               {"BestFinish=2\n", true, 2},
               {"BestFinish=9\n", false, 0},
               {"BestFinish=gold\n", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstFinish);
    Engine::ScenarioSet set;
    std::string reason;
    ASSERT_EQ(Engine::ReadScenarioTemplate(head + c.firstFinish + second, set, reason), c.read) << reason;
    // A refused template has nothing more to compare, so the finish given in those rows is not
    // used.
    if (!c.read) continue;
    ASSERT_EQ(set.scenarios.size(), 2u);
    EXPECT_EQ(set.scenarios[0].bestFinish, c.finish);
    EXPECT_EQ(set.scenarios[1].bestFinish, Engine::Scenario::kNotFinished);
  }
}

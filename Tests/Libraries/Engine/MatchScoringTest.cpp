/*
 * Checks how holes are decided and how a match standing and a skins tally are added up from them.
 * Scores go in as one list for each hole, with a side's strokes at that side's index, and sides
 * are named by that index, with -1 for nobody. The standing and skins tests run tables of whole
 * rounds, each row labelled so that a failure names it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/MatchScoring.h"

namespace {

using Engine::SideStrokes;

TEST(MatchScoringTest, AHoleIsWonOnlyByALowestScoreOfItsOwn) {
  EXPECT_EQ(Engine::HoleWinner({4, 5}), 0);
  EXPECT_EQ(Engine::HoleWinner({5, 3, 4}), 1);
  EXPECT_EQ(Engine::HoleWinner({4, 4}), -1);
  EXPECT_EQ(Engine::HoleWinner({4, 3, 3}), -1);
  EXPECT_EQ(Engine::HoleWinner({}), -1);
}

TEST(MatchScoringTest, TheStandingCountsHolesWonAgainstTheBestOfTheOthers) {
  struct Case {
    const char* what;
    std::vector<SideStrokes> holes;
    int sides;
    int leader;
    int up;
  };
  const Case cases[] = {
      {"no holes: all square", {}, 2, -1, 0},
      {"two up", {{4, 5}, {3, 4}, {4, 4}}, 2, 0, 2},
      {"won back to all square", {{4, 5}, {5, 4}}, 2, -1, 0},
      {"halved holes change nothing", {{4, 4}, {5, 5}, {6, 5}}, 2, 1, 1},
      {"three sides: ahead of the best other", {{3, 4, 5}, {3, 4, 5}, {5, 3, 4}}, 3, 0, 1},
  };
  // In the three-sided row side 0 wins two holes and side 1 one, so the lead is 2 - 1 = 1.
  for (const Case& c : cases) {
    const Engine::MatchStanding standing = Engine::Standing(c.holes, c.sides);
    EXPECT_EQ(standing.leader, c.leader) << c.what;
    EXPECT_EQ(standing.holesUp, c.up) << c.what;
  }
}

TEST(MatchScoringTest, SkinsCarryOnTiesAndGoWholeToTheNextOutrightWinner) {
  struct Case {
    const char* what;
    std::vector<SideStrokes> holes;
    std::vector<int> won;
    int carry;
    bool lastCarried;
  };
  const Case cases[] = {
      {"one skin a hole", {{3, 4}, {5, 4}}, {1, 1}, 0, false},
      {"two ties carry two onto the third", {{4, 4}, {5, 5}, {3, 4}}, {3, 0}, 0, false},
      {"a tie on the last hole is carried", {{3, 4}, {4, 4}}, {1, 0}, 1, true},
      {"a three-way hole with a tie for lowest carries", {{3, 3, 4}, {5, 4, 3}}, {0, 0, 2}, 0, false},
  };
  for (const Case& c : cases) {
    // The expected list has one entry for each side, so its size is the number of sides.
    const Engine::SkinsTally tally = Engine::Skins(c.holes, static_cast<int>(c.won.size()));
    EXPECT_EQ(tally.skinsWon, c.won) << c.what;
    EXPECT_EQ(tally.carry, c.carry) << c.what;
    EXPECT_EQ(tally.lastHoleCarried, c.lastCarried) << c.what;
  }
}

}  // namespace

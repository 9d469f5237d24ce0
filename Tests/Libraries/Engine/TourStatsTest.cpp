// The season figures of a tour file's golfers, and each round's strokes kept
// in the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/TourStats.h"
#include "Support/TourFixtures.h"

namespace {

using Engine::TourEntry;
using Engine::TourEvent;

TourEntry Entry(const char* name, int position, int money, int score, std::vector<int> strokes) {
  TourEntry entry(TourEntry::kEligible, position, money, score, name);
  entry.strokes = std::move(strokes);
  return entry;
}

TourEvent Event(const char* name, int rounds, std::vector<TourEntry> entries) {
  TourEvent event;
  event.name = name;
  event.rounds = rounds;
  event.currentRound = rounds;
  event.completed = true;
  event.entries = std::move(entries);
  return event;
}

// Two events: Ann wins the first and shares second place in the second, Bo
// leaves the first after a round, Cy plays only the second (no strokes kept).
Engine::TourRecord Season() {
  Engine::TourRecord record;
  record.path = "Season.trn";
  record.events.push_back(Event("Spring", 2, {Entry("Ann", 1, 900, -4, {70, 70}), Entry("Bo", 0, 0, 3, {75, 0})}));
  record.events.push_back(
      Event("Summer", 1, {Entry("cy", 1, 800, -2, {}), Entry("ANN", 2, 300, 1, {73}), Entry("Bo", 2, 300, 1, {73})}));
  return record;
}

TEST(TourStatsTest, PlayersAreEveryNameInTheOrderFirstMetCaseIgnored) {
  Engine::TourRecord record = Season();
  EXPECT_EQ(Engine::TourPlayers(record), (std::vector<std::string>{"Ann", "Bo", "cy"}));
  EXPECT_TRUE(Engine::TourPlayers(Engine::TourRecord{}).empty());
}

TEST(TourStatsTest, EachStatisticAddsUpTheGolfersEntries) {
  const Engine::TourRecord record = Season();
  struct Case {
    const char* golfer;
    int stat;
    float value;
  };
  const Case cases[] = {
      {"Ann", Engine::kStatAverageFinish, 1.5f},
      {"Ann", Engine::kStatBestRound, 70.0f},
      {"Ann", Engine::kStatAverageEventScore, -1.5f},
      {"Ann", Engine::kStatAverageRoundScore, -1.0f},
      {"Ann", Engine::kStatScoringAverage, 71.0f},
      {"Ann", Engine::kStatWins, 1.0f},
      {"Ann", Engine::kStatMoney, 1200.0f},
      {"Ann", Engine::kStatCutsMade, 1.0f},
      {"Ann", Engine::kStatRoundsPlayed, 3.0f},
      // Bo left the first event after one round: one of two events played out.
      {"Bo", Engine::kStatCutsMade, 0.5f},
      {"Bo", Engine::kStatRoundsPlayed, 2.0f},
      {"Bo", Engine::kStatAverageFinish, 2.0f},
      {"Bo", Engine::kStatScoringAverage, 74.0f},
      // A file without strokes counts every round played and no scoring average.
      {"CY", Engine::kStatRoundsPlayed, 1.0f},
      {"CY", Engine::kStatScoringAverage, 0.0f},
      {"Nobody", Engine::kStatMoney, 0.0f},
      {"Ann", 10, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Engine::TourPlayerStat(record, c.golfer, c.stat), c.value) << c.golfer << c.stat;
  EXPECT_EQ(Engine::TourPlayerEvents(record, "ann", true), 2);
  EXPECT_EQ(Engine::TourPlayerEvents(record, "cy", false), 1);
}

TEST(TourStatsTest, PlacesShareTiesAndPutGolfersWithoutTheFigureLast) {
  const Engine::TourRecord record = Season();
  struct Case {
    const char* golfer;
    int stat;
    int place;
  };
  const Case cases[] = {
      // More money is better: Ann 1200, Cy 800, Bo 300.
      {"Ann", Engine::kStatMoney, 1},
      {"cy", Engine::kStatMoney, 2},
      {"Bo", Engine::kStatMoney, 3},
      // Ann and Cy share the most wins.
      {"Ann", Engine::kStatWins, 1},
      {"cy", Engine::kStatWins, 1},
      {"Bo", Engine::kStatWins, 3},
      // Fewer strokes are better; Cy has none kept and comes last.
      {"Ann", Engine::kStatScoringAverage, 1},
      {"Bo", Engine::kStatScoringAverage, 2},
      {"cy", Engine::kStatScoringAverage, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Engine::TourPlayerStatRanking(record, c.golfer, c.stat), c.place) << c.golfer << c.stat;
}

TEST(TourStatsTest, EachRoundsStrokesAreKeptInTheFileAndATieIsAPlaceShared) {
  Engine::TourRecord record = Season();
  record.path = "Strokes.trn";
  ASSERT_TRUE(Support::WriteTour(record));
  const Engine::TourRecord again = Support::ReadTour("Strokes.trn");
  ASSERT_EQ(again.events.size(), 2u);
  EXPECT_EQ(again.events[0].entries[0].strokes, (std::vector<int>{70, 70}));
  EXPECT_EQ(again.events[0].entries[1].strokes, (std::vector<int>{75, 0}));
  EXPECT_TRUE(again.events[1].entries[0].strokes.empty());

  const TourEvent& spring = again.events[0];
  EXPECT_TRUE(spring.entries[0].PlayedRound(2, spring.currentRound));
  EXPECT_FALSE(spring.entries[1].PlayedRound(2, spring.currentRound));
  EXPECT_FALSE(spring.entries[0].PlayedRound(3, spring.currentRound));
  EXPECT_TRUE(again.events[1].entries[0].PlayedRound(1, 1));

  const TourEvent& summer = again.events[1];
  EXPECT_FALSE(summer.SharesPlace(summer.entries[0]));
  EXPECT_TRUE(summer.SharesPlace(summer.entries[1]));
  EXPECT_FALSE(spring.SharesPlace(spring.entries[1]));  // no place
}

}  // namespace

/*
 * Checks the golf scoring rules with tables of small rounds whose results can be worked out by
 * hand. Strokes and HoleOf turn a few numbers into a GolferHole, which the tests pass to the
 * scoring functions one golfer or one side at a time. Per-hole results are then summed into totals
 * or gathered into match standings, and from those a leader is named. Golfers and sides are
 * identified by index, a side being a run of neighbouring golfers, and -1 stands for nobody.
 * Expectations don't stop a test at the first failure, so the text streamed after them tells which
 * row failed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/MatchScoring.h"
#include "Engine/PlayScoring.h"

namespace {

using Engine::GolferHole;
using Engine::SideStrokes;

// Builds a hole from the gross strokes. A negative net means no handicap stroke was received, so
// net equals gross: Strokes(5) nets 5, Strokes(5, 4) nets 4. The match strokes follow the net
// figure, and zero strokes leave the hole not holed out.
GolferHole Strokes(int strokes, int net = -1) {
  GolferHole hole;
  hole.strokes = strokes;
  hole.netStrokes = net < 0 ? strokes : net;
  hole.matchStrokes = hole.netStrokes;
  hole.holedOut = strokes > 0;
  return hole;
}

TEST(PlayScoringTest, EachTypeOfPlayHasItsSidesItsDirectionAndItsMatchOrNot) {
  struct Case {
    int type;
    bool match;
    int side;
    // Separate from alternates: a scramble plays one ball without alternating, while foursomes and
    // alternate shot do both.
    bool oneBall;
    bool alternates;
    // Set for stroke-based matches too, because a match is led by the side with more holes up, not
    // by fewer strokes.
    bool highest;
    // True for each match type in the table, but not only for those: skins and the shootout allow
    // it without being matches.
    bool pickup;
  };
  // Rows are filled by position, and four of the columns are neighbouring bools, so a swapped pair
  // still compiles. Keep the order of the struct when adding a type.
  const Case cases[] = {
      {TYPEOFPLAY_STROKE, false, 1, false, false, false, false},
      {TYPEOFPLAY_MATCH, true, 1, false, false, true, true},
      {TYPEOFPLAY_BEST_BALL, false, 2, false, false, false, false},
      {TYPEOFPLAY_STABLEFORD, false, 1, false, false, true, false},
      {TYPEOFPLAY_MODIFIED_STABLEFORD, true, 2, false, false, true, true},
      {TYPEOFPLAY_BINGO_BANGO_BONGO, false, 1, false, false, true, false},
      {TYPEOFPLAY_SKINS, false, 1, false, false, true, true},
      {TYPEOFPLAY_FOUR_BALL, false, 2, false, false, false, false},
      {TYPEOFPLAY_FOURSOMES, false, 2, true, true, false, false},
      {TYPEOFPLAY_BEST_BALL_MATCH, true, 2, false, false, true, true},
      {TYPEOFPLAY_SCRAMBLE, true, 2, true, false, true, true},
      {TYPEOFPLAY_ALTERNATE_SHOT, true, 2, true, true, true, true},
      {TYPEOFPLAY_SHOOTOUT, false, 1, false, false, false, true},
      {TYPEOFPLAY_SKILLS, false, 1, false, false, false, false},
      {TYPEOFPLAY_LESSONS, false, 1, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::IsMatchPlay(c.type), c.match) << c.type;
    EXPECT_EQ(Engine::SideSize(c.type), c.side) << c.type;
    EXPECT_EQ(Engine::PlaysOneBall(c.type), c.oneBall) << c.type;
    EXPECT_EQ(Engine::AlternatesStrokes(c.type), c.alternates) << c.type;
    EXPECT_EQ(Engine::HighestWins(c.type), c.highest) << c.type;
    EXPECT_EQ(Engine::AllowsPickup(c.type), c.pickup) << c.type;
  }
}

// Both scales are clamped. Plain points are 2 + par - strokes, held between 0 and 5: a 5 on a par
// 4 gives 1, and an ace on a par 5 gives 5 rather than 6. The modified scale goes negative, but
// stops at -3 from double bogey on and at 8 from albatross on.
TEST(PlayScoringTest, StablefordAndModifiedStablefordPointsByStrokesAgainstPar) {
  struct Case {
    int strokes;
    int par;
    int points;
    int modified;
  };
  const Case cases[] = {
      {8, 4, 0, -3},  // quadruple bogey
      {6, 4, 0, -3},  // double bogey
      {5, 4, 1, -1},  // bogey
      {4, 4, 2, 0},   // par
      {3, 4, 3, 2},   // birdie
      {2, 4, 4, 5},   // eagle
      {1, 4, 5, 8},   // albatross
      {1, 5, 5, 8},   // condor
      {1, 3, 4, 5},   // an ace on a par 3 is an eagle
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::StablefordPoints(c.strokes, c.par), c.points) << c.strokes << " on " << c.par;
    EXPECT_EQ(Engine::ModifiedStablefordPoints(c.strokes, c.par), c.modified) << c.strokes << " on " << c.par;
  }
}

TEST(PlayScoringTest, AHandicapGivesAStrokeOnTheHardestHolesFirst) {
  struct Case {
    int handicap;
    int strokeIndex;
    int strokes;
  };
  // A handicap above 18 goes round the holes again: 20 gives one stroke everywhere and a second on
  // stroke indexes 1 and 2, hence 2 strokes at index 2 but 1 at index 3. A negative handicap gives
  // none, even on the hardest hole.
  const Case cases[] = {
      {0, 1, 0}, {-4, 1, 0}, {5, 5, 1}, {5, 6, 0}, {18, 18, 1}, {20, 2, 2}, {20, 3, 1}, {36, 18, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Engine::HandicapStrokes(c.handicap, c.strokeIndex), c.strokes) << c.handicap << " @" << c.strokeIndex;
}

// A round of holes, each the strokes of every golfer; the par of every hole is 4.
struct RoundCase {
  const char* what;
  int type;
  std::vector<std::vector<int>> holes;  // strokes by golfer
  // In the unit of the format: strokes relative to par, or points for Stableford.
  std::vector<int> totals;              // each golfer's total after the round
  // A golfer's index, not a side's: the best ball row expects 2, the first golfer of the second
  // side.
  int leader;                           // the sole leader (-1 shared)
};

TEST(PlayScoringTest, StrokeAndPointsFormatsTotalTheirHolesAndNameTheirLeader) {
  constexpr int kPar = 4;
  // Golfers 0 and 1 are one side, 2 and 3 the other, in the two-a-side formats.
  const RoundCase cases[] = {
      {"stroke play: strokes against par", TYPEOFPLAY_STROKE, {{4, 5}, {3, 6}}, {-1, 3}, 0},
      {"stroke play level", TYPEOFPLAY_STROKE, {{4, 5}, {5, 4}}, {1, 1}, -1},
      {"Stableford: the most points win", TYPEOFPLAY_STABLEFORD, {{3, 6}, {5, 2}}, {4, 4}, -1},
      {"Stableford: a blow-up costs only its hole", TYPEOFPLAY_STABLEFORD, {{9, 4}, {3, 5}}, {3, 3}, -1},
      {"Stableford: par, birdie", TYPEOFPLAY_STABLEFORD, {{4, 5}, {3, 4}}, {5, 3}, 0},
      {"best ball: the side's best each hole", TYPEOFPLAY_BEST_BALL, {{5, 3, 4, 4}, {6, 6, 4, 5}}, {1, 1, 0, 0}, 2},
      {"four-ball: the better ball of each side",
       TYPEOFPLAY_FOUR_BALL,
       {{4, 6, 5, 5}, {7, 3, 5, 4}},
       {-1, -1, 1, 1},
       0},
  };
  for (const RoundCase& c : cases) {
    const int golfers = static_cast<int>(c.totals.size());
    const int sideSize = Engine::SideSize(c.type);
    std::vector<int> totals(static_cast<std::size_t>(golfers), 0);
    for (const std::vector<int>& hole : c.holes) {
      std::vector<GolferHole> all;
      for (int strokes : hole) all.push_back(Strokes(strokes));
      for (int g = 0; g < golfers; ++g) {
        // Integer division rounds down to the side's first golfer: with sides of two, golfer 3
        // gives 3 / 2 * 2 = 2. The number of golfers must be a multiple of the side size, or the
        // copy below runs past the end.
        const int first = g / sideSize * sideSize;
        const std::vector<GolferHole> side(all.begin() + first, all.begin() + first + sideSize);
        // In the side formats both partners get the side's score. In the best ball row side 0
        // makes 5 and 3, then 6 and 6, so each partner totals -1 + 2 = 1.
        totals[static_cast<std::size_t>(g)] += Engine::HoleScore(c.type, kPar, all[static_cast<std::size_t>(g)], side);
      }
    }
    EXPECT_EQ(totals, c.totals) << c.what;
    // Partners share their total: the leader is the first of the leading side, alone.
    std::vector<int> sides;
    // One entry per side, because partners have equal totals and would otherwise tie with each
    // other, leaving no sole leader.
    for (int g = 0; g < golfers; g += sideSize) sides.push_back(totals[static_cast<std::size_t>(g)]);
    const int side = Engine::SoleLeader(sides, Engine::HighestWins(c.type));
    // SoleLeader answers with a position among the sides, which is scaled back to a golfer's
    // index; -1 must be passed on unscaled.
    EXPECT_EQ(side < 0 ? -1 : side * sideSize, c.leader) << c.what;
  }
}

TEST(PlayScoringTest, EveryStrokeCountingTypeTotalsNetStrokes) {
  constexpr int kPar = 4;
  // Golfer 0 makes 5 with a stroke received (a net 4), golfer 1 a gross 4 with none; in the
  // two-a-side types golfers 2 and 3 are a side of two 6s. Net, golfer 0's side wins or ties.
  const GolferHole hole[] = {Strokes(5, 4), Strokes(4), Strokes(6), Strokes(6)};
  // A net 4 on a par 4 is level par, so the stroke types expect 0 and Stableford expects the 2
  // points of a par. Scored on the gross 5, they would give 1 and 1.
  const struct {
    int type;
    int total;
  } cases[] = {
      {TYPEOFPLAY_STROKE, 0},    {TYPEOFPLAY_BEST_BALL, 0},  {TYPEOFPLAY_FOUR_BALL, 0},
      {TYPEOFPLAY_FOURSOMES, 0}, {TYPEOFPLAY_STABLEFORD, 2},
  };
  for (const auto& c : cases) {
    // Golfer 0 alone, so the side's best is his own net.
    EXPECT_EQ(Engine::HoleScore(c.type, kPar, hole[0], {hole[0]}), c.total) << c.type;
  }
  // The side's best is its best net, not its best gross.
  EXPECT_EQ(Engine::HoleScore(TYPEOFPLAY_BEST_BALL, kPar, hole[1], {Strokes(4), Strokes(6, 3)}), -1);
  // A hole without a score earns nothing.
  EXPECT_EQ(Engine::HoleScore(TYPEOFPLAY_STABLEFORD, 4, GolferHole(), {}), 0);
  // Taking the missing score as zero strokes would give 0 - 4 = -4 and put an unplayed hole in the
  // lead.
  EXPECT_EQ(Engine::HoleScore(TYPEOFPLAY_STROKE, 4, GolferHole(), {}), 0);
}

TEST(PlayScoringTest, MatchTypesWinHolesBySideValueAndStopCountingOnceDecided) {
  constexpr int kPar = 4;
  struct Case {
    const char* what;
    int type;
    std::vector<std::vector<int>> holes;  // strokes by golfer; sides of SideSize golfers
    // The planned length, which may differ from the holes listed: fewer are a match still under
    // way, more are sudden death.
    int roundHoles;
    int leader;
    int up;
    bool decided;
    // How many holes entered the standing. In the first row side 0 is 3 up after three holes, and
    // two halves leave 3 up with 2 to play, so counting stops at 5 and the two holes lost
    // afterwards change nothing.
    int counted;
  };
  const Case cases[] = {
      {"match: 3 and 2, the holes after it count for nothing",
       TYPEOFPLAY_MATCH,
       {{3, 4}, {4, 5}, {4, 5}, {4, 4}, {5, 5}, {6, 4}, {6, 3}},
       7,
       0,
       3,
       true,
       5},
      {"match: the last hole decides", TYPEOFPLAY_MATCH, {{4, 5}, {5, 5}, {5, 4}, {3, 4}}, 4, 0, 1, true, 4},
      {"match: all square after the round", TYPEOFPLAY_MATCH, {{4, 5}, {5, 4}}, 2, -1, 0, false, 2},
      {"match: sudden death is decided by the first hole won",
       TYPEOFPLAY_MATCH,
       {{4, 5}, {5, 4}, {4, 4}, {4, 3}},
       2,
       1,
       1,
       true,
       4},
      {"best ball match: the better of each side",
       TYPEOFPLAY_BEST_BALL_MATCH,
       {{5, 3, 4, 4}, {4, 6, 5, 5}},
       18,
       0,
       2,
       false,
       2},
      {"best ball match: halved on the better balls", TYPEOFPLAY_BEST_BALL_MATCH, {{5, 3, 3, 9}}, 18, -1, 0, false, 1},
      // Side 0: par and bogey (0, -1: 0 is better); side 1: birdie and a blow-up (+2).
      {"modified Stableford: the side with more points",
       TYPEOFPLAY_MODIFIED_STABLEFORD,
       {{4, 5, 3, 8}},
       18,
       1,
       1,
       false,
       1},
      {"modified Stableford: an eagle beats two birdies",
       TYPEOFPLAY_MODIFIED_STABLEFORD,
       {{2, 7, 3, 3}},
       18,
       0,
       1,
       false,
       1},
      {"scramble: the side's one ball", TYPEOFPLAY_SCRAMBLE, {{4, 4, 5, 5}, {3, 3, 3, 3}}, 18, 0, 1, false, 2},
  };
  for (const Case& c : cases) {
    const int sideSize = Engine::SideSize(c.type);
    std::vector<SideStrokes> holes;
    for (const std::vector<int>& hole : c.holes) {
      SideStrokes values;
      for (std::size_t first = 0; first < hole.size(); first += static_cast<std::size_t>(sideSize)) {
        std::vector<GolferHole> members;
        // Needs a stroke count for each member of each side, so a row's length must be a multiple
        // of the side size.
        for (int m = 0; m < sideSize; ++m) members.push_back(Strokes(hole[first + static_cast<std::size_t>(m)]));
        // Standing isn't told the type of play, so the value must already settle whether low
        // strokes or high points win. A side counts its better member, not the sum: an eagle and a
        // 7 (5 and -3) beat two birdies (2 and 2), though the sums are 2 against 4.
        values.push_back(Engine::SideHoleValue(c.type, kPar, members));
      }
      holes.push_back(values);
    }
    const Engine::MatchStanding standing = Engine::Standing(holes, 2, c.roundHoles);
    EXPECT_EQ(standing.leader, c.leader) << c.what;
    EXPECT_EQ(standing.holesUp, c.up) << c.what;
    EXPECT_EQ(standing.decided, c.decided) << c.what;
    EXPECT_EQ(standing.counted, c.counted) << c.what;
    // Each side's total is its standing: up for the leader, down for the other.
    if (c.leader >= 0) {
      EXPECT_EQ(Engine::SideStanding(holes, 2, c.leader, c.roundHoles), c.up) << c.what;
      // With two sides, 1 - leader is the other one. For a leader of -1 it would name side 2,
      // which doesn't exist, hence the condition around these checks.
      EXPECT_EQ(Engine::SideStanding(holes, 2, 1 - c.leader, c.roundHoles), -c.up) << c.what;
    }
  }
}

TEST(PlayScoringTest, BingoBangoBongoGivesAPointForEachOfTheThreeFirsts) {
  struct Case {
    // The golfer who earned each of the three points, or -1 for nobody. One golfer may take
    // several: {1, 1, 1} gives golfer 1 three points.
    int onGreen, nearest, in;
    std::vector<int> points;
  };
  const Case cases[] = {
      {0, 1, 2, {1, 1, 1}},    {1, 1, 1, {0, 3, 0}}, {2, -1, 0, {1, 0, 1}},  // the nearest shared: no point
      {-1, -1, -1, {0, 0, 0}}, {5, 0, 0, {2, 0, 0}},                         // an index that is no golfer earns nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(Engine::BingoBangoBongoPoints(3, c.onGreen, c.nearest, c.in), c.points) << c.onGreen << c.nearest << c.in;
}

TEST(PlayScoringTest, PlacesShareTiesAndFollowTheDirection) {
  // Tied golfers share the better place and the places they fill are skipped. With low winning, -1
  // is first, 0 second and both 3s third; with high winning, the 3s share first and the 0 comes
  // third.
  EXPECT_EQ(Engine::Places({3, -1, 3, 0}, false), (std::vector<int>{3, 1, 3, 2}));
  EXPECT_EQ(Engine::Places({3, -1, 3, 0}, true), (std::vector<int>{1, 4, 1, 3}));
  EXPECT_EQ(Engine::SoleLeader({3, -1, 3, 0}, true), -1);
  // The result is the index of the lowest score, not the score itself.
  EXPECT_EQ(Engine::SoleLeader({3, -1, 3, 0}, false), 1);
  EXPECT_EQ(Engine::SoleLeader({}, false), -1);
}

// One golfer's hole for the side bets.
struct Shot {
  // The bet table names fields with designated initializers, which C++ accepts only in declaration
  // order, so moving a field here can break its rows.
  int strokes = 4;
  int putts = 2;
  bool teeOnGreen = false;
  // Negative while there is no distance; a default of 0 would read as a ball at the pin and win
  // any nearest contest.
  float teeToPin = -1.0f;
  float drive = -1.0f;
  bool missedGreen = false;
  bool bunker = false;
  bool water = false;
  bool chipIn = false;
};

GolferHole HoleOf(const Shot& shot) {
  // No net is given, so net equals gross and these bets can't show which of the two a winner is
  // judged by.
  GolferHole hole = Strokes(shot.strokes);
  hole.putts = shot.putts;
  hole.teeShotOnGreen = shot.teeOnGreen;
  hole.teeShotToPin = shot.teeToPin;
  hole.driveLength = shot.drive;
  hole.missedGreen = shot.missedGreen;
  hole.fromBunker = shot.bunker;
  hole.inWater = shot.water;
  hole.chippedIn = shot.chipIn;
  return hole;
}

TEST(PlayScoringTest, AnAchievementPaysEveryGolferWhoMakesItAContestOnlyItsSoleWinner) {
  struct Case {
    const char* what;
    // The number HoleBetWinners knows the bet by; a number it doesn't know, such as 13 in the last
    // row, has no winners.
    int bet;
    int par;
    std::vector<Shot> golfers;
    std::vector<int> winners;
  };
  // A contest won by nearest or longest isn't handed down. In the second greenie row golfer 1 is
  // nearest at 40 but makes 4 on the par 3, and golfer 0 wins nothing despite his par.
  const Case cases[] = {
      {"low ball", 4, 4, {{.strokes = 4}, {.strokes = 3}, {.strokes = 5}}, {1}},
      {"low ball tied", 4, 4, {{.strokes = 3}, {.strokes = 3}, {.strokes = 5}}, {}},
      {"low putt", 8, 4, {{.putts = 2}, {.putts = 1}}, {1}},
      {"low putt tied", 8, 4, {{.putts = 1}, {.putts = 1}}, {}},
      {"ace", 3, 3, {{.strokes = 1, .putts = 0}, {.strokes = 3}}, {0}},
      {"no ace", 3, 3, {{.strokes = 2}, {.strokes = 3}}, {}},
      {"greenie: nearest from the tee, then par",
       5,
       3,
       {{.strokes = 3, .teeOnGreen = true, .teeToPin = 90.0f}, {.strokes = 3, .teeOnGreen = true, .teeToPin = 40.0f}},
       {1}},
      {"greenie lost by missing par",
       5,
       3,
       {{.strokes = 3, .teeOnGreen = true, .teeToPin = 90.0f}, {.strokes = 4, .teeOnGreen = true, .teeToPin = 40.0f}},
       {}},
      {"no greenie on a par 4", 5, 4, {{.strokes = 3, .teeOnGreen = true, .teeToPin = 40.0f}, {}}, {}},
      {"sandy", 6, 4, {{.strokes = 4, .bunker = true}, {.strokes = 5, .bunker = true}}, {0}},
      {"birdie", 7, 4, {{.strokes = 3}, {.strokes = 4}}, {0}},
      {"two birdies both pay", 7, 4, {{.strokes = 3}, {.strokes = 2}, {.strokes = 5}}, {0, 1}},
      {"two aces", 3, 3, {{.strokes = 1}, {.strokes = 1}}, {0, 1}},
      {"two sandies", 6, 4, {{.strokes = 4, .bunker = true}, {.strokes = 3, .bunker = true}}, {0, 1}},
      {"two up and downs", 9, 4, {{.strokes = 4, .missedGreen = true}, {.strokes = 4, .missedGreen = true}}, {0, 1}},
      {"two splashies", 10, 5, {{.strokes = 5, .water = true}, {.strokes = 4, .water = true}}, {0, 1}},
      {"two chip-ins", 12, 4, {{.chipIn = true}, {.chipIn = true}, {}}, {0, 1}},
      {"long drive tied", 11, 4, {{.drive = 9000.0f}, {.drive = 9000.0f}}, {}},
      {"up and down", 9, 4, {{.strokes = 4, .missedGreen = true}, {.strokes = 4}}, {0}},
      {"no up and down with a bogey", 9, 4, {{.strokes = 5, .missedGreen = true}, {.strokes = 4}}, {}},
      {"splashy", 10, 5, {{.strokes = 5, .water = true}, {.strokes = 4}}, {0}},
      {"long drive in the fairway", 11, 4, {{.drive = 9000.0f}, {.drive = 9500.0f}, {}}, {1}},
      {"no long drive on a par 3", 11, 3, {{.drive = 9000.0f}, {}}, {}},
      {"chip-in", 12, 4, {{.chipIn = true}, {}}, {0}},
      {"no bet of that number", 13, 4, {{.strokes = 1}, {}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<GolferHole> golfers;
    for (const Shot& shot : c.golfers) golfers.push_back(HoleOf(shot));
    EXPECT_EQ(Engine::HoleBetWinners(c.bet, c.par, golfers), c.winners) << c.what;
  }
}

TEST(PlayScoringTest, EachOtherGolferPaysEachWinnerTheStake) {
  // The winner collects from each of the others, 2 * 50 = 100, and the payouts of a hole add up to
  // zero.
  EXPECT_EQ(Engine::BetPayouts({1}, 3, 50), (std::vector<int>{-50, 100, -50}));
  // Two birdies among three: each birdie is paid by the two others.
  EXPECT_EQ(Engine::BetPayouts({0, 1}, 3, 50), (std::vector<int>{50, 50, -100}));
  // When everyone wins there is nobody left to pay, so winners don't pay each other.
  EXPECT_EQ(Engine::BetPayouts({0, 1}, 2, 50), (std::vector<int>{0, 0}));
  EXPECT_EQ(Engine::BetPayouts({}, 3, 50), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Engine::BetPayouts({0}, 2, 0), (std::vector<int>{0, 0}));
  // Indexes outside the golfers are ignored on both sides of the bet: nobody is paid, and nobody
  // is charged 50 for a winner who doesn't exist.
  EXPECT_EQ(Engine::BetPayouts({3, -1}, 2, 50), (std::vector<int>{0, 0}));
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/CourseStatsFile.h"
#include "Support/TestFolders.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Stats.h"

namespace {

constexpr float kYard = 36.0f;

// One stroke of a hole: where it was played from, where the ball came to
// rest, how far it went, the penalty strokes it cost and whether it was a putt.
struct Stroke {
  DWORD from;
  DWORD rest;
  float yards;
  int penalty = 0;
  bool putt = false;
};

// A golfer on a hole of a par, whose strokes the test plays by hand as the
// kernel's round would record them.
class HoleFixture {
 public:
  HoleFixture(int number, int par) : hole(MakeHole(number, par)) {
    golfer.SetCurrentHole(&hole);
    golfer.RunningHoleNumber(number);
  }

  void Play(const Stroke& stroke) {
    golfer.GetLastSpot()->SetAttribute(0);
    *golfer.GetLastSpot() = Position(0.0f, 0.0f, 0.0f);
    golfer.GetLastSpot()->SetAttribute(stroke.from);
    *golfer.GetBallPosition() = Position(0.0f, 0.0f, stroke.yards * kYard);
    golfer.GetBallPosition()->SetAttribute(stroke.rest);
    golfer.SetDistanceHit(stroke.yards * kYard);
    golfer.SetStrokesThisHole(golfer.GetStrokesThisHole() + 1 + stroke.penalty);
    if (stroke.putt) golfer.SetPuttsThisHole(golfer.GetPuttsThisHole() + 1);
    golfer.SetLastClub(stroke.putt ? 13 : 4);
    golfer.AfterStrokeStats();
  }

  void Finish(bool lastHole) { golfer.InHoleStats(lastHole); }

  static CHole MakeHole(int number, int par) {
    CourseData::HoleRecord record;
    record.par = par;
    record.linePoints = 2;
    record.line[1] = APosition(0.0f, 0.0f, 400.0f * kYard);
    record.pins[0] = APosition(0.0f, 0.0f, 400.0f * kYard);
    return CHole(static_cast<UINT>(number), record, nullptr);
  }

  CHole hole;
  HumanPlayer golfer{"Ada"};
};

constexpr DWORD kTee = LIE_TEE_BOX | LIE_ON_THE_TEE;
constexpr DWORD kFairway = LIE_FAIRWAY;
constexpr DWORD kRough = LIE_ROUGH;
constexpr DWORD kSand = LIE_BUNKER;
constexpr DWORD kGreen = LIE_GREEN;
constexpr DWORD kHoled = LIE_IN_THE_HOLE;
constexpr DWORD kWater = LIE_WATER;

TEST(StatsTest, EachHoleCountsWhatItsStrokesDid) {
  struct Expect {
    int birdies, pars, bogeys, drives, fairways, greensInReg, putts, regPutts, sandChances, sandSaves, scrambleChances,
        scrambles, chipIns;
  };
  const struct Case {
    const char* what;
    int par;
    std::vector<Stroke> strokes;
    Expect expect;
    DWORD flags;
  } cases[] = {
      {"a birdie: fairway, green in two, one putt",
       4,
       {{kTee, kFairway, 260}, {kFairway, kGreen, 130}, {kGreen, kHoled, 4, 0, true}},
       {1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
       HOLESTAT_DRIVE | HOLESTAT_FAIRWAY | HOLESTAT_GREEN_IN_REGULATION},
      {"a par 3 in regulation: no drive counted",
       3,
       {{kTee, kGreen, 170}, {kGreen, kGreen, 8, 0, true}, {kGreen, kHoled, 1, 0, true}},
       {0, 1, 0, 0, 0, 1, 2, 2, 0, 0, 0, 0, 0},
       HOLESTAT_GREEN_IN_REGULATION},
      {"a sand save: rough, bunker, out to a foot, in",
       4,
       {{kTee, kRough, 250}, {kRough, kSand, 140}, {kSand, kGreen, 15}, {kGreen, kHoled, 1, 0, true}},
       {0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 0},
       HOLESTAT_DRIVE | HOLESTAT_SAND_CHANCE | HOLESTAT_SAND_SAVE},
      {"out of the sand but two putts: no save, no scramble",
       4,
       {{kTee, kFairway, 250},
        {kFairway, kSand, 140},
        {kSand, kGreen, 15},
        {kGreen, kGreen, 9, 0, true},
        {kGreen, kHoled, 1, 0, true}},
       {0, 0, 1, 1, 1, 0, 2, 0, 1, 0, 1, 0, 0},
       HOLESTAT_DRIVE | HOLESTAT_FAIRWAY | HOLESTAT_SAND_CHANCE},
      {"a chip-in for birdie after a missed green",
       4,
       {{kTee, kFairway, 250}, {kFairway, kRough, 150}, {kRough, kHoled, 12}},
       {1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1},
       HOLESTAT_DRIVE | HOLESTAT_FAIRWAY | HOLESTAT_CHIP_IN},
      {"holed out of a bunker: a save and a chip-in",
       4,
       {{kTee, kFairway, 250}, {kFairway, kSand, 150}, {kSand, kHoled, 12}},
       {1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1},
       HOLESTAT_DRIVE | HOLESTAT_FAIRWAY | HOLESTAT_SAND_CHANCE | HOLESTAT_SAND_SAVE | HOLESTAT_CHIP_IN},
      {"water: the penalty makes the green late",
       4,
       {{kTee, kWater, 230, 1}, {kRough, kGreen, 120}, {kGreen, kHoled, 3, 0, true}},
       {0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0},
       HOLESTAT_DRIVE},
      {"a hole in one is no chip-in",
       3,
       {{kTee, kHoled, 165}},
       {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
       HOLESTAT_GREEN_IN_REGULATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoleFixture fixture(3, c.par);
    for (const Stroke& stroke : c.strokes) fixture.Play(stroke);
    fixture.Finish(false);
    const PlayerStats* round = fixture.golfer.GetRoundStats();
    ASSERT_NE(round, nullptr);
    const StatCounts& n = round->Counts();
    EXPECT_EQ(n.holes, 1);
    EXPECT_EQ(n.birdies, c.expect.birdies);
    EXPECT_EQ(n.pars, c.expect.pars);
    EXPECT_EQ(n.bogeys, c.expect.bogeys);
    EXPECT_EQ(n.drives, c.expect.drives);
    EXPECT_EQ(n.fairwayDrives, c.expect.fairways);
    EXPECT_EQ(n.regulationGreens, c.expect.greensInReg);
    EXPECT_EQ(n.putts, c.expect.putts);
    EXPECT_EQ(n.regulationPutts, c.expect.regPutts);
    EXPECT_EQ(n.sandSaveChances, c.expect.sandChances);
    EXPECT_EQ(n.sandSaves, c.expect.sandSaves);
    EXPECT_EQ(n.scrambleChances, c.expect.scrambleChances);
    EXPECT_EQ(n.scrambles, c.expect.scrambles);
    EXPECT_EQ(n.chipIns, c.expect.chipIns);
    EXPECT_EQ(n.rounds, 0);

    // The hole's own statistics keep its record; the other holes' saw nothing.
    const auto* hole = static_cast<const HoleStats*>(fixture.golfer.GetHoleStats(3));
    ASSERT_NE(hole, nullptr);
    ASSERT_EQ(hole->Entries().size(), 1u);
    EXPECT_EQ(hole->Entries()[0].hole, 3);
    EXPECT_EQ(hole->Entries()[0].par, c.par);
    EXPECT_EQ(hole->Entries()[0].flags, c.flags);
    EXPECT_EQ(hole->NumHoles(), 1);
    EXPECT_EQ(fixture.golfer.GetHoleStats(4)->NumHoles(), 0);
    EXPECT_TRUE(static_cast<const HoleStats*>(fixture.golfer.GetHoleStats(4))->Entries().empty());
    // The career counts the same hole.
    EXPECT_EQ(fixture.golfer.GetStats()->NumHoles(), 1);
    EXPECT_EQ(fixture.golfer.GetStats()->NumBirdies(), c.expect.birdies);
    EXPECT_TRUE(round->CountsAgree());
  }
}

TEST(StatsTest, AStrokeTakenBackIsForgottenAndTheLastHoleCountsARound) {
  HoleFixture fixture(1, 4);
  fixture.Play({kTee, kRough, 240});
  // A mulligan: the rough drive is taken back and played again into the fairway.
  fixture.golfer.SetStrokesThisHole(0);
  fixture.golfer.TakeBackStrokeStats();
  fixture.Play({kTee, kFairway, 255});
  fixture.Play({kFairway, kGreen, 140});
  fixture.Play({kGreen, kHoled, 2, 0, true});
  fixture.Finish(true);
  const PlayerStats& round = *fixture.golfer.GetRoundStats();
  EXPECT_EQ(round.NumFairwayDrives(), 1);
  EXPECT_EQ(round.NumDrives(), 1);
  EXPECT_EQ(round.NumRounds(), 1);
  EXPECT_FLOAT_EQ(round.AverageDistance(), 255.0f);
  EXPECT_EQ(fixture.golfer.GetStats()->NumRounds(), 1);

  // A new round clears the round's statistics, not the career's.
  fixture.golfer.ClearStats();
  EXPECT_EQ(fixture.golfer.GetRoundStats()->NumHoles(), 0);
  EXPECT_TRUE(static_cast<const HoleStats*>(fixture.golfer.GetHoleStats(1))->Entries().empty());
  EXPECT_EQ(fixture.golfer.GetStats()->NumHoles(), 1);

  // A copy of the golfer has its own statistics, counting for the copy.
  HumanPlayer copy(fixture.golfer);
  EXPECT_NE(copy.GetStats(), fixture.golfer.GetStats());
  EXPECT_EQ(copy.GetStats()->GetPlayer(), &copy);
  EXPECT_EQ(copy.GetRoundStats()->GetPlayer(), &copy);
  EXPECT_EQ(copy.GetHoleStats(18)->GetPlayer(), &copy);
  EXPECT_EQ(copy.GetStats()->NumHoles(), 1);
}

// Sets every bounded whole-number count to its highest stored value, as a file may.
struct LargestCounts {
  template <class T>
  void operator()(const char*, T&) {}
  template <class T, class Bound>
  void operator()(const char*, T& field, Bound, Bound highest) {
    if constexpr (std::is_integral_v<T>) field = static_cast<T>(highest);
  }
  template <class T>
  void operator()(const char*, std::vector<T>&, std::size_t) {}
};

TEST(StatsTest, CountsAsLargeAsAFileMayHoldAreComparedWithoutOverflow) {
  PlayerStats stats;
  LargestCounts largest;
  stats.VisitStored(largest);
  // Seven scores of the most holes each are more than the holes.
  EXPECT_FALSE(stats.CountsAgree());
}

TEST(StatsTest, AveragesOfNothingAreZeroAndTheHandicapFollowsTheScores) {
  PlayerStats none;
  EXPECT_EQ(none.AverageDistance(), 0.0f);
  EXPECT_EQ(none.CalHandicap(), 0);
  EXPECT_EQ(none.Par3(), 0.0f);
  EXPECT_EQ(none.Par4(), 0.0f);
  EXPECT_EQ(none.Par5(), 0.0f);
  EXPECT_EQ(none.SandSaves(), 0.0f);
  EXPECT_EQ(none.Scramble(), 0.0f);
  EXPECT_EQ(none.Birdies(), 0.0f);

  const struct {
    int holes, strokes, par, handicap;
  } cases[] = {
      {18, 72, 72, 0},                        // scratch
      {18, 68, 72, 0},                        // better than scratch still has none
      {18, 90, 72, 17},                       // 18 over: 96% of it
      {9, 45, 36, 17},                        // nine holes count as half a round
      {36, 200, 144, 27}, {18, 200, 72, 36},  // held to 36
  };
  for (const auto& c : cases) {
    StatCounts counts;
    counts.holes = c.holes;
    counts.strokes = c.strokes;
    counts.par = c.par;
    PlayerStats stats;
    stats.SetCounts(counts);
    EXPECT_EQ(stats.CalHandicap(), c.handicap) << c.holes << " " << c.strokes;
  }

  StatCounts counts;
  counts.holes = 4;
  counts.birdies = 2;
  counts.parHoles[0] = 1;
  counts.parStrokes[0] = 2;
  counts.parHoles[2] = 2;
  counts.parStrokes[2] = 11;
  counts.sandSaveChances = 4;
  counts.sandSaves = 1;
  counts.scrambleChances = 3;
  counts.scrambles = 2;
  PlayerStats stats;
  stats.SetCounts(counts);
  EXPECT_FLOAT_EQ(stats.Birdies(), 9.0f);  // per 18 holes
  EXPECT_FLOAT_EQ(stats.Par3(), 2.0f);
  EXPECT_FLOAT_EQ(stats.Par5(), 5.5f);
  EXPECT_FLOAT_EQ(stats.SandSaves(), 0.25f);
  EXPECT_FLOAT_EQ(stats.Scramble(), 2.0f / 3.0f);
}

TEST(StatsTest, ACourseKeepsItsBestRoundAndTotalsAndReadsThemBack) {
  CourseStatsData data;
  CourseStats empty(&data);
  EXPECT_EQ(empty.BestRound(), 0);
  EXPECT_EQ(empty.TotalAverageScore(), 0.0f);
  EXPECT_EQ(empty.TotalPar(), 0);
  EXPECT_EQ(empty.TotalYards(), 0);

  StatCounts first;
  first.holes = 18;
  first.strokes = 78;
  first.par = 72;
  first.yards = 6400;
  first.birdies = 2;
  first.eagles = 1;
  first.pars = 9;
  first.bogeys = 4;
  first.doubleBogeys = 1;
  first.other = 1;
  first.drives = 14;
  first.fairwayDrives = 7;
  first.regulationGreens = 9;
  first.putts = 32;
  first.holesInOne = 1;
  StatCounts second = first;
  second.strokes = 71;
  second.birdies = 4;
  data.AddRound(first);
  data.AddRound(second);
  data.AddRound(StatCounts{});  // a round of no holes is no round
  data.AddHole(1, 4);
  data.AddHole(1, 5);
  data.AddHole(0, 4);
  data.AddHole(19, 4);
  EXPECT_EQ(data.holePlays[0], 2u);
  EXPECT_EQ(data.holeStrokes[0], 9u);

  CourseStats stats(&data);
  EXPECT_EQ(stats.BestRound(), 71);
  EXPECT_EQ(stats.TotalNumRounds(), 2);
  EXPECT_FLOAT_EQ(stats.TotalAverageScore(), 74.5f);
  // Score shares are of the 36 holes played.
  EXPECT_FLOAT_EQ(stats.TotalBirdies(), (2 + 1 + 4 + 1) / 36.0f);
  EXPECT_FLOAT_EQ(stats.TotalPars(), 18 / 36.0f);
  EXPECT_FLOAT_EQ(stats.TotalBogeys(), 8 / 36.0f);
  EXPECT_FLOAT_EQ(stats.TotalOther(), 4 / 36.0f);
  EXPECT_EQ(stats.TotalNumHolesInOne(), 2);
  EXPECT_EQ(stats.TotalPar(), 72);
  EXPECT_EQ(stats.TotalYards(), 6400);
  EXPECT_FLOAT_EQ(stats.TotalDriveAccuracy(), 0.5f);
  EXPECT_FLOAT_EQ(stats.TotalGreensInReg(), 0.5f);
  EXPECT_FLOAT_EQ(stats.TotalPuttsPerHole(), 64.0f / 36.0f);

  // Written and read back whole; a damaged file changes nothing.
  const std::string folder = Support::MakeTempFolder("coursestats");
  const std::string path = folder + "/Gorsebeck.tcs";
  ASSERT_EQ(Engine::WriteCourseStatsFile(path.c_str(), data), ERROR_SUCCESS);
  CourseStats loaded;
  ASSERT_TRUE(loaded.Load(path.c_str()));
  EXPECT_EQ(loaded.BestRound(), 71);
  EXPECT_EQ(loaded.TotalNumRounds(), 2);
  EXPECT_EQ(loaded.NumStrokes(), 149);

  std::string bytes = Support::ReadTextFile(path);
  bytes[bytes.size() / 2] ^= 0x01;
  ASSERT_TRUE(Support::WriteTextFile(path, bytes));
  EXPECT_FALSE(loaded.Load(path.c_str()));
  EXPECT_EQ(loaded.BestRound(), 71);
  EXPECT_FALSE(loaded.Load((folder + "/missing.tcs").c_str()));

  // Counts that disagree with their rounds are refused even with a good checksum.
  CourseStatsData liar = data;
  liar.bestRound = 60;  // better than any round could average to
  liar.counts.strokes = 100;
  ASSERT_EQ(Engine::WriteCourseStatsFile(path.c_str(), liar), ERROR_SUCCESS);
  EXPECT_FALSE(loaded.Load(path.c_str()));
  EXPECT_EQ(loaded.NumStrokes(), 149);

  loaded.Clear();
  EXPECT_EQ(loaded.BestRound(), 0);
  EXPECT_EQ(loaded.TotalNumRounds(), 0);
}

// A finished round goes into the course's file: the first makes it (and its folder), the next
// adds to it; a damaged file is kept as it is for the player to see, not replaced by one round.
TEST(StatsTest, ARoundIsAddedToTheCoursesFileAndADamagedFileIsKept) {
  StatCounts round;
  round.holes = 2;
  round.strokes = 9;
  round.par = 8;
  round.pars = 1;
  round.bogeys = 1;
  int holes[CourseData::kMaxHoles] = {};
  holes[0] = 4;
  holes[1] = 5;
  const std::string folder = Support::MakeTempFolder("roundfile") + "/Course Stats";
  const std::string path = folder + "/course.sta";
  ASSERT_TRUE(AddRoundToStatsFile(path.c_str(), round, holes));
  round.strokes = 8;
  holes[1] = 4;
  ASSERT_TRUE(AddRoundToStatsFile(path.c_str(), round, holes));
  CourseStatsData data;
  ASSERT_EQ(Engine::ReadCourseStatsFile(path.c_str(), data), ERROR_SUCCESS);
  EXPECT_EQ(data.rounds, 2u);
  EXPECT_EQ(data.bestRound, 8u);
  EXPECT_EQ(data.counts.strokes, 17);
  EXPECT_EQ(data.holePlays[0], 2u);
  EXPECT_EQ(data.holeStrokes[1], 9u);
  EXPECT_EQ(data.holePlays[2], 0u);

  EXPECT_FALSE(AddRoundToStatsFile(path.c_str(), StatCounts{}, holes));  // no holes, no round
  std::string bytes = Support::ReadTextFile(path);
  bytes[bytes.size() / 2] ^= 0x01;
  ASSERT_TRUE(Support::WriteTextFile(path, bytes));
  EXPECT_FALSE(AddRoundToStatsFile(path.c_str(), round, holes));
  EXPECT_EQ(Support::ReadTextFile(path), bytes);
}

// The readable form a tool makes statistics files from: what it gives is what the page reads back,
// and a text that is not a whole record is refused by its key or its disagreement.
TEST(StatsTest, ACourseRecordsReadableFormGivesTheRecordItDescribes) {
  const std::string holes18 = "HolePlays=2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\n";
  const std::string good = "; two rounds\n[Stats]\nRounds=2\n" + holes18 +
                           "BestRound=76\nHoles=36\nStrokes=156\nBirdies=4\nPar=144\nYards=13468\n";
  CourseStatsData data;
  std::string problem;
  ASSERT_TRUE(Engine::DecodeCourseStatsText(good, data, problem)) << problem;
  EXPECT_EQ(data.rounds, 2u);
  EXPECT_EQ(data.counts.rounds, 2);
  EXPECT_EQ(data.holePlays[17], 2u);
  EXPECT_EQ(data.holeStrokes[0], 0u);  // a key left out is 0
  const std::string path = Support::MakeTempFolder("coursetext") + "/Wrenfold.sta";
  ASSERT_EQ(Engine::WriteCourseStatsFile(path.c_str(), data), ERROR_SUCCESS);
  CourseStats read;
  ASSERT_TRUE(read.Load(path.c_str()));
  EXPECT_EQ(read.BestRound(), 76);
  EXPECT_EQ(read.TotalPar(), 72);
  EXPECT_EQ(read.TotalYards(), 6734);
  EXPECT_FLOAT_EQ(read.TotalBirdies(), 4 / 36.0f);

  struct Case {
    const char* why;
    std::string text;
    const char* named;  // in the problem
  };
  const Case refused[] = {
      {"a hole too few", "[Stats]\nRounds=1\nHolePlays=1,1\nBestRound=70\nStrokes=70\n", "HolePlays"},
      {"a negative count", "[Stats]\nRounds=1\nBestRound=70\nStrokes=70\nPutts=-3\n", "Putts"},
      {"not a number", "[Stats]\nRounds=one\n", "Rounds"},
      {"a best round better than the strokes allow", "[Stats]\nRounds=2\nBestRound=80\nStrokes=150\n", "agree"},
      {"rounds without a best round", "[Stats]\nRounds=1\nStrokes=70\n", "agree"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.why);
    CourseStatsData kept = data;
    problem.clear();
    EXPECT_FALSE(Engine::DecodeCourseStatsText(c.text, kept, problem));
    EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
    EXPECT_EQ(kept.bestRound, 76u);
  }
}

}  // namespace

namespace {

TEST(StatsTest, AHumanGolferCountsEachClubAndKeepsTheRoundsMemorableMoment) {
  HoleFixture fixture(2, 4);
  HumanPlayer& golfer = fixture.golfer;
  auto play = [&](const Stroke& stroke, float power) {
    SWINGINFO_MSG swing;
    swing.power = power;
    golfer.SetSwing(&swing);
    golfer.KeepSwing();
    fixture.Play(stroke);
  };
  play({kTee, kFairway, 280}, 1.0f);
  EXPECT_EQ(golfer.GetMemorableMoment(), nullptr);  // a good drive, not a memorable one
  play({kFairway, kGreen, 150}, 0.8f);
  play({kGreen, kHoled, 25.0f / 3.0f, 0, true}, 0.3f);  // a 25-foot putt
  ASSERT_NE(golfer.GetMemorableMoment(), nullptr);
  EXPECT_EQ(golfer.GetMemorableMoment()->power, 0.3f);
  // A longer memorable stroke takes its place; a shorter one does not.
  play({kTee, kFairway, 310}, 1.05f);
  EXPECT_EQ(golfer.GetMemorableMoment()->power, 1.05f);
  play({kGreen, kHoled, 10.0f, 0, true}, 0.4f);
  EXPECT_EQ(golfer.GetMemorableMoment()->power, 1.05f);

  EXPECT_EQ(golfer.GetClubStats()->shots[4], 3u);
  EXPECT_EQ(golfer.GetClubStats()->shots[13], 2u);
  EXPECT_FLOAT_EQ(golfer.GetClubStats()->longestDistance[4], 310.0f);
  golfer.Initialize();
  EXPECT_EQ(golfer.GetMemorableMoment(), nullptr);
  EXPECT_EQ(golfer.GetClubStats()->shots[4], 3u);  // the clubs' record is the career's
}

}  // namespace

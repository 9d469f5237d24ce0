/*
 * Plays one complete game with three golfers and checks that every set of statistics kept about it
 * tells the same story. Each golfer's per-hole entries are added up by hand, and those sums become
 * the expected values for the round's statistics, the career's, and the course's, both in memory
 * and as saved. No score is fixed in advance, so the checks hold however the golfers happen to
 * play. The game has to reach the end of its round before any figure is compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "RoundFixture.h"
#include "model/Commands/GameCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseInfoC.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Stats.h"

namespace {

// Plays the whole round of a game, the kernel taking every golfer's shot.
class RoundStatsTest : public RoundTest {
 protected:
  void PlayRound(int gameId) {
    CGameCommand game(gameId);
    int holes = 0;
    // The limit of 18 holes stops the loop if the game never reports the end of its round.
    while (!game.IsEndOfRound() && holes < 18) {
      // A failed ASSERT here returns from this helper only, so the caller has to check for itself
      // that the round ended.
      ASSERT_TRUE(game.StartHole());
      PlayOut(gameId);
      game.FinishHole();
      ++holes;
    }
  }
};

TEST_F(RoundStatsTest, APlayedRoundsStatisticsAgreeWithItsScoreCard) {
  LoadHeath();
  std::vector<CPlayer*> golfers = {Select<AIGolfer>("Cal", 0), Select<AIGolfer>("Dee", 0),
                                   Select<CareerPlayer>("Eve", 0)};
  const int id = Start(0);
  PlayRound(id);
  ASSERT_TRUE(CGameCommand(id).IsEndOfRound());

  // 0 means no golfer has been counted yet, since a real round has at least one stroke.
  int best = 0;
  for (CPlayer* golfer : golfers) {
    SCOPED_TRACE(golfer->GetName());
    // What the score card says, hole by hole, from each hole's own record.
    int strokes = 0, par = 0, putts = 0, birdies = 0, pars = 0, greens = 0, regPutts = 0, sandChances = 0,
        sandSaves = 0, scrambles = 0, drives = 0, fairways = 0;
    // The course has four holes; the same 4 returns below in the hole count, the averages and the
    // scramble chances.
    for (int hole = 1; hole <= 4; ++hole) {
      const auto* stats = static_cast<const HoleStats*>(golfer->GetHoleStats(hole));
      ASSERT_NE(stats, nullptr);
      // One round was played, so each hole has exactly one entry; the test must stop here
      // otherwise, because the first entry is read next.
      ASSERT_EQ(stats->Entries().size(), 1u) << hole;
      const HoleStatEntryS& entry = stats->Entries()[0];
      EXPECT_EQ(entry.hole, hole);
      EXPECT_EQ(entry.strokes, golfer->GetStrokesEntry(hole));
      // Holes are numbered from 1 for the golfer but indexed from 0 in the course.
      EXPECT_EQ(entry.par, Engine::LoadedCourse()->GetHoleInfo(hole - 1)->par);
      strokes += entry.strokes;
      par += entry.par;
      putts += entry.putts;
      // The comparisons add 0 or 1. A birdie is exactly one under par, so an eagle counts neither
      // here nor among the pars.
      birdies += entry.strokes - entry.par == -1;
      pars += entry.strokes == entry.par;
      const bool green = (entry.flags & HOLESTAT_GREEN_IN_REGULATION) != 0;
      greens += green;
      regPutts += green ? entry.putts : 0;
      // A scramble is par or better on a hole whose green was missed in regulation: a 4 on a par 4
      // without the green flag counts, a 5 does not.
      scrambles += !green && entry.strokes <= entry.par;
      sandChances += (entry.flags & HOLESTAT_SAND_CHANCE) != 0;
      sandSaves += (entry.flags & HOLESTAT_SAND_SAVE) != 0;
      drives += (entry.flags & HOLESTAT_DRIVE) != 0;
      fairways += (entry.flags & HOLESTAT_FAIRWAY) != 0;
      EXPECT_LE(entry.putts, entry.strokes);
    }
    const PlayerStats& round = *golfer->GetRoundStats();
    const struct {
      const char* what;
      int counted;
      int expected;
    } checks[] = {
        {"holes", round.NumHoles(), 4},
        {"rounds", round.NumRounds(), 1},
        {"strokes", round.NumStrokes(), strokes},
        {"putts", round.NumPutts(), putts},
        {"birdies", round.NumBirdies(), birdies},
        {"pars", round.NumPars(), pars},
        {"greens in regulation", round.NumRegulationGreens(), greens},
        {"putts on greens in regulation", round.NumRegPutts(), regPutts},
        {"sand save chances", round.Counts().sandSaveChances, sandChances},
        {"sand saves", round.Counts().sandSaves, sandSaves},
        {"scramble chances", round.Counts().scrambleChances, 4 - greens},
        {"scrambles", round.Counts().scrambles, scrambles},
        {"drives", round.NumDrives(), drives},
        {"fairways", round.NumFairwayDrives(), fairways},
    };
    for (const auto& check : checks) EXPECT_EQ(check.counted, check.expected) << check.what;
    EXPECT_FLOAT_EQ(round.PuttsPerHole(), putts / 4.0f);
    EXPECT_FLOAT_EQ(round.GreensInReg(), greens / 4.0f);
    // With all four greens hit there is no chance to scramble, and the rate is 0 rather than 0/0.
    // With 2 greens and 1 scramble it is 1 / (4 - 2) = 0.5.
    EXPECT_FLOAT_EQ(round.Scramble(), greens == 4 ? 0.0f : static_cast<float>(scrambles) / (4 - greens));
    EXPECT_TRUE(round.CountsAgree());
    EXPECT_GT(round.NumYards(), 0);
    // The handicap of four holes: 96% of the strokes over par per 18, at least 0.
    const long handicap = std::clamp(std::lround(0.96 * 18.0 * (strokes - par) / 4.0), 0L, 36L);
    // For example, 20 strokes on a par of 16 give 0.96 * 18 * 4 / 4 = 17.28, so 17. A round under
    // par gives 0, and 36 is the most.
    EXPECT_EQ(round.CalHandicap(), handicap);
    EXPECT_EQ(golfer->GetHandicap(), handicap);
    // The career counted the same round.
    ASSERT_NE(golfer->GetStats(), nullptr);
    EXPECT_EQ(golfer->GetStats()->NumStrokes(), strokes);
    EXPECT_EQ(golfer->GetStats()->NumRounds(), 1);
    best = best == 0 ? strokes : std::min(best, strokes);

    // The cast gives null for a golfer who is not a career player, and these checks are then
    // skipped.
    if (auto* pro = dynamic_cast<CareerPlayer*>(golfer)) {
      EXPECT_EQ(pro->EarnedFirstPar(), pars > 0);
      EXPECT_EQ(pro->EarnedFirstBirdie(), birdies > 0);
      EXPECT_EQ(pro->EarnedSubPar(), strokes < par);
      // Four holes are no whole round.
      EXPECT_FALSE(pro->EarnedNoBogeyRound());
    }
  }
  // The course kept the three rounds.
  const CourseStats course(Engine::LoadedCourse()->GetStatsData());
  EXPECT_EQ(course.TotalNumRounds(), 3);
  EXPECT_EQ(course.BestRound(), best);
  // Three golfers with four holes each.
  EXPECT_EQ(course.NumHoles(), 12);

  // The course's statistics file keeps the round of the one golfer of this machine, whom the
  // record book's course page is about.
  char path[MAX_PATH];
  CourseStats saved;
  ASSERT_TRUE(
      saved.Load(CourseInfoC::GetStatsFile(path, &Engine::LoadedCourse()->GetCourseInfo()->GetGuid(), sizeof path)));
  EXPECT_EQ(saved.TotalNumRounds(), 1);
  // Eve is the third golfer, so the file holds her strokes even when another golfer did better.
  // With rounds of 18, 19 and 21 the course in memory says 18 and the file says 21.
  EXPECT_EQ(saved.BestRound(), golfers[2]->GetRoundStats()->NumStrokes());
  EXPECT_EQ(saved.NumHoles(), 4);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/RoundGame.h"
#include "RoundFixture.h"
#include "Support/TestFolders.h"
#include "model/course/Hole.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"

namespace {

class TypesOfPlayTest : public RoundTest {
 protected:
  // Computer golfers A, B, ... in pairing 0 of a round of Wrenfold's first holes.
  int StartRound(int typeOfPlay, int golfers, int holes) {
    Load("Wrenfold", kWrenfold);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(holes);
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(typeOfPlay));
    for (int i = 0; i < golfers; ++i) Select<AIGolfer>(std::string(1, static_cast<char>('A' + i)).c_str(), 0);
    return Start(0);
  }
  Engine::RoundGame& Round(int id) { return *State().FindRound(id); }

  // One stroke of the golfer, as the level plays a turn.
  void PlayTurn(int gameId, int index) {
    PlayerCommand player;
    ASSERT_TRUE(player.Select(gameId, index));
    ASSERT_TRUE(player.StartTurn());
    ASSERT_TRUE(Round(gameId).PlayShot(index));
    player.EndTurn();
    player.FinishTurn();
  }

  // The next hole, each golfer holing out (in playing order) in par and its offset.
  void PlayHole(int id, const std::vector<int>& toPar) {
    CGameCommand game(id);
    ASSERT_TRUE(game.StartHole());
    Engine::RoundGame& round = Round(id);
    const int par = round.GetHole()->Par();
    for (int i = 0; i < round.GetNumPlayers(); ++i) {
      if (round.IsDone(i)) continue;
      CPlayer* golfer = round.GetPlayer(i);
      golfer->SetStrokesThisHole(par + toPar[static_cast<std::size_t>(i)] - 1);
      dynamic_cast<AIGolfer&>(*golfer).ForceHoleOut(true);
      ASSERT_TRUE(round.PlayShot(i));
    }
    game.FinishHole();
  }
};

TEST_F(TypesOfPlayTest, EachTypeOfPlayKeepsItsOwnTotalAndRanksByIt) {
  struct Case {
    const char* what;
    int type;
    int golfers;
    std::vector<std::vector<int>> holes;  // strokes against par, by golfer
    std::vector<int> totals;
    std::vector<int> places;
  };
  const std::vector<std::vector<int>> sides = {{1, -1, 0, 0}, {2, 0, 1, 1}, {0, 0, -1, 3}};
  const std::vector<std::vector<int>> twoUp = {{0, 1, 1, 1}, {0, 0, 1, 2}, {1, 1, 0, 2}};
  const Case cases[] = {
      {"stroke play", 1, 2, {{0, 1}, {-1, 0}, {1, 1}}, {0, 2}, {1, 2}},
      {"Stableford points, the most first", 4, 2, {{0, 1}, {-1, 2}, {1, -2}}, {6, 5}, {1, 2}},
      {"best ball: the side's best", 3, 4, sides, {-1, -1, 0, 0}, {1, 1, 3, 3}},
      {"four-ball: the better ball", 8, 4, sides, {-1, -1, 0, 0}, {1, 1, 3, 3}},
      // Holed one after another from the tee: the first is first on the green and
      // first in; all in the hole share the nearest, which earns nothing.
      {"Bingo Bango Bongo", 6, 2, {{0, 0}, {1, -1}, {0, 0}}, {6, 0}, {1, 2}},
      {"skins won, carried on a tie", 7, 2, {{0, 1}, {0, 0}, {1, 0}}, {1, 2}, {2, 1}},
      {"match: one up on the last", 2, 2, {{0, 1}, {1, 0}, {-1, 0}}, {1, -1}, {1, 2}},
      {"modified Stableford match: all square",
       5,
       4,
       {{0, 1, -1, 3}, {-2, 0, 0, 0}, {0, 0, 0, 0}},
       {0, 0, 0, 0},
       {1, 1, 1, 1}},
      {"best ball match: two up with one to play", 10, 4, twoUp, {2, 2, -2, -2}, {1, 1, 3, 3}},
      {"scramble: the side's one ball", 11, 4, twoUp, {2, 2, -2, -2}, {1, 1, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = StartRound(c.type, c.golfers, static_cast<int>(c.holes.size()));
    for (const std::vector<int>& hole : c.holes) PlayHole(id, hole);
    CGameCommand game(id);
    std::vector<int> totals;
    for (int i = 0; i < c.golfers; ++i) totals.push_back(game.GetPlayer(i)->TotalScore());
    EXPECT_EQ(totals, c.totals);
    EXPECT_EQ(Round(id).Places(), c.places);
    EXPECT_TRUE(game.IsEndOfRound());
    State().games.clear();
    Settings().FlushSelectedPlayers();
  }
}

TEST_F(TypesOfPlayTest, AMatchCountsNoHolePlayedAfterItsDecision) {
  const int id = StartRound(2, 2, 4);
  CGameCommand game(id);
  PlayHole(id, {0, 1});
  PlayHole(id, {0, 1});
  EXPECT_FALSE(game.IsEndOfRound());
  PlayHole(id, {0, 1});  // three up with one to play
  EXPECT_TRUE(game.IsEndOfRound());
  game.SetGameExtended(true);
  PlayHole(id, {1, 0});  // played out: the card and the totals keep the result
  EXPECT_EQ(game.GetMatchWinnerScore(), 3);
  EXPECT_EQ(game.GetPlayer(0)->TotalScore(), 3);
  EXPECT_EQ(game.GetPlayer(1)->TotalScore(), -3);
  EXPECT_EQ(game.GetMatchScore(game.GetPlayer(1), 4), 0);
  EXPECT_TRUE(game.IsMatchOutcomeDetermined(4));
  EXPECT_FALSE(game.IsMatchOutcomeDetermined(3));
}

TEST_F(TypesOfPlayTest, HandicapsGiveStablefordPointsOnNetStrokesAndCapTheCardsStrokes) {
  Settings().UseHandicap(true);
  const int id = StartRound(4, 3, 1);
  CGameCommand game(id);
  game.GetPlayer(1)->SetLocalHandicap(18);
  game.GetPlayer(2)->SetLocalHandicap(18);
  PlayHole(id, {1, 1, 5});
  // A bogey is one point; with a stroke received it is a net par, two.
  EXPECT_EQ(game.GetPlayer(0)->TotalScore(), 1);
  EXPECT_EQ(game.GetPlayer(1)->TotalScore(), 2);
  EXPECT_EQ(game.GetPlayer(2)->TotalScore(), 0);
  const int par = Round(id).GetHole()->Par();
  // Five over counts on the card as net double bogey.
  EXPECT_EQ(game.GetPlayer(2)->GetAdjustedStrokes(1, false), par + 5);
  EXPECT_EQ(game.GetPlayer(2)->GetAdjustedStrokes(1, true), par + 3);
  EXPECT_EQ(game.GetPlayer(2)->GetAdjustedRoundTotal(1), par + 3);
  EXPECT_EQ(game.GetPlayer(0)->GetAdjustedStrokes(1, true), par + 1);
  Settings().UseHandicap(false);
}

// A match or skins hole goes to the better net score, however far both are over the card's cap
// (net double bogey): on a par 4, B receiving a stroke, A 9 against B 10 is halved (nets 9 and 9),
// B 8 (net 7) and B 7 (net 6) win. The card keeps its capped strokes.
TEST_F(TypesOfPlayTest, AHandicapMatchOrSkinsHoleIsWonOnNetStrokesPastTheCardsCap) {
  Settings().UseHandicap(true);
  const struct {
    int a, b;
    bool bWins;
  } holes[] = {{9, 10, false}, {9, 8, true}, {7, 7, true}};
  // Match play, skins, and a four-ball match whose partners make 10.
  for (int type : {2, 7, 10}) {
    const int golfers = type == 10 ? 4 : 2;
    const int b = type == 10 ? 2 : 1;
    for (const auto& hole : holes) {
      SCOPED_TRACE(testing::Message() << "type " << type << ": A " << hole.a << ", B " << hole.b);
      const int id = StartRound(type, golfers, 1);
      CGameCommand game(id);
      game.GetPlayer(b)->SetLocalHandicap(18);
      std::vector<int> toPar(static_cast<std::size_t>(golfers), 6);
      toPar[0] = hole.a - 4;
      toPar[static_cast<std::size_t>(b)] = hole.b - 4;
      PlayHole(id, toPar);
      ASSERT_EQ(Round(id).GetHole()->Par(), 4);
      const bool match = type != 7;
      EXPECT_EQ(game.GetPlayer(b)->TotalScore(), hole.bWins ? 1 : 0);
      EXPECT_EQ(game.GetPlayer(0)->TotalScore(), hole.bWins && match ? -1 : 0);
      // The card: net double bogey, 6 for A, 7 for B with his stroke.
      EXPECT_EQ(game.GetPlayer(0)->GetAdjustedStrokes(1, true), std::min(hole.a, 6));
      EXPECT_EQ(game.GetPlayer(b)->GetAdjustedStrokes(1, true), std::min(hole.b, 7));
      EXPECT_EQ(game.GetPlayer(b)->GetAdjustedRoundTotal(1), std::min(hole.b, 7));
      State().games.clear();
      Settings().FlushSelectedPlayers();
    }
  }
  Settings().UseHandicap(false);
}

TEST_F(TypesOfPlayTest, SideBetsAreSettledAsEachHoleEnds) {
  Settings().AllowSideBets(true);
  Settings().UseLowBall(true);
  Settings().UseBirdies(true);
  Settings().UseLowPutt(true);
  Settings().UseFullRound(true);
  Settings().UseAce(false);
  ASSERT_TRUE(Settings().BetAmount(BET_LOWBALL, 10));
  ASSERT_TRUE(Settings().BetAmount(BET_BIRDIES, 20));
  ASSERT_TRUE(Settings().BetAmount(BET_LOWPUTT, 40));
  ASSERT_TRUE(Settings().BetAmount(BET_FULLROUND, 50));
  ASSERT_TRUE(Settings().BetAmount(BET_ACE, 70));
  const int id = StartRound(1, 3, 2);
  CGameCommand game(id);
  // A birdie alone: low ball and birdies, each paid by the two others; no putts, so low putt is tied.
  PlayHole(id, {-1, 0, 1});
  EXPECT_EQ(game.GetPlayer(0)->GetBetWinnings(BET_LOWBALL), 20);
  EXPECT_EQ(game.GetPlayer(0)->GetBetWinnings(BET_BIRDIES), 40);
  EXPECT_EQ(game.GetPlayer(0)->GetBetWinnings(BET_LOWPUTT), 0);
  EXPECT_EQ(game.GetPlayer(1)->GetWinnings(), -30);
  // A tie for low ball pays nothing and carries nothing; the round goes to the lowest total.
  PlayHole(id, {0, 0, 1});
  EXPECT_EQ(game.GetPlayer(0)->GetBetWinnings(BET_LOWBALL), 20);
  EXPECT_EQ(game.GetPlayer(0)->GetBetWinnings(BET_FULLROUND), 100);
  EXPECT_EQ(game.GetPlayer(0)->GetBetWinnings(BET_ACE), 0);
  const std::vector<int> winnings = {game.GetPlayer(0)->GetWinnings(), game.GetPlayer(1)->GetWinnings(),
                                     game.GetPlayer(2)->GetWinnings()};
  EXPECT_EQ(winnings, (std::vector<int>{160, -80, -80}));
  EXPECT_EQ(game.PlayerWinBetAmount(1, BET_LOWBALL), 0) << "a bet lost is not among the bets won";
  Settings().AllowSideBets(false);
}

// An achievement is paid to every golfer who makes it (two birdies once paid nobody); a golfer
// knocked out of a shootout wins no bet, not even the round's on the fewer holes he played.
TEST_F(TypesOfPlayTest, EveryBirdieIsPaidAndAGolferKnockedOutWinsNoBet) {
  Settings().AllowSideBets(true);
  Settings().UseLowBall(false);
  Settings().UseLowPutt(false);
  Settings().UseAce(false);
  Settings().UseBirdies(true);
  Settings().UseFullRound(true);
  ASSERT_TRUE(Settings().BetAmount(BET_BIRDIES, 20));
  ASSERT_TRUE(Settings().BetAmount(BET_FULLROUND, 50));
  const struct {
    const char* what;
    int type;
    std::vector<std::vector<int>> holes;
    std::vector<int> birdies;
    std::vector<int> round;
    std::vector<int> winnings;
  } cases[] = {
      // Each birdie is paid 20 by the two others; the round goes to the lowest total.
      {"two birdies", 1, {{-1, -1, 0}}, {40, 40, 0}, {0, 0, 0}, {20, 20, -40}},
      // C is out after the first hole: his one hole is fewer strokes than two, but not a win.
      {"a shootout", 13, {{0, 0, 3}, {1, 0, 0}}, {0, 0, 0}, {0, 100, 0}, {-50, 100, -50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = StartRound(c.type, 3, static_cast<int>(c.holes.size()));
    for (const std::vector<int>& hole : c.holes) PlayHole(id, hole);
    CGameCommand game(id);
    std::vector<int> birdies, round, winnings;
    for (int i = 0; i < 3; ++i) {
      birdies.push_back(game.GetPlayer(i)->GetBetWinnings(BET_BIRDIES));
      round.push_back(game.GetPlayer(i)->GetBetWinnings(BET_FULLROUND));
      winnings.push_back(game.GetPlayer(i)->GetWinnings());
    }
    EXPECT_EQ(birdies, c.birdies);
    EXPECT_EQ(round, c.round);
    EXPECT_EQ(winnings, c.winnings);
    State().games.clear();
    Settings().FlushSelectedPlayers();
  }
  Settings().AllowSideBets(false);
}

TEST_F(TypesOfPlayTest, WithoutSideBetsNothingIsSettled) {
  Settings().AllowSideBets(false);
  Settings().UseLowBall(true);
  ASSERT_TRUE(Settings().BetAmount(BET_LOWBALL, 10));
  const int id = StartRound(1, 2, 1);
  PlayHole(id, {-1, 0});
  EXPECT_EQ(CGameCommand(id).GetPlayer(0)->GetWinnings(), 0);
  EXPECT_EQ(CGameCommand(id).GetPlayer(1)->GetWinnings(), 0);
}

TEST_F(TypesOfPlayTest, FoursomesPartnersAlternateStrokesOnOneBallAndTeesHoleByHole) {
  // Alternate shot (12) once alternated from the tee too; it now chooses a drive first (below).
  for (int type : {9}) {
    SCOPED_TRACE(type);
    Load("Wrenfold", kWrenfold);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(2);
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(type));
    for (const char* name : {"Ann", "Bea", "Cal", "Dot"}) Select<HumanPlayer>(name, 0);
    const int id = Start(0);
    CGameCommand game(id);
    Engine::RoundGame& round = Round(id);
    for (int hole = 1; hole <= 2; ++hole) {
      ASSERT_TRUE(game.StartHole());
      // The first of each side tees off on the first hole, the second on the next.
      const int teeing = hole == 1 ? 0 : 1;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(round.WaitsForPartner(i), i % 2 != teeing) << hole << " " << i;
      const std::vector<int> turns = PlayOut(id);
      // Each side's strokes fall to its members in turn.
      for (int side = 0; side < 2; ++side) {
        int expected = 2 * side + teeing;
        for (int turn : turns) {
          if (turn / 2 != side) continue;
          EXPECT_EQ(turn, expected) << hole;
          expected = 2 * side + (1 - expected % 2);
        }
      }
      EXPECT_EQ(game.GetPlayer(0)->GetStrokesThisHole(), game.GetPlayer(1)->GetStrokesThisHole());
      EXPECT_EQ(game.GetPlayer(2)->GetStrokesThisHole(), game.GetPlayer(3)->GetStrokesThisHole());
      game.FinishHole();
    }
    State().games.clear();
    Settings().FlushSelectedPlayers();
  }
}

// Alternate shot: every member of a side drives, the side chooses the drive it plays, and from it
// the partners alternate, the one whose drive was not chosen playing the second stroke.
TEST_F(TypesOfPlayTest, AlternateShotChoosesADriveThenAlternatesFromIt) {
  Load("Wrenfold", kWrenfold);
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(2);
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(12));
  for (const char* name : {"Ann", "Bea", "Cal", "Dot"}) Select<HumanPlayer>(name, 0);
  const int id = Start(0);
  CGameCommand game(id);
  Engine::RoundGame& round = Round(id);
  ASSERT_TRUE(game.StartHole());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(round.WaitsForPartner(i)) << "everyone drives: " << i;
  std::vector<int> drives;
  for (int drive = 0; drive < 4; ++drive) {
    // A side is asked to choose once both its members have driven, not before.
    const auto drove = [&drives](int golfer) {
      return std::find(drives.begin(), drives.end(), golfer) != drives.end();
    };
    EXPECT_EQ(round.IsShotSelection(0), (drove(0) && drove(1)) || (drove(2) && drove(3))) << drive;
    const int next = game.GetPlayerId();
    drives.push_back(next);
    PlayTurn(id, next);
  }
  std::sort(drives.begin(), drives.end());
  EXPECT_EQ(drives, (std::vector<int>{0, 1, 2, 3}));
  // The choice is asked of this machine, whose golfers choose for both sides.
  EXPECT_TRUE(round.IsShotSelection(0));
  EXPECT_FALSE(round.IsWaitShotSelection(0));
  EXPECT_FALSE(round.SelectShot(4));
  const int beaDrive = game.GetPlayer(1)->GetStrokesThisHole();
  ASSERT_TRUE(round.SelectShot(1));  // Bea's drive: Ann plays on from it
  EXPECT_EQ(game.GetPlayer(0)->GetStrokesThisHole(), beaDrive);
  EXPECT_TRUE(round.WaitsForPartner(1));
  EXPECT_FALSE(round.WaitsForPartner(0));
  ASSERT_TRUE(round.SelectShot(2));  // Cal's: Dot plays on
  EXPECT_FALSE(round.IsShotSelection(0)) << "one choice a hole";
  const std::vector<int> turns = PlayOut(id);
  EXPECT_FALSE(round.IsShotSelection(0));
  for (int side = 0; side < 2; ++side) {
    int expected = side == 0 ? 0 : 3;
    for (int turn : turns) {
      if (turn / 2 != side) continue;
      EXPECT_EQ(turn, expected);
      expected = expected % 2 == 0 ? expected + 1 : expected - 1;
    }
  }
  game.FinishHole();
  // The side scores the ball it chose: partners share its strokes, and the match compares them.
  const int ours = game.GetPlayer(0)->GetStrokesEntry(1);
  const int theirs = game.GetPlayer(2)->GetStrokesEntry(1);
  EXPECT_EQ(game.GetPlayer(1)->GetStrokesEntry(1), ours);
  EXPECT_EQ(game.GetPlayer(3)->GetStrokesEntry(1), theirs);
  EXPECT_GE(ours, beaDrive + 1);
  EXPECT_EQ(round.MatchResultOnHole(0, 1), ours < theirs ? 1 : ours > theirs ? -1 : 0);
  // The next hole starts with every member driving again.
  ASSERT_TRUE(game.StartHole());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(round.WaitsForPartner(i)) << i;
}

// A round saved mid-hole gives the side's ball to the partner whose turn it was, in foursomes and in
// alternate shot; a file saved before the golfers kept it tells by the strokes on the hole.
TEST_F(TypesOfPlayTest, ARoundResumedMidHoleGivesTheSidesBallToTheRightPartner) {
  const std::string file = Support::MakeTempFolder("alternate") + "/round.tsg";
  const struct {
    const char* what;
    int type;
    bool olderFile;
  } cases[] = {{"foursomes", 9, false}, {"alternate shot", 12, false}, {"foursomes, an older file", 9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load("Wrenfold", kWrenfold);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(2);
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(c.type));
    for (const char* name : {"Ann", "Bea", "Cal", "Dot"}) Select<HumanPlayer>(name, 0);
    std::vector<bool> waits;
    {
      const int id = Start(0);
      CGameCommand game(id);
      Engine::RoundGame& round = Round(id);
      ASSERT_TRUE(game.StartHole());
      if (c.type == 12) {
        for (int drive = 0; drive < 4; ++drive) PlayTurn(id, game.GetPlayerId());
        ASSERT_TRUE(round.SelectShot(0));
        ASSERT_TRUE(round.SelectShot(3));
      }
      // Two more strokes on the side's ball.
      for (int stroke = 0; stroke < 2; ++stroke) PlayTurn(id, game.GetPlayerId());
      for (int i = 0; i < 4; ++i) waits.push_back(round.WaitsForPartner(i));
      ASSERT_NE(waits[0], waits[1]);
      if (c.olderFile)
        for (int i = 0; i < 4; ++i) game.GetPlayer(i)->SetTeamNextTurn(false);
      Settings().SetHoleNumber(1);
      ASSERT_TRUE(Settings().SaveToFile(file.c_str(), true));
    }
    booted.kernel.CleanUpSession(nullptr);
    ASSERT_TRUE(Settings().LoadFromFile(file.c_str(), true));
    const int id = Start(0);
    CGameCommand game(id);
    ASSERT_TRUE(game.ResumeHole());
    std::vector<bool> resumed;
    for (int i = 0; i < 4; ++i) resumed.push_back(Round(id).WaitsForPartner(i));
    EXPECT_EQ(resumed, waits);
    EXPECT_FALSE(Round(id).IsShotSelection(0)) << "the drive chosen before the save stays chosen";
    // The hole plays out with the partners still alternating.
    PlayOut(id);
    EXPECT_EQ(game.GetPlayer(0)->GetStrokesThisHole(), game.GetPlayer(1)->GetStrokesThisHole());
    State().games.clear();
    Settings().FlushSelectedPlayers();
    Settings().SetLoadedGame(false);
  }
}

// With handicaps on, every type that counts strokes totals and ranks net: a golfer (and his side)
// receiving two strokes a hole wins with a bogey against a par, which once ranked him behind.
TEST_F(TypesOfPlayTest, WithHandicapsEveryStrokeCountingTypeRanksTheNetWinnerFirst) {
  Settings().UseHandicap(true);
  const struct {
    const char* what;
    int type;
    std::vector<int> handicaps;
    std::vector<int> toPar;  // gross, by golfer, on the one hole
    std::vector<int> totals;
    std::vector<int> places;
  } cases[] = {
      {"stroke play", 1, {0, 36}, {0, 1}, {0, -1}, {2, 1}},
      {"best ball", 3, {0, 36, 0, 0}, {1, 1, 0, 0}, {-1, -1, 0, 0}, {1, 1, 3, 3}},
      {"four-ball", 8, {0, 36, 0, 0}, {1, 1, 0, 0}, {-1, -1, 0, 0}, {1, 1, 3, 3}},
      // One ball a side: the first partner holes it for both.
      {"foursomes", 9, {0, 36, 0, 0}, {1, 1, 0, 0}, {-1, -1, 0, 0}, {1, 1, 3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int golfers = static_cast<int>(c.handicaps.size());
    const int id = StartRound(c.type, golfers, 1);
    CGameCommand game(id);
    for (int i = 0; i < golfers; ++i) game.GetPlayer(i)->SetLocalHandicap(c.handicaps[static_cast<std::size_t>(i)]);
    PlayHole(id, c.toPar);
    std::vector<int> totals;
    for (int i = 0; i < golfers; ++i) totals.push_back(game.GetPlayer(i)->TotalScore());
    EXPECT_EQ(totals, c.totals);
    EXPECT_EQ(Round(id).Places(), c.places);
    State().games.clear();
    Settings().FlushSelectedPlayers();
  }
  Settings().UseHandicap(false);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RoundGame.h"
#include "RoundFixture.h"
#include "model/AIGolfer.h"
#include "model/Hole.h"
#include "model/HumanPlayer.h"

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

TEST_F(TypesOfPlayTest, WithoutSideBetsNothingIsSettled) {
  Settings().AllowSideBets(false);
  Settings().UseLowBall(true);
  ASSERT_TRUE(Settings().BetAmount(BET_LOWBALL, 10));
  const int id = StartRound(1, 2, 1);
  PlayHole(id, {-1, 0});
  EXPECT_EQ(CGameCommand(id).GetPlayer(0)->GetWinnings(), 0);
  EXPECT_EQ(CGameCommand(id).GetPlayer(1)->GetWinnings(), 0);
}

TEST_F(TypesOfPlayTest, PartnersAlternateStrokesOnOneBallAndTeesHoleByHole) {
  for (int type : {9, 12}) {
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

}  // namespace

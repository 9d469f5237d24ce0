#pragma once
// How each type of play scores a hole and a round, and the side bets played
// beside it. Plain rules over plain numbers: the round (RoundGame) feeds them
// what happened, and every screen reads the answers back through the round.
#include <vector>

#include "Engine/TypeOfPlay.h"

namespace Engine {

// Played as a match, hole by hole, between two sides.
bool IsMatchPlay(int type);
// Golfers on a side (1: everyone plays for himself).
int SideSize(int type);
// The side plays one ball: its members share the hole's strokes.
bool PlaysOneBall(int type);
// Partners take turns on their one ball, and on the tees hole by hole.
bool AlternatesStrokes(int type);
// The round's total is points (or money, or holes up): the highest wins.
bool HighestWins(int type);
// A golfer may pick his ball up before holing out: the hole is won, not every stroke counted
// (the matches, skins and the shootout).
bool AllowsPickup(int type);
// The round's total is points won hole by hole (Stableford, Bingo Bango Bongo).
bool ScoresPoints(int type);

// Points for one hole's strokes against its par.
int StablefordPoints(int strokes, int par);
int ModifiedStablefordPoints(int strokes, int par);

// The strokes a handicap gives on a hole of that stroke index (1 hardest to
// 18): a stroke a hole for each whole 18, one more on the hardest holes for
// the rest.
int HandicapStrokes(int handicap, int strokeIndex);

// One golfer's finished hole, as the round saw it.
struct GolferHole {
  int strokes = 0;     // 0: the golfer has no score on the hole
  int netStrokes = 0;  // strokes less the handicap's strokes on the hole, held to the card's cap
  // The same, never held to the cap: two golfers over it still differ, and a match or skins hole
  // goes to the better of them.
  int matchStrokes = 0;
  int putts = 0;
  bool holedOut = false;
  bool teeShotOnGreen = false;
  float teeShotToPin = -1.0f;  // inches from the pin after the tee shot (-1 none)
  float driveLength = -1.0f;   // a tee shot that came to rest in the fairway (-1 none)
  bool missedGreen = false;    // not on the green in regulation
  bool fromBunker = false;     // played a stroke from a bunker
  bool inWater = false;
  bool chippedIn = false;   // holed a stroke played from off the green, not the tee
  int bingoBangoBongo = 0;  // points of the hole (0 to 3)
};

// The value a side carries into a hole's match or skin: lower wins the hole.
// The side's best net strokes (uncapped), or for modified Stableford their
// points, negated.
int SideHoleValue(int type, int par, const std::vector<GolferHole>& members);
// What a golfer's round total gains from one hole, on net strokes (the gross
// without handicaps): strokes against par (the side's best for best ball,
// four-ball and foursomes), or the points of the points formats. Matches keep their standing instead.
int HoleScore(int type, int par, const GolferHole& own, const std::vector<GolferHole>& side);

// Bingo Bango Bongo, by golfer index (-1 none): first on the green, nearest
// the pin once all are on, first in the hole. Each earns one point.
std::vector<int> BingoBangoBongoPoints(int golfers, int firstOnGreen, int nearestOnceAllOn, int firstIn);

// Ranks by totals: place (1 best) of each entry, ties sharing a place.
std::vector<int> Places(const std::vector<int>& totals, bool highestWins);
// The one best total's index; -1 when it is shared or there are none.
int SoleLeader(const std::vector<int>& totals, bool highestWins);

// Side bets (BET_TYPES numbering). An achievement bet (ace, birdies, sandies,
// splashies, up-and-downs, chip-ins) is won by every golfer who makes one; a
// contest (low ball, low putt, greenies, long drive, the nines, the round) by
// the one best golfer, a tie paying nothing.
bool IsAchievementBet(int bet);
// The winners of a bet on one hole, by golfer index, in golfer order (none:
// no one wins it, or a contest is tied).
std::vector<int> HoleBetWinners(int bet, int par, const std::vector<GolferHole>& golfers);
// The golfers' money from a bet: each winner gains the stake from each other
// golfer, who loses it. All zero without a winner.
std::vector<int> BetPayouts(const std::vector<int>& winners, int golfers, int stake);

}  // namespace Engine

/*
 * Works out golf scores, rankings and side bets from plain values, keeping no state between calls.
 * The type predicates tell a caller how a kind of play is run, and HoleScore and SideHoleValue
 * turn a hole's strokes into numbers to add up or compare. Places and SoleLeader rank totals,
 * while HoleBetWinners picks winners whose indices BetPayouts turns into money. Golfers are named
 * by their index in the list passed in, so the order must stay the same from one call to the next;
 * a negative index means nobody.
 */
#include "Engine/PlayScoring.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {

// The side bets, as BET_TYPES numbers them (the nines and the round are
// settled on totals, not holes).
enum : int {
  kBetAce = 3,
  kBetLowBall = 4,
  kBetGreenies = 5,
  kBetSandies = 6,
  kBetBirdies = 7,
  kBetLowPutt = 8,
  kBetUpAndDowns = 9,
  kBetSplashies = 10,
  kBetLongDrive = 11,
  kBetChipIns = 12,
};

// Zero strokes stand for a hole without a score, which the scoring functions skip or count as 0.
bool Scored(const GolferHole& hole) { return hole.strokes > 0; }
bool ParOrBetter(const GolferHole& hole, int par) { return hole.holedOut && hole.strokes <= par; }

// Every golfer meeting the rule.
template <class Rule>
std::vector<int> Each(const std::vector<GolferHole>& golfers, Rule rule) {
  std::vector<int> found;
  for (std::size_t i = 0; i < golfers.size(); ++i)
    if (rule(golfers[i])) found.push_back(static_cast<int>(i));
  return found;
}

// The winner of a contest as a list: empty for none or a tie.
std::vector<int> Sole(int winner) { return winner >= 0 ? std::vector<int>{winner} : std::vector<int>{}; }

// The one golfer with the best value among those the rule admits; -1 for none or a shared best.
template <class Admit, class Value>
int SoleBest(const std::vector<GolferHole>& golfers, Admit admit, Value value, bool highest) {
  // A better value clears the tie mark, a merely equal one sets it: for the lowest, 4, 4, 3 gives
  // index 2, but 4, 3, 3 gives -1. An empty list is fine, since decltype does not evaluate
  // front().
  int best = -1;
  bool shared = false;
  decltype(value(golfers.front())) bestValue{};
  for (std::size_t i = 0; i < golfers.size(); ++i) {
    if (!admit(golfers[i])) continue;
    const auto v = value(golfers[i]);
    if (best < 0 || (highest ? v > bestValue : v < bestValue)) {
      best = static_cast<int>(i);
      bestValue = v;
      shared = false;
    } else if (v == bestValue) {
      shared = true;
    }
  }
  return shared ? -1 : best;
}

}  // namespace

// HighestWins and AllowsPickup build on this list, so adding a type here changes those answers
// too.
bool IsMatchPlay(int type) {
  return type == TYPEOFPLAY_MATCH || type == TYPEOFPLAY_MODIFIED_STABLEFORD || type == TYPEOFPLAY_BEST_BALL_MATCH ||
         type == TYPEOFPLAY_SCRAMBLE || type == TYPEOFPLAY_ALTERNATE_SHOT;
}

int SideSize(int type) {
  switch (type) {
    case TYPEOFPLAY_BEST_BALL:
    case TYPEOFPLAY_MODIFIED_STABLEFORD:
    case TYPEOFPLAY_FOUR_BALL:
    case TYPEOFPLAY_FOURSOMES:
    case TYPEOFPLAY_BEST_BALL_MATCH:
    case TYPEOFPLAY_SCRAMBLE:
    case TYPEOFPLAY_ALTERNATE_SHOT: return 2;
    default: return 1;
  }
}

bool PlaysOneBall(int type) {
  return type == TYPEOFPLAY_FOURSOMES || type == TYPEOFPLAY_SCRAMBLE || type == TYPEOFPLAY_ALTERNATE_SHOT;
}

bool AlternatesStrokes(int type) { return type == TYPEOFPLAY_FOURSOMES || type == TYPEOFPLAY_ALTERNATE_SHOT; }

bool ScoresPoints(int type) { return type == TYPEOFPLAY_STABLEFORD || type == TYPEOFPLAY_BINGO_BANGO_BONGO; }

bool AllowsPickup(int type) { return IsMatchPlay(type) || type == TYPEOFPLAY_SKINS || type == TYPEOFPLAY_SHOOTOUT; }

bool HighestWins(int type) { return ScoresPoints(type) || IsMatchPlay(type) || type == TYPEOFPLAY_SKINS; }

// On a par 4, a 6 earns 0, a 5 earns 1, a 4 earns 2 and a 1 earns 5; anything better than three
// under stays at 5.
int StablefordPoints(int strokes, int par) {
  const int toPar = strokes - par;
  if (toPar >= 2) return 0;
  if (toPar <= -3) return 5;
  return 2 - toPar;
}

int ModifiedStablefordPoints(int strokes, int par) {
  switch (strokes - par) {
    case 1: return -1;
    case 0: return 0;
    case -1: return 2;
    case -2: return 5;
    // Reached from two over or three under onwards: on a par 4, a 6 costs 3 and a 1 earns 8.
    default: return strokes > par ? -3 : 8;
  }
}

int HandicapStrokes(int handicap, int strokeIndex) {
  constexpr int kHoles = 18;
  if (handicap <= 0) return 0;
  const int index = std::clamp(strokeIndex, 1, kHoles);
  // Full rounds of 18 give a stroke on every hole and the remainder goes to the lowest indices:
  // handicap 20 gives two strokes on indices 1 and 2, one elsewhere.
  return handicap / kHoles + (index <= handicap % kHoles ? 1 : 0);
}

int SideHoleValue(int type, int par, const std::vector<GolferHole>& members) {
  int best = 0;
  bool any = false;
  for (const GolferHole& member : members) {
    if (!Scored(member)) continue;
    // Points are negated so that lower is better for every type: a 3 and a 5 on a par 4 become -2
    // and 1, and the side's value is -2.
    const int value = type == TYPEOFPLAY_MODIFIED_STABLEFORD ? -ModifiedStablefordPoints(member.matchStrokes, par)
                                                             : member.matchStrokes;
    // The any flag is needed because the starting 0 would beat any stroke count. A side without a
    // score returns that 0.
    if (!any || value < best) best = value;
    any = true;
  }
  return best;
}

int HoleScore(int type, int par, const GolferHole& own, const std::vector<GolferHole>& side) {
  switch (type) {
    case TYPEOFPLAY_STABLEFORD: return Scored(own) ? StablefordPoints(own.netStrokes, par) : 0;
    case TYPEOFPLAY_BINGO_BANGO_BONGO: return own.bingoBangoBongo;
    case TYPEOFPLAY_BEST_BALL:
    case TYPEOFPLAY_FOUR_BALL:
    // The side's lowest net score counts and own is not read, so the caller must include the
    // golfer in side. Nets of 5 and 3 on a par 4 give -1.
    case TYPEOFPLAY_FOURSOMES: {
      int best = 0;
      bool any = false;
      for (const GolferHole& member : side)
        if (Scored(member) && (!any || member.netStrokes < best)) {
          best = member.netStrokes;
          any = true;
        }
      return any ? best - par : 0;
    }
    default: return Scored(own) ? own.netStrokes - par : 0;
  }
}

std::vector<int> BingoBangoBongoPoints(int golfers, int firstOnGreen, int nearestOnceAllOn, int firstIn) {
  std::vector<int> points(static_cast<std::size_t>(std::max(0, golfers)), 0);
  // One golfer can take several points, and an index out of range awards none: 4 golfers with 2, 2
  // and -1 give 0, 0, 2, 0.
  for (int winner : {firstOnGreen, nearestOnceAllOn, firstIn})
    if (winner >= 0 && winner < golfers) ++points[static_cast<std::size_t>(winner)];
  return points;
}

// Equal totals share a place and the following places are skipped: 70, 72, 72, 75 with the lowest
// winning gives 1, 2, 2, 4.
std::vector<int> Places(const std::vector<int>& totals, bool highestWins) {
  std::vector<int> places;
  for (int total : totals) {
    int better = 0;
    for (int other : totals)
      if (highestWins ? other > total : other < total) ++better;
    places.push_back(better + 1);
  }
  return places;
}

// A shared first place, or an empty list, gives -1.
int SoleLeader(const std::vector<int>& totals, bool highestWins) {
  const std::vector<int> places = Places(totals, highestWins);
  return static_cast<int>(std::count(places.begin(), places.end(), 1)) == 1
             ? static_cast<int>(std::find(places.begin(), places.end(), 1) - places.begin())
             : -1;
}

// These are the bets HoleBetWinners settles with Each, so several golfers can win one; keep the
// two in step.
bool IsAchievementBet(int bet) {
  return bet == kBetAce || bet == kBetSandies || bet == kBetBirdies || bet == kBetUpAndDowns || bet == kBetSplashies ||
         bet == kBetChipIns;
}

std::vector<int> HoleBetWinners(int bet, int par, const std::vector<GolferHole>& golfers) {
  switch (bet) {
    case kBetAce: return Each(golfers, [](const GolferHole& g) { return g.holedOut && g.strokes == 1; });
    case kBetLowBall:
      return Sole(SoleBest(
          golfers, Scored, [](const GolferHole& g) { return g.strokes; }, false));
    case kBetGreenies: {
      // The nearest from the tee, and only when he then makes his par.
      if (par != 3) return {};
      const int nearest = SoleBest(
          golfers, [](const GolferHole& g) { return g.teeShotOnGreen && g.teeShotToPin >= 0.0f; },
          [](const GolferHole& g) { return g.teeShotToPin; }, false);
      // If the nearest golfer misses par, nobody wins; the bet does not pass to the next nearest.
      return Sole(nearest >= 0 && ParOrBetter(golfers[static_cast<std::size_t>(nearest)], par) ? nearest : -1);
    }
    case kBetSandies: return Each(golfers, [par](const GolferHole& g) { return g.fromBunker && ParOrBetter(g, par); });
    case kBetBirdies: return Each(golfers, [par](const GolferHole& g) { return ParOrBetter(g, par - 1); });
    case kBetLowPutt:
      return Sole(SoleBest(
          golfers, [](const GolferHole& g) { return g.holedOut; }, [](const GolferHole& g) { return g.putts; }, false));
    case kBetUpAndDowns:
      return Each(golfers, [par](const GolferHole& g) { return g.missedGreen && ParOrBetter(g, par); });
    case kBetSplashies: return Each(golfers, [par](const GolferHole& g) { return g.inWater && ParOrBetter(g, par); });
    case kBetLongDrive:
      if (par < 4) return {};
      return Sole(SoleBest(
          golfers, [](const GolferHole& g) { return g.driveLength >= 0.0f; },
          [](const GolferHole& g) { return g.driveLength; }, true));
    case kBetChipIns: return Each(golfers, [](const GolferHole& g) { return g.chippedIn; });
    default: return {};
  }
}

// Each winner collects the stake from every other golfer, fellow winners included, so the sums add
// up to zero. With 4 golfers, a stake of 5 and winners 0 and 2, the result is 10, -10, 10, -10.
std::vector<int> BetPayouts(const std::vector<int>& winners, int golfers, int stake) {
  std::vector<int> money(static_cast<std::size_t>(std::max(0, golfers)), 0);
  if (stake <= 0) return money;
  for (int winner : winners) {
    if (winner < 0 || winner >= golfers) continue;
    for (int i = 0; i < golfers; ++i) {
      if (i == winner) continue;
      money[static_cast<std::size_t>(i)] -= stake;
      money[static_cast<std::size_t>(winner)] += stake;
    }
  }
  return money;
}

}  // namespace Engine

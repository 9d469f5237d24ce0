/*
 * Scores match play and skins from the strokes of finished holes. HoleWinner settles each hole,
 * HolesWon adds up the outright wins over the first holes, and Lead sets one side against the best
 * of the others. Standing first finds how many holes count, and SideStanding reuses that number so
 * that both stop at the same hole.
 */
#include "Engine/MatchScoring.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

int HoleWinner(const SideStrokes& hole) {
  if (hole.empty()) return -1;
  const auto lowest = std::min_element(hole.begin(), hole.end());
  // A tie for the lowest halves the hole whatever the others took: 4, 4, 5 gives -1, while 4, 3, 5
  // gives side 1.
  if (std::count(hole.begin(), hole.end(), *lowest) != 1) return -1;
  return static_cast<int>(lowest - hole.begin());
}

namespace {

// Holes won outright by each side over the first `count` holes.
std::vector<int> HolesWon(const std::vector<SideStrokes>& holes, int sides, std::size_t count) {
  std::vector<int> won(static_cast<std::size_t>(sides > 0 ? sides : 0), 0);
  for (std::size_t i = 0; i < count && i < holes.size(); ++i) {
    const int winner = HoleWinner(holes[i]);
    if (winner >= 0 && winner < sides) ++won[static_cast<std::size_t>(winner)];
  }
  return won;
}

int Lead(const std::vector<int>& won, std::size_t side) {
  int best = 0;
  for (std::size_t other = 0; other < won.size(); ++other)
    if (other != side && won[other] > best) best = won[other];
  return won[side] - best;
}

// At most one side can lead all the others, so the loop sets a leader once at most.
MatchStanding StandingOf(const std::vector<int>& won) {
  MatchStanding standing;
  for (std::size_t side = 0; side < won.size(); ++side) {
    const int up = Lead(won, side);
    if (up > 0) {
      standing.leader = static_cast<int>(side);
      standing.holesUp = up;
    }
  }
  return standing;
}

}  // namespace

MatchStanding Standing(const std::vector<SideStrokes>& holes, int sides, int roundHoles) {
  std::size_t counted = holes.size();
  if (roundHoles > 0) {
    for (std::size_t played = 1; played <= holes.size(); ++played) {
      const int left = std::max(0, roundHoles - static_cast<int>(played));
      // Stops at the earliest deciding hole: in a match of 18, 3 up after 16 beats the 2 left, so
      // counted is 16.
      if (StandingOf(HolesWon(holes, sides, played)).holesUp > left) {
        counted = played;
        break;
      }
    }
  }
  MatchStanding standing = StandingOf(HolesWon(holes, sides, counted));
  standing.counted = static_cast<int>(counted);
  standing.decided = roundHoles > 0 && standing.holesUp > std::max(0, roundHoles - standing.counted);
  return standing;
}

int SideStanding(const std::vector<SideStrokes>& holes, int sides, int side, int roundHoles) {
  if (side < 0 || side >= sides) return 0;
  const MatchStanding standing = Standing(holes, sides, roundHoles);
  return Lead(HolesWon(holes, sides, static_cast<std::size_t>(standing.counted)), static_cast<std::size_t>(side));
}

SkinsTally Skins(const std::vector<SideStrokes>& holes, int sides) {
  SkinsTally tally;
  tally.skinsWon.assign(static_cast<std::size_t>(sides > 0 ? sides : 0), 0);
  for (const SideStrokes& hole : holes) {
    // After two halved holes carry is 2, so the next outright win takes 3 skins.
    const int stake = 1 + tally.carry;
    const int winner = HoleWinner(hole);
    if (winner >= 0 && winner < sides) {
      tally.skinsWon[static_cast<std::size_t>(winner)] += stake;
      tally.carry = 0;
      tally.lastHoleCarried = false;
    } else {
      tally.carry = stake;
      tally.lastHoleCarried = true;
    }
  }
  return tally;
}

}  // namespace Engine

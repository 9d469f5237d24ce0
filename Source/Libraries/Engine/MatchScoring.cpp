#include "Engine/MatchScoring.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

int HoleWinner(const SideStrokes& hole) {
  if (hole.empty()) return -1;
  const auto lowest = std::min_element(hole.begin(), hole.end());
  if (std::count(hole.begin(), hole.end(), *lowest) != 1) return -1;
  return static_cast<int>(lowest - hole.begin());
}

MatchStanding Standing(const std::vector<SideStrokes>& holes, int sides) {
  std::vector<int> won(static_cast<std::size_t>(sides > 0 ? sides : 0), 0);
  for (const SideStrokes& hole : holes) {
    const int winner = HoleWinner(hole);
    if (winner >= 0 && winner < sides) ++won[static_cast<std::size_t>(winner)];
  }
  MatchStanding standing;
  for (int side = 0; side < sides; ++side) {
    int best = 0;
    for (int other = 0; other < sides; ++other)
      if (other != side && won[static_cast<std::size_t>(other)] > best) best = won[static_cast<std::size_t>(other)];
    const int up = won[static_cast<std::size_t>(side)] - best;
    if (up > 0) {
      standing.leader = side;
      standing.holesUp = up;
    }
  }
  return standing;
}

SkinsTally Skins(const std::vector<SideStrokes>& holes, int sides) {
  SkinsTally tally;
  tally.skinsWon.assign(static_cast<std::size_t>(sides > 0 ? sides : 0), 0);
  for (const SideStrokes& hole : holes) {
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

#pragma once
// Match play and skins over the sides' strokes of the holes played: each entry
// of holes is one finished hole, the strokes of each side in side order.
#include <vector>

namespace Engine {

using SideStrokes = std::vector<int>;

// The lowest strokes of a hole when one side alone has them, else -1 (halved).
int HoleWinner(const SideStrokes& hole);

struct MatchStanding {
  int leader = -1;  // the side ahead, -1 when all square
  int holesUp = 0;  // how many holes it is ahead (0: all square)
  int counted = 0;  // the holes the standing counts
  bool decided = false;
};
// The standing of a match between the sides: holes won outright, the leader
// against the best of the others. A match of roundHoles holes is decided once
// the leader is more holes up than there are holes left (after the last, by
// any lead); holes played after that count for nothing. roundHoles 0: every
// hole counts and nothing is decided.
MatchStanding Standing(const std::vector<SideStrokes>& holes, int sides, int roundHoles = 0);
// How the side stands: its holes won less those of the best other side.
int SideStanding(const std::vector<SideStrokes>& holes, int sides, int side, int roundHoles = 0);

struct SkinsTally {
  std::vector<int> skinsWon;  // per side
  int carry = 0;              // skins carried onto the next hole
  bool lastHoleCarried = false;
};
// Each hole is worth one skin plus those carried to it; a side that alone has
// the lowest strokes wins them, a tie carries them on.
SkinsTally Skins(const std::vector<SideStrokes>& holes, int sides);

}  // namespace Engine

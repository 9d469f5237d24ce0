#pragma once
// Who plays next in a game: the one rule of the turn order, on what the game
// knows of each golfer.
#include <vector>

namespace Engine {

// One golfer of a game, as the turn order sees it.
struct TurnEntry {
  bool done = false;      // holed out, picked up or gone: never to play again on this hole
  int strokes = 0;        // strokes on this hole; 0 while still on the tee
  float distance = 0.0f;  // from the ball to the pin
};

// The golfer (an index of entries) who plays next: first every golfer still on
// the tee, in the tee order (the honour); then the one farthest from the hole,
// a tie going to the one earlier in the tee order. -1 when every golfer is done.
int NextToPlay(const std::vector<TurnEntry>& entries, const std::vector<int>& teeOrder);

// The tee order of the next hole: lowest strokes on the hole just played first,
// ties keeping their order on that hole's tee.
std::vector<int> HonourOrder(const std::vector<int>& teeOrder, const std::vector<int>& strokes);

}  // namespace Engine

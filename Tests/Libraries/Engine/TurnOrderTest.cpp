/*
 * Checks two pure orderings with tables of cases: who plays next during a hole, and who has the
 * honour on the next tee. In both, the tee order lists golfer indexes, while the other list is
 * looked up by golfer, so a position in one is not a position in the other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/TurnOrder.h"

namespace {

using Engine::TurnEntry;

TEST(TurnOrderTest, TheTeeGoesByHonourThenTheFarthestBallPlays) {
  struct Case {
    const char* what;
    std::vector<TurnEntry> entries;
    std::vector<int> teeOrder;
    int next;
  };
  // Each entry reads as done, strokes played, distance to the hole. The distance counts only once
  // no unfinished golfer is still at zero strokes.
  const Case cases[] = {
      {"on the tee, the honour plays first", {{false, 0, 400}, {false, 0, 400}, {false, 0, 400}}, {2, 0, 1}, 2},
      {"the rest of the tee before any second shot", {{false, 1, 90}, {false, 0, 400}, {false, 1, 300}}, {0, 2, 1}, 1},
      {"then the farthest from the hole", {{false, 1, 90}, {false, 1, 150}, {false, 2, 20}}, {0, 1, 2}, 1},
      {"a tie goes to the earlier on the tee", {{false, 2, 30}, {false, 2, 30}, {false, 1, 10}}, {1, 0, 2}, 1},
      {"holed out and picked up golfers are skipped", {{true, 4, 0}, {false, 3, 5}, {true, 10, 900}}, {0, 1, 2}, 1},
      {"a golfer done on the tee is skipped there too", {{true, 0, 400}, {false, 0, 400}}, {0, 1}, 1},
      {"no one left", {{true, 4, 0}, {true, 5, 0}}, {0, 1}, -1},
      {"indexes the game does not have are passed over", {{false, 1, 50}}, {7, -1, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::NextToPlay(c.entries, c.teeOrder), c.next) << c.what;
}

TEST(TurnOrderTest, TheHonourOnTheNextTeeGoesToTheLowestScoreAndTiesKeepTheirOrder) {
  struct Case {
    const char* what;
    std::vector<int> teeOrder;
    std::vector<int> strokes;
    std::vector<int> next;
  };
  const Case cases[] = {
      {"lowest first", {0, 1, 2, 3}, {5, 3, 4, 6}, {1, 2, 0, 3}},
      {"a tie keeps the tee order of the hole", {2, 0, 1}, {4, 4, 4}, {2, 0, 1}},
      {"ties among others", {3, 1, 0, 2}, {5, 4, 4, 3}, {3, 1, 2, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::HonourOrder(c.teeOrder, c.strokes), c.next) << c.what;
}

}  // namespace

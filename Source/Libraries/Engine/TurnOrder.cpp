/*
 * Works on plain lists of golfer indices and keeps nothing between calls. HonourOrder returns a
 * list in the form NextToPlay takes as its tee order, so one hole's result can lead into the next.
 */
#include "Engine/TurnOrder.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

int NextToPlay(const std::vector<TurnEntry>& entries, const std::vector<int>& teeOrder) {
  // An index outside entries is skipped, and a golfer missing from teeOrder is never picked.
  const auto valid = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < entries.size(); };
  for (int index : teeOrder)
    if (valid(index) && !entries[static_cast<std::size_t>(index)].done &&
        entries[static_cast<std::size_t>(index)].strokes == 0)
      return index;
  int farthest = -1;
  for (int index : teeOrder) {
    if (!valid(index) || entries[static_cast<std::size_t>(index)].done) continue;
    // Strictly greater, so on equal distances the golfer met first in the tee order stays chosen.
    if (farthest < 0 ||
        entries[static_cast<std::size_t>(index)].distance > entries[static_cast<std::size_t>(farthest)].distance)
      farthest = index;
  }
  return farthest;
}

std::vector<int> HonourOrder(const std::vector<int>& teeOrder, const std::vector<int>& strokes) {
  std::vector<int> order = teeOrder;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    // An index without a stroke count counts as 0 and so sorts to the front.
    const auto at = [&](int index) {
      return index >= 0 && static_cast<std::size_t>(index) < strokes.size() ? strokes[static_cast<std::size_t>(index)]
                                                                            : 0;
    };
    return at(a) < at(b);
  });
  return order;
}

}  // namespace Engine

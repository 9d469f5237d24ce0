#pragma once
// The kernel's mouse as the swing sees it: the swing button's clicks, each stamped on the one
// clock when it was made, waiting in order until the swing takes them.
#include <cstdint>
#include <deque>

#include "Host/Clock.h"

class MouseC {
 public:
  // A click now, or at a time of the one clock.
  void Click() { ClickAt(Platform::GetClock().NowMs()); }
  void ClickAt(std::uint64_t ms) { mClicks.push_back(ms); }
  // The oldest waiting click, taken; false when none waits.
  bool TakeClick(std::uint64_t& at) {
    if (mClicks.empty()) return false;
    at = mClicks.front();
    mClicks.pop_front();
    return true;
  }

 private:
  std::deque<std::uint64_t> mClicks;
};

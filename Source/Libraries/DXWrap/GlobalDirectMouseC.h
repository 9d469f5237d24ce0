#pragma once
// The direct-input mouse of a round: the level owns one while it runs. It holds nothing: the
// round reads the mouse through the window's messages like every other screen.
class GlobalDirectMouseC {
 public:
  GlobalDirectMouseC() = default;
  GlobalDirectMouseC(const GlobalDirectMouseC&) = delete;
  GlobalDirectMouseC& operator=(const GlobalDirectMouseC&) = delete;
};

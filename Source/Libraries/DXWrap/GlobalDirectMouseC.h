#pragma once
// The direct-input mouse of a round: the level owns one while it runs.

// Least form: an empty object; lacks the device, its buffered events and the
// exclusive capture.
class GlobalDirectMouseC {
 public:
  GlobalDirectMouseC() = default;
  GlobalDirectMouseC(const GlobalDirectMouseC&) = delete;
  GlobalDirectMouseC& operator=(const GlobalDirectMouseC&) = delete;
};

#pragma once
// A clock that runs at a rate from the moment it is started, on the program's
// one millisecond clock.
#include <cstdint>

class ClockC {
 public:
  explicit ClockC(float rate = 1.0f) : mStart(0), mRate(rate) {}

  // The start stamp is zero until the clock is started.
  bool HasStarted() const { return mStart != 0; }
  void Speedup(float factor) { mRate *= factor; }
  float GetRate() const { return mRate; }

  void Start();
  // Milliseconds since the start, times the rate; 0 before the start. Saturates
  // at the limits of int.
  int GetAbsoluteTime() const;

 private:
  std::uint64_t mStart;  // program clock at the start, plus one
  float mRate;
};

#pragma once
// The timer of an animation: how far through its interval it is, on the frame library's frame
// clock (Animator/GlobalClock.h). A paused timer stands still; when it goes on, the time it stood
// is not counted.
#include <cstdint>

#include "Win32/WinTypes.h"

class Timer {
 public:
  Timer() : Timer(0) {}
  explicit Timer(DWORD interval);
  Timer(const Timer&) = default;
  Timer& operator=(const Timer&) = default;
  ~Timer() = default;

  // The part of the interval gone since the start: 0 at the start, 1 at the end, more after it.
  // An interval of 0 is over at once (1).
  virtual float TimeDone();
  // The present time in milliseconds: the frame clock's, or the time it was paused at.
  virtual std::int64_t Time();

  bool IsPaused() const { return mPaused; }
  void Start(std::int64_t at);
  std::int64_t GetStart() const { return mStart; }
  void Pause(bool paused);
  void SetInterval(DWORD interval) { mInterval = interval; }
  DWORD GetInterval() const { return static_cast<DWORD>(mInterval); }

 protected:
  bool mPaused = false;
  std::int64_t mStart = 0;
  std::int64_t mInterval = 0;

 private:
  std::int64_t mPausedAt = 0;
};

// A timer that ignores the clock: its time is the count of frames the clock has seen, and every
// frame is a whole step (TimeDone is always 1).
class ConstantTimer : public Timer {
 public:
  ConstantTimer() = default;
  explicit ConstantTimer(DWORD interval) : Timer(interval) {}

  float TimeDone() override;
  std::int64_t Time() override;
};

/*
 * Measures elapsed time against an interval, letting progress run past 1.
 */
#include "scene/frames/Timer.h"

#include "Animator/GlobalClock.h"

Timer::Timer(DWORD interval) : mInterval(interval) {}

float Timer::TimeDone() {
  if (mInterval <= 0) return 1.0f;
  const std::int64_t gone = Time() - mStart;
  if (gone <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(gone) / static_cast<double>(mInterval));
}

std::int64_t Timer::Time() {
  if (mPaused) return mPausedAt;
  return static_cast<std::int64_t>(Anim::GlobalTime());
}

void Timer::Start(std::int64_t at) { mStart = at; }

void Timer::Pause(bool paused) {
  if (paused == mPaused) return;
  if (paused) {
    mPausedAt = Time();
    mPaused = true;
  } else {
    mPaused = false;
    // The pause is added to the start: started at 100, paused at 400 and resumed at 900, it moves
    // to 600, so 300 ms still count.
    mStart += Time() - mPausedAt;
  }
}

float ConstantTimer::TimeDone() { return 1.0f; }

std::int64_t ConstantTimer::Time() { return static_cast<std::int64_t>(Anim::GlobalFrameCount()); }

/*
 * Keeps one process-wide sample of the platform clock, which readers share until UpdateGlobalClock
 * replaces it.
 */
#include "Animator/GlobalClock.h"

#include "Animator/FrameTickCount.h"
#include "Host/Clock.h"

namespace {

struct FrameClock {
  bool sampled = false;
  std::uint64_t time = 0;
  std::uint64_t frames = 0;
};

FrameClock& State() {
  static FrameClock clock;
  return clock;
}

}  // namespace

void UpdateGlobalClock() {
  FrameClock& clock = State();
  clock.time = Platform::GetClock().NowMs();
  clock.sampled = true;
  ++clock.frames;
}

DWORD GetGlobalFrameTickCount() { return static_cast<DWORD>(Anim::GlobalTime()); }

namespace Anim {

std::uint64_t GlobalTime() {
  FrameClock& clock = State();
  // A read before the first update takes a sample and keeps it, so later reads agree, but it
  // leaves the frame count at zero.
  if (!clock.sampled) {
    clock.time = Platform::GetClock().NowMs();
    clock.sampled = true;
  }
  return clock.time;
}

std::uint64_t GlobalFrameCount() { return State().frames; }

void ResetGlobalClock() { State() = FrameClock{}; }

}  // namespace Anim

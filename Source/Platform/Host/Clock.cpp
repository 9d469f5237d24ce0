/*
 * Keeps the process-wide clock behind one atomic pointer, with a function-local system clock
 * standing in whenever that pointer is null.
 */
#include "Host/Clock.h"

#include <chrono>
#include <thread>

namespace Platform {

namespace {
std::atomic<Clock*> gInstalled{nullptr};
}

std::uint64_t SystemClock::NowMs() {
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SystemClock::SleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void FakeClock::AdvanceTo(std::uint64_t ms) {
  std::uint64_t now = mNow.load();
  // A failed exchange reloads now, so the loop also ends once another thread has moved the clock
  // to ms or past it.
  while (ms > now && !mNow.compare_exchange_weak(now, ms)) {
  }
}

Clock& GetClock() {
  static SystemClock system;
  Clock* c = gInstalled.load();
  return c ? *c : system;
}

void SetClock(Clock* clock) { gInstalled.store(clock); }

}  // namespace Platform

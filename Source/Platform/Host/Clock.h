#pragma once
// The one millisecond clock every wait in the program is measured on.
// Tests replace it with a fake clock that only moves when told to.
#include <atomic>
#include <cstdint>

namespace Platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never goes backwards.
  virtual std::uint64_t NowMs() = 0;
  // Blocks (or, for a fake clock, advances) for the given time.
  virtual void SleepMs(std::uint32_t ms) = 0;
};

// The real clock: a monotonic clock that starts near zero at first use.
class SystemClock final : public Clock {
 public:
  std::uint64_t NowMs() override;
  void SleepMs(std::uint32_t ms) override;
};

// A clock that moves only when advanced; sleeping advances it at once.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::uint64_t startMs = 0) : mNow(startMs) {}
  std::uint64_t NowMs() override { return mNow.load(); }
  void SleepMs(std::uint32_t ms) override { Advance(ms); }
  void Advance(std::uint64_t ms) { mNow.fetch_add(ms); }
  // Moves to an absolute time; a time in the past is ignored, so time never runs back.
  void AdvanceTo(std::uint64_t ms);

 private:
  std::atomic<std::uint64_t> mNow;
};

// The clock in use: the system clock unless one was installed.
Clock& GetClock();
// Installs a clock (not owned); null restores the system clock.
void SetClock(Clock* clock);

// Installs a fake clock for the lifetime of this object (tests).
class ScopedFakeClock {
 public:
  explicit ScopedFakeClock(std::uint64_t startMs = 0) : mClock(startMs) { SetClock(&mClock); }
  ~ScopedFakeClock() { SetClock(nullptr); }
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
  FakeClock& operator*() { return mClock; }
  FakeClock* operator->() { return &mClock; }

 private:
  FakeClock mClock;
};

}  // namespace Platform

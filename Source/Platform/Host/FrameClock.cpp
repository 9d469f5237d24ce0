#include "Host/FrameClock.h"

#include <atomic>
#include <charconv>
#include <cstdlib>

#include "Host/Clock.h"

namespace Platform {

namespace {
constexpr std::uint32_t kLongestStepMs = 60000;
std::atomic<std::uint32_t> gStepMs{0};
}  // namespace

std::optional<std::uint32_t> ParseFrameStep(const std::string& text) {
  std::uint32_t ms = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, ms);
  if (error != std::errc() || at != end || ms < 1 || ms > kLongestStepMs) return std::nullopt;
  return ms;
}

std::optional<std::string> InstallFrameClockFromEnvironment() {
  const char* value = std::getenv(kFrameStepVariable);
  if (!value) return std::nullopt;
  const std::optional<std::uint32_t> step = ParseFrameStep(value);
  if (!step)
    return std::string(kFrameStepVariable) + " must be a whole number of milliseconds from 1 to " +
           std::to_string(kLongestStepMs) + ", not \"" + value + "\"";
  // Lives as long as the process: the clock is read until the very end.
  static FakeClock frameClock;
  SetClock(&frameClock);
  SetIdlePassStep(*step);
  return std::nullopt;
}

void SetIdlePassStep(std::uint32_t ms) { gStepMs.store(ms); }
std::uint32_t GetIdlePassStep() { return gStepMs.load(); }

void AdvanceClockForIdlePass() {
  const std::uint32_t step = gStepMs.load();
  if (step == 0) return;
  if (auto* fake = dynamic_cast<FakeClock*>(&GetClock())) fake->Advance(step);
}

}  // namespace Platform

/*
 * Turns an environment setting into a fake clock and a step in milliseconds. Installation sets
 * both, and each idle pass then adds the step to whichever fake clock is installed at that moment.
 */
#include "Host/FrameClock.h"

#include <atomic>
#include <cstdlib>

#include "Host/Clock.h"
#include "Host/SettingNumber.h"

namespace Platform {

namespace {
constexpr std::uint32_t kLongestStepMs = 60000;
std::atomic<std::uint32_t> gStepMs{0};
}  // namespace

std::optional<std::uint32_t> ParseFrameStep(const std::string& text) {
  return ParseWholeNumber(text, 1, kLongestStepMs);
}

std::optional<std::string> InstallFrameClockFromEnvironment() {
  const char* value = std::getenv(kFrameStepVariable);
  if (!value) return std::nullopt;
  const std::optional<std::uint32_t> step = ParseFrameStep(value);
  // Returning before SetClock means that a value such as 0 or 60001 changes neither the clock nor
  // the step.
  if (!step) return WholeNumberProblem(kFrameStepVariable, "milliseconds", 1, kLongestStepMs, value);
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
  // The cast gives null for the system clock, so a step set without a fake clock moves nothing.
  if (auto* fake = dynamic_cast<FakeClock*>(&GetClock())) fake->Advance(step);
}

}  // namespace Platform

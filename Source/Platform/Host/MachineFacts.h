#pragma once
// What the machine is, as the host tells it: its physical memory and its processor's speed. The
// figures are the machine's, not its load's: the same on every run, so what is kept against them
// (the render defaults set for this hardware) holds from one run to the next. Tests install facts
// of their own, as they install a fake clock.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

struct MachineFacts {
  std::uint64_t physicalMemory = 0;  // bytes, all the system manages (not what is free now)
  std::uint32_t processorMHz = 0;    // the processor's rated speed; 0 when the host does not tell it
};

// The host's facts, measured once.
MachineFacts HostMachineFacts();
// The facts in use: those installed, else the host's.
MachineFacts GetMachineFacts();
// Installs facts (not owned; null: the host's) and answers those installed before.
const MachineFacts* SetMachineFacts(const MachineFacts* facts);

// The rated speed in MHz from the host's texts: cpufreq's cpuinfo_max_freq (kHz), which does not
// move with the processor's scaling, else the first "cpu MHz" of /proc/cpuinfo (a host without
// frequency scaling, such as a virtual machine, keeps it fixed), rounded. 0 when neither tells it.
std::uint32_t ProcessorMHzFrom(std::string_view maxFrequencyKHz, std::string_view cpuInfo);

// The frames a second the hardware speed test takes for its course view instead of drawing it, with
// moving and with still cameras, in an 800 x 600 mode; a larger mode draws fewer by its share of
// pixels (the software rasteriser's cost follows the pixels it fills). Tests pin them, so a booted
// program chooses the same defaults on every machine: QUILLON_HARDWARE_FPS="<moving>,<still>".
struct CourseFrameRates {
  double moving = 0.0;
  double still = 0.0;
};
inline constexpr const char* kHardwareFpsVariable = "QUILLON_HARDWARE_FPS";
// The pinned rates; nothing when the variable is unset or not two positive numbers (then measured).
std::optional<CourseFrameRates> PinnedCourseFrameRates();
std::optional<CourseFrameRates> CourseFrameRatesFrom(std::string_view text);

// The processor time used so far, in milliseconds, by the calling thread and by the whole process
// (every thread): what a piece of work costs the machine whatever else it runs meanwhile.
double ThreadProcessorMs();
double ProcessProcessorMs();
// The processors this process may run on (at least 1).
unsigned UsableProcessors();

// Installs facts for the lifetime of this object, then puts back those it found (tests).
class ScopedMachineFacts {
 public:
  explicit ScopedMachineFacts(const MachineFacts& facts) : mFacts(facts), mBefore(SetMachineFacts(&mFacts)) {}
  ~ScopedMachineFacts() { SetMachineFacts(mBefore); }
  ScopedMachineFacts(const ScopedMachineFacts&) = delete;
  ScopedMachineFacts& operator=(const ScopedMachineFacts&) = delete;

 private:
  MachineFacts mFacts;
  const MachineFacts* mBefore;
};

}  // namespace Platform

/*
 * Measures the host once, from sysinfo and the texts under /sys and /proc, and answers later
 * questions from that result unless other facts are installed. The parsers take plain text, so
 * they do not depend on the files that feed them. A figure that cannot be read comes out as 0 or
 * as nothing, which callers have to expect.
 */
#include "Host/MachineFacts.h"

#include <sched.h>
#include <sys/sysinfo.h>
#include <time.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace Platform {

namespace {

// Not owned: the facts pointed to must live as long as they are installed. The atomic covers the
// pointer, not the fields behind it.
std::atomic<const MachineFacts*> gInstalled{nullptr};

// A file that cannot be opened gives an empty text, which Rounded turns into 0.
std::string FileText(const char* path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole number, or a decimal one rounded; nothing else (an empty or partly read text) is 0.
std::uint64_t Rounded(std::string_view text) {
  text = Trimmed(text);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The negated comparison also turns away NaN, which from_chars accepts, and the upper bound
  // keeps the cast in range. "2599.6" gives 2600; "12 MHz" is not read to its end and gives 0.
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.0) || value > 1e15) return 0;
  return static_cast<std::uint64_t>(value + 0.5);
}

MachineFacts MeasureHost() {
  MachineFacts facts;
  struct sysinfo info {};
  if (sysinfo(&info) == 0)
    facts.physicalMemory = static_cast<std::uint64_t>(info.totalram) * (info.mem_unit ? info.mem_unit : 1);
  facts.processorMHz =
      ProcessorMHzFrom(FileText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"), FileText("/proc/cpuinfo"));
  return facts;
}

}  // namespace

std::uint32_t ProcessorMHzFrom(std::string_view maxFrequencyKHz, std::string_view cpuInfo) {
  constexpr std::uint64_t kKHzPerMHz = 1000;
  constexpr std::uint64_t kFastest = 1000000;  // MHz; anything above is a misread
  // 3600000 kHz gives 3600. A missing, tiny or absurd figure falls through to the cpuinfo text.
  if (const std::uint64_t kHz = Rounded(maxFrequencyKHz); kHz >= kKHzPerMHz && kHz / kKHzPerMHz <= kFastest)
    return static_cast<std::uint32_t>((kHz + kKHzPerMHz / 2) / kKHzPerMHz);
  constexpr std::string_view kKey = "cpu MHz";
  while (!cpuInfo.empty()) {
    const std::size_t end = cpuInfo.find('\n');
    const std::string_view line = cpuInfo.substr(0, end);
    cpuInfo = end == std::string_view::npos ? std::string_view() : cpuInfo.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != kKey) continue;
    const std::uint64_t mhz = Rounded(line.substr(colon + 1));
    // The first matching line decides, even when its number is unreadable; later processors are
    // not tried.
    return mhz <= kFastest ? static_cast<std::uint32_t>(mhz) : 0;
  }
  return 0;
}

std::optional<CourseFrameRates> CourseFrameRatesFrom(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  // 0.0 marks a bad part. "60,30" gives 60 and 30, while "60,30,10" fails because its second part
  // "30,10" is not read to its end.
  const auto rate = [](std::string_view part) {
    part = Trimmed(part);
    double value = 0.0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() && value > 0.0 && value < 1e6 ? value : 0.0;
  };
  const CourseFrameRates rates{rate(text.substr(0, comma)), rate(text.substr(comma + 1))};
  if (rates.moving <= 0.0 || rates.still <= 0.0) return std::nullopt;
  return rates;
}

std::optional<CourseFrameRates> PinnedCourseFrameRates() {
  const char* text = std::getenv(kHardwareFpsVariable);
  return text ? CourseFrameRatesFrom(text) : std::nullopt;
}

namespace {

double ProcessorMsOf(clockid_t clock) {
  timespec now{};
  if (clock_gettime(clock, &now) != 0) return 0.0;
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

double ThreadProcessorMs() { return ProcessorMsOf(CLOCK_THREAD_CPUTIME_ID); }
double ProcessProcessorMs() { return ProcessorMsOf(CLOCK_PROCESS_CPUTIME_ID); }

unsigned UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call also fails when the kernel's mask is larger than cpu_set_t; the answer is then 1.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

MachineFacts HostMachineFacts() {
  static const MachineFacts host = MeasureHost();
  return host;
}

MachineFacts GetMachineFacts() {
  const MachineFacts* installed = gInstalled.load();
  return installed ? *installed : HostMachineFacts();
}

// The exchange is one step, so the pointer answered is exactly the one replaced. Nested
// installations must be undone in reverse order.
const MachineFacts* SetMachineFacts(const MachineFacts* facts) { return gInstalled.exchange(facts); }

}  // namespace Platform

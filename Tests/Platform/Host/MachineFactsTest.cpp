/*
 * Tests what a program is told about its machine: processor speed, physical memory and a pair of
 * pinned frame rates. Speeds and rates are worked out from text passed in as arguments, so those
 * tests use made-up input. The memory tests read the real host, then install facts for the length
 * of a scope and check that the Win32 memory call follows them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "Host/MachineFacts.h"
#include "Win32/System.h"

namespace {

TEST(MachineFacts, TheRatedSpeedComesFromTheFrequencyLimitElseFromTheFirstProcessorsLine) {
  const char* const twoProcessors =
      "processor\t: 0\nmodel name\t: AMD EPYC\ncpu MHz\t\t: 2095.991\n\n"
      "processor\t: 1\ncpu MHz\t\t: 3400.000\n";
  // The limit wins if it gives at least one MHz: 2899999 kHz is 2899.999 MHz and rounds to 2900.
  // Otherwise the first "cpu MHz" line counts, 2095.991 becoming 2096. A result of 0 means the
  // speed could not be told, also for a number too large for 32 bits.
  const struct {
    const char* what;
    const char* maxKHz;
    const char* cpuInfo;
    std::uint32_t mhz;
  } cases[] = {
      {"the limit, in kHz", "3600000\n", twoProcessors, 3600},
      {"the limit rounded", "2899999\n", "", 2900},
      {"no limit: the first processor's speed, rounded", "", twoProcessors, 2096},
      {"an unreadable limit", "fast\n", twoProcessors, 2096},
      {"a limit below one MHz", "999", twoProcessors, 2096},
      {"a key that only begins the same", "", "cpu MHz scaled : 1200\ncpu MHz : 800.4\n", 800},
      {"a speed that is not a number", "", "cpu MHz\t: n/a\n", 0},
      {"a negative speed", "", "cpu MHz\t: -5\n", 0},
      {"nothing told", "", "processor\t: 0\n", 0},
      {"a speed no processor has", "", "cpu MHz\t: 99999999999\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::ProcessorMHzFrom(c.maxKHz, c.cpuInfo), c.mhz) << c.what;
}

// All of the host's memory, as the system counts it: the same figure on every reading, however
// much of it is in use.
TEST(MachineFacts, TheHostsFactsAreItsWholeMemoryAndStayTheSame) {
  const Platform::MachineFacts first = Platform::HostMachineFacts();
  EXPECT_GT(first.physicalMemory, 64u << 20);
  // Every page the system manages, free or not.
  EXPECT_EQ(first.physicalMemory,
            static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)));
  // Filled with ones so that the 64 MiB are really written to, and so in use, during the second
  // reading.
  std::vector<char> used(64u << 20, 1);
  const Platform::MachineFacts second = Platform::HostMachineFacts();
  EXPECT_EQ(second.physicalMemory, first.physicalMemory);
  EXPECT_EQ(second.processorMHz, first.processorMHz);
  const Platform::ScopedMachineFacts host(first);
  MEMORYSTATUSEX memory{};
  // The call requires dwLength to be set beforehand and fails otherwise.
  memory.dwLength = sizeof memory;
  ASSERT_TRUE(GlobalMemoryStatusEx(&memory));
  EXPECT_EQ(memory.ullTotalPhys, first.physicalMemory);
  EXPECT_LE(memory.ullAvailPhys, memory.ullTotalPhys);
}

TEST(MachineFacts, InstalledFactsStandForTheHostsUntilTheOnesBeforeAreBack) {
  const Platform::MachineFacts before = Platform::GetMachineFacts();
  {
    const Platform::ScopedMachineFacts fake({512ull << 20, 1800});
    EXPECT_EQ(Platform::GetMachineFacts().physicalMemory, 512ull << 20);
    EXPECT_EQ(Platform::GetMachineFacts().processorMHz, 1800u);
    {
      // Scopes nest: when this one ends, the 512 MiB facts come back, not the host's own.
      const Platform::ScopedMachineFacts inner({3ull << 30, 2400});
      EXPECT_EQ(Platform::GetMachineFacts().physicalMemory, 3ull << 30);
    }
    EXPECT_EQ(Platform::GetMachineFacts().physicalMemory, 512ull << 20);
    // The system's memory figures follow, what is free held within it.
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    ASSERT_TRUE(GlobalMemoryStatusEx(&memory));
    EXPECT_EQ(memory.ullTotalPhys, 512ull << 20);
    EXPECT_LE(memory.ullAvailPhys, 512ull << 20);
  }
  EXPECT_EQ(Platform::GetMachineFacts().physicalMemory, before.physicalMemory);
}

}  // namespace

TEST(MachineFacts, PinnedFrameRatesAreTwoPositiveNumbers) {
  struct Case {
    const char* text;
    bool pinned;
    double moving, still;
  };
  // Blanks around the numbers are accepted. A missing, zero, negative, non-numeric or third value
  // refuses the whole text.
  const Case cases[] = {
      {"10,60", true, 10.0, 60.0}, {" 12.5 , 30 ", true, 12.5, 30.0}, {"10", false, 0, 0},       {"0,60", false, 0, 0},
      {"10,-1", false, 0, 0},      {"ten,60", false, 0, 0},           {"10,60,70", false, 0, 0}, {"", false, 0, 0},
      {",", false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<Platform::CourseFrameRates> rates = Platform::CourseFrameRatesFrom(c.text);
    ASSERT_EQ(rates.has_value(), c.pinned) << c.text;
    // Refused rows end here; their two zeros are fillers and not expected rates.
    if (!rates) continue;
    EXPECT_DOUBLE_EQ(rates->moving, c.moving) << c.text;
    EXPECT_DOUBLE_EQ(rates->still, c.still) << c.text;
  }
}

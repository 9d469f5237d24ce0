#pragma once
// The frame-time profiler of the utilities library: the main loop marks every pass
// (SetNextFrame), the frame times are measured in milliseconds on the program's clock, and the
// governor and the frame-rate display read the recent frames as rates: the median and the highest
// frames per second. One per process.
#include <cstdint>

class Profiler {
 public:
  static constexpr int kSamples = 42;

  static Profiler& GetInstance();
  // Back to a fresh process: no frame marked.
  static void ResetInstance();

  Profiler() = default;
  Profiler(const Profiler&) = default;
  Profiler& operator=(const Profiler&) = default;

  // Ends the frame that began at the previous mark (the first mark only begins one).
  void SetNextFrame();
  // Frames per second over the recent frames (0 before any frame ended). A frame measured as 0 ms
  // (the fake clock) counts as 1 ms.
  float GetMedian() const;
  float GetHigh() const;
  int GetFrameCount() const { return static_cast<int>(mCount); }

 private:
  std::uint32_t mSamples[kSamples] = {};
  std::uint32_t mCount = 0;
  std::uint32_t mNext = 0;
  std::uint32_t mLastMark = 0;
  std::uint32_t mMarked = 0;
};

static_assert(sizeof(Profiler) == 46 * 4);

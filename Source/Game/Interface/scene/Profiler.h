#pragma once
// The frame-time profiler of the utilities library: the main loop marks every pass
// (SetNextFrame) and the frame-rate display reads the median and the longest of the recent frame
// times, in milliseconds, measured on the program's clock. One per process.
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
  // Over the recent frames (0 before any frame ended).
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

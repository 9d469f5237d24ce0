/*
 * Keeps the latest frame times in a ring that SetNextFrame writes and the two readers scan without
 * changing it.
 */
#include "scene/Profiler.h"

#include <algorithm>
#include <vector>

#include "Host/Clock.h"

Profiler& Profiler::GetInstance() {
  static Profiler profiler;
  return profiler;
}

void Profiler::ResetInstance() { GetInstance() = Profiler(); }

void Profiler::SetNextFrame() {
  // The clock's low 32 bits: frame times are short, and the difference survives the wrap.
  const auto now = static_cast<std::uint32_t>(Platform::GetClock().NowMs());
  if (mMarked != 0) {
    mSamples[mNext] = now - mLastMark;
    mNext = (mNext + 1) % kSamples;
    if (mCount < static_cast<std::uint32_t>(kSamples)) ++mCount;
  }
  mLastMark = now;
  mMarked = 1;
}

float Profiler::GetMedian() const {
  if (mCount == 0) return 0.0f;
  // The ring fills from index 0, so the first mCount entries are valid even before it is full.
  // Sorting a copy keeps the write order intact.
  std::vector<std::uint32_t> recent(mSamples, mSamples + mCount);
  std::sort(recent.begin(), recent.end());
  const std::size_t middle = recent.size() / 2;
  if (recent.size() % 2 == 1) return static_cast<float>(recent[middle]);
  // An even count takes the mean of the middle two: 10 and 20 give 15.
  return (static_cast<float>(recent[middle - 1]) + static_cast<float>(recent[middle])) / 2.0f;
}

float Profiler::GetHigh() const {
  if (mCount == 0) return 0.0f;
  return static_cast<float>(*std::max_element(mSamples, mSamples + mCount));
}

/*
 * Measures the time between successive marks and keeps the latest ones in a ring of kSamples
 * entries. The readers turn those times into rates on demand and change nothing, so they can be
 * called at any point between marks.
 */
#include "scene/frames/Profiler.h"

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
    // The count stops at the ring's size; until then the filled entries are exactly the first
    // mCount, which is the range the readers walk.
    if (mCount < static_cast<std::uint32_t>(kSamples)) ++mCount;
  }
  mLastMark = now;
  mMarked = 1;
}

namespace {

float RateOf(std::uint32_t ms) { return 1000.0f / static_cast<float>(std::max<std::uint32_t>(ms, 1)); }

}  // namespace

float Profiler::GetMedian() const {
  if (mCount == 0) return 0.0f;
  std::vector<float> rates;
  rates.reserve(mCount);
  for (std::uint32_t i = 0; i < mCount; ++i) rates.push_back(RateOf(mSamples[i]));
  std::sort(rates.begin(), rates.end());
  // Rates 20, 30, 50 and 60 have no middle entry, so the two central ones average to 40.
  const std::size_t middle = rates.size() / 2;
  if (rates.size() % 2 == 1) return rates[middle];
  return (rates[middle - 1] + rates[middle]) / 2.0f;
}

float Profiler::GetHigh() const {
  if (mCount == 0) return 0.0f;
  // The highest rate is that of the shortest frame.
  return RateOf(*std::min_element(mSamples, mSamples + mCount));
}

#include "model/kernel/StampClock.h"

#include "Utils/Utils.h"

StampClock::StampClock() {
  for (Channel& c : mChannels) c = {0, 0};
}

// A channel number out of range is ignored: nothing is stamped and no time has passed.
void StampClock::Stamp(std::uint16_t channel) {
  if (channel >= kChannels) return;
  mChannels[channel].time = GetAccurateTickCount();
  ++mChannels[channel].count;
}

DWORD StampClock::LastStamp(std::uint16_t channel) const {
  if (channel >= kChannels) return 0;
  // Unsigned difference: correct across the 49-day wrap of the tick count.
  return GetAccurateTickCount() - mChannels[channel].time;
}

DWORD StampClock::NumStamps(std::uint16_t channel) const { return channel < kChannels ? mChannels[channel].count : 0; }

void StampClock::ClearStamps(std::uint16_t channel) {
  if (channel < kChannels) mChannels[channel] = {0, 0};
}

void StampClock::SetTime(std::uint16_t channel, DWORD time) {
  if (channel < kChannels) mChannels[channel].time = time;
}

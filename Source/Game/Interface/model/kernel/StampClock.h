#pragma once
// Time stamps kept per channel; shells embed one to time waits and intervals.
// A plain record: assignment copies it whole.
#include <cstdint>
#include <type_traits>

#include "Win32/WinTypes.h"

class StampClock {
 public:
  // Channels 0 to kChannels - 1; the program uses numbers up to 16.
  static constexpr std::uint16_t kChannels = 32;

  StampClock();

  // Records the present time (GetAccurateTickCount) on the channel.
  void Stamp(std::uint16_t channel);
  // Milliseconds since the channel's last stamp; an unstamped channel counts from time 0.
  DWORD LastStamp(std::uint16_t channel) const;
  // How many stamps the channel holds since it was last cleared.
  DWORD NumStamps(std::uint16_t channel) const;
  void ClearStamps(std::uint16_t channel);
  // Sets the channel's stamp time (milliseconds of the program clock).
  void SetTime(std::uint16_t channel, DWORD time);

 private:
  struct Channel {
    DWORD time;
    DWORD count;
  };
  Channel mChannels[kChannels];
};
// Shells copy it with plain assignment, bytes and all.
static_assert(std::is_trivially_copyable_v<StampClock>);

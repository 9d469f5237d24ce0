#pragma once
// The frame library's frame clock. The main loop samples the program's one clock once per pass
// (UpdateGlobalClock); every animation of that pass reads the same time, so a frame is consistent
// however long drawing it takes.
#include <cstdint>

// Samples the clock: the time every animation reads until the next call.
void UpdateGlobalClock();

namespace Anim {

// The time of the last sample in milliseconds; the first read before any sample takes one.
std::uint64_t GlobalTime();
// How many samples were taken.
std::uint64_t GlobalFrameCount();
// Back to a fresh process: no sample taken.
void ResetGlobalClock();

}  // namespace Anim

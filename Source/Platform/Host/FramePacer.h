#pragma once
// Frames held to a steady rate. Every present ends in WaitForNextFrame: the
// window's swap already waits for the vertical blank where the display gives
// one; elsewhere (a virtual display, offscreen, headless) this wait holds the
// frame back until the next one is due, so a program with nothing to do draws
// at the rate and sleeps between frames instead of spinning.
//
// The wait ends early, at once, when something needs the program: a message
// for its queue (window events, posts from other threads, input), or data on
// a descriptor a wake source lists (the network's sockets). A descriptor that
// woke a wait and still holds its data at the next one (the program left it
// there) does not wake that one again, so undrained data cannot spin it.
//
// Off (unpaced) unless switched on: the program's main does so from
// QUILLON_FRAME_PACE; tests and benchmarks draw as fast as they can. On a fake
// clock a paced wait moves the clock on to the due time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

constexpr const char* kFramePaceVariable = "QUILLON_FRAME_PACE";
constexpr unsigned kDefaultFramePace = 60;
constexpr unsigned kFastestFramePace = 1000;

// Reads a pace: frames a second from 0 (unpaced) to kFastestFramePace.
std::optional<unsigned> ParseFramePace(const std::string& text);
// The program's pace: QUILLON_FRAME_PACE, else kDefaultFramePace; unpaced on
// program time (QUILLON_FRAME_MS), where waits end at once. A value that is not
// a pace leaves the pacer off and returns the reason.
std::optional<std::string> PaceFramesFromEnvironment();

// Frames a second; 0 turns pacing off. A new pace starts a new beat.
void SetFramePace(unsigned framesPerSecond);
unsigned GetFramePace();

enum class FrameWake {
  Unpaced,     // pacing is off
  Due,         // the next frame is due (at once when it already was)
  Message,     // the message queue has something to read
  Descriptor,  // a wake source's descriptor has new data
};

// Called once a frame has been presented: returns when the next one is due,
// or earlier for a message or new data (see above). User-interface thread only.
FrameWake WaitForNextFrame();

// A wake source adds the descriptors whose incoming data should end a wait.
using FrameWakeSource = std::function<void(std::vector<int>& descriptors)>;
int AddFrameWakeSource(FrameWakeSource source);
void RemoveFrameWakeSource(int id);

}  // namespace Platform

#pragma once
// The one sound output of the process: the machine's audio device (SDL2, loaded at its opening),
// or the null device, which plays nothing and moves the voices on by the
// program clock, so a line "plays" for its length in a test's fake time.
// QUILLON_AUDIO chooses: "none" the null device; "device" (the default) the
// machine's, and the null device when none opens.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "Sound/Mixer.h"

namespace Platform::Host {
struct SdlCalls;
}

namespace Platform::Sound {

constexpr const char* kAudioVariable = "QUILLON_AUDIO";
// The null device's rate: that of the program's own sounds, so nothing is resampled.
constexpr std::uint32_t kNullDeviceRate = 22050;

class AudioOutput {
 public:
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool IsDevice() const { return mDevice != 0; }
  Mixer& GetMixer() { return *mMixer; }
  // Brings the null device's voices up to the program clock; a device plays on its own.
  void Update();
  // A longer device buffer (loads stall the program; the sound must not).
  void SetHighLatency(bool high);
  bool IsHighLatency() const { return mHighLatency; }
  // Stereo frames the device has taken from the mixer so far.
  std::uint64_t FramesPlayed() const;

 private:
  bool OpenDevice(std::uint32_t rate, bool fixedRate);
  void CloseDevice();
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  void Feed();

  const Host::SdlCalls* mSdl = nullptr;  // null while no device is wanted or SDL is missing
  std::uint32_t mDevice = 0;
  bool mHighLatency = false;
  std::uint32_t mDeviceRate = 0;
  std::unique_ptr<Mixer> mMixer;
  std::uint64_t mLastMs = 0;
  std::uint64_t mMsRemainder = 0;  // thousandths of a frame owed to the next update
  // Device mode: the thread that keeps the streams topped up.
  std::thread mFeeder;
  std::mutex mFeederLock;
  std::condition_variable mFeederWake;
  bool mStopFeeder = false;
  mutable std::mutex mPlayedLock;
  std::uint64_t mFramesPlayed = 0;
};

// The process's output, opened at first use.
AudioOutput& Output();
// The output when it is open, else null (nothing is opened).
AudioOutput* OpenedOutput();
// Closes the output (the next use opens it again); the process-wide reset for tests.
void ShutDownOutput();

}  // namespace Platform::Sound

// The sound library's shut-down, called once at the program's exit.
void AIL_shutdown();

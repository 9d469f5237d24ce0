#pragma once
// The mixer of the sound output: a fixed set of voices (interface sounds,
// music, lines, ambience loops and samples), each resampled to the output
// rate, scaled by its own volume or its category's, summed and held to the
// 16-bit range. The audio thread only calls Mix: it never waits for the
// user-interface thread (when that holds the lock, the block is silent),
// never allocates and never reads a file; streams are topped up by Service.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Sound/SoundPlacement.h"
#include "Sound/WaveFile.h"

namespace Platform::Sound {

enum class SoundCategory : int { kInterface, kMusic, kLine, kAmbience, kSample };
constexpr std::size_t kSoundCategories = 5;

// Samples held in memory: a loaded file, or a block its owner keeps until
// the voice that plays it has stopped.
struct PcmSound {
  WaveFormat format;
  const unsigned char* data = nullptr;
  std::size_t frames = 0;
  std::vector<unsigned char> owned;  // the bytes, when the sound holds them itself
  // The length at the sound's own rate.
  std::uint32_t LengthMs() const {
    return format.rate ? static_cast<std::uint32_t>(std::uint64_t{frames} * 1000 / format.rate) : 0;
  }
};

// Frames read from a file as a stream plays.
class StreamSource {
 public:
  virtual ~StreamSource() = default;
  virtual const WaveFormat& Format() const = 0;
  // Reads up to `frames` frames; 0 at the end (or on a read error).
  virtual std::size_t Read(unsigned char* out, std::size_t frames) = 0;
  // Back to the first frame, for a loop.
  virtual bool Rewind() = 0;
  virtual std::size_t Frames() const = 0;
};

struct VoiceHandle {
  int slot = -1;
  std::uint32_t generation = 0;
  explicit operator bool() const { return slot >= 0; }
};

class Mixer {
 public:
  static constexpr std::size_t kDefaultVoices = 32;
  explicit Mixer(std::uint32_t outputRate, std::size_t voices = kDefaultVoices);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  std::uint32_t OutputRate() const { return mOutputRate; }

  // Starts a voice; a negative volume follows the category's gain. An empty
  // handle when every voice is busy or the sound is empty.
  VoiceHandle Play(SoundCategory category, std::shared_ptr<const PcmSound> sound, float volume, bool loop);
  VoiceHandle Stream(SoundCategory category, std::shared_ptr<StreamSource> source, float volume, bool loop);

  // Returns once the audio thread no longer reads the voice's samples.
  void Stop(VoiceHandle voice);
  void StopCategory(SoundCategory category);
  // Every voice but those of the one category.
  void StopAllExcept(SoundCategory kept);
  void StopAll();
  bool IsPlaying(VoiceHandle voice) const;
  bool AnyPlaying(SoundCategory category) const;
  void SetVolume(VoiceHandle voice, float volume);
  void SetLoop(VoiceHandle voice, bool loop);
  // The voice's samples are taken as recorded at this rate (frames per second).
  void SetRate(VoiceHandle voice, std::uint32_t rate);
  // A memory voice's place in its sound, in milliseconds at the sound's own
  // rate; false for a stream or a voice that is not playing.
  bool PositionMs(VoiceHandle voice, std::uint64_t& ms) const;
  // Moves a memory voice to that place (past its end: it ends).
  void SeekMs(VoiceHandle voice, std::uint64_t ms);
  // Places the voice in space: from now on its ears' gains follow the
  // listener (Sound/SoundPlacement.h). A voice is unplaced when it starts.
  void SetPlace(VoiceHandle voice, const SoundPlace& place);
  void SetListener(const ListenerPlace& listener);
  ListenerPlace Listener() const;
  void SetCategoryGain(SoundCategory category, float gain);
  float CategoryGain(SoundCategory category) const;
  // While paused the output is silent and every voice holds its place.
  void SetPaused(bool paused);
  bool IsPaused() const;

  // Tops up the streams (reads their files) and lets finished voices go.
  void Service();
  // The audio thread: `frames` stereo frames of 16-bit samples.
  void Mix(std::int16_t* out, std::size_t frames);
  // Moves the voices on by `frames` without producing output (no device).
  void Advance(std::size_t frames);

 private:
  struct Voice {
    bool active = false;
    bool finished = false;
    std::uint32_t generation = 0;
    SoundCategory category = SoundCategory::kInterface;
    float volume = -1.0f;
    bool loop = false;
    WaveFormat format;
    double position = 0.0;  // in source frames
    double step = 1.0;      // source frames per output frame
    bool placed = false;
    SoundPlace place;
    PlacedGains ears;
    // Memory sound.
    std::shared_ptr<const PcmSound> sound;
    const unsigned char* data = nullptr;
    std::size_t frames = 0;
    // Stream: a ring of frames [ringBase, ringBase + ringCount).
    std::shared_ptr<StreamSource> stream;
    std::vector<unsigned char> ring;
    std::size_t ringCapacity = 0;  // in frames
    std::size_t ringHead = 0;
    std::size_t ringCount = 0;
    std::uint64_t ringBase = 0;
    bool streamEnded = false;
  };
  static constexpr std::size_t kBlockFrames = 512;

  template <class Predicate>
  void StopIf(Predicate stop);
  VoiceHandle Start(Voice& voice, std::size_t slot, SoundCategory category, float volume, bool loop);
  Voice* Find(VoiceHandle handle);
  const Voice* Find(VoiceHandle handle) const;
  static void Release(Voice& voice, std::vector<Voice>& graveyard);
  const unsigned char* FrameAt(const Voice& voice, std::uint64_t index) const;
  // Runs a voice for up to `frames` output frames, adding to acc when given.
  void Run(Voice& voice, float* acc, std::size_t frames);
  void DropConsumed(Voice& voice);
  float GainOf(const Voice& voice) const;
  int FreeSlot() const;

  const std::uint32_t mOutputRate;
  mutable std::mutex mLock;
  std::mutex mServiceLock;  // one Service at a time
  std::vector<Voice> mVoices;
  std::array<float, kSoundCategories> mCategoryGain;
  ListenerPlace mListener;
  bool mPaused = false;
  std::uint32_t mNextGeneration = 1;
  std::array<float, 2 * kBlockFrames> mAcc{};
};

}  // namespace Platform::Sound

#pragma once
// The sound library's samples: a sound loaded once and played on a voice of
// the output as often as asked. No sound is placed in space: position,
// orientation, cone and distances are kept by no one, and a sample plays
// the same from every side.
#include <cstdint>
#include <memory>

#include "Sound/Mixer.h"

namespace Platform::Sound {
class AudioOutput;
}

class AudioSample {
 public:
  AudioSample() = default;
  AudioSample(const AudioSample&) = default;
  AudioSample& operator=(const AudioSample&) = default;
  virtual ~AudioSample() = default;

  virtual bool IsPlaying() = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void SetPlayBackRate(int rate) = 0;
  // A sound from a block (not copied) or a file; 0 when nothing was loaded.
  virtual int Create(void* /*block*/, unsigned /*size*/, const char* /*name*/) { return 0; }
  virtual int Create(bool /*wholeFile*/, char* /*path*/) { return 0; }
  virtual void SetPosition(float /*x*/, float /*y*/, float /*z*/) {}
  virtual void SetOrientation(float, float, float, float, float, float) {}
  virtual void SetCone(float /*inner*/, float /*outer*/, float /*outerVolume*/) {}
  // A fraction 0..1, held to range; NaN is silence.
  virtual void SetVolume(float /*volume*/) {}
  virtual void SetDistances(float /*nearest*/, float /*farthest*/) {}
  virtual void Loop(bool /*loop*/) {}

 protected:
  std::uint8_t mLoaded = 0;
  int mError = 0;
};

// A sample heard the same in both ears.
class Sample2D : public AudioSample {
 public:
  // On the sound manager's 2-D driver (CSoundManager::Get2DDriver); the kind is the caller's record.
  Sample2D(Platform::Sound::AudioOutput* driver, int kind) : mDriver(driver), mKind(kind) {}
  ~Sample2D() override;
  Sample2D(const Sample2D&) = delete;
  Sample2D& operator=(const Sample2D&) = delete;

  bool IsPlaying() override;
  // Starts the sound from its beginning; a sample plays on one voice at a time.
  void Play() override;
  void Stop() override;
  void SetPlayBackRate(int rate) override;
  int Create(void* block, unsigned size, const char* name) override;
  int Create(bool wholeFile, char* path) override;
  void SetVolume(float volume) override;
  void Loop(bool loop) override;
  // The sound's length in milliseconds at its own rate; 0 when none is loaded.
  int GetSampleLength() const;
  int Kind() const { return mKind; }

 private:
  Platform::Sound::Mixer* MixerNow();

  Platform::Sound::AudioOutput* mDriver;
  int mKind;
  std::shared_ptr<const Platform::Sound::PcmSound> mSound;
  Platform::Sound::VoiceHandle mVoice;
  float mVolume = -1.0f;
  bool mLoop = false;
  int mRate = 0;
};

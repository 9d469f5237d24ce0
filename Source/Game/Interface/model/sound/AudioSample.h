#pragma once
// The sound library's samples: a sound loaded once and played on a voice of
// the output as often as asked. A sample given a position is placed in space
// (Sound/SoundPlacement.h): louder near the output's listener, on its side.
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

// What both kinds of sample share: the sound, its voice and its place.
class MixedSample : public AudioSample {
 public:
  MixedSample(Platform::Sound::AudioOutput* driver, int kind, bool placed)
      : mDriver(driver), mKind(kind), mPlaced(placed) {}
  ~MixedSample() override;
  // A copy holds the same sound, volume, rate, loop and place but plays nothing yet: the voice
  // playing stays the original's alone. Assigned over, a sample first stops its own voice.
  MixedSample(const MixedSample& other);
  MixedSample& operator=(const MixedSample& other);

  bool IsPlaying() override;
  // Starts the sound from its beginning; a sample plays on one voice at a time.
  void Play() override;
  void Stop() override;
  void SetPlayBackRate(int rate) override;
  int Create(void* block, unsigned size, const char* name) override;
  int Create(bool wholeFile, char* path) override;
  // Placing (a sample that has no position yet only keeps the rest): where the sound is, where it faces (the first
  // three; the last three, its top, change nothing a stereo output plays), its cone (degrees and the volume outside)
  // and the distances of full volume and of silence.
  void SetPosition(float x, float y, float z) override;
  void SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY, float topZ) override;
  void SetCone(float inner, float outer, float outerVolume) override;
  void SetVolume(float volume) override;
  void SetDistances(float nearest, float farthest) override;
  void Loop(bool loop) override;
  // The sound's length in milliseconds at its own rate; 0 when none is loaded.
  int GetSampleLength() const;
  int Kind() const { return mKind; }
  bool IsPlaced() const { return mPlaced; }
  const Platform::Sound::SoundPlace& Place() const { return mPlace; }

 private:
  Platform::Sound::Mixer* MixerNow();
  void ApplyPlace();

  Platform::Sound::AudioOutput* mDriver;
  int mKind;
  std::shared_ptr<const Platform::Sound::PcmSound> mSound;
  Platform::Sound::VoiceHandle mVoice;
  float mVolume = -1.0f;
  bool mLoop = false;
  int mRate = 0;
  bool mPlaced;
  Platform::Sound::SoundPlace mPlace;
};

// A sample heard the same in both ears until it is given a position.
class Sample2D : public MixedSample {
 public:
  // On the sound manager's 2-D driver (CSoundManager::Get2DDriver); the kind is the caller's record.
  Sample2D(Platform::Sound::AudioOutput* driver, int kind) : MixedSample(driver, kind, false) {}
};

// A sample placed in space from the start, at the origin until moved.
class Sample3D : public MixedSample {
 public:
  // On the sound manager's 3-D driver (CSoundManager::Get3DDriver).
  Sample3D(Platform::Sound::AudioOutput* driver, int kind) : MixedSample(driver, kind, true) {}
};

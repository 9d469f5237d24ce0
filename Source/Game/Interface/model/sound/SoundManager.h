#pragma once
// The kernel's sound manager, reached through CGolfKernel::SoundManager.
#include "Engine/SoundState.h"
#include "Sound/SoundPlacement.h"

namespace Platform::Sound {
class AudioOutput;
}

// The music the kernel knows by number; 0 is none.
enum MusicState : int {
  MUSICSTATE_NONE = 0,
  MUSIC_MENU = 9,  // the front end's
};

class CSoundManager {
 public:
  explicit CSoundManager(Engine::SoundState* state) : mState(state) {}
  CSoundManager(const CSoundManager&) = delete;
  CSoundManager& operator=(const CSoundManager&) = delete;

  // While off, a session torn down leaves the loaded sounds to the next one.
  void AllowCleanup(bool allow) { mState->cleanupAllowed = allow; }
  bool IsCleanupAllowed() const { return mState->cleanupAllowed; }

  void SetMusicState(MusicState music) { mState->music = music; }
  MusicState GetMusicState() const { return static_cast<MusicState>(mState->music); }

  // The output that samples are made on.
  Platform::Sound::AudioOutput* Get2DDriver() const;
  // The output that placed samples are made on: the same stereo output.
  Platform::Sound::AudioOutput* Get3DDriver() const { return Get2DDriver(); }
  // Where the sounds placed in space are heard from (the camera's eye).
  void SetListener(const Platform::Sound::ListenerPlace& listener);

 private:
  Engine::SoundState* mState;
};

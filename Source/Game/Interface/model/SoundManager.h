#pragma once
// The kernel's sound manager, reached through CGolfKernel::SoundManager.
#include "Engine/SoundState.h"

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

 private:
  Engine::SoundState* mState;
};

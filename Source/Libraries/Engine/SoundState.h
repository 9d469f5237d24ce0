#pragma once
// What the kernel keeps of its sound: the switches the front end steers, the
// voices it started, and its record of what was played (the tests' view; on
// a machine without sound the null device plays the same calls silently).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sound/Mixer.h"

namespace Engine {

struct SoundState {
  bool on = true;
  // Raised while the front end plays (menus tolerate a longer buffer).
  bool increasedLatency = false;
  // False while a session is torn down to change its kind.
  bool cleanupAllowed = true;
  int music = 0;          // the MusicState playing, 0 for none
  std::string musicFile;  // the file of music started by name, empty for none
  bool endGameMusic = false;
  int flushes = 0;  // how often every playing sound was stopped
  // Why the last sound refused to play, empty when it played.
  std::string lastError;
  // The interface sounds once read, by id.
  std::map<int, std::shared_ptr<const Platform::Sound::PcmSound>> interfaceSounds;
  Platform::Sound::VoiceHandle musicVoice;
};

}  // namespace Engine

#pragma once
// The kernel's side of sound: which file each interface sound and music is,
// the one volume rule of the sound calls, and the output brought up to date
// with the kernel's switches and the machine settings' volumes.
#include <string>

#include "Engine/SoundState.h"
#include "Sound/Mixer.h"

class CMachineSettings;

namespace Platform::Sound {
class AudioOutput;
}

namespace Engine {

// A voice's volume from a caller's value: negative keeps the category's
// (answers -1); `percent` reads 0..100, else a fraction 0..1; held to range;
// NaN is silence.
float VoiceVolume(float volume, bool percent);

// Program paths in the install folder; empty where no file belongs to the id.
std::string InterfaceSoundPath(int sound);
std::string MusicPath(int music);
std::string EndGameMusicPath();
// A path as given when absolute, else taken in the install folder.
std::string InstallPath(const char* path);

// The output, its null device caught up with the clock, paused while the
// kernel's sound is off, its category gains those of the settings.
Platform::Sound::AudioOutput& KernelOutput(const SoundState& state, const CMachineSettings& settings);

// A sound file, read whole or (long ones, or when asked) as it plays, started
// on a voice. An empty handle, with the reason in state.lastError, when it
// cannot play.
Platform::Sound::VoiceHandle PlaySoundFile(SoundState& state, Platform::Sound::Mixer& mixer, const std::string& path,
                                           Platform::Sound::SoundCategory category, float volume, bool loop,
                                           bool stream);

// Stops every voice the kernel started (its end).
void StopKernelSounds(SoundState& state);

}  // namespace Engine

/*
 * Plays interface sounds, single files and music through the kernel's mixer, and sets the sound
 * and latency switches. MixerOf brings the output in line with the kernel's settings, so the
 * switch methods change the state first and call it afterwards. Music has a single voice,
 * state->sound.musicVoice. The StartMusic overloads and PlayEndGameMusic note what is to play and
 * then leave it to ReplaceMusic, which stops the old voice before it starts a new one.
 */
#include "model/Commands/SoundCommand.h"

#include "Engine/KernelSound.h"
#include "Engine/KernelState.h"
#include "Sound/AudioOutput.h"
#include "Sound/SoundFiles.h"

using Platform::Sound::SoundCategory;

namespace {

// The output as the kernel's switches and volumes have it now.
Platform::Sound::Mixer& MixerOf(Engine::KernelState& state) {
  return Engine::KernelOutput(state.sound, state.machineSettings).GetMixer();
}

}  // namespace

CSoundCommand::~CSoundCommand() = default;

bool CSoundCommand::Play(InterfaceSounds sound) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->sound.on || sound <= INTERFACESOUND_NONE) return false;
  state->interfaceSoundsPlayed.push_back(sound);
  Platform::Sound::Mixer& mixer = MixerOf(*state);
  // Each sound is read from disk on its first play and kept. A failed load leaves the entry empty,
  // so the next play tries the file again.
  auto& cached = state->sound.interfaceSounds[sound];
  state->sound.lastError.clear();
  if (!cached) {
    const std::string path = Engine::InterfaceSoundPath(sound);
    cached = Platform::Sound::LoadSoundFile(path.c_str(), state->sound.lastError);
    if (!cached) return true;  // a missing sound is silence, not a failed click
  }
  mixer.Play(SoundCategory::kInterface, cached, -1.0f, false);
  return true;
}

// Unlike an interface sound, a file that gives no voice makes this return false, though its path
// has been logged by then.
bool CSoundCommand::Play(const char* path, bool percent, float volume) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->sound.on || !path || !*path) return false;
  state->soundFilesPlayed.emplace_back(path);
  Platform::Sound::Mixer& mixer = MixerOf(*state);
  return static_cast<bool>(Engine::PlaySoundFile(state->sound, mixer, Engine::InstallPath(path), SoundCategory::kLine,
                                                 Engine::VoiceVolume(volume, percent), false, false));
}

// Music plays on; the other categories are cut off.
void CSoundCommand::FlushAllSounds() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  ++state->sound.flushes;
  MixerOf(*state).StopAllExcept(SoundCategory::kMusic);
}

void CSoundCommand::TurnOff() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->sound.on = false;
  // The mixer itself is not needed here: fetching it makes the output take up the changed switch.
  MixerOf(*state);
}

bool CSoundCommand::IsOn() {
  const Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->sound.on;
}

void CSoundCommand::TurnOn() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->sound.on = true;
  MixerOf(*state);
}

void CSoundCommand::IncreaseLatency() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->sound.increasedLatency = true;
  MixerOf(*state);
}

void CSoundCommand::SetDefaultLatency() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->sound.increasedLatency = false;
  MixerOf(*state);
}

// The caller must have checked the kernel state. A path takes precedence over a block, and with
// neither the music just stops.
void CSoundCommand::ReplaceMusic(const char* path, const void* block, std::size_t size) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Platform::Sound::Mixer& mixer = MixerOf(*state);
  mixer.Stop(state->sound.musicVoice);
  // Cleared before the new start, so that a block that cannot be wrapped leaves no handle to the
  // stopped voice.
  state->sound.musicVoice = {};
  if (path) {
    state->sound.musicVoice =
        Engine::PlaySoundFile(state->sound, mixer, Engine::InstallPath(path), SoundCategory::kMusic, -1.0f, true, true);
  } else if (block) {
    auto sound = Platform::Sound::WrapSoundBlock(block, size, state->sound.lastError);
    if (sound) {
      state->sound.lastError.clear();
      state->sound.musicVoice = mixer.Play(SoundCategory::kMusic, sound, -1.0f, true);
    }
  }
}

// The music state, musicFile and endGameMusic exclude one another, so each start sets its own and
// clears the other two. A state without a file gives silence but is still recorded.
void CSoundCommand::StartMusic(MusicState music) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || music <= MUSICSTATE_NONE) return;
  state->soundManager.SetMusicState(music);
  state->sound.musicFile.clear();
  state->sound.endGameMusic = false;
  const std::string path = Engine::MusicPath(music);
  ReplaceMusic(path.empty() ? nullptr : path.c_str(), nullptr, 0);
}

void CSoundCommand::StartMusic(const char* path) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !path || !*path) return;
  state->soundManager.SetMusicState(MUSICSTATE_NONE);
  state->sound.musicFile = path;
  state->sound.endGameMusic = false;
  ReplaceMusic(path, nullptr, 0);
}

// Leaves all three records empty, since a memory block has neither a state nor a file to name it
// by.
void CSoundCommand::StartMusic(const void* block, std::size_t size) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !block) return;
  state->soundManager.SetMusicState(MUSICSTATE_NONE);
  state->sound.musicFile.clear();
  state->sound.endGameMusic = false;
  ReplaceMusic(nullptr, block, size);
}

void CSoundCommand::StopMusic() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  // Stopped before the handle is dropped; otherwise the looping voice would play on with nothing
  // left to stop it by.
  MixerOf(*state).Stop(state->sound.musicVoice);
  state->sound.musicVoice = {};
  state->soundManager.SetMusicState(MUSICSTATE_NONE);
  state->sound.musicFile.clear();
  state->sound.endGameMusic = false;
}

// Touches only the music voice playing now. The value is not stored, so the next piece starts at
// ReplaceMusic's own volume.
void CSoundCommand::SetVolume(float volume) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  MixerOf(*state).SetVolume(state->sound.musicVoice, Engine::VoiceVolume(volume, true));
}

void CSoundCommand::PlayEndGameMusic() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->soundManager.SetMusicState(MUSICSTATE_NONE);
  state->sound.musicFile.clear();
  state->sound.endGameMusic = true;
  ReplaceMusic(Engine::EndGameMusicPath().c_str(), nullptr, 0);
}

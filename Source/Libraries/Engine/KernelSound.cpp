/*
 * Turns sound ids into install-folder paths, brings the shared output in line with the kernel's
 * switches and the settings' volumes, and starts or stops voices on its mixer. KernelOutput
 * applies pause, latency and gains in full on each call instead of tracking what changed.
 * PlaySoundFile works on the mixer its caller hands it and overwrites state.lastError each time,
 * so that field tells of the latest attempt alone.
 */
#include "Engine/KernelSound.h"

#include <algorithm>
#include <cmath>

#include "Host/HostPath.h"
#include "Sound/AudioOutput.h"
#include "Sound/SoundFiles.h"
#include "Utils/Utils.h"
#include "Win32/DebugOutput.h"
#include "model/settings/MachineSettings.h"
#include "model/sound/SoundManager.h"

namespace Engine {

namespace {

using Platform::Sound::SoundCategory;

// Files longer than this are read as they play rather than whole.
constexpr std::size_t kStreamAboveBytes = 512u << 10;

float PercentGain(int percent) { return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f; }

bool IsAbsolute(const char* path) { return path[0] == '/' || path[0] == '\\'; }

// Answers 0 for a file that cannot be opened or measured, which sends PlaySoundFile down the
// whole-file path, where the loader gives the reason.
std::size_t FileSize(const std::string& path) {
  std::FILE* file = Platform::OpenFile(path.c_str(), "rb");
  if (!file) return 0;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::fclose(file);
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

}  // namespace

float VoiceVolume(float volume, bool percent) {
  // NaN must be caught first: it fails every comparison, so std::min would hand it on. With
  // percent, 50 gives 0.5 and 250 is held to 1.
  if (std::isnan(volume)) return 0.0f;
  if (volume < 0.0f) return -1.0f;
  return std::min(percent ? volume / 100.0f : volume, 1.0f);
}

std::string InstallPath(const char* path) {
  // An empty path stays empty, as joining it would name the install folder itself.
  if (!path || !*path || IsAbsolute(path)) return path ? path : "";
  char folder[MAX_PATH];
  return std::string(GetInstallDir(folder, sizeof folder)) + "\\" + path;
}

std::string InterfaceSoundPath(int sound) {
  if (sound < 1 || sound > 8) return {};
  return InstallPath(("Sounds\\Interface\\Interface" + std::to_string(sound) + ".wav").c_str());
}

std::string MusicPath(int music) {
  return music == MUSIC_MENU ? InstallPath("Sounds\\Music\\FrontEnd.mus") : std::string();
}

std::string EndGameMusicPath() { return InstallPath("Sounds\\Music\\EndGame.mus"); }

Platform::Sound::AudioOutput& KernelOutput(const SoundState& state, const CMachineSettings& settings) {
  Platform::Sound::AudioOutput& output = Platform::Sound::Output();
  output.Update();
  Platform::Sound::Mixer& mixer = output.GetMixer();
  mixer.SetPaused(!state.on);
  output.SetHighLatency(state.increasedLatency);
  mixer.SetCategoryGain(SoundCategory::kInterface, PercentGain(settings.UsrInitVolume()));
  mixer.SetCategoryGain(SoundCategory::kMusic, PercentGain(settings.MusicVolume()));
  mixer.SetCategoryGain(SoundCategory::kLine, PercentGain(settings.CaddieVolume()));
  mixer.SetCategoryGain(SoundCategory::kAmbience, PercentGain(settings.AmbientVolume()));
  mixer.SetCategoryGain(SoundCategory::kSample, PercentGain(settings.UsrInitVolume()));
  return output;
}

Platform::Sound::VoiceHandle PlaySoundFile(SoundState& state, Platform::Sound::Mixer& mixer, const std::string& path,
                                           SoundCategory category, float volume, bool loop, bool stream) {
  std::string error;
  Platform::Sound::VoiceHandle voice;
  // A file of exactly 524288 bytes is still read whole.
  if (stream || FileSize(path) > kStreamAboveBytes) {
    if (auto source = Platform::Sound::OpenSoundStream(path.c_str(), error))
      voice = mixer.Stream(category, source, volume, loop);
  } else if (auto sound = Platform::Sound::LoadSoundFile(path.c_str(), error)) {
    voice = mixer.Play(category, sound, volume, loop);
  }
  // No voice and no error means the file opened but the mixer gave no handle; on success the empty
  // error clears lastError.
  if (!voice && error.empty()) error = path + ": no voice is free";
  state.lastError = error;
  if (!error.empty()) OutputDebugStringA(("Sound: " + error + "\n").c_str());
  return voice;
}

void StopKernelSounds(SoundState& state) {
  // The handle is dropped even when no output is open.
  state.musicVoice = {};
  if (Platform::Sound::AudioOutput* output = Platform::Sound::OpenedOutput()) output->GetMixer().StopAll();
}

}  // namespace Engine

/*
 * Plays one loaded sound on one mixer voice. Volume, rate and loop are kept in the object, so they
 * can be set before Play and hold for later plays. Calls that need the output get it from MixerNow
 * and skip that step when it returns null.
 */
#include "model/AudioSample.h"

#include <string>

#include "Engine/KernelSound.h"
#include "Sound/AudioOutput.h"
#include "Sound/SoundFiles.h"

using Platform::Sound::SoundCategory;

Sample2D::~Sample2D() { Stop(); }

Platform::Sound::Mixer* Sample2D::MixerNow() {
  // The output of a shut-down library is gone: nothing plays any more.
  if (!mDriver || Platform::Sound::OpenedOutput() != mDriver) return nullptr;
  mDriver->Update();
  return &mDriver->GetMixer();
}

bool Sample2D::IsPlaying() {
  Platform::Sound::Mixer* mixer = MixerNow();
  return mixer && mixer->IsPlaying(mVoice);
}

void Sample2D::Play() {
  Platform::Sound::Mixer* mixer = MixerNow();
  if (!mixer || !mSound) return;
  // Stops the old voice before its handle is overwritten; otherwise it would play on out of reach.
  mixer->Stop(mVoice);
  mVoice = mixer->Play(SoundCategory::kSample, mSound, mVolume, mLoop);
  // A rate of 0 or less leaves the sound at its own rate.
  if (mRate > 0) mixer->SetRate(mVoice, static_cast<std::uint32_t>(mRate));
}

void Sample2D::Stop() {
  if (Platform::Sound::Mixer* mixer = MixerNow()) mixer->Stop(mVoice);
  mVoice = {};
}

void Sample2D::SetPlayBackRate(int rate) {
  mRate = rate;
  if (Platform::Sound::Mixer* mixer = MixerNow(); mixer && rate > 0)
    mixer->SetRate(mVoice, static_cast<std::uint32_t>(rate));
}

int Sample2D::Create(void* block, unsigned size, const char*) {
  // The voice must end before the sound it plays is replaced. A failed load leaves mSound null,
  // and Play then does nothing.
  Stop();
  std::string error;
  mSound = Platform::Sound::WrapSoundBlock(block, size, error);
  mLoaded = mSound ? 1 : 0;
  return mLoaded;
}

int Sample2D::Create(bool, char* path) {
  Stop();
  std::string error;
  mSound = path ? Platform::Sound::LoadSoundFile(Engine::InstallPath(path).c_str(), error) : nullptr;
  mLoaded = mSound ? 1 : 0;
  return mLoaded;
}

void Sample2D::SetVolume(float volume) {
  mVolume = Engine::VoiceVolume(volume, false);
  if (Platform::Sound::Mixer* mixer = MixerNow()) mixer->SetVolume(mVoice, mVolume);
}

void Sample2D::Loop(bool loop) {
  mLoop = loop;
  if (Platform::Sound::Mixer* mixer = MixerNow()) mixer->SetLoop(mVoice, loop);
}

int Sample2D::GetSampleLength() const { return mSound ? static_cast<int>(mSound->LengthMs()) : 0; }

/*
 * Plays one loaded sound on a single voice of the output's mixer and remembers the settings that
 * voice should have. Setters store their value and pass it on only while the mixer can be reached,
 * so settings made before Play or between two plays still count: Play hands them to the new voice.
 * Access to the mixer goes through MixerNow, which gives null once the sample's output is no
 * longer the open one. Until a Create succeeds, Play does nothing.
 */
#include "model/sound/AudioSample.h"

#include <string>

#include "Engine/KernelSound.h"
#include "Sound/AudioOutput.h"
#include "Sound/SoundFiles.h"

using Platform::Sound::SoundCategory;

MixedSample::~MixedSample() { Stop(); }

// mVoice is not in the list and starts as an empty handle; with a shared one, destroying either
// sample would stop the other's sound.
MixedSample::MixedSample(const MixedSample& other)
    : AudioSample(other),
      mDriver(other.mDriver),
      mKind(other.mKind),
      mSound(other.mSound),
      mVolume(other.mVolume),
      mLoop(other.mLoop),
      mRate(other.mRate),
      mPlaced(other.mPlaced),
      mPlace(other.mPlace) {}

MixedSample& MixedSample::operator=(const MixedSample& other) {
  if (this == &other) return *this;
  // Must run before mDriver is replaced, because MixerNow finds the old voice's mixer through it.
  Stop();
  AudioSample::operator=(other);
  mDriver = other.mDriver;
  mKind = other.mKind;
  mSound = other.mSound;
  mVolume = other.mVolume;
  mLoop = other.mLoop;
  mRate = other.mRate;
  mPlaced = other.mPlaced;
  mPlace = other.mPlace;
  return *this;
}

Platform::Sound::Mixer* MixedSample::MixerNow() {
  // The output of a shut-down library is gone: nothing plays any more.
  if (!mDriver || Platform::Sound::OpenedOutput() != mDriver) return nullptr;
  mDriver->Update();
  return &mDriver->GetMixer();
}

bool MixedSample::IsPlaying() {
  Platform::Sound::Mixer* mixer = MixerNow();
  return mixer && mixer->IsPlaying(mVoice);
}

void MixedSample::Play() {
  Platform::Sound::Mixer* mixer = MixerNow();
  if (!mixer || !mSound) return;
  // mVoice still names the previous voice here; once it is overwritten, this sample can no longer
  // stop that voice.
  mixer->Stop(mVoice);
  mVoice = mixer->Play(SoundCategory::kSample, mSound, mVolume, mLoop);
  if (mRate > 0) mixer->SetRate(mVoice, static_cast<std::uint32_t>(mRate));
  if (mPlaced) mixer->SetPlace(mVoice, mPlace);
}

void MixedSample::Stop() {
  if (Platform::Sound::Mixer* mixer = MixerNow()) mixer->Stop(mVoice);
  // Cleared even without a mixer, so no handle to a voice of a closed output stays behind.
  mVoice = {};
}

// A rate of 0 or less is stored but not sent. After 22050 and then 0, the voice now playing stays
// at 22050, and the next Play sets no rate at all.
void MixedSample::SetPlayBackRate(int rate) {
  mRate = rate;
  if (Platform::Sound::Mixer* mixer = MixerNow(); mixer && rate > 0)
    mixer->SetRate(mVoice, static_cast<std::uint32_t>(rate));
}

int MixedSample::Create(void* block, unsigned size, const char*) {
  Stop();
  std::string error;
  // A failed load leaves mSound null, so the former sound is gone as well and Play returns early.
  mSound = Platform::Sound::WrapSoundBlock(block, size, error);
  mLoaded = mSound ? 1 : 0;
  return mLoaded;
}

int MixedSample::Create(bool, char* path) {
  Stop();
  std::string error;
  mSound = path ? Platform::Sound::LoadSoundFile(Engine::InstallPath(path).c_str(), error) : nullptr;
  mLoaded = mSound ? 1 : 0;
  return mLoaded;
}

void MixedSample::SetVolume(float volume) {
  mVolume = Engine::VoiceVolume(volume, false);
  if (Platform::Sound::Mixer* mixer = MixerNow()) mixer->SetVolume(mVoice, mVolume);
}

void MixedSample::Loop(bool loop) {
  mLoop = loop;
  if (Platform::Sound::Mixer* mixer = MixerNow()) mixer->SetLoop(mVoice, loop);
}

int MixedSample::GetSampleLength() const { return mSound ? static_cast<int>(mSound->LengthMs()) : 0; }

void MixedSample::ApplyPlace() {
  // Facing, cone and distances set on an unplaced sample wait in mPlace; the first SetPosition
  // then sends them together with the position.
  if (!mPlaced) return;
  if (Platform::Sound::Mixer* mixer = MixerNow()) mixer->SetPlace(mVoice, mPlace);
}

void MixedSample::SetPosition(float x, float y, float z) {
  mPlace.position = {x, y, z};
  // A position is what takes a sample off the middle of both ears.
  mPlaced = true;
  ApplyPlace();
}

void MixedSample::SetOrientation(float frontX, float frontY, float frontZ, float, float, float) {
  mPlace.facing = {frontX, frontY, frontZ};
  ApplyPlace();
}

void MixedSample::SetCone(float inner, float outer, float outerVolume) {
  mPlace.innerCone = inner;
  mPlace.outerCone = outer;
  mPlace.outerVolume = outerVolume;
  ApplyPlace();
}

void MixedSample::SetDistances(float nearest, float farthest) {
  mPlace.nearest = nearest;
  mPlace.farthest = farthest;
  ApplyPlace();
}

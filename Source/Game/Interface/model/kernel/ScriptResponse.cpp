/*
 * Carries out script responses, either by playing a voice or by moving the camera. A SoundResponse
 * holds the voice handle together with the output it was started on; MixerNow checks that this
 * output is still the open one before Stop or IsPlaying uses the handle. A CameraViewResponse
 * keeps no running state, so each Invoke is complete in itself.
 */
#include "model/kernel/ScriptResponse.h"

#include <utility>

#include "Engine/KernelSound.h"
#include "Engine/KernelState.h"
#include "Sound/AudioOutput.h"
#include "model/Commands/CameraCommand.h"

namespace {

// Silence is held at a thousand frames a second: a byte per millisecond.
constexpr std::uint32_t kSilenceRate = 1000;
constexpr unsigned char kSilentByte = 128;  // the middle of unsigned 8-bit samples

// Makes a real sound of silent samples, so a line without a recording takes up time like any
// other: 1500 ms gives 1500 one-byte frames, which last 1.5 seconds at this rate. The data pointer
// is taken after the assign, which allocates the buffer.
std::shared_ptr<const Platform::Sound::PcmSound> Silence(std::uint32_t ms) {
  auto sound = std::make_shared<Platform::Sound::PcmSound>();
  sound->format = {1, kSilenceRate, 8};
  sound->owned.assign(ms, kSilentByte);
  sound->data = sound->owned.data();
  sound->frames = ms;
  return sound;
}

}  // namespace

SoundResponse::SoundResponse(std::string cue, std::string path, std::uint32_t silentMs, bool looping, Category category)
    : mCue(std::move(cue)), mPath(std::move(path)), mSilentMs(silentMs), mCategory(category) {
  mLooping = looping;
}

SoundResponse::SoundResponse(const SoundResponse& other)
    : ScriptResponse(other),
      mStatic(other.mStatic),
      mCue(other.mCue),
      mPath(other.mPath),
      mSilentMs(other.mSilentMs),
      mCategory(other.mCategory) {}

SoundResponse& SoundResponse::operator=(const SoundResponse& other) {
  if (this == &other) return *this;
  Stop();
  ScriptResponse::operator=(other);
  mStatic = other.mStatic;
  mCue = other.mCue;
  mPath = other.mPath;
  mSilentMs = other.mSilentMs;
  mCategory = other.mCategory;
  return *this;
}

SoundResponse::~SoundResponse() { Stop(); }

Platform::Sound::Mixer* SoundResponse::MixerNow() {
  // A shut-down output took its voices with it.
  if (!mOutput || Platform::Sound::OpenedOutput() != mOutput) return nullptr;
  mOutput->Update();
  return &mOutput->GetMixer();
}

bool SoundResponse::Invoke(SituationEvent* event) {
  // Comes before the checks, so the old line ends even when sound is off and nothing new starts.
  Stop();
  Engine::KernelState* state = event ? Engine::StateOf(event->kernel) : nullptr;
  if (!state || !state->sound.on) return false;
  Platform::Sound::AudioOutput& output = Engine::KernelOutput(state->sound, state->machineSettings);
  Platform::Sound::Mixer& mixer = output.GetMixer();
  mOutput = &output;
  // A path takes precedence over the silent length. With neither, the voice stays empty and the
  // result is false.
  if (!mPath.empty()) {
    mVoice = Engine::PlaySoundFile(state->sound, mixer, Engine::InstallPath(mPath.c_str()), mCategory, -1.0f, mLooping,
                                   false);
  } else if (mSilentMs > 0) {
    mVoice = mixer.Play(mCategory, Silence(mSilentMs), -1.0f, mLooping);
  }
  return static_cast<bool>(mVoice);
}

void SoundResponse::Stop() {
  if (Platform::Sound::Mixer* mixer = MixerNow()) mixer->Stop(mVoice);
  // Clearing both makes a further Stop harmless, such as the destructor's after the script has
  // already stopped the line.
  mVoice = {};
  mOutput = nullptr;
}

const char* SoundResponse::GetDescription(CString& text) {
  text = mCue.c_str();
  return text;
}

bool SoundResponse::IsPlaying() {
  Platform::Sound::Mixer* mixer = MixerNow();
  return mixer && mixer->IsPlaying(mVoice);
}

CameraViewResponse::CameraViewResponse(std::string cue, int view, std::uint32_t ms)
    : mCue(std::move(cue)), mView(view), mMs(ms) {}

bool CameraViewResponse::Invoke(SituationEvent* event) {
  // The event must not be null here, unlike in the sound response.
  Engine::KernelState* state = Engine::StateOf(event->kernel);
  if (!state) return false;
  CCameraCommand camera(event->kernel);
  if (!camera.Select(state->cameraManager.GetSelected())) return false;
  // Views from 100 up are shot views: 103 becomes shot view 3, while 7 goes to MoveToView as it
  // is.
  const int moved = mView >= kShotView ? camera.MoveToShotView(static_cast<CameraShotView>(mView - kShotView), mMs)
                                       : camera.MoveToView(mView, mMs);
  event->cameraMoved = true;
  return moved != 0;
}

const char* CameraViewResponse::GetDescription(CString& text) {
  text = mCue.c_str();
  return text;
}

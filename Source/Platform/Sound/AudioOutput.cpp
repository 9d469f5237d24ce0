#include "Sound/AudioOutput.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Host/Clock.h"
#include "Host/SdlLibrary.h"

namespace Platform::Sound {

namespace {

constexpr std::uint32_t kDeviceRate = 44100;
constexpr std::uint16_t kDefaultBufferFrames = 1024;
constexpr std::uint16_t kHighLatencyBufferFrames = 8192;
constexpr std::size_t kAdvanceBlockFrames = 2048;
constexpr auto kFeedInterval = std::chrono::milliseconds(20);

std::unique_ptr<AudioOutput>& TheOutput() {
  static std::unique_ptr<AudioOutput> output;
  return output;
}

// ALSA prints every failed probe (no card, no default device) on stderr
// from inside SDL's open; a machine without sound is normal for us and the
// program says itself when it runs silent, so its reports are dropped.
void IgnoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaReports() {
  static const bool done = [] {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return true;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&IgnoreAlsaReport);
    return true;  // The library stays loaded: SDL opens the same one.
  }();
  (void)done;
}

bool WantsDevice() {
  const char* choice = std::getenv(kAudioVariable);
  return !choice || std::strcmp(choice, "none") != 0;
}

// The machine's sound goes through SDL, loaded only now; without it the program runs silent and
// says why.
const Host::SdlCalls* SoundLibrary() {
  std::string problem;
  const Host::SdlCalls* sdl = Host::Sdl(problem);
  if (sdl == nullptr) {
    std::fprintf(stderr, "quillon: no sound: %s (%s=none runs silent without it)\n", problem.c_str(), kAudioVariable);
  }
  return sdl;
}

}  // namespace

AudioOutput::AudioOutput() {
  if (WantsDevice()) mSdl = SoundLibrary();
  if (mSdl != nullptr) SilenceAlsaReports();
  if (mSdl != nullptr && mSdl->InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (!OpenDevice(kDeviceRate, false)) mSdl->QuitSubSystem(SDL_INIT_AUDIO);
  }
  mMixer = std::make_unique<Mixer>(IsDevice() ? mDeviceRate : kNullDeviceRate);
  mLastMs = GetClock().NowMs();
  if (IsDevice()) {
    mFeeder = std::thread([this] { Feed(); });
    mSdl->PauseAudioDevice(mDevice, 0);
  }
}

AudioOutput::~AudioOutput() {
  if (!mFeeder.joinable()) return;
  {
    std::lock_guard<std::mutex> guard(mFeederLock);
    mStopFeeder = true;
  }
  mFeederWake.notify_all();
  mFeeder.join();
  CloseDevice();
  mSdl->QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::OpenDevice(std::uint32_t rate, bool fixedRate) {
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(rate);
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = mHighLatency ? kHighLatencyBufferFrames : kDefaultBufferFrames;
  want.callback = &AudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  const int changes = fixedRate ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;
  mDevice = mSdl->OpenAudioDevice(nullptr, 0, &want, &have, changes);
  if (mDevice == 0) return false;
  mDeviceRate = static_cast<std::uint32_t>(have.freq);
  return true;
}

void AudioOutput::CloseDevice() {
  if (mDevice) mSdl->CloseAudioDevice(mDevice);
  mDevice = 0;
}

void AudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t));
  output->mMixer->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
  std::lock_guard<std::mutex> guard(output->mPlayedLock);
  output->mFramesPlayed += frames;
}

void AudioOutput::Feed() {
  std::unique_lock<std::mutex> lock(mFeederLock);
  while (!mStopFeeder) {
    lock.unlock();
    mMixer->Service();
    lock.lock();
    mFeederWake.wait_for(lock, kFeedInterval, [this] { return mStopFeeder; });
  }
}

std::uint64_t AudioOutput::FramesPlayed() const {
  std::lock_guard<std::mutex> guard(mPlayedLock);
  return mFramesPlayed;
}

void AudioOutput::Update() {
  if (mFeeder.joinable()) return;
  const std::uint64_t now = GetClock().NowMs();
  // A clock put in place of another may stand behind the last reading.
  if (now < mLastMs) mLastMs = now;
  const std::uint64_t owed = (now - mLastMs) * mMixer->OutputRate() + mMsRemainder;
  mLastMs = now;
  mMsRemainder = owed % 1000;
  std::uint64_t frames = owed / 1000;
  while (frames > 0) {
    const auto block = static_cast<std::size_t>(std::min<std::uint64_t>(frames, kAdvanceBlockFrames));
    mMixer->Service();
    mMixer->Advance(block);
    frames -= block;
  }
  mMixer->Service();
}

void AudioOutput::SetHighLatency(bool high) {
  if (high == mHighLatency) return;
  mHighLatency = high;
  if (!IsDevice()) return;
  // The buffer size is fixed when a device opens: open it again at the mixer's rate.
  const std::uint32_t rate = mDeviceRate;
  CloseDevice();
  if (OpenDevice(rate, true)) mSdl->PauseAudioDevice(mDevice, 0);
}

AudioOutput& Output() {
  std::unique_ptr<AudioOutput>& output = TheOutput();
  if (!output) output = std::make_unique<AudioOutput>();
  return *output;
}

AudioOutput* OpenedOutput() { return TheOutput().get(); }

void ShutDownOutput() { TheOutput().reset(); }

}  // namespace Platform::Sound

void AIL_shutdown() { Platform::Sound::ShutDownOutput(); }

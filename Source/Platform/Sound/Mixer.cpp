/*
 * Keeps a fixed row of voices and turns them into 16-bit stereo. Play and Stream claim a free slot
 * and hand back its number with a generation, which later calls check through Find. Mix and
 * Advance both move voices on through Run, one with sound and one without, while Service refills
 * the rings of streamed voices. A voice that runs out is just marked finished; its slot stays
 * taken until Service or a stop call releases it, so Service has to run regularly. Voice state is
 * guarded by mLock, and Service takes mServiceLock before it.
 */
#include "Sound/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform::Sound {

namespace {

// A streamed voice keeps about this much of its file ahead of the output.
constexpr std::uint32_t kStreamAheadMs = 1000;
constexpr std::size_t kMinStreamFrames = 4096;

// 1.0 becomes 32767, and a loud sum such as 1.5 is held at 32767. The limits are tested before the
// cast because converting an out-of-range float to an integer is undefined; NaN passes both
// comparisons, so it is caught first and becomes silence.
std::int16_t ToSample(float value) {
  if (std::isnan(value)) return 0;
  const float scaled = std::nearbyint(value * 32767.0f);
  if (scaled < -32768.0f) return -32768;
  if (scaled > 32767.0f) return 32767;
  return static_cast<std::int16_t>(scaled);
}

}  // namespace

// The rate must not be zero because Start and SetRate divide by it. The voice array keeps this
// size for the mixer's life, so slot numbers stay valid.
Mixer::Mixer(std::uint32_t outputRate, std::size_t voices)
    : mOutputRate(outputRate ? outputRate : 22050), mVoices(voices) {
  mCategoryGain.fill(1.0f);
}

// The caller holds mLock. A finished voice still counts as active here, so its slot is not free
// until it has been released.
int Mixer::FreeSlot() const {
  for (std::size_t i = 0; i < mVoices.size(); ++i) {
    if (!mVoices[i].active) return static_cast<int>(i);
  }
  return -1;
}

// Runs under mLock once the caller has filled in voice.format, from which the step is taken: a
// 22050 Hz sound on a 44100 Hz output gets a step of 0.5, so each source frame spans two output
// frames.
VoiceHandle Mixer::Start(Voice& voice, std::size_t slot, SoundCategory category, float volume, bool loop) {
  voice.active = true;
  voice.finished = false;
  // A new number for each start makes handles to the slot's earlier voices stale.
  voice.generation = mNextGeneration++;
  voice.category = category;
  voice.volume = volume;
  voice.loop = loop;
  voice.position = 0.0;
  voice.step = static_cast<double>(voice.format.rate) / mOutputRate;
  voice.placed = false;
  voice.ears = {};
  return {static_cast<int>(slot), voice.generation};
}

VoiceHandle Mixer::Play(SoundCategory category, std::shared_ptr<const PcmSound> sound, float volume, bool loop) {
  if (!sound || !sound->data || sound->frames == 0 || sound->format.FrameBytes() == 0) return {};
  // Declared before the guard, so it is destroyed after the unlock: freeing a large sound under
  // mLock could cost the audio thread a silent block.
  std::vector<Voice> graveyard;
  std::lock_guard<std::mutex> guard(mLock);
  const int slot = FreeSlot();
  if (slot < 0) return {};
  Voice& voice = mVoices[static_cast<std::size_t>(slot)];
  Release(voice, graveyard);
  voice.format = sound->format;
  voice.data = sound->data;
  voice.frames = sound->frames;
  voice.sound = std::move(sound);
  return Start(voice, static_cast<std::size_t>(slot), category, volume, loop);
}

VoiceHandle Mixer::Stream(SoundCategory category, std::shared_ptr<StreamSource> source, float volume, bool loop) {
  if (!source || source->Frames() == 0 || source->Format().FrameBytes() == 0) return {};
  const WaveFormat format = source->Format();
  // At 22050 Hz the ring holds 22050 frames; at 3000 Hz the minimum of 4096 wins. The ring is
  // allocated before the lock is taken, to keep the locked part short.
  const std::size_t capacity =
      std::max<std::size_t>(kMinStreamFrames, std::size_t{format.rate} * kStreamAheadMs / 1000);
  std::vector<unsigned char> ring(capacity * format.FrameBytes());
  std::vector<Voice> graveyard;
  // Kept outside the locked block because Service must run after the unlock: it takes mLock
  // itself, and a std::mutex cannot be locked twice by one thread.
  VoiceHandle handle;
  {
    std::lock_guard<std::mutex> guard(mLock);
    const int slot = FreeSlot();
    if (slot < 0) return {};
    Voice& voice = mVoices[static_cast<std::size_t>(slot)];
    Release(voice, graveyard);
    voice.format = format;
    voice.stream = std::move(source);
    voice.ring = std::move(ring);
    voice.ringCapacity = capacity;
    voice.ringHead = voice.ringCount = 0;
    voice.ringBase = 0;
    voice.streamEnded = false;
    handle = Start(voice, static_cast<std::size_t>(slot), category, volume, loop);
  }
  // The first second is read before the voice is heard.
  Service();
  return handle;
}

// Empties a slot for reuse; the caller holds mLock and must have declared the graveyard before its
// guard. The generation may stay as it is, since Find refuses an inactive voice.
void Mixer::Release(Voice& voice, std::vector<Voice>& graveyard) {
  if (voice.sound || voice.stream || !voice.ring.empty()) {
    // Freed by the caller once the lock is given back.
    Voice gone;
    gone.sound = std::move(voice.sound);
    gone.stream = std::move(voice.stream);
    gone.ring = std::move(voice.ring);
    graveyard.push_back(std::move(gone));
  }
  voice.sound.reset();
  voice.stream.reset();
  voice.ring.clear();
  voice.data = nullptr;
  voice.frames = 0;
  voice.ringCapacity = voice.ringHead = voice.ringCount = 0;
  voice.active = false;
  voice.finished = false;
}

// The caller holds mLock for as long as it uses the pointer. A voice that has finished but is not
// yet released is still found, so callers that care test finished themselves.
Mixer::Voice* Mixer::Find(VoiceHandle handle) {
  if (handle.slot < 0 || static_cast<std::size_t>(handle.slot) >= mVoices.size()) return nullptr;
  Voice& voice = mVoices[static_cast<std::size_t>(handle.slot)];
  return voice.active && voice.generation == handle.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceHandle handle) const { return const_cast<Mixer*>(this)->Find(handle); }

// Mix holds mLock for its whole run, so waiting for the lock here also waits out a block that is
// being mixed from this voice's samples.
void Mixer::Stop(VoiceHandle handle) {
  std::vector<Voice> graveyard;
  std::lock_guard<std::mutex> guard(mLock);
  if (Voice* voice = Find(handle)) Release(*voice, graveyard);
}

// The predicate runs under mLock and must not call back into the mixer's locking methods.
template <class Predicate>
void Mixer::StopIf(Predicate stop) {
  std::vector<Voice> graveyard;
  std::lock_guard<std::mutex> guard(mLock);
  for (Voice& voice : mVoices) {
    if (voice.active && stop(voice)) Release(voice, graveyard);
  }
}

void Mixer::StopCategory(SoundCategory category) {
  StopIf([category](const Voice& voice) { return voice.category == category; });
}

void Mixer::StopAllExcept(SoundCategory kept) {
  StopIf([kept](const Voice& voice) { return voice.category != kept; });
}

void Mixer::StopAll() {
  StopIf([](const Voice&) { return true; });
}

bool Mixer::IsPlaying(VoiceHandle handle) const {
  std::lock_guard<std::mutex> guard(mLock);
  const Voice* voice = Find(handle);
  return voice && !voice->finished;
}

bool Mixer::AnyPlaying(SoundCategory category) const {
  std::lock_guard<std::mutex> guard(mLock);
  return std::any_of(mVoices.begin(), mVoices.end(),
                     [category](const Voice& v) { return v.active && !v.finished && v.category == category; });
}

// Uses the sound's own rate, not the step, so SetRate does not change the scale: frame 11025 of a
// 22050 Hz sound is 500 ms. On false, ms is left untouched.
bool Mixer::PositionMs(VoiceHandle handle, std::uint64_t& ms) const {
  std::lock_guard<std::mutex> guard(mLock);
  const Voice* voice = Find(handle);
  if (!voice || voice->stream || voice->finished || voice->format.rate == 0) return false;
  ms = static_cast<std::uint64_t>(voice->position * 1000.0 / voice->format.rate);
  return true;
}

void Mixer::SeekMs(VoiceHandle handle, std::uint64_t ms) {
  std::lock_guard<std::mutex> guard(mLock);
  Voice* voice = Find(handle);
  if (!voice || voice->stream) return;
  const double frame = static_cast<double>(ms) * voice->format.rate / 1000.0;
  // A looping voice sent past its end stops at the frame count, which FrameAt wraps to the first
  // frame. Seeking back does not revive a voice already marked finished.
  voice->position = std::min(frame, static_cast<double>(voice->frames));
  if (voice->position >= static_cast<double>(voice->frames) && !voice->loop) voice->finished = true;
}

void Mixer::SetPlace(VoiceHandle handle, const SoundPlace& place) {
  std::lock_guard<std::mutex> guard(mLock);
  Voice* voice = Find(handle);
  if (!voice) return;
  voice->placed = true;
  // The place is kept so that SetListener can work out the ears' gains again when the listener
  // moves.
  voice->place = place;
  voice->ears = PlaceSound(place, mListener);
}

void Mixer::SetListener(const ListenerPlace& listener) {
  std::lock_guard<std::mutex> guard(mLock);
  mListener = listener;
  for (Voice& voice : mVoices)
    if (voice.active && voice.placed) voice.ears = PlaceSound(voice.place, mListener);
}

ListenerPlace Mixer::Listener() const {
  std::lock_guard<std::mutex> guard(mLock);
  return mListener;
}

void Mixer::SetVolume(VoiceHandle handle, float volume) {
  std::lock_guard<std::mutex> guard(mLock);
  if (Voice* voice = Find(handle)) voice->volume = volume;
}

void Mixer::SetLoop(VoiceHandle handle, bool loop) {
  std::lock_guard<std::mutex> guard(mLock);
  if (Voice* voice = Find(handle)) voice->loop = loop;
}

// Changes the step alone; format.rate still serves PositionMs and SeekMs. A rate of zero is
// ignored, as a zero step would hold the voice on one frame for good.
void Mixer::SetRate(VoiceHandle handle, std::uint32_t rate) {
  std::lock_guard<std::mutex> guard(mLock);
  if (Voice* voice = Find(handle); voice && rate > 0) voice->step = static_cast<double>(rate) / mOutputRate;
}

void Mixer::SetCategoryGain(SoundCategory category, float gain) {
  std::lock_guard<std::mutex> guard(mLock);
  mCategoryGain[static_cast<std::size_t>(category)] = gain;
}

float Mixer::CategoryGain(SoundCategory category) const {
  std::lock_guard<std::mutex> guard(mLock);
  return mCategoryGain[static_cast<std::size_t>(category)];
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard<std::mutex> guard(mLock);
  mPaused = paused;
}

bool Mixer::IsPaused() const {
  std::lock_guard<std::mutex> guard(mLock);
  return mPaused;
}

// Works in three passes: notes under mLock which rings have room, reads without it, then takes it
// again to append. mServiceLock keeps two callers from reading the same stream at once and mixing
// up its frames.
void Mixer::Service() {
  std::lock_guard<std::mutex> serviceGuard(mServiceLock);
  // The shared pointer keeps the stream alive if its voice is stopped during the read; slot and
  // generation tell afterwards whether the voice is still the same one.
  struct Want {
    std::size_t slot;
    std::uint32_t generation;
    std::shared_ptr<StreamSource> stream;
    std::size_t frames;
    bool loop;
  };
  std::vector<Want> wants;
  std::vector<Voice> graveyard;
  {
    std::lock_guard<std::mutex> guard(mLock);
    for (std::size_t i = 0; i < mVoices.size(); ++i) {
      Voice& voice = mVoices[i];
      if (!voice.active) continue;
      if (voice.finished) {
        Release(voice, graveyard);
      } else if (voice.stream && !voice.streamEnded && voice.ringCount < voice.ringCapacity) {
        wants.push_back({i, voice.generation, voice.stream, voice.ringCapacity - voice.ringCount, voice.loop});
      }
    }
  }
  std::vector<unsigned char> buffer;
  for (Want& want : wants) {
    // The file is read without the lock, so the output goes on meanwhile.
    const std::size_t frameBytes = want.stream->Format().FrameBytes();
    buffer.resize(want.frames * frameBytes);
    std::size_t got = want.stream->Read(buffer.data(), want.frames);
    bool ended = false;
    if (got < want.frames) {
      // One rewind per pass is enough, as the next Service fills what is missing. With 300 frames
      // wanted and 100 left of a 150-frame file, this pass gets 100 + 150 = 250.
      if (want.loop && want.stream->Rewind()) {
        got += want.stream->Read(buffer.data() + got * frameBytes, want.frames - got);
      } else {
        ended = true;
      }
    }
    std::lock_guard<std::mutex> guard(mLock);
    Voice& voice = mVoices[want.slot];
    // The voice may have been stopped, and its slot given to another, while the file was read; the
    // frames are then dropped.
    if (!voice.active || voice.generation != want.generation) continue;
    // The room measured earlier still holds: Mix and Advance can only take frames out, and no
    // other Service is running. With capacity 4096, head 4000 and 200 frames held, the next one
    // goes to (4000 + 200) % 4096 = 104.
    for (std::size_t f = 0; f < got; ++f) {
      const std::size_t at = (voice.ringHead + voice.ringCount) % voice.ringCapacity;
      std::copy_n(buffer.data() + f * frameBytes, frameBytes, voice.ring.data() + at * frameBytes);
      ++voice.ringCount;
    }
    voice.streamEnded = ended;
  }
}

// A stream's index counts frames since the voice started and does not go back at a loop. Null
// means the frame is not in the ring, or lies past the end of a memory sound that does not loop.
const unsigned char* Mixer::FrameAt(const Voice& voice, std::uint64_t index) const {
  const std::size_t frameBytes = voice.format.FrameBytes();
  if (voice.stream) {
    if (index < voice.ringBase || index >= voice.ringBase + voice.ringCount) return nullptr;
    const std::size_t at = (voice.ringHead + static_cast<std::size_t>(index - voice.ringBase)) % voice.ringCapacity;
    return voice.ring.data() + at * frameBytes;
  }
  if (index >= voice.frames) {
    if (!voice.loop) return nullptr;
    // Play refuses sounds without frames, so the divisor is not zero. The wrap also lets the last
    // frame blend into the first.
    index %= voice.frames;
  }
  return voice.data + static_cast<std::size_t>(index) * frameBytes;
}

// A volume of zero is silence, not a request for the category's gain. Voices with a negative
// volume follow SetCategoryGain while they play.
float Mixer::GainOf(const Voice& voice) const {
  return voice.volume >= 0.0f ? voice.volume : mCategoryGain[static_cast<std::size_t>(voice.category)];
}

// Keeps the frame the position stands in, which the next block still needs: at position 10.5 with
// ringBase 8, frames 8 and 9 go and 10 stays.
void Mixer::DropConsumed(Voice& voice) {
  const auto consumed = static_cast<std::uint64_t>(voice.position);
  while (voice.ringCount > 0 && voice.ringBase < consumed) {
    voice.ringHead = (voice.ringHead + 1) % voice.ringCapacity;
    --voice.ringCount;
    ++voice.ringBase;
  }
}

// The caller holds mLock. A null acc means no output; a stream is still walked frame by frame
// then, so that its ring empties and its end is noticed.
void Mixer::Run(Voice& voice, float* acc, std::size_t frames) {
  if (!acc && !voice.stream) {
    // Nothing to hear: only the place moves.
    voice.position += voice.step * static_cast<double>(frames);
    if (voice.position >= static_cast<double>(voice.frames)) {
      if (voice.loop) {
        // One call may cover several loops: position 2300 in a 1000-frame sound becomes 300.
        voice.position = std::fmod(voice.position, static_cast<double>(voice.frames));
      } else {
        voice.finished = true;
      }
    }
    return;
  }
  const float gain = GainOf(voice);
  const unsigned channels = voice.format.channels;
  for (std::size_t f = 0; f < frames; ++f) {
    const auto index = static_cast<std::uint64_t>(voice.position);
    const unsigned char* a = FrameAt(voice, index);
    if (!a) {
      // A stream that has not caught up waits; anything else is over.
      if (!voice.stream || voice.streamEnded) voice.finished = true;
      // The position has not moved, so a waiting stream resumes at this same frame.
      break;
    }
    if (acc) {
      const unsigned char* b = FrameAt(voice, index + 1);
      // At the end of the sound or of the ring, the current frame stands in for its missing
      // neighbour.
      if (!b) b = a;
      // At position 10.25, t is 0.25: three quarters of frame 10 and one quarter of frame 11.
      const float t = static_cast<float>(voice.position - static_cast<double>(index));
      const float left = SampleAt(a, voice.format, 0) * (1.0f - t) + SampleAt(b, voice.format, 0) * t;
      const unsigned second = channels > 1 ? 1 : 0;
      const float right = SampleAt(a, voice.format, second) * (1.0f - t) + SampleAt(b, voice.format, second) * t;
      acc[2 * f] += left * gain * voice.ears.left;
      acc[2 * f + 1] += right * gain * voice.ears.right;
    }
    voice.position += voice.step;
    if (!voice.stream && voice.loop && voice.position >= static_cast<double>(voice.frames)) {
      // Subtracting instead of setting zero keeps the fraction, so the loop stays in time: 1000.5
      // of 1000 frames becomes 0.5.
      voice.position -= static_cast<double>(voice.frames);
    }
  }
  if (voice.stream) DropConsumed(voice);
}

void Mixer::Mix(std::int16_t* out, std::size_t frames) {
  std::unique_lock<std::mutex> guard(mLock, std::try_to_lock);
  if (!guard.owns_lock() || mPaused) {
    std::fill_n(out, 2 * frames, std::int16_t{0});
    return;
  }
  while (frames > 0) {
    // mAcc has room for 512 stereo frames, so a request for 1024 is mixed in two blocks without
    // allocating.
    const std::size_t block = std::min(frames, kBlockFrames);
    std::fill_n(mAcc.begin(), 2 * block, 0.0f);
    for (Voice& voice : mVoices) {
      if (voice.active && !voice.finished) Run(voice, mAcc.data(), block);
    }
    for (std::size_t i = 0; i < 2 * block; ++i) out[i] = ToSample(mAcc[i]);
    out += 2 * block;
    frames -= block;
  }
}

// Unlike Mix this waits for the lock, since no audio deadline depends on it. Streams advance no
// further than their rings reach, so long stretches need Service calls in between.
void Mixer::Advance(std::size_t frames) {
  std::lock_guard<std::mutex> guard(mLock);
  if (mPaused) return;
  for (Voice& voice : mVoices) {
    if (voice.active && !voice.finished) Run(voice, nullptr, frames);
  }
}

}  // namespace Platform::Sound

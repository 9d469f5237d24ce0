/*
 * Plays a movie file behind the filter graph interfaces without a window or a thread of its own.
 * RenderFile loads the movie; Run, Pause and Stop only move marks on the program's clock, and the
 * current frame, the end and the sound position are all computed from the time played. Each graph
 * enters itself in a list guarded by gGraphsLock, and the free functions at the end search that
 * list from the newest graph back to report the movie or decode its current frame. That lock is
 * not recursive, so nothing called while it is held may take it again.
 */
#include "Com/DirectShow.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "Com/ComInit.h"
#include "Com/Counted.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Sound/AudioOutput.h"
#include "Sound/SoundFiles.h"
#include "Video/MovieFile.h"

namespace {

using Platform::Video::MovieError;
using Platform::Video::MovieFrame;
using Platform::Video::MovieImage;
using Platform::Video::MovieLayout;

// A path of the program as UTF-8; null for a null path.
bool Narrow(LPCWSTR wide, std::string& narrow) {
  // False also for a value of 0x110000 or more, which is no Unicode character; narrow then holds
  // only the part before it.
  if (!wide) return false;
  narrow.clear();
  for (; *wide; ++wide) {
    const auto c = static_cast<std::uint32_t>(*wide);
    if (c < 0x80) {
      narrow += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes carry 5 and 6 bits: U+00E9 gives 0xC3 0xA9. The longer forms below add further
      // groups of 6 bits in the same way.
      narrow += static_cast<char>(0xC0 | (c >> 6));
      narrow += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      narrow += static_cast<char>(0xE0 | (c >> 12));
      narrow += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      narrow += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
      narrow += static_cast<char>(0xF0 | (c >> 18));
      narrow += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      narrow += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      narrow += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

class FilterGraph;

std::mutex gGraphsLock;
// Plain pointers in order of creation, holding no reference; a graph takes itself out in its
// destructor.
std::vector<FilterGraph*> gGraphs;
std::uint64_t gMoviesRendered = 0;
Platform::Video::FrameDecoder gFrameDecoder = nullptr;
bool gWithholding = false;
IID gWithheld{};

// Takes the lock itself, so it must not be called by code that already holds it.
bool Withheld(REFIID iid) {
  const std::lock_guard<std::mutex> lock(gGraphsLock);
  return gWithholding && iid == gWithheld;
}

class FilterGraph final : public Platform::Counted<IGraphBuilder, IMediaControl, IMediaEvent, IVideoWindow> {
 public:
  FilterGraph() {
    const std::lock_guard<std::mutex> lock(gGraphsLock);
    gGraphs.push_back(this);
  }

  HRESULT RenderFile(LPCWSTR file, LPCWSTR) override {
    std::string path;
    if (!Narrow(file, path)) return E_POINTER;
    const Platform::PathResult host = Platform::HostPath(path.c_str());
    if (host.error != ERROR_SUCCESS) return VFW_E_NOT_FOUND;
    // Loads into a local image, so a missing or invalid file leaves the previous movie and its
    // playback as they were.
    MovieImage image;
    const MovieError error = Platform::Video::LoadMovie(host.path, image);
    if (error == MovieError::kUnreadable) return VFW_E_NOT_FOUND;
    if (error != MovieError::kNone) return VFW_E_INVALID_FILE_FORMAT;
    StopTrack();
    mMovie = std::move(image);
    mTrack = TrackOf(mMovie);
    {
      const std::lock_guard<std::mutex> lock(gGraphsLock);
      // The counter is shared by all graphs, hence the lock. A new serial makes UpdateMoviePicture
      // decode again even if the new movie stands at the same frame number as the old one.
      mSerial = ++gMoviesRendered;
    }
    mRendered = true;
    mPlayedMs = 0;
    mRunning = false;
    mCompleteSent = false;
    return S_OK;
  }

  HRESULT Run() override {
    if (!mRendered) return VFW_E_WRONG_STATE;
    // A second Run while playing changes nothing; resetting the start mark would lose the time
    // played since the first. The mark is set before StartTrack, which seeks the sound to
    // Played().
    if (!mRunning) {
      mRunning = true;
      mRunStartMs = Now();
      StartTrack();
    }
    return S_OK;
  }
  HRESULT Pause() override {
    if (!mRendered) return VFW_E_WRONG_STATE;
    Hold();
    return S_OK;
  }
  HRESULT Stop() override {
    Hold();
    // Must follow Hold, which writes the time played so far into mPlayedMs.
    mPlayedMs = 0;
    return S_OK;
  }

  HRESULT GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG) override {
    if (!code || !param1 || !param2) return E_POINTER;
    // The program's polling for events is also what keeps the sound aligned with the pictures.
    KeepTrackInStep();
    *code = 0;
    *param1 = *param2 = 0;
    // The end is reported once for each rendered movie, as only RenderFile clears mCompleteSent.
    // The call answers at once, whatever timeout is passed.
    if (mCompleteSent || !Ended()) return E_ABORT;
    mCompleteSent = true;
    *code = EC_COMPLETE;
    *param1 = S_OK;
    return S_OK;
  }
  HRESULT WaitForCompletion(LONG, LONG* code) override {
    if (!code) return E_POINTER;
    // Answers from the clock without waiting and without using up the event, so it can be asked
    // repeatedly and GetEvent still reports the end.
    KeepTrackInStep();
    *code = Ended() ? EC_COMPLETE : 0;
    return *code ? S_OK : E_ABORT;
  }
  HRESULT FreeEventParams(LONG, LONG_PTR, LONG_PTR) override { return S_OK; }

  HRESULT put_Owner(OAHWND owner) override {
    mOwner = owner;
    return S_OK;
  }
  HRESULT put_WindowStyle(LONG style) override {
    mStyle = style;
    return S_OK;
  }
  HRESULT put_MessageDrain(OAHWND drain) override {
    mDrain = drain;
    return S_OK;
  }
  HRESULT SetWindowPosition(LONG left, LONG top, LONG width, LONG height) override {
    if (width < 0 || height < 0) return E_INVALIDARG;
    // Turns corner and size into edges: 10, 20, 320, 240 becomes left 10, top 20, right 330,
    // bottom 260.
    mPosition = RECT{left, top, left + width, top + height};
    return S_OK;
  }
  HRESULT put_Visible(LONG visible) override {
    mVisible = visible != OAFALSE;
    return S_OK;
  }
  HRESULT get_Visible(LONG* visible) override {
    if (!visible) return E_POINTER;
    *visible = mVisible ? OATRUE : OAFALSE;
    return S_OK;
  }

  Platform::Video::PlayingMovie Describe() {
    Platform::Video::PlayingMovie movie;
    movie.rendered = mRendered;
    movie.running = mRunning;
    movie.visible = mVisible;
    // Nothing has filled the layout before a movie is rendered, so the frame arithmetic below must
    // not run.
    if (!mRendered) return movie;
    movie.ended = Ended();
    movie.frames = static_cast<std::uint32_t>(mMovie.layout.frames.size());
    movie.durationMs = mMovie.layout.DurationMs();
    // Time runs on past the end, so the frame is held at the last one: with 5 frames of 100 ms,
    // 730 ms gives 7, which becomes 4.
    const std::uint64_t frame = Played() / mMovie.layout.frameTime;
    movie.frame = static_cast<std::uint32_t>(std::min<std::uint64_t>(frame, movie.frames - 1));
    movie.position = mPosition;
    return movie;
  }
  const MovieImage& Movie() const { return mMovie; }
  std::uint64_t Serial() const { return mSerial; }

 private:
  // Each cast yields the address of a different base, so a plain this would hand out the wrong
  // table of methods. IUnknown is answered by Counted before Find is asked and therefore cannot be
  // withheld.
  void* Find(REFIID iid) override {
    if (Withheld(iid)) return nullptr;
    if (iid == IID_IGraphBuilder) return static_cast<IGraphBuilder*>(this);
    if (iid == IID_IMediaControl) return static_cast<IMediaControl*>(this);
    if (iid == IID_IMediaEvent) return static_cast<IMediaEvent*>(this);
    if (iid == IID_IVideoWindow) return static_cast<IVideoWindow*>(this);
    return nullptr;
  }
  ~FilterGraph() override {
    StopTrack();
    const std::lock_guard<std::mutex> lock(gGraphsLock);
    gGraphs.erase(std::find(gGraphs.begin(), gGraphs.end(), this));
  }

  static std::uint64_t Now() { return Platform::GetClock().NowMs(); }
  // Sums the finished stretches and the running one: Run at 1000, Pause at 1400, Run at 2000 makes
  // 500 ms at time 2100.
  std::uint64_t Played() const { return mPlayedMs + (mRunning ? Now() - mRunStartMs : 0); }
  bool Ended() const { return mRendered && Played() >= mMovie.layout.DurationMs(); }
  void Hold() {
    // Played() counts the running stretch only while mRunning is set, so the sum is taken before
    // the flag is cleared.
    mPlayedMs = Played();
    mRunning = false;
    StopTrack();
  }

  // The movie's sound track as a sound of its own, so the voice never reads
  // the movie's bytes; null without a track.
  static std::shared_ptr<const Platform::Sound::PcmSound> TrackOf(const MovieImage& movie) {
    const MovieLayout& layout = movie.layout;
    if (layout.soundSize == 0) return nullptr;
    auto track = std::make_shared<Platform::Sound::PcmSound>();
    // The block is copied first and then wrapped, so the wave is built over the track's own bytes.
    track->owned.assign(movie.bytes.begin() + layout.soundOffset,
                        movie.bytes.begin() + layout.soundOffset + layout.soundSize);
    std::string error;
    const auto wave = Platform::Sound::WrapSoundBlock(track->owned.data(), track->owned.size(), error);
    if (!wave) return nullptr;  // the file was checked whole when it was read
    track->format = wave->format;
    track->data = wave->data;
    track->frames = wave->frames;
    return track;
  }

  // The track plays from where the pictures are, on the program's clock.
  void StartTrack() {
    if (!mTrack) return;
    Platform::Sound::Mixer& mixer = Platform::Sound::Output().GetMixer();
    // Any earlier voice is stopped first, so that one graph never sounds twice. The new voice is
    // then moved to the time played, which is not zero after a pause.
    mixer.Stop(mTrackVoice);
    mTrackVoice = mixer.Play(Platform::Sound::SoundCategory::kMusic, mTrack, -1.0f, false);
    mixer.SeekMs(mTrackVoice, Played());
  }
  void StopTrack() {
    // Asks for an output that is already open, as there is nothing to stop without one. The handle
    // is cleared in either case.
    if (Platform::Sound::AudioOutput* output = Platform::Sound::OpenedOutput(); output && mTrackVoice)
      output->GetMixer().Stop(mTrackVoice);
    mTrackVoice = {};
  }
  // A track that has drifted more than half a frame from the pictures (a
  // device that plays at its own pace, a stalled program) is moved back to them.
  void KeepTrackInStep() {
    Platform::Sound::AudioOutput* output = Platform::Sound::OpenedOutput();
    if (!mRunning || !mTrackVoice || !output) return;
    output->Update();
    std::uint64_t heard = 0;
    if (!output->GetMixer().PositionMs(mTrackVoice, heard)) return;
    const std::uint64_t shown = Played();
    // The values are unsigned, so the smaller is taken from the larger to avoid wrapping. With
    // frames of 100 ms a drift of 50 is left alone and one of 51 is corrected.
    const std::uint64_t drift = heard > shown ? heard - shown : shown - heard;
    if (drift * 2 > mMovie.layout.frameTime) output->GetMixer().SeekMs(mTrackVoice, shown);
  }

  MovieImage mMovie;
  std::shared_ptr<const Platform::Sound::PcmSound> mTrack;
  Platform::Sound::VoiceHandle mTrackVoice;
  std::uint64_t mSerial = 0;  // tells one rendered movie from another
  bool mRendered = false;
  bool mRunning = false;
  bool mCompleteSent = false;
  bool mVisible = true;
  std::uint64_t mRunStartMs = 0;
  std::uint64_t mPlayedMs = 0;
  OAHWND mOwner = 0;
  OAHWND mDrain = 0;
  LONG mStyle = 0;
  RECT mPosition{};
};

}  // namespace

namespace Platform::Video {

HRESULT CreateFilterGraph(REFIID iid, void** object) {
  // The count is per thread, so the creating thread itself must have called CoInitialize.
  if (Platform::ComInitCount() == 0) return CO_E_NOTINITIALIZED;
  auto* graph = new FilterGraph;
  const HRESULT result = graph->QueryInterface(iid, object);
  // Drops the creator's reference; after a failed query it is the last, and the graph deletes
  // itself and leaves the list.
  graph->Release();
  return result;
}

PlayingMovie CurrentMovie() {
  const std::lock_guard<std::mutex> lock(gGraphsLock);
  // The newest graph with a rendered movie wins; graphs that have rendered nothing are passed
  // over.
  for (auto it = gGraphs.rbegin(); it != gGraphs.rend(); ++it) {
    PlayingMovie movie = (*it)->Describe();
    if (movie.rendered) return movie;
  }
  return {};
}

void WithholdGraphInterface(const IID* iid) {
  const std::lock_guard<std::mutex> lock(gGraphsLock);
  // Null ends the withholding. Pointers handed out earlier keep working, since only queries look
  // at this.
  gWithholding = iid != nullptr;
  gWithheld = iid ? *iid : IID{};
}

void SetFrameDecoder(FrameDecoder decoder) {
  // UpdateMoviePicture calls the decoder with this lock held, so a change waits for a decode in
  // progress, and a decoder must not call back into the functions here that take the lock.
  const std::lock_guard<std::mutex> lock(gGraphsLock);
  gFrameDecoder = decoder;
}

bool UpdateMoviePicture(MoviePicture& picture) {
  const std::lock_guard<std::mutex> lock(gGraphsLock);
  for (auto it = gGraphs.rbegin(); it != gGraphs.rend(); ++it) {
    const PlayingMovie movie = (*it)->Describe();
    if (!movie.rendered) continue;
    // A hidden movie does not uncover an older one: the search ends and the picture is reset
    // below.
    if (!movie.visible) break;
    // Frames are fewer than 2^16 (kMaxFrames), so each movie's revisions stand apart.
    const std::uint64_t revision = ((*it)->Serial() << 16) + movie.frame + 1;
    // Copied before the revision test, so a moved window is followed without decoding the frame
    // again.
    picture.position = movie.position;
    // The same frame gives the previous answer, failure included, so a frame that cannot be
    // decoded is not tried again on every call. Serial 2 at frame 5 has revision 131072 + 5 + 1 =
    // 131078.
    if (revision == picture.revision) return picture.decoded;
    const MovieLayout& layout = (*it)->Movie().layout;
    const MovieFrame& frame = layout.frames[movie.frame];
    picture.revision = revision;
    picture.width = layout.width;
    picture.height = layout.height;
    // The decoder's success is not enough: the pixel count must also match the layout, so a caller
    // told true can rely on width times height pixels.
    picture.decoded = gFrameDecoder != nullptr &&
                      gFrameDecoder((*it)->Movie().bytes.data() + frame.offset, frame.size, layout.width, layout.height,
                                    picture.argb) &&
                      picture.argb.size() == std::size_t{layout.width} * layout.height;
    if (!picture.decoded) {
      picture.argb.clear();
      return false;
    }
    // A movie covers what lies under it, whatever alpha its frames carry.
    for (std::uint32_t& pixel : picture.argb) pixel |= 0xFF000000u;
    return true;
  }
  picture = MoviePicture{};
  return false;
}

int LiveGraphs() {
  // Counts every graph not yet destroyed, including those without a movie.
  const std::lock_guard<std::mutex> lock(gGraphsLock);
  return static_cast<int>(gGraphs.size());
}

}  // namespace Platform::Video

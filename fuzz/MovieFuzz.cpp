// A movie file as the player opens it: a layout that is taken lies wholly
// within the bytes, its frames are PNG files of the movie's size after the
// frame table, and its track is a WAVE image we play.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "Sound/WaveFile.h"
#include "Video/MovieFile.h"

using namespace Platform::Video;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MovieLayout layout;
  const MovieError error = ReadMovieLayout(data, size, layout);
  FUZZ_CHECK(MovieErrorText(error) != nullptr);
  if (error != MovieError::kNone) {
    FUZZ_CHECK(layout.frames.empty());
    return 0;
  }
  FUZZ_CHECK(layout.width >= 1 && layout.width <= kMaxMovieSide);
  FUZZ_CHECK(layout.height >= 1 && layout.height <= kMaxMovieSide);
  FUZZ_CHECK(layout.frameTime >= 1 && layout.frameTime <= kMaxFrameTime);
  FUZZ_CHECK(!layout.frames.empty() && layout.frames.size() <= kMaxFrames);
  const std::size_t tableEnd = kMovieHeaderSize + 8 * layout.frames.size();
  for (const MovieFrame& frame : layout.frames) {
    FUZZ_CHECK(frame.offset >= tableEnd && frame.offset <= size && frame.size <= size - frame.offset);
    FUZZ_CHECK(frame.size >= 24 && data[frame.offset + 1] == 'P');
  }
  if (layout.soundOffset != 0) {
    FUZZ_CHECK(layout.soundOffset >= tableEnd && layout.soundSize <= size - layout.soundOffset);
    Platform::Sound::WaveLayout wave;
    FUZZ_CHECK(Platform::Sound::ReadWaveLayout(data + layout.soundOffset, layout.soundSize, layout.soundSize, wave) ==
               Platform::Sound::WaveError::kNone);
  }
  // What reads back writes the same frames and track again.
  std::vector<std::vector<unsigned char>> frames;
  for (const MovieFrame& frame : layout.frames)
    frames.emplace_back(data + frame.offset, data + frame.offset + frame.size);
  const std::vector<unsigned char> track(data + layout.soundOffset, data + layout.soundOffset + layout.soundSize);
  const std::vector<unsigned char> again = WriteMovie(layout.width, layout.height, layout.frameTime, frames, track);
  MovieLayout reread;
  FUZZ_CHECK(ReadMovieLayout(again.data(), again.size(), reread) == MovieError::kNone);
  FUZZ_CHECK(reread.frames.size() == layout.frames.size() && reread.DurationMs() == layout.DurationMs());
  return 0;
}

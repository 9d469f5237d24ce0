/*
 * Checks the movie container's reader against images made by the writer. One test reads a written
 * movie back; another breaks a single field at a time and expects the matching error; the last
 * tries paths that cannot be loaded. The images come from Movie, whose frames are bare PNG heads,
 * so nothing here decodes a picture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Host/ByteOrder.h"
#include "MovieTestData.h"
#include "Video/MovieFile.h"

using namespace Platform::Video;
using MovieTests::Movie;

namespace {

// Drops the layout, as the broken-file cases look at the error alone.
MovieError Read(const std::vector<unsigned char>& image) {
  MovieLayout layout;
  return ReadMovieLayout(image.data(), image.size(), layout);
}

}  // namespace

TEST(MovieFileTest, AWrittenMovieReadsBackWithItsFramesTimeAndTrack) {
  const std::vector<unsigned char> image = Movie(3, 250, true);
  MovieLayout layout;
  ASSERT_EQ(ReadMovieLayout(image.data(), image.size(), layout), MovieError::kNone);
  EXPECT_EQ(layout.width, 8);
  EXPECT_EQ(layout.height, 6);
  EXPECT_EQ(layout.frames.size(), 3u);
  // Three frames of 250 ms.
  EXPECT_EQ(layout.DurationMs(), 750u);
  EXPECT_NE(layout.soundOffset, 0u);
  EXPECT_EQ(std::memcmp(image.data() + layout.soundOffset, "RIFF", 4), 0);
  // The second byte of a PNG signature is 'P', so this shows that each offset points at the start
  // of a picture.
  for (const MovieFrame& frame : layout.frames) EXPECT_EQ(image[frame.offset + 1], 'P');
}

TEST(MovieFileTest, EveryBrokenRuleRefusesTheFileWithItsReason) {
  using Edit = std::function<void(std::vector<unsigned char>&)>;
  // The returned edit runs after this call has ended, so it must capture the offset and value by
  // copy.
  const auto store32 = [](std::size_t at, std::uint32_t value) {
    return [=](std::vector<unsigned char>& image) { Platform::StoreLE<std::uint32_t>(image.data() + at, value); };
  };
  const auto store16 = [](std::size_t at, std::uint16_t value) {
    return [=](std::vector<unsigned char>& image) { Platform::StoreLE<std::uint16_t>(image.data() + at, value); };
  };
  // Several rows test one field against another. Width 9 is legal in itself but disagrees with the
  // 8 in the frames' PNG heads. A frame size of 0xFFFFFFF0 would wrap in a 32-bit sum with its
  // offset. Clearing the track's offset while its size stays set is an error too, not a silent
  // movie.
  const struct {
    const char* what;
    Edit edit;
    MovieError error;
  } cases[] = {
      {"cut inside the header", [](auto& image) { image.resize(20); }, MovieError::kCutShort},
      {"cut inside the table", [](auto& image) { image.resize(kMovieHeaderSize + 4); }, MovieError::kCutShort},
      {"magic", [](auto& image) { image[0] = 'X'; }, MovieError::kNotMovie},
      {"version", store16(4, 2), MovieError::kVersion},
      {"header size", store16(6, 40), MovieError::kVersion},
      {"no width", store16(8, 0), MovieError::kBadSize},
      {"too high", store16(10, kMaxMovieSide + 1), MovieError::kBadSize},
      {"no frame time", store32(12, 0), MovieError::kBadFrameTime},
      {"frame time too long", store32(12, kMaxFrameTime + 1), MovieError::kBadFrameTime},
      {"no frames", store32(16, 0), MovieError::kBadFrameCount},
      {"too many frames", store32(16, kMaxFrames + 1), MovieError::kBadFrameCount},
      {"a count past the table", store32(16, 1000), MovieError::kCutShort},
      {"frame over the table", store32(kMovieHeaderSize, 8), MovieError::kFrameRange},
      {"frame past the end", store32(kMovieHeaderSize + 4, 0xFFFFFFF0u), MovieError::kFrameRange},
      {"frame not a picture", [](auto& image) { image[Platform::LoadLE<std::uint32_t>(image.data() + 40)] = 0; },
       MovieError::kFramePicture},
      {"frame of another size", store16(8, 9), MovieError::kFramePicture},
      {"track past the end", store32(24, 0x7FFFFFFF), MovieError::kSoundTrack},
      {"track not a wave", [](auto& image) { image[Platform::LoadLE<std::uint32_t>(image.data() + 20)] = 'X'; },
       MovieError::kSoundTrack},
      {"size without a track", store32(20, 0), MovieError::kSoundTrack},
  };
  for (const auto& c : cases) {
    // Each case edits its own new movie, so damage does not carry over.
    std::vector<unsigned char> image = Movie(2, 100, true);
    c.edit(image);
    EXPECT_EQ(Read(image), c.error) << c.what;
    // Fails if an error code used here has no text of its own.
    EXPECT_NE(std::string(MovieErrorText(c.error)), "unknown error");
  }
}

TEST(MovieFileTest, LoadingRefusesWhatCannotBeRead) {
  MovieImage image;
  EXPECT_EQ(LoadMovie("/nonexistent/movie.mpg", image), MovieError::kUnreadable);
  // A directory exists but cannot be read as a file, so it has to end in the same error as a
  // missing path.
  EXPECT_EQ(LoadMovie("/", image), MovieError::kUnreadable);
  EXPECT_TRUE(image.bytes.empty());
}

#pragma once
// Our movie container: still PNG frames shown one after the other for a fixed
// frame time, with an optional WAVE sound track. All numbers little-endian.
//
//   offset size  field
//        0    4  magic "QMOV"
//        4    2  version (1)
//        6    2  header size (32)
//        8    2  width in pixels (1..4096)
//       10    2  height in pixels (1..4096)
//       12    4  frame time in milliseconds (1..60000)
//       16    4  frame count (1..kMaxFrames)
//       20    4  sound track offset (0: no track)
//       24    4  sound track size in bytes
//       28    4  reserved (0)
//       32  8*n  frame table: per frame its offset and size in bytes
//
// Every frame is a whole PNG file whose header gives the movie's width and
// height; frames and the track lie after the frame table, inside the file.
// A file is checked whole when it is opened: one that breaks any rule is
// refused before anything plays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Video {

constexpr std::size_t kMovieHeaderSize = 32;
constexpr std::uint16_t kMovieVersion = 1;
constexpr std::uint32_t kMaxFrames = 36000;
constexpr std::uint32_t kMaxFrameTime = 60000;
constexpr std::uint16_t kMaxMovieSide = 4096;
// Larger files are refused before they are read.
constexpr std::size_t kMaxMovieBytes = 256u << 20;

enum class MovieError {
  kNone,
  kCutShort,       // the header or the frame table ends before its bytes
  kNotMovie,       // no "QMOV" magic
  kVersion,        // a version or header size we do not read
  kBadSize,        // width or height out of range
  kBadFrameTime,   // frame time out of range
  kBadFrameCount,  // no frames, or too many
  kFrameRange,     // a frame lies outside the file or over the header
  kFramePicture,   // a frame is no PNG of the movie's size
  kSoundTrack,     // the track lies outside the file or is no WAVE we play
  kUnreadable,     // the file cannot be read (missing, a folder, too large)
};

const char* MovieErrorText(MovieError error);

struct MovieFrame {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

struct MovieLayout {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint32_t frameTime = 0;
  std::vector<MovieFrame> frames;
  std::uint32_t soundOffset = 0;
  std::uint32_t soundSize = 0;
  std::uint64_t DurationMs() const { return std::uint64_t{frameTime} * frames.size(); }
};

// Checks the whole image and, when it is sound, fills the layout.
MovieError ReadMovieLayout(const unsigned char* bytes, std::size_t size, MovieLayout& layout);

// A movie image of the frames (PNG files of width x height) and the track
// (a WAVE file, or empty for none).
std::vector<unsigned char> WriteMovie(std::uint16_t width, std::uint16_t height, std::uint32_t frameTime,
                                      const std::vector<std::vector<unsigned char>>& frames,
                                      const std::vector<unsigned char>& soundTrack);

// A whole movie read from a host path and checked.
struct MovieImage {
  std::vector<unsigned char> bytes;
  MovieLayout layout;
};
MovieError LoadMovie(const std::string& hostPath, MovieImage& image);

}  // namespace Platform::Video

/*
 * Reads, checks and builds movie images held whole in memory. LoadMovie gathers a file's bytes and
 * passes them to ReadMovieLayout, which tests the header, the frames and the sound track in that
 * order and stops at the first fault. The layout holds offsets into the bytes, so it is of use
 * only beside the image it was read from. WriteMovie lays out the same format but does not check
 * its arguments.
 */
#include "Video/MovieFile.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "Host/ByteOrder.h"
#include "Sound/WaveFile.h"

namespace Platform::Video {
namespace {

constexpr unsigned char kMagic[4] = {'Q', 'M', 'O', 'V'};
constexpr unsigned char kPngSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
// Signature, then the IHDR chunk: length, type, width, height (big-endian).
constexpr std::size_t kPngHeadBytes = 8 + 8 + 8;

std::uint32_t LoadBE32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The size is compared with what is left after the offset, since adding the two could wrap where
// std::size_t has 32 bits. The offset test must come first to keep the subtraction from wrapping.
// In a 100-byte file an offset of 90 allows a size of up to 10.
bool InsideFile(std::uint32_t offset, std::uint32_t size, std::size_t start, std::size_t fileSize) {
  return offset >= start && offset <= fileSize && size <= fileSize - offset;
}

// Looks at the first 24 bytes alone: the signature, the chunk type at 12 and the sides at 16 and
// 20. The picture data is not decoded, so passing here does not prove that a frame will decode.
bool IsPictureOfSize(const unsigned char* png, std::size_t size, std::uint16_t width, std::uint16_t height) {
  if (size < kPngHeadBytes || std::memcmp(png, kPngSignature, sizeof kPngSignature) != 0) return false;
  if (std::memcmp(png + 12, "IHDR", 4) != 0) return false;
  return LoadBE32(png + 16) == width && LoadBE32(png + 20) == height;
}

}  // namespace

const char* MovieErrorText(MovieError error) {
  switch (error) {
    case MovieError::kNone: return "no error";
    case MovieError::kCutShort: return "the file ends inside its header or frame table";
    case MovieError::kNotMovie: return "not a movie file";
    case MovieError::kVersion: return "a movie version this program does not read";
    case MovieError::kBadSize: return "the picture size is out of range";
    case MovieError::kBadFrameTime: return "the frame time is out of range";
    case MovieError::kBadFrameCount: return "the frame count is out of range";
    case MovieError::kFrameRange: return "a frame lies outside the file";
    case MovieError::kFramePicture: return "a frame is not a picture of the movie's size";
    case MovieError::kSoundTrack: return "the sound track is damaged";
    case MovieError::kUnreadable: return "the file cannot be read";
  }
  return "unknown error";
}

MovieError ReadMovieLayout(const unsigned char* bytes, std::size_t size, MovieLayout& layout) {
  if (size < kMovieHeaderSize) return MovieError::kCutShort;
  if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return MovieError::kNotMovie;
  if (LoadLE<std::uint16_t>(bytes + 4) != kMovieVersion || LoadLE<std::uint16_t>(bytes + 6) != kMovieHeaderSize)
    return MovieError::kVersion;
  // Filled in place of the caller's layout and moved out at the end, so a refused image leaves
  // that layout as it was.
  MovieLayout read;
  read.width = LoadLE<std::uint16_t>(bytes + 8);
  read.height = LoadLE<std::uint16_t>(bytes + 10);
  if (read.width == 0 || read.height == 0 || read.width > kMaxMovieSide || read.height > kMaxMovieSide)
    return MovieError::kBadSize;
  read.frameTime = LoadLE<std::uint32_t>(bytes + 12);
  if (read.frameTime == 0 || read.frameTime > kMaxFrameTime) return MovieError::kBadFrameTime;
  const std::uint32_t count = LoadLE<std::uint32_t>(bytes + 16);
  if (count == 0 || count > kMaxFrames) return MovieError::kBadFrameCount;
  // The count was bounded first, so a false one cannot ask for a huge table: 36000 frames end at
  // 32 + 288000 bytes.
  const std::size_t tableEnd = kMovieHeaderSize + std::size_t{count} * 8;
  if (size < tableEnd) return MovieError::kCutShort;
  read.frames.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    MovieFrame& frame = read.frames[i];
    frame.offset = LoadLE<std::uint32_t>(bytes + kMovieHeaderSize + 8 * i);
    frame.size = LoadLE<std::uint32_t>(bytes + kMovieHeaderSize + 8 * i + 4);
    // Must pass before the next test, which reads bytes at the frame's offset.
    if (!InsideFile(frame.offset, frame.size, tableEnd, size)) return MovieError::kFrameRange;
    if (!IsPictureOfSize(bytes + frame.offset, frame.size, read.width, read.height)) return MovieError::kFramePicture;
  }
  read.soundOffset = LoadLE<std::uint32_t>(bytes + 20);
  read.soundSize = LoadLE<std::uint32_t>(bytes + 24);
  if (read.soundOffset != 0) {
    if (!InsideFile(read.soundOffset, read.soundSize, tableEnd, size)) return MovieError::kSoundTrack;
    // The track is read as a complete WAVE image of its own, so the sizes inside it are held
    // against soundSize and not the movie's.
    Sound::WaveLayout wave;
    if (Sound::ReadWaveLayout(bytes + read.soundOffset, read.soundSize, read.soundSize, wave) !=
        Sound::WaveError::kNone)
      return MovieError::kSoundTrack;
  } else if (read.soundSize != 0) {
    // An offset of 0 means no track, so a size without one contradicts itself.
    return MovieError::kSoundTrack;
  }
  layout = std::move(read);
  return MovieError::kNone;
}

std::vector<unsigned char> WriteMovie(std::uint16_t width, std::uint16_t height, std::uint32_t frameTime,
                                      const std::vector<std::vector<unsigned char>>& frames,
                                      const std::vector<unsigned char>& soundTrack) {
  const std::size_t tableEnd = kMovieHeaderSize + frames.size() * 8;
  // Starts zeroed, which leaves the reserved field, and the track fields of a movie without sound,
  // at 0.
  std::vector<unsigned char> image(tableEnd);
  std::memcpy(image.data(), kMagic, sizeof kMagic);
  StoreLE<std::uint16_t>(image.data() + 4, kMovieVersion);
  StoreLE<std::uint16_t>(image.data() + 6, kMovieHeaderSize);
  StoreLE<std::uint16_t>(image.data() + 8, width);
  StoreLE<std::uint16_t>(image.data() + 10, height);
  StoreLE<std::uint32_t>(image.data() + 12, frameTime);
  StoreLE<std::uint32_t>(image.data() + 16, static_cast<std::uint32_t>(frames.size()));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // The image's present size is where the next frame will land; with two frames the first starts
    // at 32 + 16 = 48. The data pointer is fetched anew because the insert below may move the
    // vector's memory.
    StoreLE<std::uint32_t>(image.data() + kMovieHeaderSize + 8 * i, static_cast<std::uint32_t>(image.size()));
    StoreLE<std::uint32_t>(image.data() + kMovieHeaderSize + 8 * i + 4, static_cast<std::uint32_t>(frames[i].size()));
    image.insert(image.end(), frames[i].begin(), frames[i].end());
  }
  if (!soundTrack.empty()) {
    StoreLE<std::uint32_t>(image.data() + 20, static_cast<std::uint32_t>(image.size()));
    StoreLE<std::uint32_t>(image.data() + 24, static_cast<std::uint32_t>(soundTrack.size()));
    image.insert(image.end(), soundTrack.begin(), soundTrack.end());
  }
  return image;
}

MovieError LoadMovie(const std::string& hostPath, MovieImage& image) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(hostPath.c_str(), "rb"), &std::fclose);
  if (!file) return MovieError::kUnreadable;
  std::vector<unsigned char> bytes;
  unsigned char block[1 << 16];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
    if (bytes.size() + got > kMaxMovieBytes) return MovieError::kUnreadable;
    bytes.insert(bytes.end(), block, block + got);
  }
  // fread answers 0 at the end and on failure alike, and this tells them apart. A folder, for one,
  // can be opened on Linux but not read.
  if (std::ferror(file.get())) return MovieError::kUnreadable;
  MovieLayout layout;
  const MovieError error = ReadMovieLayout(bytes.data(), bytes.size(), layout);
  if (error != MovieError::kNone) return error;
  image.bytes = std::move(bytes);
  image.layout = std::move(layout);
  return MovieError::kNone;
}

}  // namespace Platform::Video

/*
 * Finds the samples inside a RIFF WAVE image and builds such images. ReadWaveLayout walks the
 * chunks after the 12-byte header, lets ReadFormat fill the format when it meets "fmt ", and stops
 * at the first "data" chunk, handing back an offset and a length rather than samples. The format
 * must come before the data because its frame size is used to trim the data length. MakeWave goes
 * the other way, with a fixed 44-byte header.
 */
#include "Sound/WaveFile.h"

#include <cstring>

#include "Host/ByteOrder.h"

namespace Platform::Sound {

namespace {

constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint32_t kMaxRate = 192000;

bool IsTag(const unsigned char* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// The fields are stored before they are judged, so a refused format leaves its values in the
// caller's layout.
WaveError ReadFormat(const unsigned char* chunk, std::uint32_t size, WaveFormat& format) {
  if (size < 16) return WaveError::kCutShort;
  const auto tag = LoadLE<std::uint16_t>(chunk);
  format.channels = LoadLE<std::uint16_t>(chunk + 2);
  format.rate = LoadLE<std::uint32_t>(chunk + 4);
  const auto blockAlign = LoadLE<std::uint16_t>(chunk + 12);
  format.bitsPerSample = LoadLE<std::uint16_t>(chunk + 14);
  if (tag != kFormatPcm) return WaveError::kUnsupported;
  if (format.channels < 1 || format.channels > 2) return WaveError::kUnsupported;
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return WaveError::kUnsupported;
  if (format.rate == 0 || format.rate > kMaxRate) return WaveError::kUnsupported;
  // Channels and bits have passed their tests by now, so the frame size is 1, 2 or 4 bytes and can
  // be divided by later; 16-bit stereo needs a block align of 4.
  if (blockAlign != format.FrameBytes()) return WaveError::kUnsupported;
  return WaveError::kNone;
}

}  // namespace

const char* WaveErrorText(WaveError error) {
  switch (error) {
    case WaveError::kNone: return "no error";
    case WaveError::kNotWave: return "not a RIFF WAVE sound";
    case WaveError::kCutShort: return "the sound is cut short";
    case WaveError::kLyingSize: return "a size in the sound passes its end";
    case WaveError::kNoFormat: return "the sound has no format before its data";
    case WaveError::kUnsupported: return "the sound is not 8 or 16 bit PCM, mono or stereo";
    case WaveError::kNoData: return "the sound has no data";
  }
  return "unknown sound error";
}

WaveError ReadWaveLayout(const unsigned char* bytes, std::size_t available, std::size_t totalSize, WaveLayout& layout) {
  layout = {};
  if (!bytes || available > totalSize) return WaveError::kNotWave;
  if (available < kRiffHeader)
    return available >= 4 && IsTag(bytes, "RIFF") ? WaveError::kCutShort : WaveError::kNotWave;
  if (!IsTag(bytes, "RIFF") || !IsTag(bytes + 8, "WAVE")) return WaveError::kNotWave;
  // The size field leaves out the tag and itself, hence the 8. The sum is 64 bits wide because a
  // size near 4 GiB would wrap in 32 and slip past the next test.
  const std::uint64_t riffEnd = std::uint64_t{LoadLE<std::uint32_t>(bytes + 4)} + 8;
  if (riffEnd > totalSize) return WaveError::kLyingSize;
  bool haveFormat = false;
  std::size_t at = kRiffHeader;
  while (at + kChunkHeader <= riffEnd) {
    if (at + kChunkHeader > available) return WaveError::kCutShort;
    const unsigned char* header = bytes + at;
    const std::uint32_t size = LoadLE<std::uint32_t>(header + 4);
    const std::size_t body = at + kChunkHeader;
    if (body + std::uint64_t{size} > riffEnd) return WaveError::kLyingSize;
    if (IsTag(header, "data")) {
      if (!haveFormat) return WaveError::kNoFormat;
      layout.dataOffset = body;
      // A partial last frame is dropped: 10 bytes of 4-byte frames become 8. The data body is not
      // held against available, which lets a caller pass just the head of a long file.
      layout.dataBytes = size - size % layout.format.FrameBytes();
      return WaveError::kNone;
    }
    if (body + std::size_t{size} > available) return WaveError::kCutShort;
    if (IsTag(header, "fmt ")) {
      const WaveError error = ReadFormat(bytes + body, size, layout.format);
      if (error != WaveError::kNone) return error;
      haveFormat = true;
    }
    // From its header on, a chunk with 5 bytes takes 8 + 5 + 1 = 14.
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  return haveFormat ? WaveError::kNoData : WaveError::kNoFormat;
}

std::vector<unsigned char> MakeWave(const std::vector<std::int16_t>& samples, std::uint16_t channels,
                                    std::uint32_t rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<unsigned char> image(44 + dataBytes);
  unsigned char* p = image.data();
  std::memcpy(p, "RIFF", 4);
  // The 36 is the 44-byte header less the 8 bytes that the size does not count.
  StoreLE<std::uint32_t>(p + 4, 36 + dataBytes);
  std::memcpy(p + 8, "WAVEfmt ", 8);
  StoreLE<std::uint32_t>(p + 16, 16);
  StoreLE<std::uint16_t>(p + 20, kFormatPcm);
  StoreLE<std::uint16_t>(p + 22, channels);
  StoreLE<std::uint32_t>(p + 24, rate);
  StoreLE<std::uint32_t>(p + 28, rate * channels * 2u);
  StoreLE<std::uint16_t>(p + 32, static_cast<std::uint16_t>(channels * 2));
  StoreLE<std::uint16_t>(p + 34, 16);
  std::memcpy(p + 36, "data", 4);
  StoreLE<std::uint32_t>(p + 40, dataBytes);
  for (std::size_t i = 0; i < samples.size(); ++i) StoreLE<std::int16_t>(p + 44 + 2 * i, samples[i]);
  return image;
}

}  // namespace Platform::Sound

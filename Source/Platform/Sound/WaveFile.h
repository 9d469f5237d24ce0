#pragma once
// RIFF WAVE PCM: the one sound file format of the program, whatever a file's
// extension says (.wav, .mp3, .mus). Files and memory blocks come from outside
// (course music, caddie tips, the creator's block), so every size is checked
// against the bytes that are really there before anything is played.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Sound {

struct WaveFormat {
  std::uint16_t channels = 0;       // 1 or 2
  std::uint32_t rate = 0;           // frames per second
  std::uint16_t bitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
  std::size_t FrameBytes() const { return std::size_t{channels} * (bitsPerSample / 8u); }
};

enum class WaveError {
  kNone,
  kNotWave,      // no RIFF/WAVE header
  kCutShort,     // the header or a chunk ends before its bytes
  kLyingSize,    // a size passes the bytes there are
  kNoFormat,     // no "fmt " chunk before the data
  kUnsupported,  // not PCM, or channels, bits or rate we do not play
  kNoData,       // no "data" chunk
};

// A short text for the error, for the caller's message.
const char* WaveErrorText(WaveError error);

// Where the samples of a WAVE image lie.
struct WaveLayout {
  WaveFormat format;
  std::size_t dataOffset = 0;  // from the start of the image
  std::size_t dataBytes = 0;   // whole frames only
  std::size_t Frames() const { return format.FrameBytes() ? dataBytes / format.FrameBytes() : 0; }
};

// Reads the layout from the first `available` bytes of an image of
// `totalSize` bytes (a whole block, or the head of a file that is streamed).
// The chunks up to the start of the data must lie within `available`.
WaveError ReadWaveLayout(const unsigned char* bytes, std::size_t available, std::size_t totalSize, WaveLayout& layout);

// One sample as a float in [-1, 1) from the frame bytes of a format.
inline float SampleAt(const unsigned char* frame, const WaveFormat& format, unsigned channel) {
  if (format.bitsPerSample == 8) return (static_cast<int>(frame[channel]) - 128) / 128.0f;
  const unsigned char* p = frame + 2u * channel;
  const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
  return value / 32768.0f;
}

// A WAVE image of 16-bit PCM samples (interleaved when stereo): what the
// sound tools write.
std::vector<unsigned char> MakeWave(const std::vector<std::int16_t>& samples, std::uint16_t channels,
                                    std::uint32_t rate);

}  // namespace Platform::Sound

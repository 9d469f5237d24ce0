// A WAVE image (course music, caddie tips, the creator's sound block): a taken
// layout lies wholly within the bytes and plays whole frames of a format we
// play. The first byte says how much of the image is at hand (a streamed
// file's head), in 256ths.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "Sound/WaveFile.h"

using namespace Platform::Sound;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t total = size - 1;
  const std::size_t available = data[0] == 0xFF ? total : total * data[0] / 256;
  const unsigned char* image = data + 1;
  WaveLayout layout;
  const WaveError error = ReadWaveLayout(image, available, total, layout);
  FUZZ_CHECK(WaveErrorText(error) != nullptr);
  if (error != WaveError::kNone) return 0;
  const WaveFormat& format = layout.format;
  FUZZ_CHECK(format.channels == 1 || format.channels == 2);
  FUZZ_CHECK(format.bitsPerSample == 8 || format.bitsPerSample == 16);
  FUZZ_CHECK(format.rate > 0);
  FUZZ_CHECK(layout.dataOffset <= total && layout.dataBytes <= total - layout.dataOffset);
  FUZZ_CHECK(layout.dataOffset <= available);
  FUZZ_CHECK(layout.dataBytes % format.FrameBytes() == 0);
  // Every sample at hand reads inside the image.
  float sum = 0;
  for (std::size_t frame = 0; frame < layout.Frames(); ++frame) {
    const std::size_t at = layout.dataOffset + frame * format.FrameBytes();
    if (at + format.FrameBytes() > available) break;
    for (unsigned channel = 0; channel < format.channels; ++channel) sum += SampleAt(image + at, format, channel);
  }
  FUZZ_CHECK(sum == sum);
  return 0;
}

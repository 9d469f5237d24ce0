#pragma once
// WAVE images for the sound tests: made from samples, then cut or bent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Host/ByteOrder.h"
#include "Sound/Mixer.h"
#include "Sound/SoundFiles.h"
#include "Sound/WaveFile.h"

namespace Support {

// A mono 16-bit image holding `frames` samples of one value.
inline std::vector<unsigned char> ConstantWave(std::int16_t value, std::size_t frames, std::uint32_t rate = 22050) {
  return Platform::Sound::MakeWave(std::vector<std::int16_t>(frames, value), 1, rate);
}

// A sound over an image (which must outlive it).
inline std::shared_ptr<const Platform::Sound::PcmSound> SoundOver(const std::vector<unsigned char>& image) {
  std::string error;
  return Platform::Sound::WrapSoundBlock(image.data(), image.size(), error);
}

}  // namespace Support

#pragma once
// Small movie images for the tests: frames that carry only a PNG signature
// and header (what the container checks), and a short WAVE track.
#include <cstdint>
#include <vector>

#include "Video/MovieFile.h"

namespace MovieTests {

inline std::vector<unsigned char> PngHead(std::uint32_t width, std::uint32_t height) {
  std::vector<unsigned char> png = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(value >> shift));
  png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return png;
}

inline std::vector<unsigned char> Wave() {
  std::vector<unsigned char> wave = {'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
                                     16,  0,   0,   0,   1,   0,   1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC, 0,   0,
                                     2,   0,   16,  0,   'd', 'a', 't', 'a', 4,    0,    0,   0,   0,    0,    0,   0};
  return wave;
}

// `frames` frames of 8 x 6, each `frameTime` ms.
inline std::vector<unsigned char> Movie(std::uint32_t frames, std::uint32_t frameTime, bool sound = false) {
  return Platform::Video::WriteMovie(8, 6, frameTime, std::vector<std::vector<unsigned char>>(frames, PngHead(8, 6)),
                                     sound ? Wave() : std::vector<unsigned char>{});
}

}  // namespace MovieTests

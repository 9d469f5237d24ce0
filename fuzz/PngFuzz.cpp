// A picture file (a course's pictures, the install's bitmaps, a player's
// picture): a refused one leaves an empty picture and says why; a taken one,
// written again, reads back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Image::Picture picture(2, 2, 0xFF00FF00u);
  const std::string problem =
      Image::DecodePicture(std::string_view(reinterpret_cast<const char*>(data), size), picture);
  if (!problem.empty()) {
    FUZZ_CHECK(picture.width == 0 && picture.height == 0 && picture.pixels.empty());
    return 0;
  }
  FUZZ_CHECK(picture.width > 0 && picture.height > 0);
  FUZZ_CHECK(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height);
  std::string bytes;
  FUZZ_CHECK(Image::EncodePicture(picture, bytes).empty());
  Image::Picture again;
  FUZZ_CHECK(Image::DecodePicture(bytes, again).empty());
  FUZZ_CHECK(again.width == picture.width && again.height == picture.height && again.pixels == picture.pixels);
  return 0;
}

// PNG pictures through libpng's simplified interface: every failure comes back
// as a value (libpng's own error jumps stay inside libpng's C code).
#include <png.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "Image/Image.h"
#include "Image/PictureWrites.h"
#include "Utils/HostFiles.h"

namespace Image {
namespace {

constexpr unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};

// Frees what libpng holds for the image whatever way the reading ends.
struct ImageGuard {
  png_image image{};
  // libpng checks the version in both the read and the write calls, so it is set before either can
  // see the image.
  ImageGuard() { image.version = PNG_IMAGE_VERSION; }
  ~ImageGuard() { png_image_free(&image); }
  ImageGuard(const ImageGuard&) = delete;
  ImageGuard& operator=(const ImageGuard&) = delete;
  // libpng leaves its reason in image.message when a call fails, so this is for use after a failed
  // call.
  std::string Problem(const char* what) const { return std::string(what) + " (" + image.message + ")"; }
};

// Builds the word by shifts from bytes in R, G, B, A order, so the result does not depend on the
// machine's byte order: hex bytes 10, 20, 30, 40 give 0x40102030.
std::uint32_t PackArgb(const png_byte* rgba) {
  return (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
}

}  // namespace

// Works in two steps: libpng first reads the header, then, once the size is accepted, the pixels.
// The caller's picture is emptied at the start and filled only at the end, so every early return
// leaves it empty.
std::string DecodePicture(std::string_view bytes, Picture& picture) {
  picture = Picture{};
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
    return "not a PNG picture";
  // Checked here as well as in ReadPictureFile, since DecodeMovieFrame passes bytes that did not
  // come through it.
  if (bytes.size() > kMaxPictureFileBytes)
    return "a picture file over " + std::to_string(kMaxPictureFileBytes) + " bytes";
  ImageGuard guard;
  png_image& image = guard.image;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return guard.Problem("a corrupt PNG picture");
  // Must come before the pixels are allocated: the header's sides decide the allocation, and this
  // holds it to 4096 * 4096 * 4 bytes, 64 MiB.
  if (image.width < 1 || image.height < 1 || image.width > kMaxBitmapSide || image.height > kMaxBitmapSide)
    return "a picture of " + std::to_string(image.width) + " by " + std::to_string(image.height) + " (each side 1 to " +
           std::to_string(kMaxBitmapSide) + ")";
  Picture decoded(static_cast<int>(image.width), static_cast<int>(image.height));
  // ARGB words lie in memory as B, G, R, A on a little-endian machine: libpng writes them in place,
  // and the picture is held once while it is read.
  if (std::endian::native == std::endian::little) {
    image.format = PNG_FORMAT_BGRA;
    // A row stride of 0 means rows packed without gaps, top row first, which is how Picture stores
    // them.
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr))
      return guard.Problem("a corrupt or cut-short PNG picture");
  } else {
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
      return guard.Problem("a corrupt or cut-short PNG picture");
    for (std::size_t i = 0; i < decoded.pixels.size(); ++i) decoded.pixels[i] = PackArgb(&rgba[i * 4]);
  }
  picture = std::move(decoded);
  return {};
}

bool DecodeMovieFrame(const unsigned char* png, std::size_t size, int width, int height,
                      std::vector<std::uint32_t>& argb) {
  // Cleared first, so a refused frame does not leave the previous one's pixels.
  argb.clear();
  if (png == nullptr) return false;
  Picture picture;
  if (!DecodePicture(std::string_view(reinterpret_cast<const char*>(png), size), picture).empty() ||
      picture.width != width || picture.height != height)
    return false;
  argb = std::move(picture.pixels);
  return true;
}

std::string ReadPictureFile(const char* path, Picture& picture) {
  picture = Picture{};
  std::string bytes;
  const std::string name = path ? path : "";
  if (!path || Utils::ReadWholeFile(path, bytes, kMaxPictureFileBytes) != ERROR_SUCCESS)
    return name + ": cannot be read";
  const std::string problem = DecodePicture(bytes, picture);
  return problem.empty() ? problem : name + ": " + problem;
}

namespace {

// libpng's `flags`: 0, or PNG_IMAGE_FLAG_FAST (no filtering, zlib's quickest level).
std::string Encode(const Picture& picture, std::string& bytes, png_uint_32 flags) {
  bytes.clear();
  // The pixel count must match the sides, because libpng gets only a pointer and would read past
  // the end of a shorter vector.
  if (picture.width < 1 || picture.height < 1 || picture.width > kMaxBitmapSide || picture.height > kMaxBitmapSide ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return "a picture of " + std::to_string(picture.width) + " by " + std::to_string(picture.height) +
           " cannot be written";
  ImageGuard guard;
  png_image& image = guard.image;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.flags = flags;
  // ARGB words lie in memory as B, G, R, A on a little-endian machine: libpng reads them in place.
  const void* rows = picture.pixels.data();
  std::vector<png_byte> rgba;
  if constexpr (std::endian::native == std::endian::little) {
    image.format = PNG_FORMAT_BGRA;
  } else {
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(picture.pixels.size() * 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      const std::uint32_t p = picture.pixels[i];
      rgba[i * 4 + 0] = static_cast<png_byte>(p >> 16);
      rgba[i * 4 + 1] = static_cast<png_byte>(p >> 8);
      rgba[i * 4 + 2] = static_cast<png_byte>(p);
      rgba[i * 4 + 3] = static_cast<png_byte>(p >> 24);
    }
    // rows only points into rgba, which is declared outside this block so that it lives through
    // the write call below.
    rows = rgba.data();
  }
  // Room for the picture stored whole, left unfilled: libpng's size query would compress the
  // picture once more only to count, and a frame dumped each present paid for both.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const std::unique_ptr<png_byte[]> room(new png_byte[size]);
  // size goes in as the room available and comes back as the bytes written, which is the length
  // copied below.
  if (!png_image_write_to_memory(&image, room.get(), &size, 0, rows, 0, nullptr))
    return guard.Problem("the picture cannot be encoded");
  bytes.assign(reinterpret_cast<const char*>(room.get()), size);
  return {};
}

}  // namespace

std::string EncodePicture(const Picture& picture, std::string& bytes) { return Encode(picture, bytes, 0); }

// Counts a pixel once however many of its channels differ. With a tolerance of 2, channel values
// 100 and 102 match while 100 and 103 differ.
std::size_t ComparePictures(const Picture& actual, const Picture& expected, int tolerance, Picture* difference) {
  const bool sameSize = actual.width == expected.width && actual.height == expected.height &&
                        actual.pixels.size() == expected.pixels.size();
  if (!sameSize) {
    // The difference picture takes the actual picture's sides, at least 1 each so that it is not
    // empty, and is all red.
    if (difference) *difference = Picture(std::max(actual.width, 1), std::max(actual.height, 1), 0xFFFF0000u);
    // The larger count is returned: 10 by 10 against 8 by 8 gives 100.
    return std::max(actual.pixels.size(), expected.pixels.size());
  }
  if (difference) *difference = Picture(actual.width, actual.height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    bool differs = false;
    // Shifts 0, 8, 16 and 24 cover blue, green, red and alpha.
    for (int shift = 0; shift <= 24; shift += 8) {
      const int a = static_cast<int>((actual.pixels[i] >> shift) & 0xFF);
      const int e = static_cast<int>((expected.pixels[i] >> shift) & 0xFF);
      differs = differs || std::abs(a - e) > tolerance;
    }
    differing += differs;
    // Shifting the whole word divides each channel by 4, and the mask clears the two bits that
    // slid in from the channel above: 0xFFC08040 becomes 0xFF302010.
    if (difference)
      difference->pixels[i] = differs ? 0xFFFF0000u : 0xFF000000u | ((expected.pixels[i] >> 2) & 0x3F3F3Fu);
  }
  return differing;
}

DWORD WritePictureFile(const char* path, const Picture& picture) {
  std::string bytes;
  // An encoding failure returns before the path is touched, so a file already there stays as it
  // was.
  if (!EncodePicture(picture, bytes).empty()) return ERROR_INVALID_DATA;
  return Utils::WriteWholeFileAtomically(path, bytes);
}

DWORD WritePictureFileQuickly(const char* path, const Picture& picture) {
  std::string bytes;
  if (!Encode(picture, bytes, PNG_IMAGE_FLAG_FAST).empty()) return ERROR_INVALID_DATA;
  return Utils::WriteWholeFileAtomically(path, bytes);
}

}  // namespace Image

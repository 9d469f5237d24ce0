/*
 * Fills a bitmap by copying rows from memory or by reading a picture file, emptying it first so
 * that a failure leaves no old pixels behind.
 */
#include "Image/Dib.h"

#include <cstring>
#include <utility>

bool CDib::Create(int width, int height, const std::uint32_t* argb, std::size_t pitch) {
  Free();
  const std::size_t row = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  if (argb == nullptr || width < 1 || height < 1 || width > Image::kMaxBitmapSide || height > Image::kMaxBitmapSide ||
      pitch < row)
    return false;
  Image::Picture picture(width, height);
  const auto* bytes = reinterpret_cast<const unsigned char*>(argb);
  // Copies row by row to drop any padding: a width of 3 with a pitch of 16 takes 12 bytes and
  // skips 4.
  for (int y = 0; y < height; ++y) std::memcpy(&picture.At(0, y), bytes + static_cast<std::size_t>(y) * pitch, row);
  mPicture = std::move(picture);
  return true;
}

std::string CDib::Load(const char* path) {
  Free();
  Image::Picture picture;
  std::string problem = path != nullptr ? Image::ReadPictureFile(path, picture) : "no file named";
  if (problem.empty()) mPicture = std::move(picture);
  return problem;
}

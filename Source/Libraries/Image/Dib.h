#pragma once
// A device-independent bitmap: 32-bit ARGB pixels in memory, rows from the top, made from the
// caller's pixels or read from a picture file. Surfaces take pictures from it (Blt).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Image/Image.h"

class CDib {
 public:
  CDib() = default;

  // Copies width x height pixels whose rows lie `pitch` bytes apart; false, and the bitmap left
  // empty, for a side below 1 or past Image::kMaxBitmapSide, no pixels, or rows that overlap.
  bool Create(int width, int height, const std::uint32_t* argb, std::size_t pitch);
  // Reads a picture file (a program path); empty on success, else what is wrong (and the bitmap
  // is left empty).
  std::string Load(const char* path);
  void Free() { mPicture = Image::Picture(); }

  bool IsEmpty() const { return mPicture.pixels.empty(); }
  int Width() const { return mPicture.width; }
  int Height() const { return mPicture.height; }
  const Image::Picture& GetPicture() const { return mPicture; }

 private:
  Image::Picture mPicture;
};

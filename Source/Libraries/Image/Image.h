#pragma once
// The bitmap library: every interface picture is a bitmap id of its module.
// The bitmap table, <install>\Data\Image\Bitmaps.txt, loaded on first use,
// gives each id its size: "<id> <width> <height> [name]". For now every
// picture is a placeholder generated on demand at that size: the id on a
// plain ground inside a frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Tables/IdTable.h"
#include "Win32/WinTypes.h"

// The module of the bitmaps, passed with every bitmap id to the frame and
// button descriptors.
HINSTANCE GetBmpInstance();

namespace Image {

struct BitmapInfo {
  UINT id = 0;
  int width = 0;
  int height = 0;
  std::string name;  // what the picture is; may be empty
};

// 32-bit ARGB pixels, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

constexpr int kMaxBitmapSide = 4096;
constexpr std::uint32_t kFrameColour = 0xFFFFFFFF;
constexpr std::uint32_t kDigitColour = 0xFFFFFFFF;

// False when the table has no such id.
bool FindBitmap(UINT id, BitmapInfo& info);

// The size of a picture file named by a program path (the closing picture).
// Picture files are not decoded yet: a file that can be read and is not empty
// stands for a picture of kPictureFileWidth by kPictureFileHeight. False for a
// file that is missing, unreadable or empty.
constexpr int kPictureFileWidth = 640;
constexpr int kPictureFileHeight = 480;
bool FindPictureFile(const char* path, BitmapInfo& info);
// The picture of the id; false (picture emptied) when the table has no such id.
bool LoadPicture(UINT id, Picture& picture);

// The table the library loads on first use.
std::string BitmapTablePath();
// Replaces the library's table with the file's (problems also go to stderr).
Tables::LoadResult LoadBitmapTable(const std::string& programPath);
Tables::LoadResult LoadBitmapTableFromText(std::string_view content, std::string source);
// Back to a fresh process: no table (the next use loads it).
void Reset();

}  // namespace Image

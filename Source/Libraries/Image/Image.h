#pragma once
// The bitmap library: every interface picture is a bitmap id of its module.
// The bitmap table, <install>\Data\Image\Bitmaps.txt, loaded on first use,
// gives each id its size: "<id> <width> <height> [name]". The picture of an id
// is the PNG file <install>\Data\Image\Pictures\<id>.png, made at build time
// from the art descriptions; it must have the table's size.
//
// Picture files are outside input (the user's and the course folders' too):
// they are told by their content, not their name (a ".dds" name may hold PNG
// data), and a file that is too big, has a side over kMaxBitmapSide, or is
// corrupt or cut short gives an error and no picture.
#include <cstddef>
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

  Picture() = default;
  // Every pixel `fill`.
  Picture(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// `colour` (ARGB, straight alpha) laid over `under` with the opacity `alpha` (0 to 255) on top of
// the colour's own.
std::uint32_t BlendOver(std::uint32_t under, std::uint32_t colour, int alpha = 255);

constexpr int kMaxBitmapSide = 4096;
// Larger picture files are refused unread.
constexpr std::size_t kMaxPictureFileBytes = 32u << 20;

// False when the table has no such id.
bool FindBitmap(UINT id, BitmapInfo& info);

// The picture of a PNG file's bytes; an empty answer on success, else what is
// wrong (the picture is then emptied).
std::string DecodePicture(std::string_view bytes, Picture& picture);
// A movie frame's PNG as ARGB pixels, rows from the top; false unless it decodes to exactly
// width x height. Installed as the platform's movie frame decoder.
bool DecodeMovieFrame(const unsigned char* png, std::size_t size, int width, int height,
                      std::vector<std::uint32_t>& argb);
// The same for a file named by a program path.
std::string ReadPictureFile(const char* path, Picture& picture);
// The picture as PNG bytes (8-bit RGBA); empty bytes and the problem on failure.
std::string EncodePicture(const Picture& picture, std::string& bytes);
// Writes a picture file whole (temporary file and rename); a Windows error code.
DWORD WritePictureFile(const char* path, const Picture& picture);

// How many pixels of two pictures differ by more than `tolerance` in some channel (alpha
// included); every pixel when the sizes differ. With `difference`, a picture of the differing
// pixels: red where they differ, the expected picture dimmed elsewhere.
std::size_t ComparePictures(const Picture& actual, const Picture& expected, int tolerance,
                            Picture* difference = nullptr);

// The program path of an id's picture file; empty without an install folder.
std::string PicturePath(UINT id);
// The picture of the id from the install folder. False (picture emptied) when
// the table has no such id, or its file is missing, no picture or not of the
// table's size; then *problem (when given) says why.
bool LoadPicture(UINT id, Picture& picture, std::string* problem = nullptr);

// The bitmap ids asked for since the last call (or Reset) that the table lacks, in order; the
// list starts again. What a screen asked for and could not show.
std::vector<UINT> TakeMissingBitmapIds();

// The table the library loads on first use.
std::string BitmapTablePath();
// Replaces the library's table with the file's (problems also go to stderr).
Tables::LoadResult LoadBitmapTable(const std::string& programPath);
Tables::LoadResult LoadBitmapTableFromText(std::string_view content, std::string source);
// Back to a fresh process: no table (the next use loads it).
void Reset();

// The bitmap table's entry parser, for tools that read the table themselves.
std::string ParseBitmapEntry(UINT id, std::string_view rest, BitmapInfo& info);

}  // namespace Image

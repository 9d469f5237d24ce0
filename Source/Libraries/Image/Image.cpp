/*
 * Blends colours and turns bitmap ids into pictures by way of one process-wide table. An id is
 * looked up for its size, its file path is built from the install folder, and the decoded file is
 * accepted only if it has that size. Ids the table lacks gather in a second process-wide list,
 * behind its own mutex, until a caller takes them or the library is reset.
 */
#include "Image/Image.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <set>
#include <string>

namespace Image {
namespace {

HINSTANCE BitmapModule() {
  static HINSTANCE__ module{};
  return &module;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

Tables::SharedTable<BitmapInfo>& Bitmaps() {
  static Tables::SharedTable<BitmapInfo> table(ParseBitmapEntry, BitmapTablePath);
  return table;
}

std::uint32_t Channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

}  // namespace

// Opacities multiply, then each colour channel is averaged by the weight of its layer. With
// 0x80FF0000 over 0xFF0000FF, top is 128, below 127 and out 255, giving 0xFF80007F.
std::uint32_t BlendOver(std::uint32_t under, std::uint32_t colour, int alpha) {
  const std::uint32_t top = Channel(colour, 24) * static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) / 255;
  if (top == 0) return under;
  const std::uint32_t below = Channel(under, 24) * (255 - top) / 255;
  const std::uint32_t out = top + below;
  std::uint32_t mixed = out << 24;
  // Adding out / 2 rounds to nearest; out cannot be 0 here because a zero top has already
  // returned.
  for (int shift = 0; shift <= 16; shift += 8)
    mixed |= ((Channel(colour, shift) * top + Channel(under, shift) * below + out / 2) / out) << shift;
  return mixed;
}

// "<width> <height> [name]", each side 1 to kMaxBitmapSide.
std::string ParseBitmapEntry(UINT id, std::string_view rest, BitmapInfo& info) {
  int sides[2] = {0, 0};
  std::size_t i = 0;
  for (int& side : sides) {
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
    const char* begin = rest.data() + i;
    const char* end = rest.data() + rest.size();
    auto [next, error] = std::from_chars(begin, end, side);
    if (error != std::errc() || next == begin) return "expected the width and the height";
    // A number must end at a blank or at the end of the entry, so "32x16" is refused.
    if (next != end && *next != ' ' && *next != '\t') return "expected the width and the height";
    if (side < 1 || side > kMaxBitmapSide) return "a side out of range (1 to 4096)";
    i = static_cast<std::size_t>(next - rest.data());
  }
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  // Written only after both sides pass, so a refused entry leaves info as it was.
  info.id = id;
  info.width = sides[0];
  info.height = sides[1];
  info.name = std::string(Trimmed(rest.substr(i)));
  return {};
}

bool FindBitmap(UINT id, BitmapInfo& info) { return Bitmaps().Find(id, info); }

std::string PicturePath(UINT id) {
  const std::string base = Tables::InstallDataPath("Image\\Pictures\\");
  return base.empty() ? base : base + std::to_string(id) + ".png";
}

namespace {

struct MissingBitmaps {
  std::mutex mutex;
  std::set<UINT> asked;
};

MissingBitmaps& Missing() {
  static MissingBitmaps missing;
  return missing;
}

void NoteMissing(UINT id) {
  MissingBitmaps& missing = Missing();
  std::lock_guard lock(missing.mutex);
  // A set keeps an id asked for repeatedly just once, and hands the ids out in ascending order.
  missing.asked.insert(id);
}

}  // namespace

std::vector<UINT> TakeMissingBitmapIds() {
  MissingBitmaps& missing = Missing();
  std::lock_guard lock(missing.mutex);
  std::vector<UINT> ids(missing.asked.begin(), missing.asked.end());
  missing.asked.clear();
  return ids;
}

bool LoadPicture(UINT id, Picture& picture, std::string* problem) {
  picture = Picture{};
  BitmapInfo info;
  std::string why;
  if (!FindBitmap(id, info)) {
    why = "bitmap " + std::to_string(id) + " is not in the bitmap table";
    // Only an id the table lacks is noted; a missing or bad file is reported through the problem
    // alone.
    NoteMissing(id);
  } else {
    const std::string path = PicturePath(id);
    why = path.empty() ? "the install folder is not found" : ReadPictureFile(path.c_str(), picture);
    if (why.empty() && (picture.width != info.width || picture.height != info.height)) {
      why = path + ": " + std::to_string(picture.width) + " by " + std::to_string(picture.height) +
            ", the table says " + std::to_string(info.width) + " by " + std::to_string(info.height);
      // Drops the decoded pixels, so that a size mismatch also comes back with an empty picture.
      picture = Picture{};
    }
  }
  if (problem) *problem = why;
  return why.empty();
}

std::string BitmapTablePath() { return Tables::InstallDataPath("Image\\Bitmaps.txt"); }

Tables::LoadResult LoadBitmapTable(const std::string& programPath) { return Bitmaps().Load(programPath); }

Tables::LoadResult LoadBitmapTableFromText(std::string_view content, std::string source) {
  return Bitmaps().Parse(content, std::move(source));
}

void Reset() {
  Bitmaps().Reset();
  // Taking the list and dropping the result empties it under its lock.
  TakeMissingBitmapIds();
}

}  // namespace Image

HINSTANCE GetBmpInstance() { return Image::BitmapModule(); }

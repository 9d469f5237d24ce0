#include "Image/Image.h"

#include <charconv>

#include "Utils/HostFiles.h"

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
    if (next != end && *next != ' ' && *next != '\t') return "expected the width and the height";
    if (side < 1 || side > kMaxBitmapSide) return "a side out of range (1 to 4096)";
    i = static_cast<std::size_t>(next - rest.data());
  }
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  info.id = id;
  info.width = sides[0];
  info.height = sides[1];
  info.name = std::string(Trimmed(rest.substr(i)));
  return {};
}

Tables::SharedTable<BitmapInfo>& Bitmaps() {
  static Tables::SharedTable<BitmapInfo> table(ParseBitmapEntry, BitmapTablePath);
  return table;
}

}  // namespace

bool FindBitmap(UINT id, BitmapInfo& info) { return Bitmaps().Find(id, info); }

bool FindPictureFile(const char* path, BitmapInfo& info) {
  std::string head;
  // One byte tells whether the file can be read and holds anything.
  if (!path || Utils::ReadWholeFile(path, head, 1) != ERROR_SUCCESS || head.empty()) return false;
  info.id = 0;
  info.width = kPictureFileWidth;
  info.height = kPictureFileHeight;
  info.name = path;
  return true;
}

std::string BitmapTablePath() { return Tables::InstallDataPath("Image\\Bitmaps.txt"); }

Tables::LoadResult LoadBitmapTable(const std::string& programPath) { return Bitmaps().Load(programPath); }

Tables::LoadResult LoadBitmapTableFromText(std::string_view content, std::string source) {
  return Bitmaps().Parse(content, std::move(source));
}

void Reset() { Bitmaps().Reset(); }

}  // namespace Image

HINSTANCE GetBmpInstance() { return Image::BitmapModule(); }

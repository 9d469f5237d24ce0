/*
 * Turns pictures into textures, whether they come by number from the installed source, from a
 * picture file or from bytes in memory. Each path fills a PictureInfo, resizes it where asked, and
 * ends in the static Create, which copies the pixels into a MemoryTexture and, where they can be
 * had again, gives it a refill callback. A cached Load keeps weak pointers in numbered slots, so
 * the cache shares textures without keeping them alive. PictureIdOfName reads the id back from the
 * name a texture was given.
 */
#include "DXWrap/TextureCache.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "DXWrap/MemoryTexture.h"
#include "DXWrap/RenderTarget.h"
#include "Image/Image.h"
#include "Image/Resize.h"
#include "model/device/Direct3DTexture.h"

namespace DXWrap {

TextureCache& TextureCache::Instance() {
  static TextureCache cache;
  return cache;
}

namespace {

// A frame retries a picture it lacks on every draw: each problem is told once.
bool Reported(const std::string& problem) {
  static std::mutex lock;
  static std::set<std::string> told;
  // No problem answers true, so a caller can pass a reader's answer straight in and go on; a
  // problem answers false whether or not it is printed this time.
  if (problem.empty()) return true;
  std::lock_guard guard(lock);
  if (told.insert(problem).second) std::fprintf(stderr, "%s\n", problem.c_str());
  return false;
}

void Take(Image::Picture& picture, PictureInfo* info) {
  info->width = picture.width;
  info->height = picture.height;
  info->pixels = std::move(picture.pixels);
}

}  // namespace

bool TextureCache::BitmapLibraryPicture(int, int id, PictureInfo* info) {
  Image::Picture picture;
  std::string problem;
  // Refused before the cast to UINT, which would turn a negative id into a huge one; nothing is
  // reported for it.
  if (id < 0) return false;
  if (!Image::LoadPicture(static_cast<UINT>(id), picture, &problem)) return Reported(problem);
  Take(picture, info);
  return true;
}

CString TextureCache::PictureName(int kind, int id) {
  return CString(("picture " + std::to_string(kind) + ":" + std::to_string(id)).c_str());
}

namespace {
constexpr std::string_view kRenderTargetPrefix = "render target ";
}

CString RenderTargetName(const char* what) { return CString((std::string(kRenderTargetPrefix) + what).c_str()); }

// Reads back what PictureName wrote: "picture 0:12" gives 12. A file's name such as "picture file
// a.bmp" shares the prefix but fails at the number, so it gives -1.
int TextureCache::PictureIdOfName(const CString& name) {
  // Asked for every picture drawn: read in place, without a copy or a format scan.
  constexpr std::string_view kPicturePrefix = "picture ";
  const std::string_view text = name.GetString();
  if (text.starts_with(kRenderTargetPrefix)) return kRenderTargetId;
  if (!text.starts_with(kPicturePrefix)) return -1;
  const char* at = text.data() + kPicturePrefix.size();
  const char* end = text.data() + text.size();
  int kind = 0, id = -1;
  auto read = std::from_chars(at, end, kind);
  // The test for the end comes before the one for the colon, so that *read.ptr is not read past
  // the text.
  if (read.ec != std::errc{} || read.ptr == end || *read.ptr != ':') return -1;
  read = std::from_chars(read.ptr + 1, end, id);
  if (read.ec != std::errc{} || read.ptr != end) return -1;
  return id;
}

CString TextureCache::PictureFileName(const char* path) {
  return CString(("picture file " + std::string(path)).c_str());
}

// The texture is made even when the pixel count is not width times height, as with 3 pixels for 2
// by 2; it then gets neither the pixels nor a refill.
std::shared_ptr<CDirect3DTexture> TextureCache::Create(const PictureInfo& info, const CString& name,
                                                       std::function<bool(PictureInfo* info)> again) {
  if (info.width < 0 || info.height < 0) return nullptr;
  MemoryTexture* texture = MemoryTexture::Create(static_cast<UINT>(info.width), static_cast<UINT>(info.height));
  D3DLOCKED_RECT locked{};
  if (info.pixels.size() == static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) &&
      !info.pixels.empty() && texture->LockRect(0, &locked, nullptr, 0) == D3D_OK) {
    std::memcpy(locked.pBits, info.pixels.data(), info.pixels.size() * sizeof(std::uint32_t));
    texture->UnlockRect(0);
    if (again)
      texture->Level(0).SetRefill([again = std::move(again)](std::vector<std::uint32_t>& argb) {
        // Read into a PictureInfo of its own, so a failed read leaves argb untouched.
        PictureInfo read;
        if (!again(&read)) return false;
        argb = std::move(read.pixels);
        return true;
      });
  }
  return std::make_shared<CDirect3DTexture>(texture, name);
}

std::shared_ptr<CDirect3DTexture> TextureCache::Create(int kind, int id) {
  PictureInfo info;
  if (!mSource || !mSource(kind, id, &info)) return nullptr;
  // The callback holds its own copy of the source, so a later SetPictureSource or Reset does not
  // change where this texture is read from.
  return Create(info, PictureName(kind, id),
                [source = mSource, kind, id](PictureInfo* again) { return source(kind, id, again); });
}

std::shared_ptr<CDirect3DTexture> TextureCache::LoadResized(int kind, int id, int width, int height,
                                                            std::pair<int, int>* own) {
  // True for a picture made at the size; false for one whose pixels do not fill it (left as it came).
  const auto make = [width, height](PictureInfo* info) {
    if (info->pixels.size() != static_cast<std::size_t>(info->width) * static_cast<std::size_t>(info->height))
      return false;
    Image::Picture picture;
    picture.width = info->width;
    picture.height = info->height;
    picture.pixels = std::move(info->pixels);
    picture = Image::Resized(picture, width, height);
    info->width = picture.width;
    info->height = picture.height;
    info->pixels = std::move(picture.pixels);
    return true;
  };
  PictureInfo info;
  if (!mSource || !mSource(kind, id, &info)) return nullptr;
  // Taken before make, which overwrites the size in info.
  if (own) *own = {info.width, info.height};
  // Pixels that do not fill the picture are not resized: the texture keeps the source's size and
  // gets no refill.
  if (!make(&info)) return Create(info, PictureName(kind, id));
  // Made again from the source when asked: the memory copy may go once the device holds it.
  return Create(info, PictureName(kind, id), [source = mSource, kind, id, make](PictureInfo* again) {
    return source(kind, id, again) && make(again);
  });
}

std::shared_ptr<CDirect3DTexture> TextureCache::LoadFile(const char* path) {
  Image::Picture picture;
  PictureInfo info;
  if (!Reported(Image::ReadPictureFile(path, picture))) return nullptr;
  Take(picture, &info);
  return Create(info, PictureFileName(path), [file = std::string(path)](PictureInfo* again) {
    Image::Picture read;
    if (!Image::ReadPictureFile(file.c_str(), read).empty()) return false;
    Take(read, again);
    return true;
  });
}

// The file is read twice: first to report a bad one, then through the same lambda that serves as
// the refill, so first load and refill scale alike. A refill that fails is not reported.
std::shared_ptr<CDirect3DTexture> TextureCache::LoadFileAtScale(const char* path, float scale) {
  const auto read = [file = std::string(path ? path : ""), scale](PictureInfo* info) {
    Image::Picture picture;
    if (!Image::ReadPictureFile(file.c_str(), picture).empty()) return false;
    // A 101 by 51 picture at 0.5 becomes 50 by 25; the floor of 1 keeps a 1 by 1 picture from
    // shrinking to nothing.
    const int width = std::max(1, static_cast<int>(static_cast<float>(picture.width) * scale));
    const int height = std::max(1, static_cast<int>(static_cast<float>(picture.height) * scale));
    picture = Image::Resized(picture, width, height);
    Take(picture, info);
    return true;
  };
  // Written as a negation so that a NaN scale is refused too.
  if (!(scale > 0.0f)) return nullptr;
  Image::Picture picture;
  if (!Reported(Image::ReadPictureFile(path, picture))) return nullptr;
  PictureInfo info;
  if (!read(&info)) return nullptr;
  return Create(info, PictureFileName(path), read);
}

std::shared_ptr<CDirect3DTexture> TextureCache::LoadBytes(std::string_view bytes, const char* name, float scale) {
  if (!(scale > 0.0f)) return nullptr;
  Image::Picture picture;
  PictureInfo info;
  if (!Reported(Image::DecodePicture(bytes, picture))) return nullptr;
  if (scale != 1.0f) {
    const int width = std::max(1, static_cast<int>(static_cast<float>(picture.width) * scale));
    const int height = std::max(1, static_cast<int>(static_cast<float>(picture.height) * scale));
    picture = Image::Resized(picture, width, height);
  }
  Take(picture, &info);
  // No refill is given: bytes is only a view of the caller's memory, which need not outlive this
  // call.
  return Create(info, PictureFileName(name));
}

// A slot number, once given, stays the picture's until Reset: when the last holder has let go, the
// next load makes a new texture and puts it in the same slot. A picture that fails to load takes
// no new slot, and *slot stays -1.
std::shared_ptr<CDirect3DTexture> TextureCache::Load(int kind, int id, bool cached, int* slot) {
  if (slot) *slot = -1;
  if (!cached) return Create(kind, id);

  const auto key = std::make_pair(kind, id);
  const auto found = mSlotOfPicture.find(key);
  if (found != mSlotOfPicture.end()) {
    if (auto live = mSlots[found->second].lock()) {
      if (slot) *slot = found->second;
      return live;
    }
  }
  auto texture = Create(kind, id);
  if (!texture) return nullptr;
  int index;
  if (found != mSlotOfPicture.end()) {
    index = found->second;
  } else {
    index = static_cast<int>(mSlots.size());
    mSlots.emplace_back();
    mSlotOfPicture.emplace(key, index);
  }
  mSlots[index] = texture;
  if (slot) *slot = index;
  return texture;
}

int TextureCache::LiveCount() const {
  int live = 0;
  for (const auto& slot : mSlots)
    if (!slot.expired()) ++live;
  return live;
}

void TextureCache::Reset() {
  mSource = BitmapLibraryPicture;
  // The map's numbers index mSlots, so the two are cleared together.
  mSlotOfPicture.clear();
  mSlots.clear();
}

}  // namespace DXWrap

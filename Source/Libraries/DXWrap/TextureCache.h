#pragma once
// The wrapper library's texture cache: one texture per picture, shared by every holder of that
// picture and freed when the last holder lets go. Pictures come from the bitmap library unless a
// test installs a source of its own.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "Mfc/CString.h"

class CDirect3DTexture;

namespace DXWrap {

struct PictureInfo {
  int width = 0;
  int height = 0;
  // ARGB, rows from the top; empty leaves the texture clear.
  std::vector<std::uint32_t> pixels;
};

// Answers the picture `id` of the given kind; false when there is no such picture.
using PictureSource = std::function<bool(int kind, int id, PictureInfo* info)>;

class TextureCache {
 public:
  static TextureCache& Instance();

  // Null: no picture loads.
  void SetPictureSource(PictureSource source) { mSource = std::move(source); }
  // The bitmap library's pictures, whatever the kind; a picture that cannot be had is reported once
  // on stderr.
  static bool BitmapLibraryPicture(int kind, int id, PictureInfo* info);

  // The texture of a picture, or null when the source does not know it. A cached texture is
  // shared with the picture's other holders and *slot is its cache slot; an uncached one is the
  // caller's own and *slot is -1.
  std::shared_ptr<CDirect3DTexture> Load(int kind, int id, bool cached, int* slot);

  // The picture made again at width x height (Image::Resized), a texture of the caller's own under
  // the picture's name; null when the source does not know it. `own` (when given) takes the size
  // the picture has in its source.
  std::shared_ptr<CDirect3DTexture> LoadResized(int kind, int id, int width, int height,
                                                std::pair<int, int>* own = nullptr);

  // The texture of a picture file (program path), the caller's own; null (reported once on
  // stderr) when the file is no picture (Image::ReadPictureFile).
  std::shared_ptr<CDirect3DTexture> LoadFile(const char* path);
  // The same made at the scale (each side truncated, Image::Resized), to be drawn at its own size
  // in a place laid out smaller or larger than the file's picture.
  std::shared_ptr<CDirect3DTexture> LoadFileAtScale(const char* path, float scale);
  // The same for a picture file's bytes held elsewhere (an archive member), named for reports,
  // made at the scale as LoadFileAtScale makes a file's.
  std::shared_ptr<CDirect3DTexture> LoadBytes(std::string_view bytes, const char* name, float scale = 1.0f);

  // A texture of the caller's own holding the pixels (drawn in memory rather than loaded).
  static std::shared_ptr<CDirect3DTexture> FromPixels(const PictureInfo& info, const CString& name) {
    return Create(info, name);
  }

  // Cached textures that some holder still uses.
  int LiveCount() const;

  // The name a picture's texture carries (what the renderer records).
  static CString PictureName(int kind, int id);
  static CString PictureFileName(const char* path);
  // The id in a picture's texture name; -1 for any other name.
  static int PictureIdOfName(const CString& name);

  // Back to the bitmap library's pictures and no slots; textures already handed out live on with
  // their holders.
  void Reset();

 private:
  std::shared_ptr<CDirect3DTexture> Create(int kind, int id);
  // `again` gives the pixels once more: the texture's memory copy may then go once the video
  // device holds them.
  static std::shared_ptr<CDirect3DTexture> Create(const PictureInfo& info, const CString& name,
                                                  std::function<bool(PictureInfo* info)> again = {});

  PictureSource mSource = BitmapLibraryPicture;
  std::map<std::pair<int, int>, int> mSlotOfPicture;
  std::vector<std::weak_ptr<CDirect3DTexture>> mSlots;
};

}  // namespace DXWrap

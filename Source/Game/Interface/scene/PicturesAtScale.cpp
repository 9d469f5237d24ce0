/*
 * Reads a picture file, resizes its pixels and gives the caller's texture object a texture made
 * from them; a failed load leaves that object freed of its former picture.
 */
#include "scene/PicturesAtScale.h"

#include <algorithm>
#include <string>

#include "DXWrap/TextureCache.h"
#include "Image/Image.h"
#include "Image/Resize.h"
#include "model/CachableTexture.h"

bool LoadFileAtScale(CachableTextureC& texture, const char* path, float scale) {
  texture.Free();
  Image::Picture picture;
  if (path == nullptr || !Image::ReadPictureFile(path, picture).empty()) return false;
  // Truncated, but at least one pixel: 5 at scale 0.5 gives 2, and 1 gives 1 instead of 0.
  const int width = std::max(1, static_cast<int>(static_cast<float>(picture.width) * scale));
  const int height = std::max(1, static_cast<int>(static_cast<float>(picture.height) * scale));
  picture = Image::Resized(picture, width, height);
  DXWrap::PictureInfo info;
  info.width = picture.width;
  info.height = picture.height;
  info.pixels = std::move(picture.pixels);
  auto made = DXWrap::TextureCache::FromPixels(info, CString(("picture file " + std::string(path)).c_str()));
  if (!made) return false;
  texture.Adopt(std::move(made));
  return !texture.IsNull();
}

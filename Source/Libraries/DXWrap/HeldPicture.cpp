/*
 * Loads interface pictures by id into a texture holder and records how each was made (id, then
 * scale or size), so that a copy can make the same picture again. Load puts the record back to a
 * plain picture; LoadScaled and LoadSized go through it first and write their own scale or size
 * afterwards. Remade pictures come from the texture cache, and the holder adopts them.
 */
#include "DXWrap/HeldPicture.h"

#include <algorithm>
#include <utility>

#include "DXWrap/TextureCache.h"
#include "model/device/CachableTexture.h"

namespace DXWrap {

HeldPicture::HeldPicture() : mTexture(std::make_unique<CachableTextureC>()) {}

HeldPicture::HeldPicture(int bitmapId) : HeldPicture() { Load(bitmapId); }

HeldPicture::HeldPicture(const HeldPicture& other) : HeldPicture() { LoadAsHeld(other); }

HeldPicture& HeldPicture::operator=(const HeldPicture& other) {
  if (this != &other) LoadAsHeld(other);
  return *this;
}

void HeldPicture::LoadAsHeld(const HeldPicture& other) {
  if (other.mSize.cx > 0)
    LoadSized(other.mId, other.mSize);
  else
    LoadScaled(other.mId, other.mScale);
}

HeldPicture::~HeldPicture() = default;

bool HeldPicture::Load(int bitmapId) {
  mTexture->Free();
  mId = bitmapId;
  mScale = 1.0f;
  mSize = CSize(0, 0);
  if (bitmapId == 0 || bitmapId == kNoPicture) return false;
  return SUCCEEDED(mTexture->Load(kInterfacePictures, bitmapId, true));
}

bool HeldPicture::LoadScaled(int bitmapId, float scale) {
  if (!Load(bitmapId) || scale == 1.0f) return !IsNull();
  mScale = scale;
  const CSize own = GetSize();
  // The fraction is dropped: 101 by 40 at a scale of 0.5 becomes 50 by 20.
  MakeAt(CSize(std::max(1, static_cast<int>(static_cast<float>(own.cx) * scale)),
               std::max(1, static_cast<int>(static_cast<float>(own.cy) * scale))));
  return true;
}

bool HeldPicture::LoadSized(int bitmapId, CSize size) {
  if (size.cx < 1 || size.cy < 1) return Load(bitmapId);
  // Made at the size from one reading of the picture: its own size is not held meanwhile.
  Load(0);
  // Load(0) cleared the id. It is set again before the picture is read, so it stays on record even
  // when that fails.
  mId = bitmapId;
  if (bitmapId == 0 || bitmapId == kNoPicture) return false;
  std::pair<int, int> own;
  auto made = TextureCache::Instance().LoadResized(kInterfacePictures, bitmapId, size.cx, size.cy, &own);
  if (!made) return false;
  // At its own size it is the picture every holder shares.
  if (own == std::pair<int, int>(size.cx, size.cy)) return Load(bitmapId);
  // Recorded only once the picture is made, because LoadAsHeld takes a width above 0 to mean a
  // picture made at a size.
  mSize = size;
  mTexture->Adopt(std::move(made));
  return true;
}

void HeldPicture::MakeAt(CSize size) {
  // Kept at its own size when it cannot be made again at this one.
  auto made = TextureCache::Instance().LoadResized(kInterfacePictures, mId, size.cx, size.cy);
  if (made) mTexture->Adopt(std::move(made));
}

void HeldPicture::Free() {
  mTexture->Free();
  mId = 0;
}

bool HeldPicture::IsNull() const { return mTexture->IsNull(); }

CSize HeldPicture::GetSize() const {
  int width = 0;
  int height = 0;
  if (!IsNull()) (*mTexture)->GetSize(&width, &height);
  return CSize(width, height);
}

}  // namespace DXWrap

#include "DXWrap/HeldPicture.h"

#include "model/CachableTexture.h"

namespace DXWrap {

HeldPicture::HeldPicture() : mTexture(std::make_unique<CachableTextureC>()) {}

HeldPicture::HeldPicture(int bitmapId) : HeldPicture() { Load(bitmapId); }

HeldPicture::HeldPicture(const HeldPicture& other) : HeldPicture() { Load(other.mId); }

HeldPicture& HeldPicture::operator=(const HeldPicture& other) {
  if (this != &other) Load(other.mId);
  return *this;
}

HeldPicture::~HeldPicture() = default;

bool HeldPicture::Load(int bitmapId) {
  mTexture->Free();
  mId = bitmapId;
  if (bitmapId == 0 || bitmapId == kNoPicture) return false;
  return SUCCEEDED(mTexture->Load(kInterfacePictures, bitmapId, true));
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

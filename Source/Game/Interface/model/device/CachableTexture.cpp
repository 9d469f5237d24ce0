/*
 * Fills the holder through the texture cache's loaders, each load replacing the texture held
 * before. Load hands the cache the slot's address, while the other loaders and Free set the slot
 * to -1. The user data is left as it is throughout.
 */
#include "model/device/CachableTexture.h"

#include "DXWrap/TextureCache.h"

HRESULT CachableTextureC::Load(int kind, int id, bool cached) {
  mTexture = DXWrap::TextureCache::Instance().Load(kind, id, cached, &mCacheSlot);
  return mTexture ? D3D_OK : D3DERR_NOTFOUND;
}

HRESULT CachableTextureC::LoadFile(const char* path) {
  mTexture = DXWrap::TextureCache::Instance().LoadFile(path);
  mCacheSlot = -1;
  return mTexture ? D3D_OK : D3DERR_NOTFOUND;
}

HRESULT CachableTextureC::LoadFileAtScale(const char* path, float scale) {
  mTexture = DXWrap::TextureCache::Instance().LoadFileAtScale(path, scale);
  mCacheSlot = -1;
  return mTexture ? D3D_OK : D3DERR_NOTFOUND;
}

HRESULT CachableTextureC::LoadBytes(std::string_view bytes, const char* name, float scale) {
  mTexture = DXWrap::TextureCache::Instance().LoadBytes(bytes, name, scale);
  mCacheSlot = -1;
  return mTexture ? D3D_OK : D3DERR_NOTFOUND;
}

void CachableTextureC::Free() {
  mTexture.reset();
  mCacheSlot = -1;
}

CDirect3DTexture* CachableTextureC::operator->() const {
  if (mTexture) return mTexture.get();
  // Holds no interface: every member answers its no-texture result.
  static CDirect3DTexture empty;
  return &empty;
}

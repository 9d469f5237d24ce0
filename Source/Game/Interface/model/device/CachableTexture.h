#pragma once
// A texture held through the wrapper library's texture cache.
#include <memory>
#include <string_view>
#include <utility>

#include "Win32/WinTypes.h"
#include "model/device/Direct3DTexture.h"

class CachableTextureC {
 public:
  CachableTextureC() = default;
  ~CachableTextureC() = default;
  // A copy would share the cache slot and the user data behind the holder's back.
  CachableTextureC(const CachableTextureC&) = delete;
  CachableTextureC& operator=(const CachableTextureC&) = delete;

  // Loads picture `id` of the given kind (the program passes 7 for its interface pictures), shared
  // through the cache when `cached`. On failure the holder is left empty and D3DERR_NOTFOUND is
  // returned.
  HRESULT Load(int kind, int id, bool cached);
  // Loads a picture file (program path) into a texture of the holder's own; D3DERR_NOTFOUND
  // (the holder left empty) when the file is no picture.
  HRESULT LoadFile(const char* path);
  // The same made at the scale, each side truncated: drawn at its own size where it is laid out
  // at that scale.
  HRESULT LoadFileAtScale(const char* path, float scale);
  // The same for a picture file's bytes (an archive member), named for reports, made at the scale.
  HRESULT LoadBytes(std::string_view bytes, const char* name, float scale = 1.0f);
  // Lets go of the texture.
  void Free();
  // Holds a texture made elsewhere (a picture drawn in memory), not from the cache.
  void Adopt(std::shared_ptr<CDirect3DTexture> texture) {
    mTexture = std::move(texture);
    mCacheSlot = -1;
  }

  // The held texture itself, shared with whoever keeps it (null when none is held).
  const std::shared_ptr<CDirect3DTexture>& Shared() const { return mTexture; }

  bool IsNull() const { return !mTexture || mTexture->GetInterface() == nullptr; }
  int GetCacheSlot() const { return mCacheSlot; }
  void SetCacheSlot(int slot) { mCacheSlot = slot; }
  void* GetUserData() const { return mUserData; }
  void SetUserData(void* data) { mUserData = data; }

  // The held texture; without one an empty texture, whose members answer their no-texture
  // results, so a caller never reaches through a null pointer.
  CDirect3DTexture* operator->() const;

 private:
  std::shared_ptr<CDirect3DTexture> mTexture;
  int mCacheSlot = -1;
  void* mUserData = nullptr;
};

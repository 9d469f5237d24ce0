#pragma once
// The wrapper library's keeping cache of interface pictures: a picture asked for once stays
// loaded, shared with every other holder of it, until the cache is deleted (at the end of a
// session). The bitmap precache fills it ahead of the screens that use the pictures.
#include <map>
#include <memory>

#include "Win32/WinTypes.h"

class CachableTextureC;

class TextureCacheC {
 public:
  TextureCacheC();
  ~TextureCacheC();
  TextureCacheC(const TextureCacheC&) = delete;
  TextureCacheC& operator=(const TextureCacheC&) = delete;

  // The texture of the bitmap id of the module (null: the bitmap module), loaded on the first
  // request and kept; null when the module has no such bitmap. The texture belongs to the cache.
  // The last argument chooses nothing here.
  CachableTextureC* GetTexture(WORD bitmapId, HINSTANCE module, int);

  // Lets go of the device's copies of the pictures kept (they stay kept): a round draws few of the
  // menus' pictures, and those it draws are loaded again at their first draw.
  void LetDeviceCopiesGo();

  // Textures kept.
  int GetCount() const { return static_cast<int>(mTextures.size()); }
  // Every GetTexture call so far, kept pictures asked for again included.
  int GetRequestCount() const { return mRequests; }

 private:
  std::map<WORD, std::unique_ptr<CachableTextureC>> mTextures;
  int mRequests = 0;
};

// The one cache, created on first use.
TextureCacheC* GetTextureCache();
// Deletes the cache and lets go of its textures; the next GetTextureCache starts an empty one.
void DeleteTextureCache();

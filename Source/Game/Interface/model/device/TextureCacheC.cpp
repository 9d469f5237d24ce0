/*
 * Hands out pictures from one map keyed by bitmap id, loading each on its first request and owning
 * it afterwards. The cache itself sits in a function's static pointer, made on demand and reset on
 * deletion, so a pointer got from it must not be used after DeleteTextureCache.
 */
#include "model/device/TextureCacheC.h"

#include "DXWrap/HeldPicture.h"
#include "DXWrap/MemoryTexture.h"
#include "Image/Image.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DTexture.h"

namespace {

std::unique_ptr<TextureCacheC>& TheCache() {
  static std::unique_ptr<TextureCacheC> cache;
  return cache;
}

}  // namespace

TextureCacheC::TextureCacheC() = default;

TextureCacheC::~TextureCacheC() = default;

CachableTextureC* TextureCacheC::GetTexture(WORD bitmapId, HINSTANCE module, int) {
  ++mRequests;
  if (module && module != GetBmpInstance()) return nullptr;  // no other module holds bitmaps
  const auto kept = mTextures.find(bitmapId);
  if (kept != mTextures.end()) return kept->second.get();
  auto texture = std::make_unique<CachableTextureC>();
  // A failed load is not stored, so the next request for the same id tries again.
  if (FAILED(texture->Load(DXWrap::kInterfacePictures, bitmapId, true))) return nullptr;
  // The map holds pointers, so the address returned stays good as more pictures are added.
  return mTextures.emplace(bitmapId, std::move(texture)).first->second.get();
}

void TextureCacheC::LetDeviceCopiesGo() {
  for (const auto& [id, texture] : mTextures)
    if (!texture->IsNull())
      if (auto* memory = dynamic_cast<DXWrap::MemoryTexture*>(texture->Shared()->GetInterface()))
        memory->LetDeviceCopyGo();
}

TextureCacheC* GetTextureCache() {
  std::unique_ptr<TextureCacheC>& cache = TheCache();
  if (!cache) cache = std::make_unique<TextureCacheC>();
  return cache.get();
}

void DeleteTextureCache() { TheCache().reset(); }

/*
 * Builds a texture as a chain of MemorySurface levels, each half the size of the one before, and
 * passes locks and descriptions on to the level asked for. The levels have the texture as their
 * container: references to them count on the texture, and its destructor deletes them.
 * FilterLevels works the smaller levels out from the first, so they follow a change to it only
 * when it is run again.
 */
#include "DXWrap/MemoryTexture.h"

#include <algorithm>

#include "Host/Video.h"

namespace DXWrap {

MemoryTexture* MemoryTexture::Create(UINT width, UINT height) {
  auto* texture = new MemoryTexture;
  texture->mLevels.push_back(new MemorySurface(width, height, D3DFMT_A8R8G8B8, 0, D3DPOOL_MANAGED, texture));
  return texture;
}

MemoryTexture* MemoryTexture::Create(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                     D3DPOOL pool) {
  if (width == 0 || height == 0 || width > MemorySurface::kLargestSide || height > MemorySurface::kLargestSide ||
      BytesPerPixel(format) == 0 || IsDepthFormat(format))
    return nullptr;
  UINT most = 1;
  // The longer side sets the length of a full chain: 256 by 64 has 9 levels, from 256 down to 1.
  for (UINT side = std::max(width, height); side > 1; side /= 2) ++most;
  if (levels > most) return nullptr;
  if (levels == 0) levels = most;
  auto* texture = new MemoryTexture;
  texture->mPool = pool;
  // A side that reaches 1 stays there while the other goes on halving: 8 by 2, 4 by 1, 2 by 1, 1
  // by 1.
  for (UINT i = 0; i < levels; ++i)
    texture->mLevels.push_back(
        new MemorySurface(std::max(width >> i, 1u), std::max(height >> i, 1u), format, usage, pool, texture));
  return texture;
}

MemoryTexture::~MemoryTexture() {
  if (Platform::D3D::GlDevice* device = Platform::Video::Device()) device->Forget(mGpu);
  // Deleted directly, because Release on a level would count on this texture.
  for (MemorySurface* level : mLevels) delete level;
}

void MemoryTexture::LetDeviceCopyGo() {
  if (Platform::D3D::GlDevice* device = Platform::Video::Device()) device->Forget(mGpu);
}

DWORD MemoryTexture::SetPriority(DWORD priority) {
  const DWORD previous = mPriority;
  mPriority = priority;
  return previous;
}

DWORD MemoryTexture::SetLOD(DWORD lod) {
  const DWORD previous = mLod;
  // In other pools the request is ignored and the present value is answered.
  if (mPool == D3DPOOL_MANAGED) mLod = std::min<DWORD>(lod, GetLevelCount() - 1);
  return previous;
}

HRESULT MemoryTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level >= mLevels.size()) return D3DERR_INVALIDCALL;
  return mLevels[level]->GetDesc(desc);
}

HRESULT MemoryTexture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  if (level >= mLevels.size()) {
    *surface = nullptr;
    return D3DERR_INVALIDCALL;
  }
  // This counts on the texture, so the caller's reference keeps every level alive.
  mLevels[level]->AddRef();
  *surface = mLevels[level];
  return D3D_OK;
}

HRESULT MemoryTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (level >= mLevels.size()) return D3DERR_INVALIDCALL;
  return mLevels[level]->LockRect(locked, rect, flags);
}

HRESULT MemoryTexture::UnlockRect(UINT level) {
  if (level >= mLevels.size()) return D3DERR_INVALIDCALL;
  return mLevels[level]->UnlockRect();
}

HRESULT MemoryTexture::AddDirtyRect(const RECT*) { return D3D_OK; }

void MemoryTexture::FilterLevels() {
  for (size_t level = 1; level < mLevels.size(); ++level) {
    MemorySurface& above = *mLevels[level - 1];
    MemorySurface& below = *mLevels[level];
    const std::vector<std::uint32_t> from = above.ReadArgb();
    std::vector<std::uint32_t> to(static_cast<size_t>(below.Width()) * below.Height());
    for (UINT y = 0; y < below.Height(); ++y)
      for (UINT x = 0; x < below.Width(); ++x) {
        DWORD sums[4] = {};
        DWORD count = 0;
        // The bounds matter once a side above is 1: a single column is then averaged from 2 pixels
        // instead of 4. At least one pixel is always read, so count is never 0.
        for (UINT sy = 2 * y; sy < std::min(2 * y + 2, above.Height()); ++sy)
          for (UINT sx = 2 * x; sx < std::min(2 * x + 2, above.Width()); ++sx, ++count)
            for (int c = 0; c < 4; ++c)
              sums[c] += (from[static_cast<size_t>(sy) * above.Width() + sx] >> (8 * c)) & 0xFF;
        std::uint32_t mean = 0;
        // Half the count rounds to nearest: 10, 11, 11 and 11 give (43 + 2) / 4 = 11.
        for (int c = 0; c < 4; ++c) mean |= ((sums[c] + count / 2) / count) << (8 * c);
        to[static_cast<size_t>(y) * below.Width() + x] = mean;
      }
    // Written before the next pass, which reads this level back, including any rounding by a
    // 16-bit format.
    below.WriteArgb(to);
  }
}

}  // namespace DXWrap

#pragma once
// A surface that lives in memory: an image surface, a depth buffer, a render target or one level
// of a memory texture. Its pixels are allocated on first use, zeroed. A level of a texture shares
// the texture's reference count, as the runtime's do.
//
// The surface operations below never read or write past a surface: rectangles are cut to both
// surfaces, and a surface that is locked is refused.
#include <cstdint>
#include <functional>
#include <vector>

#include "D3D/D3D9Interfaces.h"
#include "D3D/DeviceObject.h"
#include "D3D/GlDevice.h"
#include "D3D/PrivateData.h"

namespace DXWrap {

class MemoryTexture;

// Bytes of one pixel of a format the memory objects hold; 0 for one they do not.
UINT BytesPerPixel(D3DFORMAT format);
bool IsDepthFormat(D3DFORMAT format);
// A pixel of a colour format as 32-bit ARGB (formats without alpha read as opaque), and back.
DWORD PixelToArgb(D3DFORMAT format, const BYTE* pixel);
void ArgbToPixel(D3DFORMAT format, DWORD argb, BYTE* pixel);

class MemorySurface final : public Platform::D3D::DeviceObject<IDirect3DSurface9> {
 public:
  static constexpr UINT kLargestSide = 4096;

  // Null for a side of 0 or past kLargestSide, or a format not held. The reference count starts
  // at 1, owned by the creator.
  static MemorySurface* Create(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool);

  // A texture's level counts as the texture.
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT SetPrivateData(REFGUID tag, const void* data, DWORD size, DWORD flags) override {
    return mPrivate.Set(tag, data, size, flags);
  }
  HRESULT GetPrivateData(REFGUID tag, void* data, DWORD* size) override { return mPrivate.Get(tag, data, size); }
  HRESULT FreePrivateData(REFGUID tag) override { return mPrivate.Free(tag); }
  DWORD SetPriority(DWORD priority) override;
  DWORD GetPriority() override { return mPriority; }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }

  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  // One lock at a time; the rectangle (null: all) must lie within the surface.
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect() override;

  UINT Width() const { return mWidth; }
  UINT Height() const { return mHeight; }
  D3DFORMAT Format() const { return mFormat; }
  DWORD Usage() const { return mUsage; }
  UINT Pitch() const { return mWidth * BytesPerPixel(mFormat); }
  bool IsLocked() const { return mLocked; }
  // The pixels, rows from the top (allocated here on first use, or had again once let go).
  BYTE* Bits();
  // Null until the pixels are first used.
  const BYTE* Pixels() const { return mBits.empty() && !mLetGo ? nullptr : const_cast<MemorySurface*>(this)->Bits(); }
  // Pixels that can be had again (a picture read from its file): `refill` gives them, as ARGB of
  // the surface's size, as they are now. Once the video device holds them the memory copy may go
  // (LetPixelsGo); it comes back at its next use. Any change to the pixels ends this.
  using Refill = std::function<bool(std::vector<std::uint32_t>& argb)>;
  void SetRefill(Refill refill) { mRefill = std::move(refill); }
  // Frees the memory copy when a refill can give it again; true when it went.
  bool LetPixelsGo();
  bool PixelsLetGo() const { return mLetGo; }
  // The pixels as ARGB, rows from the top; empty for a depth format.
  std::vector<std::uint32_t> ReadArgb();
  // The same read in place, when the pixels are held as ARGB words (A8R8G8B8 on a little-endian
  // machine); null otherwise.
  const std::uint32_t* ArgbInPlace();
  // Replaces the pixels with ARGB ones of the surface's size (a colour format only).
  void WriteArgb(const std::vector<std::uint32_t>& argb);
  // Counts the changes to the pixels: unlocks that may have written and the operations below.
  std::uint64_t Revision() const { return mRevision; }
  void Touch() {
    ++mRevision;
    mRefill = nullptr;
  }
  // The surface as an offscreen target of the video device, kept while it is drawn into.
  Platform::D3D::GpuTarget& Gpu() { return mGpu; }
  // The texture this is a level of; null for a surface of its own.
  IUnknown* Container() const { return mContainer; }

 private:
  friend class MemoryTexture;
  MemorySurface(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool, IUnknown* container)
      : mWidth(width), mHeight(height), mFormat(format), mUsage(usage), mPool(pool), mContainer(container) {}
  ~MemorySurface() override;

  UINT mWidth;
  UINT mHeight;
  D3DFORMAT mFormat;
  DWORD mUsage;
  D3DPOOL mPool;
  IUnknown* mContainer;  // the texture whose level this is; it owns the surface
  DWORD mPriority = 0;
  bool mLocked = false;
  bool mLockedReadOnly = false;
  std::uint64_t mRevision = 1;
  std::vector<BYTE> mBits;
  Refill mRefill;
  bool mLetGo = false;  // the pixels went; mRefill gives them again
  Platform::D3D::PrivateData mPrivate;
  Platform::D3D::GpuTarget mGpu;
};

// Fills the rectangle (null: the whole surface), cut to the surface, with an ARGB colour, or for
// a depth format with a depth from 0 to 1. D3DERR_INVALIDCALL for an inverted rectangle or a
// locked surface.
HRESULT FillSurfaceRect(MemorySurface& surface, const RECT* rect, DWORD argb);
HRESULT FillDepthRect(MemorySurface& surface, const RECT* rect, float depth);
// Copies each source rectangle (null: the whole source, once) to the point of the destination
// (null: the same place). Rectangles are cut to the source and then to the destination, so
// nothing outside either is read or written. D3DERR_INVALIDCALL for different formats, an
// inverted rectangle, rectangles without a count or a locked surface.
HRESULT CopySurfaceRects(MemorySurface& source, const RECT* rects, UINT count, MemorySurface& destination,
                         const POINT* points);
// Draws the source rectangle of the picture (its own pixels from 0, 0) through the 2-D transform
// (x' = x * m[0] + y * m[2] + m[4], y' = x * m[1] + y * m[3] + m[5]) onto the destination within
// `clip`, each texel modulated by the colour and blended over what is there by its alpha (or,
// not blending, put in its place). Point sampling: a destination pixel takes the texel under its
// centre.
void DrawTransformed(MemorySurface& destination, const RECT& clip, MemorySurface& picture, const RECT& source,
                     const float m[6], D3DCOLOR modulate, bool blend = true);

}  // namespace DXWrap

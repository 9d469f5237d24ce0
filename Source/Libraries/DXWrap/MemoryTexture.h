#pragma once
// A texture that lives in memory: what the headless display loads pictures into, and what the
// device's texture creators make. Each level is a memory surface of its own size, allocated on
// first use. There is no device behind it.
#include <cstdint>
#include <vector>

#include "D3D/D3D9Interfaces.h"
#include "D3D/DeviceObject.h"
#include "D3D/GlDevice.h"
#include "D3D/PrivateData.h"
#include "DXWrap/MemorySurface.h"

namespace DXWrap {

class MemoryTexture final : public Platform::D3D::DeviceObject<IDirect3DTexture9> {
 public:
  // One level of 32-bit A8R8G8B8 pixels in the managed pool, of any size (0 included: a picture
  // file may be empty). The reference count starts at 1, owned by the creator.
  static MemoryTexture* Create(UINT width, UINT height);
  // `levels` levels (0: down to 1 by 1) of the format; null for a side of 0 or past
  // MemorySurface::kLargestSide, more levels than the sizes allow, a format the memory objects do
  // not hold, or a depth format.
  static MemoryTexture* Create(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);

  HRESULT SetPrivateData(REFGUID tag, const void* data, DWORD size, DWORD flags) override {
    return mPrivate.Set(tag, data, size, flags);
  }
  HRESULT GetPrivateData(REFGUID tag, void* data, DWORD* size) override { return mPrivate.Get(tag, data, size); }
  HRESULT FreePrivateData(REFGUID tag) override { return mPrivate.Free(tag); }
  DWORD SetPriority(DWORD priority) override;
  DWORD GetPriority() override { return mPriority; }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }

  // The most detailed level drawn; only a managed texture keeps one, below its level count.
  DWORD SetLOD(DWORD lod) override;
  DWORD GetLOD() override { return mLod; }
  DWORD GetLevelCount() override { return static_cast<DWORD>(mLevels.size()); }

  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
  // The level's surface, with a reference that counts on the texture.
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;
  HRESULT AddDirtyRect(const RECT* rect) override;

  UINT Width() const { return mLevels[0]->Width(); }
  UINT Height() const { return mLevels[0]->Height(); }
  D3DFORMAT Format() const { return mLevels[0]->Format(); }
  MemorySurface& Level(UINT level) { return *mLevels[level]; }
  // Makes each smaller level again from the one above, each pixel the mean of the (up to) four
  // it covers.
  void FilterLevels();
  // The top level's pixels as 32-bit words (rows from the top); null until first used.
  const DWORD* Pixels() const { return reinterpret_cast<const DWORD*>(mLevels[0]->Pixels()); }
  // Counts the changes to the top level's pixels (a lock with D3DLOCK_READONLY is none).
  std::uint64_t Revision() const { return mLevels[0]->Revision(); }
  // The texture's GL object on the video device, loaded by the renderer when the pixels change.
  Platform::D3D::GpuTexture& Gpu() { return mGpu; }
  // Lets go of the device's copy; the next draw loads the pixels again (read again from the file
  // when the memory copy went too).
  void LetDeviceCopyGo();

 private:
  MemoryTexture() = default;
  ~MemoryTexture() override;

  DWORD mPriority = 0;
  DWORD mLod = 0;
  D3DPOOL mPool = D3DPOOL_MANAGED;
  std::vector<MemorySurface*> mLevels;  // owned; they count their references on the texture
  Platform::D3D::GpuTexture mGpu;
  Platform::D3D::PrivateData mPrivate;
};

}  // namespace DXWrap

#pragma once
// A texture that lives in memory: what the headless display loads pictures into. One level,
// 32-bit A8R8G8B8 pixels, allocated on the first lock. There is no device behind it.
#include <map>
#include <vector>

#include "D3D/D3D9Interfaces.h"
#include "D3D/GlDevice.h"

namespace DXWrap {

class MemoryTexture final : public IDirect3DTexture9 {
 public:
  // The reference count starts at 1, owned by the creator.
  static MemoryTexture* Create(UINT width, UINT height);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT GetDevice(IDirect3DDevice9** device) override;
  HRESULT SetPrivateData(REFGUID tag, const void* data, DWORD size, DWORD flags) override;
  HRESULT GetPrivateData(REFGUID tag, void* data, DWORD* size) override;
  HRESULT FreePrivateData(REFGUID tag) override;
  DWORD SetPriority(DWORD priority) override;
  DWORD GetPriority() override { return mPriority; }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }

  DWORD SetLOD(DWORD lod) override;
  DWORD GetLOD() override { return mLod; }
  DWORD GetLevelCount() override { return 1; }

  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;
  HRESULT AddDirtyRect(const RECT* rect) override;

  UINT Width() const { return mWidth; }
  UINT Height() const { return mHeight; }
  // The pixels (rows from the top); null until the first lock.
  const DWORD* Pixels() const { return mPixels.empty() ? nullptr : mPixels.data(); }
  // Counts the unlocks that may have changed the pixels (a lock with D3DLOCK_READONLY does not).
  std::uint64_t Revision() const { return mRevision; }
  // The texture's GL object on the video device, loaded by the renderer when the pixels change.
  Platform::D3D::GpuTexture& Gpu() { return mGpu; }

 private:
  MemoryTexture(UINT width, UINT height) : mWidth(width), mHeight(height) {}
  ~MemoryTexture();

  ULONG mReferences = 1;
  UINT mWidth;
  UINT mHeight;
  DWORD mPriority = 0;
  DWORD mLod = 0;
  bool mLocked = false;
  bool mLockedReadOnly = false;
  std::uint64_t mRevision = 1;
  Platform::D3D::GpuTexture mGpu;
  std::vector<DWORD> mPixels;
  std::map<std::vector<BYTE>, std::vector<BYTE>> mPrivateData;
};

}  // namespace DXWrap

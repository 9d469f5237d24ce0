#include "DXWrap/MemoryTexture.h"

#include <cstring>

#include "Host/Video.h"

namespace DXWrap {
namespace {

std::vector<BYTE> TagKey(REFGUID tag) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&tag);
  return std::vector<BYTE>(bytes, bytes + sizeof(GUID));
}

}  // namespace

MemoryTexture* MemoryTexture::Create(UINT width, UINT height) {
  return new MemoryTexture(width, height);
}

HRESULT MemoryTexture::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown) {
    AddRef();
    *object = static_cast<IUnknown*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG MemoryTexture::AddRef() { return ++mReferences; }

MemoryTexture::~MemoryTexture() {
  if (Platform::D3D::GlDevice* device = Platform::Video::Device()) device->Forget(mGpu);
}

ULONG MemoryTexture::Release() {
  const ULONG left = --mReferences;
  if (left == 0) delete this;
  return left;
}

HRESULT MemoryTexture::GetDevice(IDirect3DDevice9** device) {
  if (device == nullptr) return D3DERR_INVALIDCALL;
  *device = nullptr;
  return D3DERR_NOTAVAILABLE;
}

HRESULT MemoryTexture::SetPrivateData(REFGUID tag, const void* data, DWORD size, DWORD flags) {
  // Interface pointers as private data (flag 1) would need a reference of their own.
  if (flags != 0 || (data == nullptr && size != 0)) return D3DERR_INVALIDCALL;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  mPrivateData[TagKey(tag)] = std::vector<BYTE>(bytes, bytes + size);
  return D3D_OK;
}

HRESULT MemoryTexture::GetPrivateData(REFGUID tag, void* data, DWORD* size) {
  if (size == nullptr) return D3DERR_INVALIDCALL;
  const auto found = mPrivateData.find(TagKey(tag));
  if (found == mPrivateData.end()) return D3DERR_NOTFOUND;
  const DWORD stored = static_cast<DWORD>(found->second.size());
  if (data == nullptr) {
    *size = stored;
    return D3D_OK;
  }
  if (*size < stored) {
    *size = stored;
    return D3DERR_MOREDATA;
  }
  if (stored != 0) std::memcpy(data, found->second.data(), stored);
  *size = stored;
  return D3D_OK;
}

HRESULT MemoryTexture::FreePrivateData(REFGUID tag) {
  return mPrivateData.erase(TagKey(tag)) != 0 ? D3D_OK : D3DERR_NOTFOUND;
}

DWORD MemoryTexture::SetPriority(DWORD priority) {
  const DWORD previous = mPriority;
  mPriority = priority;
  return previous;
}

DWORD MemoryTexture::SetLOD(DWORD lod) {
  // One level only: the detail level stays 0.
  (void)lod;
  return mLod;
}

HRESULT MemoryTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level != 0 || desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{};
  desc->Format = D3DFMT_A8R8G8B8;
  desc->Type = D3DRTYPE_SURFACE;
  desc->Pool = D3DPOOL_MANAGED;
  desc->Width = mWidth;
  desc->Height = mHeight;
  return D3D_OK;
}

HRESULT MemoryTexture::GetSurfaceLevel(UINT, IDirect3DSurface9** surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  return D3DERR_NOTAVAILABLE;
}

HRESULT MemoryTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (level != 0 || locked == nullptr || mLocked) return D3DERR_INVALIDCALL;
  RECT area{0, 0, static_cast<LONG>(mWidth), static_cast<LONG>(mHeight)};
  if (rect != nullptr) {
    if (rect->left < 0 || rect->top < 0 || rect->left > rect->right || rect->top > rect->bottom ||
        rect->right > area.right || rect->bottom > area.bottom)
      return D3DERR_INVALIDCALL;
    area = *rect;
  }
  if (mPixels.empty()) mPixels.assign(static_cast<size_t>(mWidth) * mHeight, 0);
  locked->Pitch = static_cast<INT>(mWidth * sizeof(DWORD));
  locked->pBits = mPixels.data() + static_cast<size_t>(area.top) * mWidth + area.left;
  mLocked = true;
  mLockedReadOnly = (flags & D3DLOCK_READONLY) != 0;
  return D3D_OK;
}

HRESULT MemoryTexture::UnlockRect(UINT level) {
  if (level != 0 || !mLocked) return D3DERR_INVALIDCALL;
  mLocked = false;
  if (!mLockedReadOnly) ++mRevision;
  return D3D_OK;
}

HRESULT MemoryTexture::AddDirtyRect(const RECT*) { return D3D_OK; }

}  // namespace DXWrap

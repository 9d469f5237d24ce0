#pragma once
// The wrapper library's texture: owns one Direct3D texture interface and its name.
#include "D3D/D3D9Interfaces.h"
#include "Mfc/CString.h"
#include "model/DXObject.h"

class CDirectDrawSurface8;

class CDirect3DTexture : public CDXResource<IDirect3DTexture9> {
 public:
  CDirect3DTexture() = default;
  // Takes over one reference the caller holds.
  CDirect3DTexture(IDirect3DTexture9* texture, const CString& name) : CDXResource(texture), mName(name) {}

  CString GetName() const { return mName; }
  void SetName(const CString& name) { mName = name; }

  DWORD SetLOD(DWORD lod) { return mInterface ? mInterface->SetLOD(lod) : 0; }
  DWORD GetLOD() { return mInterface ? mInterface->GetLOD() : 0; }
  DWORD GetLevelCount() { return mInterface ? mInterface->GetLevelCount() : 0; }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    return mInterface ? mInterface->GetLevelDesc(level, desc) : D3DERR_INVALIDCALL;
  }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC& desc) { return GetLevelDesc(level, &desc); }
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
    return mInterface ? mInterface->GetSurfaceLevel(level, surface) : D3DERR_INVALIDCALL;
  }
  // The surface takes over the reference the runtime hands out.
  HRESULT GetSurfaceLevel(UINT level, CDirectDrawSurface8& surface);
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    return mInterface ? mInterface->LockRect(level, locked, rect, flags) : D3DERR_INVALIDCALL;
  }
  HRESULT UnlockRect(UINT level) { return mInterface ? mInterface->UnlockRect(level) : D3DERR_INVALIDCALL; }
  HRESULT AddDirtyRect(const RECT* rect) { return mInterface ? mInterface->AddDirtyRect(rect) : D3DERR_INVALIDCALL; }

  // The top level's size in pixels; 0 by 0 (and D3DERR_INVALIDCALL) without a texture.
  HRESULT GetSize(int* width, int* height);
  // The top level's texel at (x, y) in the format asked, which must be the
  // texture's own 32-bit D3DFMT_A8R8G8B8. False, pixel untouched, without a
  // texture, for another format, or for a point outside the texture.
  bool GetPixelAt(int x, int y, D3DFORMAT format, DWORD& pixel);

  operator IDirect3DTexture9*() const { return mInterface; }
  CDirect3DTexture* operator->() { return this; }

 private:
  CString mName;
};

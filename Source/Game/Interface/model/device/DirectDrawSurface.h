#pragma once
// The wrapper library's surfaces: a description, and in the Direct3D 9 form the surface itself.
#include "D3D/D3D9Interfaces.h"
#include "model/device/DXObject.h"

class CachableTextureC;
class CDib;
namespace DXWrap {
class MemorySurface;
}
class Render3D;
struct IDirectDrawSurface7;  // The older interface; no surface of that kind exists here.

// The wrapper library's surface description, laid out as the runtime's.
struct CDDSurfaceDesc : D3DSURFACE_DESC {};

class CDirectDrawSurface : public CDXObject {
 public:
  CDirectDrawSurface() = default;

 protected:
  D3DSURFACE_DESC mDesc{};
};

class CDirectDrawSurface8 : public CDXResource<IDirect3DSurface9, CDirectDrawSurface> {
 public:
  using CDXResource::CDXResource;

  // The held surface's description; D3DERR_INVALIDCALL when none is held.
  HRESULT GetDesc(D3DSURFACE_DESC* desc) { return mInterface ? mInterface->GetDesc(desc) : D3DERR_INVALIDCALL; }
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    return mInterface ? mInterface->LockRect(locked, rect, flags) : D3DERR_INVALIDCALL;
  }
  HRESULT UnlockRect() { return mInterface ? mInterface->UnlockRect() : D3DERR_INVALIDCALL; }

  operator IDirect3DSurface9*() const { return mInterface; }
  operator IDirect3DSurface9**() { return &mInterface; }

  // ---- Surfaces and targets ----
  operator IDirectDrawSurface7*() const { return nullptr; }
  operator IDirectDrawSurface7**() const { return nullptr; }
  // Copies the rectangle (null: all) of what the device draws into (its colour, or its depth
  // buffer) to this surface's top-left, cut to this surface; D3DERR_INVALIDCALL without a surface,
  // a device, or a depth buffer to copy.
  HRESULT CopySurface(Render3D* device, const RECT* source);
  HRESULT CopyZSurface(Render3D* device, const RECT* source);
  // Copies the source rectangle (null: all) of the texture's top level into the destination
  // (null: all of this surface), stretched to it and cut to this surface; no flags are known.
  // D3DERR_INVALIDCALL without a surface or a texture in memory, for a source rectangle outside
  // the texture, an inverted destination, flags, or a surface of a depth format.
  HRESULT Blt(const RECT* destination, CachableTextureC* texture, const RECT* source, DWORD flags);
  // The same from a bitmap in memory; D3DERR_INVALIDCALL for an empty one.
  HRESULT Blt(const RECT* destination, const CDib* dib, const RECT* source, DWORD flags);

 private:
  HRESULT StretchFrom(DXWrap::MemorySurface& from, const RECT* destination, const RECT* source, DWORD flags);
};

#pragma once
// The wrapper library's sprite and render-to-texture records: each owns one D3DX helper
// interface and forwards to it; without one, every member answers D3DERR_INVALIDCALL.
#include "D3D/D3DXInterfaces.h"
#include "model/device/CachableTexture.h"
#include "model/device/DXObject.h"
#include "model/device/DirectDrawSurface.h"

class CSprite : public CDXObject {
 public:
  virtual HRESULT Draw(CachableTextureC* texture, const RECT* source, const D3DXVECTOR2* scaling,
                       const D3DXVECTOR2* rotationCentre, float rotation, const D3DXVECTOR2* translation,
                       D3DCOLOR color) = 0;
  virtual HRESULT DrawTransform(CachableTextureC* texture, const RECT* source, const D3DXMATRIX* transform,
                                D3DCOLOR color) = 0;
};

class CSprite8 : public CDXResource<ID3DXSprite, CSprite> {
 public:
  using CDXResource::CDXResource;

  // A texture the cache holds no picture for cannot be drawn.
  HRESULT Draw(CachableTextureC* texture, const RECT* source, const D3DXVECTOR2* scaling,
               const D3DXVECTOR2* rotationCentre, float rotation, const D3DXVECTOR2* translation,
               D3DCOLOR color) override {
    IDirect3DTexture9* held = Held(texture);
    return mInterface && held ? mInterface->Draw(held, source, scaling, rotationCentre, rotation, translation, color)
                              : D3DERR_INVALIDCALL;
  }
  HRESULT DrawTransform(CachableTextureC* texture, const RECT* source, const D3DXMATRIX* transform,
                        D3DCOLOR color) override {
    IDirect3DTexture9* held = Held(texture);
    return mInterface && held ? mInterface->DrawTransform(held, source, transform, color) : D3DERR_INVALIDCALL;
  }

 private:
  static IDirect3DTexture9* Held(CachableTextureC* texture) {
    return texture && !texture->IsNull() ? (*texture)->GetInterface() : nullptr;
  }
};

class CRenderToTexture : public CDXObject {
 public:
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT BeginScene(CachableTextureC* texture, const D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT EndScene() = 0;
};

class CRenderToTexture8 : public CDXResource<ID3DXRenderToSurface, CRenderToTexture> {
 public:
  using CDXResource::CDXResource;

  HRESULT GetDesc(D3DSURFACE_DESC* desc) override {
    return mInterface && desc ? mInterface->GetDesc(desc) : D3DERR_INVALIDCALL;
  }
  // The scene draws into the top level of the texture, whose surface is held until EndScene. A
  // refused BeginScene leaves a scene under way as it was.
  HRESULT BeginScene(CachableTextureC* texture, const D3DVIEWPORT9* viewport) override {
    if (!mInterface || !texture || texture->IsNull()) return D3DERR_INVALIDCALL;
    CDirectDrawSurface8 level;
    const HRESULT got = (*texture)->GetSurfaceLevel(0, level);
    if (FAILED(got)) return got;
    const HRESULT begun = mInterface->BeginScene(level.GetInterface(), viewport);
    if (SUCCEEDED(begun)) {
      level.AddRef();
      mSurface.Set(level.GetInterface());
    }
    return begun;
  }
  HRESULT EndScene() override {
    if (!mInterface || !mSurface.GetInterface()) return D3DERR_INVALIDCALL;
    const HRESULT ended = mInterface->EndScene(D3DX_DEFAULT);
    mSurface.Release();
    return ended;
  }
  CDirectDrawSurface8& GetSurface() { return mSurface; }

 private:
  CDirectDrawSurface8 mSurface;
};

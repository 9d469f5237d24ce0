#pragma once
// The D3DX helpers the device makes: a sprite that draws pictures as 2-D quads, and a helper
// that draws a scene into a surface. Each reaches the device through a handle the device clears
// when it goes; after that every call answers D3DERR_INVALIDCALL.
#include <memory>
#include <utility>

#include "Com/Counted.h"
#include "D3D/D3DXInterfaces.h"

class CDirect3DDevice8;

namespace DXWrap {

class MemorySurface;

class DeviceSprite final : public Platform::Counted<ID3DXSprite> {
 public:
  explicit DeviceSprite(std::shared_ptr<CDirect3DDevice8*> device) : mDevice(std::move(device)) {}

  // The device keeps no sprite state of its own, so a batch needs nothing set up: Begin and End
  // only bracket it (one at a time).
  HRESULT Begin() override;
  HRESULT End() override;
  HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR2* scaling,
               const D3DXVECTOR2* rotationCentre, float rotation, const D3DXVECTOR2* translation,
               D3DCOLOR color) override;
  HRESULT DrawTransform(IDirect3DTexture9* texture, const RECT* source, const D3DXMATRIX* transform,
                        D3DCOLOR color) override;

 private:
  ~DeviceSprite() override = default;

  std::shared_ptr<CDirect3DDevice8*> mDevice;
  bool mBegun = false;
};

class DeviceRenderToSurface final : public Platform::Counted<ID3DXRenderToSurface> {
 public:
  // Null for a size or format a render target cannot have, or a depth format that is none.
  static DeviceRenderToSurface* Create(std::shared_ptr<CDirect3DDevice8*> device, UINT width, UINT height,
                                       D3DFORMAT format, bool depthStencil, D3DFORMAT depthFormat);

  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  // Draws into the surface, which must have the helper's size and format, from here to EndScene:
  // the device's target, depth buffer and viewport are set and given back by EndScene.
  HRESULT BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport) override;
  HRESULT EndScene(DWORD mipFilter) override;

 private:
  DeviceRenderToSurface(std::shared_ptr<CDirect3DDevice8*> device, UINT width, UINT height, D3DFORMAT format)
      : mDevice(std::move(device)), mWidth(width), mHeight(height), mFormat(format) {}
  ~DeviceRenderToSurface() override;
  void ForgetSaved();

  std::shared_ptr<CDirect3DDevice8*> mDevice;
  UINT mWidth;
  UINT mHeight;
  D3DFORMAT mFormat;
  MemorySurface* mDepth = nullptr;  // its own, when asked for
  bool mInScene = false;
  MemorySurface* mSurface = nullptr;  // drawn into by the scene under way
  // What the device drew into before the scene.
  MemorySurface* mSavedTarget = nullptr;
  MemorySurface* mSavedDepth = nullptr;
  D3DVIEWPORT9 mSavedViewport;
};

}  // namespace DXWrap

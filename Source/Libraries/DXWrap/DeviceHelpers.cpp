/*
 * Draws sprites and redirects rendering to a surface, both through a device pointer that is looked
 * up again on each call, so a device that has become null makes calls fail instead of being used.
 * Sprite drawing reduces to one matrix handed to the device. Rendering to a surface is a bracket:
 * beginning saves the device's targets and viewport and holds references to them, ending puts them
 * back and lets go.
 */
#include "DXWrap/DeviceHelpers.h"

#include <cmath>

#include "DXWrap/MemorySurface.h"
#include "DXWrap/MemoryTexture.h"
#include "model/device/Direct3DDevice8.h"

namespace DXWrap {

// The flag only enforces pairing: a second Begin without an End is refused, and nothing reaches
// the device.
HRESULT DeviceSprite::Begin() {
  if (*mDevice == nullptr || mBegun) return D3DERR_INVALIDCALL;
  mBegun = true;
  return D3D_OK;
}

HRESULT DeviceSprite::End() {
  if (*mDevice == nullptr || !mBegun) return D3DERR_INVALIDCALL;
  mBegun = false;
  return D3D_OK;
}

HRESULT DeviceSprite::Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR2* scaling,
                           const D3DXVECTOR2* rotationCentre, float rotation, const D3DXVECTOR2* translation,
                           D3DCOLOR color) {
  // Scaled about the origin, turned about the centre (in scaled units), then moved.
  const float sx = scaling ? scaling->x : 1.0f, sy = scaling ? scaling->y : 1.0f;
  const float cx = rotationCentre ? rotationCentre->x : 0.0f, cy = rotationCentre ? rotationCentre->y : 0.0f;
  const float tx = translation ? translation->x : 0.0f, ty = translation ? translation->y : 0.0f;
  const float c = std::cos(rotation), s = std::sin(rotation);
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  m._11 = sx * c;
  m._12 = sx * s;
  m._21 = -sy * s;
  m._22 = sy * c;
  // The last row keeps the rotation centre in place before the move. For a quarter turn about (10,
  // 0), unscaled, it is (10, -10): the point (10, 0) turns to (0, 10) and lands on (10, 0) again.
  m._41 = cx - cx * c + cy * s + tx;
  m._42 = cy - cx * s - cy * c + ty;
  return DrawTransform(texture, source, &m, color);
}

HRESULT DeviceSprite::DrawTransform(IDirect3DTexture9* texture, const RECT* source, const D3DXMATRIX* transform,
                                    D3DCOLOR color) {
  CDirect3DDevice8* device = *mDevice;
  if (device == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  return device->DrawPicture(texture, source, transform ? *transform : identity, color);
}

DeviceRenderToSurface* DeviceRenderToSurface::Create(std::shared_ptr<CDirect3DDevice8*> device, UINT width, UINT height,
                                                     D3DFORMAT format, bool depthStencil, D3DFORMAT depthFormat) {
  // Answers null for an empty or oversized area, for a colour format that has no pixel size or is
  // a depth format, and for a depth format that is not one. The depth format is ignored when no
  // depth surface is wanted.
  if (width == 0 || height == 0 || width > MemorySurface::kLargestSide || height > MemorySurface::kLargestSide ||
      BytesPerPixel(format) == 0 || IsDepthFormat(format) || (depthStencil && !IsDepthFormat(depthFormat)))
    return nullptr;
  auto* helper = new DeviceRenderToSurface(std::move(device), width, height, format);
  if (depthStencil)
    helper->mDepth = MemorySurface::Create(width, height, depthFormat, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT);
  return helper;
}

DeviceRenderToSurface::~DeviceRenderToSurface() {
  // Ending an open scene gives the device its former targets back before the depth surface is
  // released.
  if (mInScene) EndScene(D3DX_FILTER_NONE);
  ForgetSaved();
  if (mDepth) mDepth->Release();
}

HRESULT DeviceRenderToSurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{};
  desc->Format = mFormat;
  desc->Type = D3DRTYPE_SURFACE;
  desc->Usage = D3DUSAGE_RENDERTARGET;
  desc->Pool = D3DPOOL_DEFAULT;
  desc->Width = mWidth;
  desc->Height = mHeight;
  return D3D_OK;
}

// Clearing the pointers makes a second call harmless, as happens when the destructor has just
// ended a scene.
void DeviceRenderToSurface::ForgetSaved() {
  if (mSurface) mSurface->Release();
  if (mSavedTarget) mSavedTarget->Release();
  if (mSavedDepth) mSavedDepth->Release();
  mSurface = mSavedTarget = mSavedDepth = nullptr;
}

// The surface must match the size and format given at creation, since the depth surface was made
// for that size.
HRESULT DeviceRenderToSurface::BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport) {
  CDirect3DDevice8* device = *mDevice;
  auto* memory = dynamic_cast<MemorySurface*>(surface);
  if (device == nullptr || mInScene || memory == nullptr || memory->Width() != mWidth || memory->Height() != mHeight ||
      memory->Format() != mFormat)
    return D3DERR_INVALIDCALL;
  mSavedTarget = device->RenderTarget();
  mSavedDepth = device->DepthTarget();
  // Held before the switch, so the old surfaces still exist when they are put back.
  if (mSavedTarget) mSavedTarget->AddRef();
  if (mSavedDepth) mSavedDepth->AddRef();
  device->GetViewport(&mSavedViewport);
  HRESULT result = device->SetRenderTarget(memory, mDepth);
  if (SUCCEEDED(result) && viewport) result = device->SetViewport(viewport);
  if (SUCCEEDED(result)) result = device->BeginScene();
  // Any failed step undoes the switch. mInScene is still false, so a later EndScene is refused.
  if (FAILED(result)) {
    device->SetRenderTarget(mSavedTarget, mSavedDepth);
    device->SetViewport(&mSavedViewport);
    ForgetSaved();
    return result;
  }
  mInScene = true;
  mSurface = memory;
  mSurface->AddRef();
  return D3D_OK;
}

HRESULT DeviceRenderToSurface::EndScene(DWORD mipFilter) {
  CDirect3DDevice8* device = *mDevice;
  if (!mInScene) return D3DERR_INVALIDCALL;
  // Cleared first, so every way out below leaves the bracket closed.
  mInScene = false;
  if (device == nullptr) {
    ForgetSaved();
    return D3DERR_INVALIDCALL;
  }
  const HRESULT ended = device->EndScene();
  device->SetRenderTarget(mSavedTarget, mSavedDepth);
  device->SetViewport(&mSavedViewport);
  // Lower levels are rebuilt only when the surface belongs to a texture and the scene ended well.
  // The filter's value only turns this on or off. It must come before ForgetSaved, which drops
  // mSurface.
  if (auto* texture = dynamic_cast<MemoryTexture*>(mSurface->Container());
      texture && SUCCEEDED(ended) && mipFilter != D3DX_FILTER_NONE)
    texture->FilterLevels();
  ForgetSaved();
  return ended;
}

}  // namespace DXWrap

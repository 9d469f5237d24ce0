/*
 * Fills a memory surface with pixels from the device's colour or depth target, a texture's top
 * level, or a bitmap. The two device copies differ only in the member function they pass to a
 * shared helper. Both Blt forms turn their source into a MemorySurface and meet in StretchFrom,
 * which checks the rectangles, works out a scale and an offset, and draws.
 */
#include "model/device/DirectDrawSurface.h"

#include "DXWrap/MemorySurface.h"
#include "DXWrap/MemoryTexture.h"
#include "Image/Dib.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DDevice8.h"

namespace {

// Copies the rectangle of the surface the device answers to the top-left of `to`.
HRESULT CopyFromDevice(Render3D* device, HRESULT (CDirect3DDevice8::*surfaceOf)(CDirectDrawSurface8&),
                       const RECT* source, IDirect3DSurface9* to) {
  // The cast gives null for a null device as well as for a renderer of another kind, so the one
  // test below covers both.
  auto* d3d = dynamic_cast<CDirect3DDevice8*>(device);
  CDirectDrawSurface8 from;
  if (d3d == nullptr || to == nullptr || FAILED((d3d->*surfaceOf)(from))) return D3DERR_INVALIDCALL;
  const POINT origin{0, 0};
  return d3d->CopyRect(from, source, to, &origin);
}

}  // namespace

HRESULT CDirectDrawSurface8::CopySurface(Render3D* device, const RECT* source) {
  return CopyFromDevice(device, &CDirect3DDevice8::GetRenderTarget, source, mInterface);
}

HRESULT CDirectDrawSurface8::CopyZSurface(Render3D* device, const RECT* source) {
  return CopyFromDevice(device, &CDirect3DDevice8::GetDepthStencilSurface, source, mInterface);
}

HRESULT CDirectDrawSurface8::Blt(const RECT* destination, CachableTextureC* texture, const RECT* source, DWORD flags) {
  auto* from =
      texture && !texture->IsNull() ? dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface()) : nullptr;
  if (from == nullptr) return D3DERR_INVALIDCALL;
  return StretchFrom(from->Level(0), destination, source, flags);
}

HRESULT CDirectDrawSurface8::Blt(const RECT* destination, const CDib* dib, const RECT* source, DWORD flags) {
  if (dib == nullptr || dib->IsEmpty()) return D3DERR_INVALIDCALL;
  const Image::Picture& picture = dib->GetPicture();
  // The bitmap goes through a temporary surface so that both Blt forms share StretchFrom. Its
  // result is kept in a variable so that the surface is released whether the stretch succeeded or
  // not.
  DXWrap::MemorySurface* from = DXWrap::MemorySurface::Create(
      static_cast<UINT>(picture.width), static_cast<UINT>(picture.height), D3DFMT_A8R8G8B8, 0, D3DPOOL_SYSTEMMEM);
  if (from == nullptr) return D3DERR_INVALIDCALL;
  from->WriteArgb(picture.pixels);
  const HRESULT result = StretchFrom(*from, destination, source, flags);
  from->Release();
  return result;
}

HRESULT CDirectDrawSurface8::StretchFrom(DXWrap::MemorySurface& from, const RECT* destination, const RECT* source,
                                         DWORD flags) {
  auto* to = dynamic_cast<DXWrap::MemorySurface*>(mInterface);
  if (to == nullptr || flags != 0 || to->IsLocked() || DXWrap::IsDepthFormat(to->Format())) return D3DERR_INVALIDCALL;
  const LONG width = static_cast<LONG>(from.Width()), height = static_cast<LONG>(from.Height());
  const RECT part = source ? *source : RECT{0, 0, width, height};
  const RECT area =
      destination ? *destination : RECT{0, 0, static_cast<LONG>(to->Width()), static_cast<LONG>(to->Height())};
  // The source must have an area, because its width and height divide below. A destination without
  // one is let through; only an inverted one is refused.
  if (part.left < 0 || part.top < 0 || part.left >= part.right || part.top >= part.bottom || part.right > width ||
      part.bottom > height || area.left > area.right || area.top > area.bottom)
    return D3DERR_INVALIDCALL;
  // In double: a destination may span the whole range of its coordinates.
  const double across = (static_cast<double>(area.right) - area.left) / (part.right - part.left);
  const double down = (static_cast<double>(area.bottom) - area.top) / (part.bottom - part.top);
  // Scale and offset as a 2-D transform: a source 50 wide going to a destination from 10 to 110
  // gives a scale of 2 and an offset of 10.
  const float m[6] = {static_cast<float>(across),  0.0f, 0.0f, static_cast<float>(down), static_cast<float>(area.left),
                      static_cast<float>(area.top)};
  DXWrap::DrawTransformed(*to, area, from, part, m, 0xFFFFFFFFu, false);
  return D3D_OK;
}

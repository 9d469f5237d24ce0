/*
 * Copies what a device's render target or depth-stencil surface holds into this surface. Both
 * methods pass the matching getter to one helper, which fetches the source from the device and has
 * the device copy it.
 */
#include "model/DirectDrawSurface.h"

#include "model/Direct3DDevice8.h"

namespace {

// Copies the rectangle of the surface the device answers to the top-left of `to`.
HRESULT CopyFromDevice(Render3D* device, HRESULT (CDirect3DDevice8::*surfaceOf)(CDirectDrawSurface8&),
                       const RECT* source, IDirect3DSurface9* to) {
  auto* d3d = dynamic_cast<CDirect3DDevice8*>(device);
  CDirectDrawSurface8 from;
  // A null device, or one of another class, leaves the cast null and is refused before the getter
  // is called through it.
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

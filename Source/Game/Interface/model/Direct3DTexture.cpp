#include "model/Direct3DTexture.h"

#include "model/DirectDrawSurface.h"

HRESULT CDirect3DTexture::GetSurfaceLevel(UINT level, CDirectDrawSurface8& surface) {
  IDirect3DSurface9* held = nullptr;
  const HRESULT result = GetSurfaceLevel(level, &held);
  if (SUCCEEDED(result)) surface.Set(held);
  return result;
}

HRESULT CDirect3DTexture::GetSize(int* width, int* height) {
  D3DSURFACE_DESC desc{};
  const HRESULT result = GetLevelDesc(0, &desc);
  const bool known = SUCCEEDED(result);
  if (width) *width = known ? static_cast<int>(desc.Width) : 0;
  if (height) *height = known ? static_cast<int>(desc.Height) : 0;
  return result;
}

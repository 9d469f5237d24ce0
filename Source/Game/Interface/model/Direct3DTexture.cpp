/*
 * Adds the texture operations that take more than a forwarded call: handing a level to a surface
 * wrapper, reading the size and fetching one texel. They build on the header's null-checked
 * wrappers, so an empty texture fails with an error.
 */
#include "model/Direct3DTexture.h"

#include <cstddef>
#include <cstring>

#include "model/DirectDrawSurface.h"

HRESULT CDirect3DTexture::GetSurfaceLevel(UINT level, CDirectDrawSurface8& surface) {
  IDirect3DSurface9* held = nullptr;
  const HRESULT result = GetSurfaceLevel(level, &held);
  // On failure the surface keeps what it held.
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

bool CDirect3DTexture::GetPixelAt(int x, int y, D3DFORMAT format, DWORD& pixel) {
  D3DSURFACE_DESC desc{};
  if (format != D3DFMT_A8R8G8B8 || FAILED(GetLevelDesc(0, &desc)) || desc.Format != D3DFMT_A8R8G8B8) return false;
  // Negatives are ruled out before the casts to unsigned.
  if (x < 0 || y < 0 || static_cast<UINT>(x) >= desc.Width || static_cast<UINT>(y) >= desc.Height) return false;
  D3DLOCKED_RECT locked{};
  if (FAILED(LockRect(0, &locked, nullptr, D3DLOCK_READONLY)) || !locked.pBits) return false;
  // Rows are Pitch bytes apart, which may exceed width times 4. With a pitch of 64, texel (3, 2)
  // starts at byte 2 * 64 + 3 * 4 = 140.
  const auto* row = static_cast<const BYTE*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch;
  std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
  UnlockRect(0);
  return true;
}

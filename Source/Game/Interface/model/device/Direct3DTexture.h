#pragma once
// The wrapper library's texture: owns one Direct3D texture interface and its name. Textures live
// in memory (DXWrap::MemoryTexture); the renderer hands their pixels to the video device.
#include "D3D/D3D9Interfaces.h"
#include "Mfc/CString.h"
#include "model/device/DXObject.h"

class CDirectDrawSurface8;

namespace Image {
struct Picture;
}

// The part of a DirectDraw surface file's header a texture is made from: its size, its pixels'
// width in bits and where each channel lies in a pixel (an alpha mask of 0: opaque).
struct DDSPixelHeader {
  UINT width = 0;
  UINT height = 0;
  UINT bitsPerPixel = 32;
  DWORD redMask = 0x00FF0000u;
  DWORD greenMask = 0x0000FF00u;
  DWORD blueMask = 0x000000FFu;
  DWORD alphaMask = 0xFF000000u;
};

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

  // ---- Loading. Each form makes the texture anew (one level of A8R8G8B8) and names it; on failure
  // the texture is left as it was and the answer is D3DERR_NOTFOUND (no such picture) or
  // D3DERR_INVALIDCALL (data that is no picture, a size past the largest texture side).
  // A picture file (program path; PNG).
  HRESULT Load(const char* fileName);
  // A picture of the bitmap library.
  HRESULT Load(UINT resourceId);
  // A picture file's bytes held in memory, named for reports.
  HRESULT Load(const void* data, UINT size, const char* name);
  // Uncompressed pixels as a DirectDraw surface file lays them out, rows from the top, each row
  // header.width pixels of header.bitsPerPixel (16, 24 or 32) little-endian bits; `size` is what
  // `pixels` holds and must cover every row.
  HRESULT Load(const DDSPixelHeader& header, const void* pixels, UINT size);
  // A DirectDraw surface file (program path) with uncompressed 16-, 24- or 32-bit pixels; a
  // compressed one answers D3DERR_NOTAVAILABLE.
  HRESULT LoadDDS(const char* fileName);
  // A picture file made into a texture of that size (0: the picture's) and format: scaled by
  // taking each pixel's nearest picture pixel, then changed as ChangeFormat does.
  HRESULT LoadEx(const char* fileName, UINT width, UINT height, D3DFORMAT format);
  // A bump map of a picture file's brightness: red and green the slope along x and y (128 flat,
  // rising to the right and down), blue the brightness, opaque.
  HRESULT LoadBump(const char* fileName);

  // The top level's size in pixels; 0 by 0 (and D3DERR_INVALIDCALL) without a texture.
  HRESULT GetSize(int* width, int* height);
  // The size the texture holds (as GetSize), and the size of the picture it was loaded from (the
  // same unless LoadEx scaled it; the held size for a texture not loaded from a picture).
  HRESULT GetTrueSize(int* width, int* height) { return GetSize(width, height); }
  HRESULT GetOriginalSize(int* width, int* height);
  // Whether drawing the texture stops at its edges rather than repeating it; the renderer honours
  // it over the sampler's addressing.
  void Clamp(bool clamp) { mClamp = clamp; }
  bool IsClamped() const { return mClamp; }
  // The top level, whole: Lock as LockRect(0) over all of it, Unlock as UnlockRect(0).
  HRESULT Lock(D3DLOCKED_RECT* locked, DWORD flags) { return LockRect(0, locked, nullptr, flags); }
  HRESULT Unlock() { return UnlockRect(0); }
  // The same pixels in another colour format (one level); D3DERR_INVALIDCALL without a texture
  // or for a format textures are not made in.
  HRESULT ChangeFormat(D3DFORMAT format);
  // This texture becomes a copy of the source's top level (its size, this texture's format, or
  // A8R8G8B8 when this one holds none); D3DERR_INVALIDCALL when the source holds no texture.
  HRESULT CopyFromTexture(CDirect3DTexture& source);
  // Writes the top level as a picture file (PNG, written whole); D3DERR_INVALIDCALL without a
  // texture, E_FAIL when the file cannot be written.
  HRESULT SaveToFile(const char* fileName);
  // Hands the pixels to the video device now rather than at the first draw; D3DERR_NOTAVAILABLE
  // without one (headless), D3DERR_INVALIDCALL without a texture.
  HRESULT UploadToCard();
  // The top level's colour format and its bits per pixel (D3DFMT_UNKNOWN and 0 without a texture).
  D3DFORMAT GetFormat();
  UINT GetBPP();
  // The top level's texel at (x, y) in the format asked, which must be the
  // texture's own 32-bit D3DFMT_A8R8G8B8. False, pixel untouched, without a
  // texture, for another format, or for a point outside the texture.
  bool GetPixelAt(int x, int y, D3DFORMAT format, DWORD& pixel);

  operator IDirect3DTexture9*() const { return mInterface; }
  CDirect3DTexture* operator->() { return this; }

 private:
  // Holds a new texture of the picture (scaled to width by height when not 0), named.
  HRESULT TakePicture(const Image::Picture& picture, const char* name, UINT width = 0, UINT height = 0);
  // The top level's pixels as ARGB; empty without a texture.
  bool ReadTopLevel(Image::Picture& picture);

  CString mName;
  int mOriginalWidth = -1;  // -1: not loaded from a picture
  int mOriginalHeight = -1;
  bool mClamp = false;
};

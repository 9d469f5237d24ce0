/*
 * Fills a texture kept in memory from picture files, resources, encoded bytes, raw masked pixels
 * or DDS files, and reads it back for pixel queries, format changes, copies and saving. The
 * loaders turn their input into a 32-bit ARGB picture and hand it to TakePicture, which builds a
 * new memory texture and puts it in place with Set. ReadTopLevel goes the other way and feeds the
 * conversions and the save. New textures are finished before Set is called, so a failed step
 * leaves the old one in place. Sending the result to the renderer is a separate step,
 * UploadToCard.
 */
#include "model/device/Direct3DTexture.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "DXWrap/MemorySurface.h"
#include "DXWrap/MemoryTexture.h"
#include "Image/Image.h"
#include "Utils/HostFiles.h"
#include "model/device/DirectDrawSurface.h"
#include "model/device/Render3D.h"

// On failure the caller's surface is left untouched. On success the reference received in held is
// not released here but passed on to Set.
HRESULT CDirect3DTexture::GetSurfaceLevel(UINT level, CDirectDrawSurface8& surface) {
  IDirect3DSurface9* held = nullptr;
  const HRESULT result = GetSurfaceLevel(level, &held);
  if (SUCCEEDED(result)) surface.Set(held);
  return result;
}

// Either pointer may be null. When level 0 can't be described, the sizes asked for are written as
// 0, so the caller never reads stale values.
HRESULT CDirect3DTexture::GetSize(int* width, int* height) {
  D3DSURFACE_DESC desc{};
  const HRESULT result = GetLevelDesc(0, &desc);
  const bool known = SUCCEEDED(result);
  if (width) *width = known ? static_cast<int>(desc.Width) : 0;
  if (height) *height = known ? static_cast<int>(desc.Height) : 0;
  return result;
}

// Reads one pixel of level 0, and just when both the requested and the actual format are A8R8G8B8.
// On a false return pixel is unchanged.
bool CDirect3DTexture::GetPixelAt(int x, int y, D3DFORMAT format, DWORD& pixel) {
  D3DSURFACE_DESC desc{};
  if (format != D3DFMT_A8R8G8B8 || FAILED(GetLevelDesc(0, &desc)) || desc.Format != D3DFMT_A8R8G8B8) return false;
  // The signs are tested first, because a negative value cast to UINT would become a huge one.
  if (x < 0 || y < 0 || static_cast<UINT>(x) >= desc.Width || static_cast<UINT>(y) >= desc.Height) return false;
  D3DLOCKED_RECT locked{};
  if (FAILED(LockRect(0, &locked, nullptr, D3DLOCK_READONLY)) || !locked.pBits) return false;
  // Rows are Pitch bytes apart, which may be more than width * 4, so the row offset can't be
  // worked out from the width.
  const auto* row = static_cast<const BYTE*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch;
  std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
  UnlockRect(0);
  return true;
}

// ---- Loading and formats ------------------------------------------------------------------------

namespace {

// A DirectDraw surface file: "DDS ", a 124-byte header, then the top level's pixels.
constexpr std::size_t kDdsHeaderBytes = 128;
constexpr DWORD kDdsMagic = 0x20534444u;  // "DDS "
constexpr DWORD kDdsPixelFormatAlpha = 0x1;
constexpr DWORD kDdsPixelFormatFourCC = 0x4;
constexpr DWORD kDdsPixelFormatRgb = 0x40;
// Larger than any texture side we hold: a DDS file of more is refused before its size is read.
constexpr std::size_t kMostDdsBytes =
    kDdsHeaderBytes + std::size_t{DXWrap::MemorySurface::kLargestSide} * DXWrap::MemorySurface::kLargestSide * 4;

// Builds the value byte by byte, so neither the alignment of the pointer nor the byte order of the
// host matters.
DWORD LoadLittle32(const unsigned char* bytes) {
  return static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 | static_cast<DWORD>(bytes[2]) << 16 |
         static_cast<DWORD>(bytes[3]) << 24;
}

// A channel of a pixel scaled to 0..255 by its mask (a mask of 0: the channel's fallback).
BYTE Channel(DWORD pixel, DWORD mask, BYTE fallback) {
  if (mask == 0) return fallback;
  const int shift = std::countr_zero(mask);
  const DWORD most = mask >> shift;
  return static_cast<BYTE>(((pixel & mask) >> shift) * 255u / most);
}

// Tells whether the set bits form one unbroken run, which Channel needs for its scaling. Moved
// down to bit 0, a run plus one shares no bit with itself: 0x1F & 0x20 is 0. A mask with a gap
// fails: 5 & 6 is 4.
bool IsContiguous(DWORD mask) {
  if (mask == 0) return true;
  const DWORD bits = mask >> std::countr_zero(mask);
  return (bits & (bits + 1)) == 0;
}

// The picture at another size, each pixel the nearest of the source's.
Image::Picture Scaled(const Image::Picture& source, int width, int height) {
  Image::Picture out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.At(x, y) = source.At(static_cast<int>(static_cast<std::int64_t>(x) * source.width / width),
                               static_cast<int>(static_cast<std::int64_t>(y) * source.height / height));
  return out;
}

}  // namespace

// A width or height of 0 means the picture's own. Name and original size are set after the last
// step that can fail, so they stay in step with the texture.
HRESULT CDirect3DTexture::TakePicture(const Image::Picture& picture, const char* name, UINT width, UINT height) {
  if (picture.width < 1 || picture.height < 1) return D3DERR_INVALIDCALL;
  if (width == 0) width = static_cast<UINT>(picture.width);
  if (height == 0) height = static_cast<UINT>(picture.height);
  if (width > DXWrap::MemorySurface::kLargestSide || height > DXWrap::MemorySurface::kLargestSide)
    return D3DERR_INVALIDCALL;
  const Image::Picture sized = width == static_cast<UINT>(picture.width) && height == static_cast<UINT>(picture.height)
                                   ? picture
                                   : Scaled(picture, static_cast<int>(width), static_cast<int>(height));
  DXWrap::MemoryTexture* texture = DXWrap::MemoryTexture::Create(width, height);
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  texture->Level(0).WriteArgb(sized.pixels);
  Set(texture);
  mName = name;
  // The size before scaling is kept, for GetOriginalSize: a 100 x 50 picture stored as 64 x 64
  // still reports 100 x 50.
  mOriginalWidth = picture.width;
  mOriginalHeight = picture.height;
  return D3D_OK;
}

// Works just for textures whose surface is a MemorySurface; others give false. The picture is not
// written until the checks have passed.
bool CDirect3DTexture::ReadTopLevel(Image::Picture& picture) {
  D3DSURFACE_DESC desc{};
  IDirect3DSurface9* surface = nullptr;
  if (FAILED(GetLevelDesc(0, &desc)) || FAILED(GetSurfaceLevel(0, &surface))) return false;
  auto* memory = dynamic_cast<DXWrap::MemorySurface*>(surface);
  if (memory == nullptr) {
    // GetSurfaceLevel handed out a reference, so both this path and the one below must release it.
    surface->Release();
    return false;
  }
  picture.width = static_cast<int>(desc.Width);
  picture.height = static_cast<int>(desc.Height);
  picture.pixels = memory->ReadArgb();
  surface->Release();
  // Makes the pixel count match width * height, which code indexing the picture relies on.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  return true;
}

HRESULT CDirect3DTexture::Load(const char* fileName) {
  Image::Picture picture;
  if (fileName == nullptr || !Image::ReadPictureFile(fileName, picture).empty()) return D3DERR_NOTFOUND;
  return TakePicture(picture, fileName);
}

HRESULT CDirect3DTexture::Load(UINT resourceId) {
  Image::Picture picture;
  if (!Image::LoadPicture(resourceId, picture)) return D3DERR_NOTFOUND;
  return TakePicture(picture, ("picture " + std::to_string(resourceId)).c_str());
}

// The bytes are an encoded picture that DecodePicture recognises, not raw pixels. A null name is
// stored as an empty one.
HRESULT CDirect3DTexture::Load(const void* data, UINT size, const char* name) {
  Image::Picture picture;
  if (data == nullptr || !Image::DecodePicture(std::string_view(static_cast<const char*>(data), size), picture).empty())
    return D3DERR_INVALIDCALL;
  return TakePicture(picture, name ? name : "");
}

// Takes tightly packed pixels, with no padding between rows, of 2, 3 or 4 bytes, lowest byte
// first. Bytes beyond the first width * height pixels are ignored.
HRESULT CDirect3DTexture::Load(const DDSPixelHeader& header, const void* pixels, UINT size) {
  const UINT bytesPerPixel = header.bitsPerPixel / 8;
  if (pixels == nullptr || header.width == 0 || header.height == 0 ||
      header.width > DXWrap::MemorySurface::kLargestSide || header.height > DXWrap::MemorySurface::kLargestSide ||
      (header.bitsPerPixel != 16 && header.bitsPerPixel != 24 && header.bitsPerPixel != 32))
    return D3DERR_INVALIDCALL;
  const DWORD masks[4] = {header.redMask, header.greenMask, header.blueMask, header.alphaMask};
  // 32 bits is a case of its own because shifting a 32-bit 1 by 32 is undefined. For 16 bits the
  // result is 0xFFFF, and a mask reaching above it is refused.
  const DWORD widest = header.bitsPerPixel == 32 ? 0xFFFFFFFFu : (1u << header.bitsPerPixel) - 1u;
  for (DWORD mask : masks)
    if ((mask & ~widest) != 0 || !IsContiguous(mask)) return D3DERR_INVALIDCALL;
  // Counted in 64 bits so that the product can't wrap and let a short buffer through. A 3 x 2
  // image at 24 bits needs 18 bytes.
  if (std::uint64_t{header.width} * header.height * bytesPerPixel > size) return D3DERR_INVALIDCALL;
  Image::Picture picture(static_cast<int>(header.width), static_cast<int>(header.height));
  const auto* bytes = static_cast<const unsigned char*>(pixels);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    DWORD pixel = 0;
    for (UINT b = 0; b < bytesPerPixel; ++b) pixel |= static_cast<DWORD>(bytes[i * bytesPerPixel + b]) << (8 * b);
    // Without an alpha mask a pixel is opaque; a missing colour mask gives 0 for that colour.
    picture.pixels[i] = static_cast<std::uint32_t>(Channel(pixel, header.alphaMask, 255)) << 24 |
                        static_cast<std::uint32_t>(Channel(pixel, header.redMask, 0)) << 16 |
                        static_cast<std::uint32_t>(Channel(pixel, header.greenMask, 0)) << 8 |
                        Channel(pixel, header.blueMask, 0);
  }
  return TakePicture(picture, mName.IsEmpty() ? "surface pixels" : mName.GetString());
}

// Reads uncompressed RGB files. FourCC formats get D3DERR_NOTAVAILABLE, so a caller can tell them
// from a malformed file, which gets D3DERR_INVALIDCALL.
HRESULT CDirect3DTexture::LoadDDS(const char* fileName) {
  std::string bytes;
  if (fileName == nullptr || Utils::ReadWholeFile(fileName, bytes, kMostDdsBytes) != ERROR_SUCCESS)
    return D3DERR_NOTFOUND;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // The magic, the header's own size, and the pixel format's (32 bytes at 76).
  if (bytes.size() < kDdsHeaderBytes || bytes.size() > kMostDdsBytes || LoadLittle32(data) != kDdsMagic ||
      LoadLittle32(data + 4) != 124 || LoadLittle32(data + 76) != 32)
    return D3DERR_INVALIDCALL;
  const DWORD flags = LoadLittle32(data + 80);
  if ((flags & kDdsPixelFormatFourCC) != 0) return D3DERR_NOTAVAILABLE;
  if ((flags & kDdsPixelFormatRgb) == 0) return D3DERR_INVALIDCALL;
  DDSPixelHeader header;
  header.height = LoadLittle32(data + 12);
  header.width = LoadLittle32(data + 16);
  header.bitsPerPixel = LoadLittle32(data + 88);
  header.redMask = LoadLittle32(data + 92);
  header.greenMask = LoadLittle32(data + 96);
  header.blueMask = LoadLittle32(data + 100);
  // The alpha mask counts just when the flags announce alpha; otherwise 0 makes the pixels opaque.
  header.alphaMask = (flags & kDdsPixelFormatAlpha) != 0 ? LoadLittle32(data + 104) : 0;
  const HRESULT result = Load(header, data + kDdsHeaderBytes, static_cast<UINT>(bytes.size() - kDdsHeaderBytes));
  if (SUCCEEDED(result)) mName = fileName;
  return result;
}

HRESULT CDirect3DTexture::LoadEx(const char* fileName, UINT width, UINT height, D3DFORMAT format) {
  Image::Picture picture;
  if (fileName == nullptr || !Image::ReadPictureFile(fileName, picture).empty()) return D3DERR_NOTFOUND;
  // Made whole aside, then taken: a step that fails (the size, the format) leaves this texture as it was.
  CDirect3DTexture made;
  HRESULT result = made.TakePicture(picture, fileName, width, height);
  if (SUCCEEDED(result) && format != D3DFMT_A8R8G8B8) result = made.ChangeFormat(format);
  if (FAILED(result)) return result;
  // made and this texture will both hold the interface, and made gives up its reference when it
  // goes out of scope. The extra one must be taken before Set.
  made.AddRef();
  Set(made.GetInterface());
  mName = made.mName;
  mOriginalWidth = made.mOriginalWidth;
  mOriginalHeight = made.mOriginalHeight;
  return D3D_OK;
}

// Turns a picture's brightness into slopes: red holds the horizontal one, green the vertical one
// and blue the brightness itself, with full alpha.
HRESULT CDirect3DTexture::LoadBump(const char* fileName) {
  Image::Picture picture;
  if (fileName == nullptr || !Image::ReadPictureFile(fileName, picture).empty()) return D3DERR_NOTFOUND;
  if (picture.width < 1 || picture.height < 1) return D3DERR_INVALIDCALL;
  const auto brightness = [&](int x, int y) {
    // Neighbours outside the picture are taken as the nearest edge pixel, so x = 0 compares itself
    // with x = 1.
    const std::uint32_t p = picture.At(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
    // The weights add up to 100, so white stays 255.
    return static_cast<int>((((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100);
  };
  Image::Picture bump(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // 128 means flat. With 50 on the left and 150 on the right, du is 128 + 100 / 2 = 178;
      // swapped, it is 78.
      const int du = std::clamp(128 + (brightness(x + 1, y) - brightness(x - 1, y)) / 2, 0, 255);
      const int dv = std::clamp(128 + (brightness(x, y + 1) - brightness(x, y - 1)) / 2, 0, 255);
      bump.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(du) << 16 | static_cast<std::uint32_t>(dv) << 8 |
                      static_cast<std::uint32_t>(brightness(x, y));
    }
  const HRESULT result = TakePicture(bump, fileName);
  if (SUCCEEDED(result)) {
    mOriginalWidth = picture.width;
    mOriginalHeight = picture.height;
  }
  return result;
}

HRESULT CDirect3DTexture::GetOriginalSize(int* width, int* height) {
  const HRESULT result = GetSize(width, height);
  // A negative original width means none is recorded, and the texture's own size from GetSize
  // stands.
  if (SUCCEEDED(result) && mOriginalWidth >= 0) {
    if (width) *width = mOriginalWidth;
    if (height) *height = mOriginalHeight;
  }
  return result;
}

// Rebuilds level 0 in the new format as a texture of one level, so lower levels are not carried
// over. The name and original size stay as they were.
HRESULT CDirect3DTexture::ChangeFormat(D3DFORMAT format) {
  Image::Picture picture;
  if (!ReadTopLevel(picture)) return D3DERR_INVALIDCALL;
  DXWrap::MemoryTexture* texture = DXWrap::MemoryTexture::Create(
      static_cast<UINT>(picture.width), static_cast<UINT>(picture.height), 1, 0, format, D3DPOOL_MANAGED);
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  texture->Level(0).WriteArgb(picture.pixels);
  Set(texture);
  return D3D_OK;
}

HRESULT CDirect3DTexture::CopyFromTexture(CDirect3DTexture& source) {
  Image::Picture picture;
  // Copying onto itself succeeds without touching anything, even when the texture is empty.
  if (&source == this || !source.ReadTopLevel(picture)) return &source == this ? D3D_OK : D3DERR_INVALIDCALL;
  // The destination keeps its own format and the pixels are converted to it; an empty destination
  // gets A8R8G8B8.
  const D3DFORMAT format = GetFormat() == D3DFMT_UNKNOWN ? D3DFMT_A8R8G8B8 : GetFormat();
  DXWrap::MemoryTexture* texture = DXWrap::MemoryTexture::Create(
      static_cast<UINT>(picture.width), static_cast<UINT>(picture.height), 1, 0, format, D3DPOOL_MANAGED);
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  texture->Level(0).WriteArgb(picture.pixels);
  Set(texture);
  return D3D_OK;
}

// D3DERR_INVALIDCALL means there was no name or nothing readable to save; E_FAIL means the writing
// itself failed.
HRESULT CDirect3DTexture::SaveToFile(const char* fileName) {
  Image::Picture picture;
  if (fileName == nullptr || !ReadTopLevel(picture)) return D3DERR_INVALIDCALL;
  return Image::WritePictureFile(fileName, picture) == ERROR_SUCCESS ? D3D_OK : E_FAIL;
}

// Needs a loaded texture and an existing renderer, and gives a different error for each one
// lacking.
HRESULT CDirect3DTexture::UploadToCard() {
  if (mInterface == nullptr) return D3DERR_INVALIDCALL;
  return gpRenderer != nullptr ? gpRenderer->UploadTexture(*this) : D3DERR_NOTAVAILABLE;
}

// D3DFMT_UNKNOWN stands for a texture with no readable level 0, which CopyFromTexture uses to
// detect an empty destination.
D3DFORMAT CDirect3DTexture::GetFormat() {
  D3DSURFACE_DESC desc{};
  return SUCCEEDED(GetLevelDesc(0, &desc)) ? desc.Format : D3DFMT_UNKNOWN;
}

UINT CDirect3DTexture::GetBPP() { return DXWrap::BytesPerPixel(GetFormat()) * 8; }

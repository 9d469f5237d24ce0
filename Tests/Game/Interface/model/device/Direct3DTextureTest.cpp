// The wrapper library's texture: its load forms (picture files, the bitmap library, bytes, surface
// pixels and files), its formats and sizes, locking, copying and saving.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Host/HostPath.h"
#include "Image/Image.h"
#include "Support/TestFolders.h"
#include "Utils/HostFiles.h"
#include "model/device/Direct3DTexture.h"

namespace {

// A program path for a file in the test's folder.
std::string PathOf(const char* name) {
  return Platform::ProgramPath((std::filesystem::path(Support::TestRoot()) / name).string());
}

// A picture file of w x h pixels, each `pixel(x, y)`.
template <class Pixel>
std::string PictureFile(const char* name, int w, int h, Pixel pixel) {
  Image::Picture picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.At(x, y) = pixel(x, y);
  // The path is returned even when the write fails: EXPECT is used because the ASSERT macros leave
  // with a bare return, which a function returning a string cannot do.
  const std::string path = PathOf(name);
  EXPECT_EQ(Image::WritePictureFile(path.c_str(), picture), 0u);
  return path;
}

// Reads one pixel as 0xAARRGGBB whatever format the texture itself holds, so the tests state their
// expected values in one layout. A failed read marks the test failed, and the caller still gets a
// value.
DWORD Texel(CDirect3DTexture& texture, int x, int y) {
  DWORD pixel = 0;
  EXPECT_TRUE(texture.GetPixelAt(x, y, D3DFMT_A8R8G8B8, pixel)) << x << ", " << y;
  return pixel;
}

// Stores the low byte first whatever the host's byte order, so 0x20534444 becomes 44 44 53 20. The
// string must already reach past at + 3; nothing here makes it longer.
void Store32(std::string& bytes, std::size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A DirectDraw surface file: its header, then the pixel bytes.
std::string DdsBytes(DWORD width, DWORD height, DWORD flags, DWORD bits, const DWORD masks[4],
                     const std::string& pixels) {
  // Four bytes of magic and the 124-byte header that the size field at offset 4 declares make 128.
  // Fields not stored below stay zero.
  std::string bytes(128, '\0');
  Store32(bytes, 0, 0x20534444u);
  Store32(bytes, 4, 124);
  Store32(bytes, 12, height);
  Store32(bytes, 16, width);
  // The pixel format block starts at 76 with its own size of 32. Its masks end up at 92, 96, 100
  // and 104, in the order red, green, blue, alpha.
  Store32(bytes, 76, 32);
  Store32(bytes, 80, flags);
  Store32(bytes, 84, (flags & 0x4) != 0 ? 0x31545844u : 0);  // "DXT1" when compressed
  Store32(bytes, 88, bits);
  for (int i = 0; i < 4; ++i) Store32(bytes, 92 + 4 * static_cast<std::size_t>(i), masks[i]);
  return bytes + pixels;
}

TEST(Direct3DTextureTest, APictureFileLoadsWithItsSizeFormatAndName) {
  // Red carries the column and blue the row, so a swapped or shifted read shows. Pixel (3, 1) has
  // red 3 * 60 = 180 = 0xB4 and blue 200 = 0xC8, hence 0xFFB400C8.
  const std::string path =
      PictureFile("rows.png", 4, 2, [](int x, int y) { return 0xFF000000u | (x * 60u) << 16 | (y * 200u); });
  CDirect3DTexture texture;
  EXPECT_EQ(texture.GetFormat(), D3DFMT_UNKNOWN);
  EXPECT_EQ(texture.GetBPP(), 0u);
  int w = -1, h = -1;
  EXPECT_EQ(texture.GetOriginalSize(&w, &h), D3DERR_INVALIDCALL);
  ASSERT_EQ(texture.Load(path.c_str()), D3D_OK);
  EXPECT_EQ(std::string(texture.GetName().GetString()), path);
  EXPECT_EQ(texture.GetFormat(), D3DFMT_A8R8G8B8);
  EXPECT_EQ(texture.GetBPP(), 32u);
  ASSERT_EQ(texture.GetTrueSize(&w, &h), D3D_OK);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  ASSERT_EQ(texture.GetOriginalSize(&w, &h), D3D_OK);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(Texel(texture, 3, 1), 0xFFB400C8u);

  // A failed load leaves the texture as it was.
  const std::string garbage = "no picture at all";
  const std::string garbageFile = PathOf("garbage.png");
  ASSERT_EQ(Utils::WriteWholeFileAtomically(garbageFile.c_str(), garbage), 0u);
  // By file name, a missing file and a file that holds no picture both give D3DERR_NOTFOUND; the
  // same garbage passed as bytes gives D3DERR_INVALIDCALL.
  EXPECT_EQ(texture.Load(PathOf("missing.png").c_str()), D3DERR_NOTFOUND);
  EXPECT_EQ(texture.Load(garbageFile.c_str()), D3DERR_NOTFOUND);
  EXPECT_EQ(texture.Load(garbage.data(), static_cast<UINT>(garbage.size()), "bytes"), D3DERR_INVALIDCALL);
  EXPECT_EQ(texture.Load(static_cast<UINT>(0xFFFF)), D3DERR_NOTFOUND);
  EXPECT_EQ(Texel(texture, 3, 1), 0xFFB400C8u);

  // The same picture from the file's bytes.
  std::string bytes;
  ASSERT_EQ(Utils::ReadWholeFile(path.c_str(), bytes), 0u);
  CDirect3DTexture fromBytes;
  ASSERT_EQ(fromBytes.Load(bytes.data(), static_cast<UINT>(bytes.size()), "rows"), D3D_OK);
  EXPECT_EQ(std::string(fromBytes.GetName().GetString()), "rows");
  EXPECT_EQ(Texel(fromBytes, 3, 1), 0xFFB400C8u);
}

TEST(Direct3DTextureTest, SurfacePixelsLoadByTheirChannelMasks) {
  // Each mask array runs red, green, blue, alpha, the order in which the loop copies it into the
  // header. A zero alpha mask gives opaque pixels.
  const DWORD argb[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
  const DWORD rgb565[4] = {0xF800u, 0x07E0u, 0x001Fu, 0u};
  const DWORD rgb888[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0u};
  // The red mask has two separate runs of bits, 12 to 15 and 20 to 23, so no single shift can
  // bring the channel down.
  const DWORD broken[4] = {0x00F0F000u, 0x0000000Fu, 0x000000F0u, 0u};
  struct Case {
    const char* name;
    UINT bits;
    const DWORD* masks;
    std::string pixels;  // two pixels
    HRESULT result;
    DWORD first, second;
  };
  // Pixels are read low byte first: 10 20 30 80 is 0x80302010, and 00 F8 is 0xF800, all five red
  // bits set, which widens to FF. The strings are given explicit lengths because a zero byte would
  // otherwise end them. The short row has 4 bytes where two 32-bit pixels need 8.
  const Case cases[] = {
      {"32-bit with alpha", 32, argb, std::string("\x10\x20\x30\x80\xFF\x00\x00\xFF", 8), D3D_OK, 0x80302010u,
       0xFF0000FFu},
      {"16-bit without alpha", 16, rgb565, std::string("\x00\xF8\x1F\x00", 4), D3D_OK, 0xFFFF0000u, 0xFF0000FFu},
      {"24-bit", 24, rgb888, std::string("\x00\x00\xFF\x00\xFF\x00", 6), D3D_OK, 0xFFFF0000u, 0xFF00FF00u},
      {"too few bytes", 32, argb, std::string("\x10\x20\x30\x80", 4), D3DERR_INVALIDCALL, 0, 0},
      {"a mask in pieces", 32, broken, std::string(8, '\0'), D3DERR_INVALIDCALL, 0, 0},
      {"an alpha mask past 24 bits", 24, argb, std::string(6, '\0'), D3DERR_INVALIDCALL, 0, 0},
      {"a mask wider than the pixel", 16, argb, std::string(4, '\0'), D3DERR_INVALIDCALL, 0, 0},
      {"8 bits a pixel", 8, rgb565, std::string(2, '\0'), D3DERR_INVALIDCALL, 0, 0},
  };
  for (const Case& c : cases) {
    DDSPixelHeader header;
    header.width = 2;
    header.height = 1;
    header.bitsPerPixel = c.bits;
    header.redMask = c.masks[0];
    header.greenMask = c.masks[1];
    header.blueMask = c.masks[2];
    header.alphaMask = c.masks[3];
    CDirect3DTexture texture;
    ASSERT_EQ(texture.Load(header, c.pixels.data(), static_cast<UINT>(c.pixels.size())), c.result) << c.name;
    if (FAILED(c.result)) {
      EXPECT_EQ(texture.GetInterface(), nullptr) << c.name;
      continue;
    }
    EXPECT_EQ(Texel(texture, 0, 0), c.first) << c.name;
    EXPECT_EQ(Texel(texture, 1, 0), c.second) << c.name;
  }
  DDSPixelHeader huge;
  // 2^20 by 2^20 is 2^40 pixels, which wraps to 0 in 32 bits and would then agree with the empty
  // data; the load must still be refused.
  huge.width = huge.height = 1u << 20;
  CDirect3DTexture texture;
  EXPECT_EQ(texture.Load(huge, "", 0), D3DERR_INVALIDCALL);
}

TEST(Direct3DTextureTest, SurfaceFilesLoadUncompressedAndRefuseTheRest) {
  const DWORD argb[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
  const std::string twoPixels("\x10\x20\x30\x80\xFF\x00\x00\xFF", 8);
  std::string badMagic = DdsBytes(2, 1, 0x41, 32, argb, twoPixels);
  // Only the first byte differs from a file that loads, so the refusal can come from nothing but
  // the magic.
  badMagic[0] = 'X';
  struct Case {
    const char* name;
    std::string bytes;
    HRESULT result;
  };
  // The cut-short file declares 2 x 2 pixels of 4 bytes, 16 in all, and carries 8. The largest,
  // 65536 x 65536, is 2^32 pixels, which wraps to 0 in 32 bits. Compression is answered with
  // D3DERR_NOTAVAILABLE, apart from the D3DERR_INVALIDCALL of malformed files.
  const Case cases[] = {
      {"uncompressed with alpha", DdsBytes(2, 1, 0x41, 32, argb, twoPixels), D3D_OK},
      {"compressed", DdsBytes(2, 1, 0x4, 0, argb, std::string(8, '\0')), D3DERR_NOTAVAILABLE},
      {"cut short", DdsBytes(2, 2, 0x41, 32, argb, twoPixels), D3DERR_INVALIDCALL},
      {"not a surface file", badMagic, D3DERR_INVALIDCALL},
      {"only a header's start", DdsBytes(2, 1, 0x41, 32, argb, "").substr(0, 60), D3DERR_INVALIDCALL},
      {"a size past the largest", DdsBytes(1u << 16, 1u << 16, 0x41, 32, argb, twoPixels), D3DERR_INVALIDCALL},
  };
  for (const Case& c : cases) {
    const std::string path = PathOf("surface.dds");
    ASSERT_EQ(Utils::WriteWholeFileAtomically(path.c_str(), c.bytes), 0u);
    CDirect3DTexture texture;
    EXPECT_EQ(texture.LoadDDS(path.c_str()), c.result) << c.name;
    if (c.result == D3D_OK) {
      EXPECT_EQ(Texel(texture, 0, 0), 0x80302010u);
      EXPECT_EQ(std::string(texture.GetName().GetString()), path);
    }
  }
  CDirect3DTexture texture;
  EXPECT_EQ(texture.LoadDDS(PathOf("none.dds").c_str()), D3DERR_NOTFOUND);
}

// A scaled load that fails at any step, the format change included, leaves the texture it was
// asked of as it was: the same texture, name, sizes and pixels.
TEST(Direct3DTextureTest, AScaledLoadThatFailsLeavesTheTextureAsItWas) {
  const std::string kept = PictureFile("kept.png", 3, 2, [](int x, int y) { return 0xFF000000u | (x << 8) | y; });
  const std::string other = PictureFile("other.png", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
  // Only the first row names a file that is not there; the others use a readable picture, so their
  // failures come from the format or the size.
  const struct {
    const char* name;
    std::string file;
    UINT width, height;
    D3DFORMAT format;
    HRESULT result;
  } cases[] = {
      {"no such file", PathOf("none.png"), 0, 0, D3DFMT_R5G6B5, D3DERR_NOTFOUND},
      {"a depth format", other, 0, 0, D3DFMT_D16, D3DERR_INVALIDCALL},
      {"a format textures are not made in", other, 2, 2, static_cast<D3DFORMAT>(12345), D3DERR_INVALIDCALL},
      {"wider than the largest side", other, 5000, 4, D3DFMT_R5G6B5, D3DERR_INVALIDCALL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDirect3DTexture texture;
    ASSERT_EQ(texture.LoadEx(kept.c_str(), 6, 4, D3DFMT_A8R8G8B8), D3D_OK);
    // The pointer is kept to show that the texture is not replaced by an equal one: the interface
    // must be the same object afterwards.
    IDirect3DTexture9* before = texture.GetInterface();
    EXPECT_EQ(texture.LoadEx(c.file.c_str(), c.width, c.height, c.format), c.result);
    EXPECT_EQ(texture.GetInterface(), before);
    EXPECT_EQ(std::string(texture.GetName().GetString()), kept);
    EXPECT_EQ(texture.GetFormat(), D3DFMT_A8R8G8B8);
    int w = 0, h = 0;
    ASSERT_EQ(texture.GetSize(&w, &h), D3D_OK);
    EXPECT_EQ(std::pair(w, h), std::pair(6, 4));
    ASSERT_EQ(texture.GetOriginalSize(&w, &h), D3D_OK);
    EXPECT_EQ(std::pair(w, h), std::pair(3, 2));
    // Scaled from 3 x 2 to 6 x 4, pixel (5, 3) comes from source (5 / 2, 3 / 2) = (2, 1), which is
    // 0xFF000201.
    EXPECT_EQ(Texel(texture, 5, 3), 0xFF000201u);
  }
}

TEST(Direct3DTextureTest, FormatsSizesAndCopiesKeepThePixels) {
  // The left half is opaque red, the right half blue at alpha 0x80. Scaled to two columns, each
  // takes its colour from one half, and full red and full blue survive five bits a channel
  // exactly.
  const std::string path = PictureFile("quad.png", 4, 2, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0x800000FFu; });
  CDirect3DTexture texture;
  // Scaled to 2 x 1 and made 16-bit: each pixel the nearest, the alpha gone.
  ASSERT_EQ(texture.LoadEx(path.c_str(), 2, 1, D3DFMT_R5G6B5), D3D_OK);
  int w = 0, h = 0;
  ASSERT_EQ(texture.GetSize(&w, &h), D3D_OK);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  ASSERT_EQ(texture.GetOriginalSize(&w, &h), D3D_OK);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(texture.GetFormat(), D3DFMT_R5G6B5);
  EXPECT_EQ(texture.GetBPP(), 16u);
  EXPECT_EQ(texture.LoadEx(path.c_str(), 0, 0, D3DFMT_D16), D3DERR_INVALIDCALL);

  // Back to 32 bits through a copy: the copy takes this texture's format.
  CDirect3DTexture copy;
  ASSERT_EQ(copy.Load(path.c_str()), D3D_OK);
  // The destination starts at 4 x 2 in its own format; the copy takes the source's size but keeps
  // X8R8G8B8, converting the 16-bit pixels.
  ASSERT_EQ(copy.ChangeFormat(D3DFMT_X8R8G8B8), D3D_OK);
  EXPECT_EQ(copy.ChangeFormat(static_cast<D3DFORMAT>(12345)), D3DERR_INVALIDCALL);
  EXPECT_EQ(copy.GetFormat(), D3DFMT_X8R8G8B8);
  ASSERT_EQ(copy.CopyFromTexture(texture), D3D_OK);
  EXPECT_EQ(copy.GetFormat(), D3DFMT_X8R8G8B8);
  ASSERT_EQ(copy.GetSize(&w, &h), D3D_OK);
  EXPECT_EQ(w, 2);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(copy.Lock(&locked, D3DLOCK_READONLY), D3D_OK);
  DWORD pixels[2];
  // One row of two 32-bit pixels is read, so the pitch does not matter. The top byte is unused in
  // X8R8G8B8 and is masked off below.
  std::memcpy(pixels, locked.pBits, sizeof pixels);
  EXPECT_EQ(copy.Unlock(), D3D_OK);
  EXPECT_EQ(pixels[0] & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(pixels[1] & 0xFFFFFFu, 0x0000FFu);
  CDirect3DTexture empty;
  EXPECT_EQ(copy.CopyFromTexture(empty), D3DERR_INVALIDCALL);
  EXPECT_EQ(empty.ChangeFormat(D3DFMT_A8R8G8B8), D3DERR_INVALIDCALL);
  EXPECT_EQ(empty.Lock(&locked, 0), D3DERR_INVALIDCALL);

  // Saved whole and loaded again.
  const std::string saved = PathOf("saved.png");
  ASSERT_EQ(copy.SaveToFile(saved.c_str()), D3D_OK);
  CDirect3DTexture again;
  ASSERT_EQ(again.Load(saved.c_str()), D3D_OK);
  // The alpha of 0x80 was lost in the 16-bit step, so the saved blue comes back opaque.
  EXPECT_EQ(Texel(again, 1, 0), 0xFF0000FFu);
  EXPECT_EQ(empty.SaveToFile(saved.c_str()), D3DERR_INVALIDCALL);
  EXPECT_EQ(copy.SaveToFile(PathOf("no folder/saved.png").c_str()), E_FAIL);

  // Nothing to hand the pixels to without a display; nothing to hand without a texture.
  EXPECT_EQ(again.UploadToCard(), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(empty.UploadToCard(), D3DERR_INVALIDCALL);
  EXPECT_FALSE(again.IsClamped());
  again.Clamp(true);
  EXPECT_TRUE(again.IsClamped());
}

TEST(Direct3DTextureTest, ABumpMapHoldsTheBrightnessAndItsSlopes) {
  // Brighter to the right, the same down every column.
  const std::string path = PictureFile("ramp.png", 4, 3, [](int x, int) {
    const std::uint32_t level = static_cast<std::uint32_t>(x) * 60u;
    // Red, green and blue are equal, so the brightness is the level itself however the channels
    // are weighted.
    return 0xFF000000u | level << 16 | level << 8 | level;
  });
  CDirect3DTexture bump;
  ASSERT_EQ(bump.LoadBump(path.c_str()), D3D_OK);
  // Pixel (1, 1) has all its neighbours. Left and right are 0 and 120, so the slope is (120 - 0) /
  // 2 = 60, stored in red around 128 as 188; above and below are equal, so green stays at 128;
  // blue is the pixel's own level.
  const DWORD middle = Texel(bump, 1, 1);
  EXPECT_EQ(middle >> 24, 0xFFu);
  EXPECT_EQ((middle >> 16) & 0xFF, 128u + 60u);  // across two pixels, halved
  EXPECT_EQ((middle >> 8) & 0xFF, 128u);         // flat downwards
  EXPECT_EQ(middle & 0xFF, 60u);
  EXPECT_EQ(bump.LoadBump(PathOf("missing.png").c_str()), D3DERR_NOTFOUND);
}

}  // namespace

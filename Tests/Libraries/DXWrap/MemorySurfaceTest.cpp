/*
 * Exercises surfaces kept in ordinary memory: converting single pixels between formats, dropping
 * and refilling the pixel copy, and blending one surface onto another. Pixels go in and come out
 * as 32-bit ARGB whatever the surface stores, so the tests compare ARGB values. The revision
 * number ties the last two tests together: drawing must raise it, while dropping and refilling
 * pixels must leave it alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DXWrap/MemorySurface.h"
#include "DXWrap/MemoryTexture.h"

namespace {

TEST(MemorySurfaceTest, PixelsOfEachFormatConvertToAndFromArgb) {
  struct Case {
    D3DFORMAT format;
    DWORD argb;
    DWORD stored;    // the pixel as the format keeps it
    DWORD readBack;  // what it reads as
  };
  // Narrow formats lose bits, so readBack may differ from argb. For A4R4G4B4, 0x80FF8000 keeps the
  // top four bits of each channel, giving 0x8F80, and reading repeats each digit: 0x88FF8800. With
  // one alpha bit, 0x80 becomes opaque and 0x7F becomes transparent. Formats without alpha read as
  // opaque.
  const Case cases[] = {
      {D3DFMT_A8R8G8B8, 0x80123456u, 0x80123456u, 0x80123456u},
      {D3DFMT_X8R8G8B8, 0x00123456u, 0x00123456u, 0xFF123456u},
      {D3DFMT_R8G8B8, 0x80123456u, 0x123456u, 0xFF123456u},
      {D3DFMT_R5G6B5, 0xFFFF0000u, 0xF800u, 0xFFFF0000u},
      {D3DFMT_R5G6B5, 0xFF00FF00u, 0x07E0u, 0xFF00FF00u},
      {D3DFMT_X1R5G5B5, 0x000000FFu, 0x001Fu, 0xFF0000FFu},
      {D3DFMT_A1R5G5B5, 0x80FFFFFFu, 0xFFFFu, 0xFFFFFFFFu},
      {D3DFMT_A1R5G5B5, 0x7FFFFFFFu, 0x7FFFu, 0x00FFFFFFu},
      {D3DFMT_A4R4G4B4, 0x80FF8000u, 0x8F80u, 0x88FF8800u},
  };
  for (const Case& c : cases) {
    BYTE pixel[4] = {};
    DXWrap::ArgbToPixel(c.format, c.argb, pixel);
    // Puts the bytes together lowest first. Bytes beyond the pixel's size stay zero from the
    // initializer, so a format that writes too many bytes fails the comparison.
    const DWORD stored = pixel[0] | (pixel[1] << 8) | (pixel[2] << 16) | (static_cast<DWORD>(pixel[3]) << 24);
    EXPECT_EQ(stored, c.stored) << c.format << " " << std::hex << c.argb;
    EXPECT_EQ(DXWrap::PixelToArgb(c.format, pixel), c.readBack) << c.format << " " << std::hex << c.argb;
  }
  // Index formats hold no pixels: their size is 0 and no surface can be made of them.
  EXPECT_EQ(DXWrap::BytesPerPixel(D3DFMT_INDEX16), 0u);
  EXPECT_EQ(DXWrap::MemorySurface::Create(4, 4, D3DFMT_INDEX32, 0, D3DPOOL_DEFAULT), nullptr);
  EXPECT_EQ(
      DXWrap::MemorySurface::Create(DXWrap::MemorySurface::kLargestSide + 1, 1, D3DFMT_A8R8G8B8, 0, D3DPOOL_DEFAULT),
      nullptr);
}

// A memory copy that a refill gives again may go; it comes back, the same, at its next use; a
// change to the pixels, a lock or a refill that fails keeps what the surface shows true.
TEST(MemorySurfaceTest, PixelsLetGoComeBackFromTheirRefill) {
  struct Case {
    const char* what;
    bool refill;
    bool refillWorks;
    bool writtenAfter;  // the pixels changed after the refill was set
    bool locked;
    bool goes;
    std::uint32_t backAs;  // the first pixel at the next use
  };
  constexpr std::uint32_t kPicture = 0x80123456u;
  constexpr std::uint32_t kWritten = 0xFF00FF00u;
  const Case cases[] = {
      {"a picture read from its file", true, true, false, false, true, kPicture},
      {"no refill: the only copy stays", false, false, false, false, false, kPicture},
      {"drawn into after it was read", true, true, true, false, false, kWritten},
      {"locked by a reader", true, true, false, true, false, kPicture},
      {"its file gone when asked again", true, false, false, false, true, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DXWrap::MemoryTexture* texture = DXWrap::MemoryTexture::Create(2, 2);
    DXWrap::MemorySurface& level = texture->Level(0);
    const std::vector<std::uint32_t> picture(4, kPicture);
    // The picture is written before the refill is set. The writtenAfter case shows why the order
    // counts: a later write makes the refill out of date, and the pixels then have to stay.
    level.WriteArgb(picture);
    int asked = 0;
    if (c.refill)
      level.SetRefill([&, works = c.refillWorks](std::vector<std::uint32_t>& argb) {
        ++asked;
        if (works) argb = picture;
        return works;
      });
    if (c.writtenAfter) level.WriteArgb(std::vector<std::uint32_t>(4, kWritten));
    D3DLOCKED_RECT locked{};
    if (c.locked) ASSERT_EQ(level.LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Taken after the last write, so a difference later can only come from the pixels going or
    // coming back.
    const std::uint64_t revision = level.Revision();
    testing::internal::CaptureStderr();
    EXPECT_EQ(level.LetPixelsGo(), c.goes);
    EXPECT_EQ(level.PixelsLetGo(), c.goes);
    // The lock must still be held when LetPixelsGo is called above; even a read-only lock keeps
    // the pixels in place.
    if (c.locked) level.UnlockRect();
    EXPECT_EQ(level.ReadArgb(), std::vector<std::uint32_t>(4, c.backAs));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(asked, c.goes ? 1 : 0);
    EXPECT_EQ(level.Revision(), revision) << "letting go and coming back are no change";
    // Only a refill that was asked for and failed may print a message. That is the last case,
    // whose pixels then read as zero.
    EXPECT_EQ(told.empty(), c.refillWorks || !c.goes) << told;
    // Back in memory, the copy stays until the device is given it again.
    EXPECT_FALSE(level.PixelsLetGo());
    // A second read must not ask the refill again, even after it failed.
    EXPECT_EQ(level.ReadArgb(), std::vector<std::uint32_t>(4, c.backAs));
    EXPECT_EQ(asked, c.goes ? 1 : 0);
    texture->Release();
  }
}

TEST(MemorySurfaceTest, APictureDrawnOntoASixteenBitSurfaceBlendsByItsAlpha) {
  DXWrap::MemorySurface* canvas = DXWrap::MemorySurface::Create(3, 1, D3DFMT_R5G6B5, 0, D3DPOOL_DEFAULT);
  DXWrap::MemoryTexture* picture = DXWrap::MemoryTexture::Create(2, 1);
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(DXWrap::FillSurfaceRect(picture->Level(0), nullptr, 0xFFFF0000u), D3D_OK);
  // The right and bottom edges are exclusive, so this covers only the second pixel.
  const RECT second{1, 0, 2, 1};
  ASSERT_EQ(DXWrap::FillSurfaceRect(picture->Level(0), &second, 0x00FF0000u), D3D_OK);  // transparent
  const std::uint64_t before = canvas->Revision();
  // The first four numbers are the identity and the last two move the picture one pixel right. Its
  // red pixel lands on canvas pixel 1, and its transparent one on pixel 2, which stays black.
  const float moved[6] = {1, 0, 0, 1, 1, 0};
  DXWrap::DrawTransformed(*canvas, RECT{0, 0, 3, 1}, picture->Level(0), RECT{0, 0, 2, 1}, moved, 0xFFFFFFFFu);
  EXPECT_GT(canvas->Revision(), before);
  const std::vector<std::uint32_t> pixels = canvas->ReadArgb();
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFF000000u, 0xFFFF0000u, 0xFF000000u}));
  // A texture's level counts on the texture.
  IDirect3DSurface9* level = nullptr;
  // Holding the level keeps the texture alive, so releasing the picture leaves a count of 1.
  ASSERT_EQ(picture->GetSurfaceLevel(0, &level), D3D_OK);
  EXPECT_EQ(picture->Release(), 1u);
  EXPECT_EQ(level->Release(), 0u);  // the texture goes with its last reference
  canvas->Release();
}

}  // namespace

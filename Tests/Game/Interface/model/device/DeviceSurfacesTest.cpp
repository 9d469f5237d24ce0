// The device's surfaces, textures, render targets, render-to-surface helper and sprites, headless:
// what they draw goes into their memory pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "DXWrap/MemorySurface.h"
#include "Image/Dib.h"
#include "Support/HeadlessDisplayFixture.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Direct3DTexture.h"
#include "model/device/DirectDrawSurface.h"
#include "model/device/Display.h"
#include "model/device/SpriteRecords.h"

namespace {

// Exercises the device's drawing objects without a GPU by drawing into small surfaces and
// comparing their memory pixels with expected rows of letters. The fixture owns one display, whose
// device creates the surfaces; its helpers make solid-colour textures and turn a finished surface
// into text. Tests that render set a target, open a scene, draw, close the scene and only then
// read the target. Alongside the results they pin down the refusals: bad formats, rectangles
// outside a source, unbalanced begin and end calls, and empty records.
class DeviceSurfacesTest : public Support::HeadlessDisplayTest {
 protected:
  // The ARGB pixel at (x, y) of a surface of a 32-bit format.
  static DWORD PixelAt(CDirectDrawSurface8& surface, int x, int y) {
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(surface.LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    DWORD pixel = 0;
    // Pitch counts bytes, so it is divided by 4 to step in DWORDs: with a 16-byte pitch, pixel (3,
    // 1) is word 1 * 16 / 4 + 3 = 7.
    if (locked.pBits) pixel = static_cast<const DWORD*>(locked.pBits)[y * locked.Pitch / 4 + x];
    surface.UnlockRect();
    return pixel;
  }
  // The rows of a 32-bit surface as text, one character a pixel: the key's letter for its
  // colour, '.' for any other.
  static std::vector<std::string> Rows(CDirectDrawSurface8& surface, const std::vector<std::pair<DWORD, char>>& key) {
    // The size comes from the surface itself, so a surface of the wrong size also fails the
    // comparison with the expected rows.
    D3DSURFACE_DESC desc{};
    EXPECT_EQ(surface.GetDesc(&desc), D3D_OK);
    std::vector<std::string> rows;
    for (UINT y = 0; y < desc.Height; ++y) {
      std::string row;
      for (UINT x = 0; x < desc.Width; ++x) {
        // PixelAt takes and releases a lock for each pixel, so the surface must not be locked when
        // Rows is called; a second lock would be refused.
        const DWORD pixel = PixelAt(surface, static_cast<int>(x), static_cast<int>(y));
        char c = '.';
        // There is no early exit, so if a colour stood in the key twice the later letter would
        // win.
        for (const auto& [colour, letter] : key)
          if (pixel == colour) c = letter;
        row += c;
      }
      rows.push_back(row);
    }
    return rows;
  }
  // A picture of one colour in a texture of the device's, held as the cache would.
  std::shared_ptr<CDirect3DTexture> SolidTexture(UINT width, UINT height, DWORD colour, DWORD usage = 0) {
    auto texture = std::make_shared<CDirect3DTexture>();
    // One level only, so the fill of level 0 below covers the whole texture. Callers that want to
    // draw into it pass D3DUSAGE_RENDERTARGET as the usage.
    EXPECT_EQ(device.D3DXCreateTexture(width, height, 1, usage, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, *texture), D3D_OK);
    CDirectDrawSurface8 top;
    EXPECT_EQ(texture->GetSurfaceLevel(0, top), D3D_OK);
    EXPECT_EQ(device.FillSurface(top, nullptr, colour), D3D_OK);
    return texture;
  }

  // Must stay declared before device: members are initialised in declaration order, and the
  // reference below is taken from this object.
  CDisplay display;
  CDirect3DDevice8& device = *display.Get3DDevice8();
};

// The ends of the LONG range, used as rectangle edges and points so that clipping is tested where
// a plain width or offset calculation would overflow.
constexpr LONG kLeast = std::numeric_limits<LONG>::min();
constexpr LONG kMost = std::numeric_limits<LONG>::max();
constexpr DWORD kRed = 0xFFFF0000u;
constexpr DWORD kBlue = 0xFF0000FFu;
constexpr DWORD kGreen = 0xFF00FF00u;

TEST_F(DeviceSurfacesTest, ATextureHasItsLevelsAndKeepsWhatIsWrittenThroughALock) {
  CDirect3DTexture texture;
  // Zero levels asks for the full chain: 8x4, 4x2, 2x1 and 1x1, each side halved but never below
  // 1, which makes four.
  ASSERT_EQ(device.D3DXCreateTextureManaged(8, 4, 0, 0, D3DFMT_R5G6B5, texture), D3D_OK);
  ASSERT_EQ(texture.GetLevelCount(), 4u);
  const UINT sizes[4][2] = {{8, 4}, {4, 2}, {2, 1}, {1, 1}};
  for (UINT level = 0; level < 4; ++level) {
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture.GetLevelDesc(level, desc), D3D_OK);
    EXPECT_EQ(desc.Width, sizes[level][0]);
    EXPECT_EQ(desc.Height, sizes[level][1]);
    EXPECT_EQ(desc.Format, D3DFMT_R5G6B5);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  }
  D3DLOCKED_RECT locked{};
  // Level 1 is 4 by 2, so this is its last pixel, and the lock's pBits points straight at it.
  const RECT corner{3, 1, 4, 2};
  ASSERT_EQ(texture.LockRect(1, &locked, &corner, 0), D3D_OK);
  // The pitch is that of the whole level, 4 pixels of 2 bytes, and not of the one-pixel rectangle
  // that was locked.
  EXPECT_EQ(locked.Pitch, 8);
  *static_cast<WORD*>(locked.pBits) = 0xF800;  // red
  ASSERT_EQ(texture.UnlockRect(1), D3D_OK);
  CDirectDrawSurface8 level;
  ASSERT_EQ(texture.GetSurfaceLevel(1, level), D3D_OK);
  D3DLOCKED_RECT read{};
  ASSERT_EQ(level.LockRect(&read, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Row 1, column 3 of a level four words wide is word 7; word 0 shows that the write went nowhere
  // else.
  EXPECT_EQ(static_cast<const WORD*>(read.pBits)[1 * 4 + 3], 0xF800);
  EXPECT_EQ(static_cast<const WORD*>(read.pBits)[0], 0);
  EXPECT_EQ(level.UnlockRect(), D3D_OK);
  // A level's reference counts on its texture: the texture outlives the record that let go.
  EXPECT_EQ(texture.AddRef(), 3u);
  // The texture record and the level's surface hold one reference each, so AddRef gives 3 and this
  // Release brings it back to 2.
  EXPECT_EQ(texture.GetInterface()->Release(), 2u);

  struct Case {
    UINT width, height, levels;
    D3DFORMAT format;
  };
  const Case refused[] = {{0, 4, 1, D3DFMT_A8R8G8B8}, {8, 5000, 1, D3DFMT_A8R8G8B8}, {8, 4, 5, D3DFMT_A8R8G8B8},
                          {8, 4, 1, D3DFMT_D16},      {8, 4, 1, D3DFMT_UNKNOWN},     {8, 4, 1, D3DFMT_INDEX16}};
  // The refused cases are a zero width, a height of 5000, five levels where 8x4 has only four, a
  // depth format, an unknown format and an index format. After a refusal the record must still be
  // empty.
  for (const Case& c : refused) {
    CDirect3DTexture none;
    EXPECT_EQ(device.D3DXCreateTexture(c.width, c.height, c.levels, 0, c.format, D3DPOOL_DEFAULT, none),
              D3DERR_INVALIDCALL)
        << c.width << "x" << c.height << " levels " << c.levels << " format " << c.format;
    EXPECT_FALSE(none);
  }
}

TEST_F(DeviceSurfacesTest, ImageAndDepthSurfacesAreLockableAndCounted) {
  CDirectDrawSurface8 image;
  ASSERT_EQ(device.CreateImageSurface(5, 3, D3DFMT_X8R8G8B8, image), D3D_OK);
  CDDSurfaceDesc desc{};
  ASSERT_EQ(image.GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Width, 5u);
  EXPECT_EQ(desc.Pool, D3DPOOL_SYSTEMMEM);
  EXPECT_TRUE(image);
  EXPECT_EQ(static_cast<IDirect3DSurface9*>(image), image.GetInterface());
  // The record converts to both interface types, but this surface was made by the Direct3D device,
  // so the DirectDraw side is null.
  EXPECT_EQ(static_cast<IDirectDrawSurface7*>(image), nullptr);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(image.LockRect(&locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(image.LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);       // one lock at a time
  EXPECT_EQ(device.FillSurface(image, nullptr, kRed), D3DERR_INVALIDCALL);  // nor drawn into while locked
  ASSERT_EQ(image.UnlockRect(), D3D_OK);
  EXPECT_EQ(image.UnlockRect(), D3DERR_INVALIDCALL);
  // The right edge, 6, lies past the width of 5. A lock refuses such a rectangle, whereas a fill
  // cuts it to the surface.
  const RECT outside{4, 2, 6, 3};
  EXPECT_EQ(image.LockRect(&locked, &outside, 0), D3DERR_INVALIDCALL);

  CDirectDrawSurface8 depth;
  ASSERT_EQ(device.CreateDepthStencilSurface(5, 3, D3DFMT_D24S8, depth), D3D_OK);
  ASSERT_EQ(depth.GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Usage, D3DUSAGE_DEPTHSTENCIL);
  // The record itself holds the first reference, so AddRef reports 2 and the Release below leaves
  // the record's own.
  EXPECT_EQ(depth.AddRef(), 2u);
  EXPECT_EQ(depth.GetInterface()->Release(), 1u);

  CDirectDrawSurface8 none;
  // The two creators split the formats between them: image surfaces refuse depth formats and depth
  // surfaces refuse colour formats.
  EXPECT_EQ(device.CreateImageSurface(5, 3, D3DFMT_D16, none), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.CreateDepthStencilSurface(5, 3, D3DFMT_A8R8G8B8, none), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.CreateImageSurface(0, 3, D3DFMT_A8R8G8B8, none), D3DERR_INVALIDCALL);
  // No interface: the members refuse and leave what they were given alone.
  IDirect3DDevice9* const untouched = reinterpret_cast<IDirect3DDevice9*>(0x5678);
  // Starts from a recognisable address that is compared but never dereferenced, so a refused
  // GetDevice that wrote anything, even null, would show.
  IDirect3DDevice9* owner = untouched;
  EXPECT_EQ(none.GetDevice(&owner), D3DERR_INVALIDCALL);
  EXPECT_EQ(owner, untouched);
  EXPECT_EQ(none.GetDesc(&desc), D3DERR_INVALIDCALL);
  EXPECT_EQ(none.LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);
}

TEST_F(DeviceSurfacesTest, FillingIsCutToTheSurface) {
  // An edge past the surface is cut, so {-2, -1, 2, 1} on a 4 by 3 surface fills columns 0 and 1
  // of row 0. A rectangle wholly outside, or of zero width, succeeds and fills nothing; only one
  // with left greater than right is refused. From kLeast to kMost the width does not fit a LONG,
  // yet the whole row must be filled.
  struct Case {
    RECT rect;
    HRESULT result;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {{-2, -1, 2, 1}, D3D_OK, {"rr..", "....", "...."}},
      {{2, 1, 9, 9}, D3D_OK, {"....", "..rr", "..rr"}},
      {{-5, -5, -1, -1}, D3D_OK, {"....", "....", "...."}},
      {{4, 0, 4, 3}, D3D_OK, {"....", "....", "...."}},
      {{kLeast, 1, kMost, 2}, D3D_OK, {"....", "rrrr", "...."}},
      {{3, 0, 1, 3}, D3DERR_INVALIDCALL, {"....", "....", "...."}},
  };
  for (const Case& c : cases) {
    // A new surface for each case, so no fill from an earlier one can show up in the rows.
    CDirectDrawSurface8 surface;
    ASSERT_EQ(device.CreateImageSurface(4, 3, D3DFMT_A8R8G8B8, surface), D3D_OK);
    EXPECT_EQ(device.FillSurface(surface, &c.rect, kRed), c.result) << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(Rows(surface, {{kRed, 'r'}}), c.rows) << c.rect.left << "," << c.rect.top;
  }
  EXPECT_EQ(device.FillSurface(nullptr, nullptr, kRed), D3DERR_INVALIDCALL);
}

TEST_F(DeviceSurfacesTest, CopiesAreCutToBothSurfacesAndRefuseAnotherFormat) {
  // Cutting the source moves the landing point by the same amount: {-1, -1, 2, 2} to (0, 0) loses
  // a column and a row, so "ab" lands at (1, 1). Cutting the destination drops source columns
  // instead: b, c, d sent to x = -1 leave "cd" at 0 and 1. The cases with kMost and kLeast copy
  // nothing and must still succeed.
  struct Case {
    RECT rect;
    POINT point;
    std::vector<std::string> rows;
  };
  // The source: rows "abcd" of four colours, three times; the destination 3 by 2, blank.
  const Case cases[] = {
      {{0, 0, 4, 3}, {0, 0}, {"abc", "abc"}},      {{2, 0, 4, 1}, {2, 1}, {"...", "..c"}},
      {{-1, -1, 2, 2}, {0, 0}, {"...", ".ab"}},    {{1, 0, 4, 2}, {-1, 0}, {"cd.", "cd."}},
      {{0, 0, 4, 3}, {-4, 0}, {"...", "..."}},     {{0, 0, 4, 3}, {kMost, kMost}, {"...", "..."}},
      {{1, 1, 5, 9}, {kLeast, 0}, {"...", "..."}},
  };
  const DWORD colours[4] = {kRed, kGreen, kBlue, 0xFFFFFFFFu};
  for (const Case& c : cases) {
    CDirectDrawSurface8 source, destination;
    ASSERT_EQ(device.CreateImageSurface(4, 3, D3DFMT_A8R8G8B8, source), D3D_OK);
    ASSERT_EQ(device.CreateImageSurface(3, 2, D3DFMT_A8R8G8B8, destination), D3D_OK);
    for (LONG x = 0; x < 4; ++x) {
      // One full-height column for each colour, so a letter in the result tells which source
      // column it came from.
      const RECT column{x, 0, x + 1, 3};
      ASSERT_EQ(device.FillSurface(source, &column, colours[x]), D3D_OK);
    }
    EXPECT_EQ(device.CopyRect(source, &c.rect, destination, &c.point), D3D_OK);
    EXPECT_EQ(Rows(destination, {{kRed, 'a'}, {kGreen, 'b'}, {kBlue, 'c'}, {0xFFFFFFFFu, 'd'}}), c.rows)
        << c.rect.left << "," << c.rect.top << " to " << c.point.x << "," << c.point.y;
  }

  CDirectDrawSurface8 wide, narrow, depth, otherDepth;
  ASSERT_EQ(device.CreateImageSurface(4, 4, D3DFMT_A8R8G8B8, wide), D3D_OK);
  ASSERT_EQ(device.CreateImageSurface(4, 4, D3DFMT_R5G6B5, narrow), D3D_OK);
  ASSERT_EQ(device.CreateDepthStencilSurface(4, 4, D3DFMT_D16, depth), D3D_OK);
  ASSERT_EQ(device.CreateDepthStencilSurface(2, 2, D3DFMT_D16, otherDepth), D3D_OK);
  EXPECT_EQ(device.CopySurface(wide, narrow), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.CopySurface(depth, otherDepth), D3DERR_INVALIDCALL);  // depth goes by CopyZSurface
  // The depth surfaces are 4 by 4 and 2 by 2, so the sizes need not match for this copy to
  // succeed.
  EXPECT_EQ(device.CopyZSurface(depth, otherDepth), D3D_OK);
  EXPECT_EQ(device.CopyZSurface(wide, wide), D3DERR_INVALIDCALL);
  const RECT inverted{3, 0, 1, 2};
  EXPECT_EQ(device.CopyRect(wide, &inverted, wide, nullptr), D3DERR_INVALIDCALL);
  // A count of two with no rectangles to read is refused.
  EXPECT_EQ(device.CopyRects(wide, nullptr, 2, wide, nullptr), D3DERR_INVALIDCALL);

  // Within one surface the copy reads the pixels as they were before it.
  const RECT left{0, 0, 1, 4};
  ASSERT_EQ(device.FillSurface(wide, &left, kRed), D3D_OK);
  const RECT firstThree{0, 0, 3, 1};
  // Shifts the row "r..." one to the right over itself. Copying pixel by pixel from the left
  // without a temporary would read the red it had just written and give "rrrr" in place of "rr..".
  const POINT oneOn{1, 0};
  ASSERT_EQ(device.CopyRect(wide, &firstThree, wide, &oneOn), D3D_OK);
  EXPECT_EQ(Rows(wide, {{kRed, 'r'}})[0], "rr..");
}

TEST_F(DeviceSurfacesTest, ASurfaceTakesAPictureStretchedToItsDestination) {
  CachableTextureC picture;
  picture.Adopt(SolidTexture(2, 1, kRed));
  CDirectDrawSurface8 top;
  ASSERT_EQ(picture->GetSurfaceLevel(0, top), D3D_OK);
  // Alpha is 0 here, so a blending copy would leave no blue behind; the blue in the result proves
  // that texels are stored as they are.
  const RECT second{1, 0, 2, 1};
  ASSERT_EQ(device.FillSurface(top, &second, 0x000000FFu), D3D_OK);  // a transparent blue

  CDirectDrawSurface8 surface;
  ASSERT_EQ(device.CreateImageSurface(4, 2, D3DFMT_A8R8G8B8, surface), D3D_OK);
  // Null rectangles mean the whole of each side: two texels over 4 by 2 pixels give each texel a 2
  // by 2 block.
  ASSERT_EQ(surface.Blt(nullptr, &picture, nullptr, 0), D3D_OK);
  // Copied, not blended: the transparent texels are there as they are.
  EXPECT_EQ(Rows(surface, {{kRed, 'r'}, {0x000000FFu, 'b'}}), (std::vector<std::string>{"rrbb", "rrbb"}));
  // The destination starts on the last pixel and runs to the end of the LONG range. With a single
  // texel as the source, stretching it that far must still put red on (3, 1).
  const RECT corner{3, 1, kMost, kMost}, firstTexel{0, 0, 1, 1};
  ASSERT_EQ(device.FillSurface(surface, nullptr, kGreen), D3D_OK);
  ASSERT_EQ(surface.Blt(&corner, &picture, &firstTexel, 0), D3D_OK);
  EXPECT_EQ(Rows(surface, {{kRed, 'r'}, {kGreen, '.'}}), (std::vector<std::string>{"....", "...r"}));

  const RECT outside{1, 0, 3, 1}, inverted{2, 0, 1, 1};
  CDirectDrawSurface8 depth, none;
  ASSERT_EQ(device.CreateDepthStencilSurface(4, 2, D3DFMT_D16, depth), D3D_OK);
  // The two sides follow different rules: a source rectangle past the picture is refused, while a
  // destination past the surface, as above, is cut.
  EXPECT_EQ(surface.Blt(nullptr, &picture, &outside, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(surface.Blt(&inverted, &picture, nullptr, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(surface.Blt(nullptr, &picture, nullptr, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(depth.Blt(nullptr, &picture, nullptr, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(none.Blt(nullptr, &picture, nullptr, 0), D3DERR_INVALIDCALL);
}

TEST_F(DeviceSurfacesTest, ASurfaceTakesABitmapStretchedAndCut) {
  // Red and a transparent blue side by side.
  const std::uint32_t pixels[] = {kRed, 0x000000FFu};
  CDib dib;
  // One row of two 32-bit pixels, so the size passed is 8 bytes.
  ASSERT_TRUE(dib.Create(2, 1, pixels, sizeof pixels));
  CDirectDrawSurface8 surface;
  ASSERT_EQ(device.CreateImageSurface(4, 2, D3DFMT_A8R8G8B8, surface), D3D_OK);
  ASSERT_EQ(surface.Blt(nullptr, &dib, nullptr, 0), D3D_OK);
  EXPECT_EQ(Rows(surface, {{kRed, 'r'}, {0x000000FFu, 'b'}}), (std::vector<std::string>{"rrbb", "rrbb"}));

  // The destination is cut after the stretch is worked out: {-3, -1, 1, 1} is 4 by 2 pixels of one
  // blue texel, and only its last pixel, (0, 0), is on the surface.
  struct Case {
    const char* name;
    RECT destination;
    RECT source;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"past the corner", {3, 1, kMost, kMost}, {0, 0, 1, 1}, {"....", "...r"}},
      {"before the corner", {-3, -1, 1, 1}, {1, 0, 2, 1}, {"b...", "...."}},
      {"one texel on one pixel", {1, 0, 2, 1}, {0, 0, 1, 1}, {".r..", "...."}},
  };
  for (const Case& c : cases) {
    // The cases share one surface, so it is filled green again before each.
    ASSERT_EQ(device.FillSurface(surface, nullptr, kGreen), D3D_OK);
    ASSERT_EQ(surface.Blt(&c.destination, &dib, &c.source, 0), D3D_OK) << c.name;
    EXPECT_EQ(Rows(surface, {{kRed, 'r'}, {0x000000FFu, 'b'}, {kGreen, '.'}}), c.rows) << c.name;
  }

  const RECT outside{1, 0, 3, 1};
  CDib empty;
  CDirectDrawSurface8 none;
  EXPECT_EQ(surface.Blt(nullptr, &dib, &outside, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(surface.Blt(nullptr, &empty, nullptr, 0), D3DERR_INVALIDCALL);
  // The cast picks the bitmap overload, since Blt also takes a texture and a bare nullptr would
  // not say which is meant.
  EXPECT_EQ(surface.Blt(nullptr, static_cast<const CDib*>(nullptr), nullptr, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(surface.Blt(nullptr, &dib, nullptr, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(none.Blt(nullptr, &dib, nullptr, 0), D3DERR_INVALIDCALL);
}

TEST_F(DeviceSurfacesTest, DrawingIntoATargetChangesItsPixelsAndTheBackBufferComesBack) {
  CDirect3DTexture texture;
  ASSERT_EQ(device.D3DXCreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, texture),
            D3D_OK);
  CDirectDrawSurface8 target, depth, small;
  ASSERT_EQ(texture.GetSurfaceLevel(0, target), D3D_OK);
  ASSERT_EQ(device.CreateDepthStencilSurface(4, 4, D3DFMT_D16, depth), D3D_OK);
  ASSERT_EQ(device.CreateDepthStencilSurface(2, 2, D3DFMT_D16, small), D3D_OK);
  CDirectDrawSurface8 image;
  ASSERT_EQ(device.CreateImageSurface(4, 4, D3DFMT_A8R8G8B8, image), D3D_OK);
  EXPECT_EQ(device.SetRenderTarget(image, nullptr), D3DERR_INVALIDCALL);  // not made for rendering
  EXPECT_EQ(device.SetRenderTarget(target, small), D3DERR_INVALIDCALL);   // depth smaller than the target
  EXPECT_EQ(device.SetRenderTarget(target, image), D3DERR_INVALIDCALL);   // no depth format

  CDirectDrawSurface8 held;
  // No depth buffer has been set yet, which is reported as not found rather than as an invalid
  // call.
  EXPECT_EQ(device.GetDepthStencilSurface(held), D3DERR_NOTFOUND);
  ASSERT_EQ(device.SetRenderTarget(target, depth), D3D_OK);
  D3DVIEWPORT9 viewport;
  ASSERT_EQ(device.GetViewport(&viewport), D3D_OK);
  EXPECT_EQ(viewport.Width, 4u);  // the viewport is the whole target
  ASSERT_EQ(device.GetRenderTarget(held), D3D_OK);
  EXPECT_EQ(held.GetInterface(), target.GetInterface());
  ASSERT_EQ(device.GetDepthStencilSurface(held), D3D_OK);
  EXPECT_EQ(held.GetInterface(), depth.GetInterface());

  ASSERT_EQ(device.BeginSceneBase(), D3D_OK);
  const RECT rects[1] = {{1, 1, 3, 3}};
  // A count of 0 with no rectangles clears the whole target. The next clear names one rectangle
  // and touches the colour only, so the depth buffer keeps what this one wrote.
  ASSERT_EQ(device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlue), D3D_OK);
  ASSERT_EQ(device.Clear(1, rects, D3DCLEAR_TARGET, kRed), D3D_OK);
  ASSERT_EQ(device.EndSceneBase(), D3D_OK);
  EXPECT_EQ(Rows(target, {{kRed, 'r'}, {kBlue, 'b'}}), (std::vector<std::string>{"bbbb", "brrb", "brrb", "bbbb"}));
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(depth.LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // The last of the 16 depth values of the 4 by 4 buffer; the far plane is all ones in 16 bits.
  EXPECT_EQ(static_cast<const WORD*>(locked.pBits)[15], 0xFFFF);  // cleared to the far plane
  depth.UnlockRect();

  // The record copies what the device draws into, and its depth buffer.
  CDirectDrawSurface8 copy, depthCopy;
  ASSERT_EQ(device.CreateImageSurface(2, 2, D3DFMT_A8R8G8B8, copy), D3D_OK);
  ASSERT_EQ(device.CreateDepthStencilSurface(2, 2, D3DFMT_D16, depthCopy), D3D_OK);
  const RECT middle{1, 1, 3, 3};
  // Needs the target still set, because the source is whatever the device is drawing into. The
  // middle 2 by 2 pixels are the red square, so the copy is red throughout.
  ASSERT_EQ(copy.CopySurface(&device, &middle), D3D_OK);
  EXPECT_EQ(Rows(copy, {{kRed, 'r'}}), (std::vector<std::string>{"rr", "rr"}));
  EXPECT_EQ(depthCopy.CopyZSurface(&device, nullptr), D3D_OK);
  EXPECT_EQ(copy.CopySurface(nullptr, nullptr), D3DERR_INVALIDCALL);

  // A null target returns the device to its back buffer and lets go of the depth buffer as well,
  // so none is found afterwards.
  ASSERT_EQ(device.SetRenderTarget(nullptr, nullptr), D3D_OK);
  EXPECT_EQ(device.GetDepthStencilSurface(held), D3DERR_NOTFOUND);
  CDirectDrawSurface8 back;
  ASSERT_EQ(device.GetBackBuffer(0, back), D3D_OK);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(back.GetDesc(&desc), D3D_OK);
  EXPECT_EQ(static_cast<int>(desc.Width), device.Width());
  EXPECT_EQ(static_cast<int>(desc.Height), device.Height());
  ASSERT_EQ(device.GetRenderTarget(held), D3D_OK);
  EXPECT_EQ(held.GetInterface(), back.GetInterface());
  // Naming the back buffer outright counts as having no separate target, so RenderTarget() is
  // null, just as after passing nullptr.
  EXPECT_EQ(device.SetRenderTarget(back, nullptr), D3D_OK);
  EXPECT_EQ(device.RenderTarget(), nullptr);
  EXPECT_EQ(device.GetBackBuffer(1, held), D3DERR_INVALIDCALL);
}

TEST_F(DeviceSurfacesTest, ASpriteLandsWhereItsTransformPutsIt) {
  CSprite8 sprite;
  ASSERT_EQ(device.CreateSprite(sprite), D3D_OK);
  CachableTextureC picture;
  picture.Adopt(SolidTexture(2, 1, kRed));
  CDirect3DTexture canvas;
  ASSERT_EQ(device.D3DXCreateTexture(6, 6, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, canvas), D3D_OK);
  CDirectDrawSurface8 target;
  ASSERT_EQ(canvas.GetSurfaceLevel(0, target), D3D_OK);

  // Outside a scene there is nothing to draw into.
  EXPECT_EQ(sprite.Draw(&picture, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFFu), D3DERR_INVALIDCALL);
  // The 2 by 1 picture is scaled, turned, then moved. Scaling by (2, 3) makes it 4 by 3, and
  // moving it by 1 fills columns 1 to 4 of rows 0 to 2. A quarter turn takes (x, y) to (-y, x), so
  // it spans x from -1 to 0 and y from 0 to 2; moved by (3, 1) it fills column 2 in rows 1 and 2.
  struct Case {
    const char* name;
    D3DXVECTOR2 scaling, centre;
    float rotation;
    D3DXVECTOR2 translation;
    std::vector<std::string> rows;
  };
  const float quarter = std::numbers::pi_v<float> / 2.0f;
  const Case cases[] = {
      {"moved", {1, 1}, {0, 0}, 0.0f, {3, 4}, {"......", "......", "......", "......", "...rr.", "......"}},
      {"scaled", {2, 3}, {0, 0}, 0.0f, {1, 0}, {".rrrr.", ".rrrr.", ".rrrr.", "......", "......", "......"}},
      // A quarter turn about the top-left corner stands the picture up, to the left of the corner.
      {"turned", {1, 1}, {0, 0}, quarter, {3, 1}, {"......", "..r...", "..r...", "......", "......", "......"}},
      {"cut", {1, 1}, {0, 0}, 0.0f, {5, 0}, {".....r", "......", "......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(device.SetRenderTarget(target, nullptr), D3D_OK);
    ASSERT_EQ(device.BeginSceneBase(), D3D_OK);
    ASSERT_EQ(device.Clear(0, nullptr, D3DCLEAR_TARGET, kBlue), D3D_OK);
    ASSERT_EQ(sprite.Draw(&picture, nullptr, &c.scaling, &c.centre, c.rotation, &c.translation, 0xFFFFFFFFu), D3D_OK);
    ASSERT_EQ(device.EndSceneBase(), D3D_OK);
    // The target is let go before its pixels are read and set again for the next case, whose clear
    // wipes this drawing.
    ASSERT_EQ(device.SetRenderTarget(nullptr, nullptr), D3D_OK);
    EXPECT_EQ(Rows(target, {{kRed, 'r'}, {kBlue, '.'}}), c.rows) << c.name;
  }

  // Half the picture, through a matrix, at half strength over blue.
  ASSERT_EQ(device.SetRenderTarget(target, nullptr), D3D_OK);
  ASSERT_EQ(device.BeginSceneBase(), D3D_OK);
  ASSERT_EQ(device.Clear(0, nullptr, D3DCLEAR_TARGET, kBlue), D3D_OK);
  D3DXMATRIX moved;
  D3DXMatrixTranslation(&moved, 2.0f, 2.0f, 0.0f);
  // The second texel alone, so one pixel is drawn at (2, 2) and its neighbour (3, 2) stays blue.
  const RECT half{1, 0, 2, 1};
  ASSERT_EQ(sprite.DrawTransform(&picture, &half, &moved, 0x80FFFFFFu), D3D_OK);
  const RECT outside{1, 0, 3, 1};
  EXPECT_EQ(sprite.DrawTransform(&picture, &outside, &moved, 0xFFFFFFFFu), D3DERR_INVALIDCALL);
  ASSERT_EQ(device.EndSceneBase(), D3D_OK);
  ASSERT_EQ(device.SetRenderTarget(nullptr, nullptr), D3D_OK);
  // Strength 0x80 is 128 of 255: red becomes 128 (0x80) and the blue beneath keeps 127 of 255
  // (0x7F), while the target stays opaque.
  EXPECT_EQ(PixelAt(target, 2, 2), 0xFF80007Fu);
  EXPECT_EQ(PixelAt(target, 3, 2), kBlue);

  // A picture blitted into the target stands at the destination's top-left, cut to it.
  ASSERT_EQ(device.SetRenderTarget(target, nullptr), D3D_OK);
  ASSERT_EQ(device.BeginSceneBase(), D3D_OK);
  ASSERT_EQ(device.Clear(0, nullptr, D3DCLEAR_TARGET, kBlue), D3D_OK);
  // One pixel wide and two high, for a picture two wide and one high. Blt does not stretch here:
  // the second texel is cut off and only (4, 5) turns red.
  const RECT place{4, 5, 5, 7};
  ASSERT_EQ(device.Blt(&place, &picture, 1.0f, false, 1.0f), D3D_OK);
  ASSERT_EQ(device.EndSceneBase(), D3D_OK);
  ASSERT_EQ(device.SetRenderTarget(nullptr, nullptr), D3D_OK);
  EXPECT_EQ(Rows(target, {{kRed, 'r'}, {kBlue, '.'}}),
            (std::vector<std::string>{"......", "......", "......", "......", "......", "....r."}));

  EXPECT_EQ(sprite.GetInterface()->Begin(), D3D_OK);
  // Begin and End must pair up: a second Begin and an End without a Begin are both refused.
  EXPECT_EQ(sprite.GetInterface()->Begin(), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite.GetInterface()->End(), D3D_OK);
  EXPECT_EQ(sprite.GetInterface()->End(), D3DERR_INVALIDCALL);
}

TEST_F(DeviceSurfacesTest, ARenderToTextureSceneDrawsIntoTheTextureAndGivesTheTargetBack) {
  CRenderToTexture8 helper;
  ASSERT_EQ(device.CreateRenderToSurface(4, 2, D3DFMT_A8R8G8B8, TRUE, D3DFMT_D16, helper), D3D_OK);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(helper.GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Width, 4u);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  CRenderToTexture8 none;
  // The colour format may not be a depth format, and when a depth buffer is asked for, its format
  // must be one.
  EXPECT_EQ(device.CreateRenderToSurface(4, 2, D3DFMT_D16, FALSE, D3DFMT_D16, none), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.CreateRenderToSurface(4, 2, D3DFMT_A8R8G8B8, TRUE, D3DFMT_A8R8G8B8, none), D3DERR_INVALIDCALL);

  CachableTextureC texture, wrongSize;
  texture.Adopt(SolidTexture(4, 2, kGreen, D3DUSAGE_RENDERTARGET));
  wrongSize.Adopt(SolidTexture(4, 4, kGreen, D3DUSAGE_RENDERTARGET));
  CSprite8 sprite;
  ASSERT_EQ(device.CreateSprite(sprite), D3D_OK);
  CachableTextureC dot;
  dot.Adopt(SolidTexture(1, 1, kRed));

  // The texture must match the helper's size: 4 by 4 is refused by a 4 by 2 helper. The refusal
  // opens no scene, so the next BeginScene succeeds.
  EXPECT_EQ(helper.BeginScene(&wrongSize, nullptr), D3DERR_INVALIDCALL);
  const D3DVIEWPORT9 right{2, 0, 2, 2, 0.0f, 1.0f};
  ASSERT_EQ(helper.BeginScene(&texture, &right), D3D_OK);
  EXPECT_EQ(helper.BeginScene(&texture, nullptr), D3DERR_INVALIDCALL);  // one scene at a time
  D3DVIEWPORT9 viewport;
  ASSERT_EQ(device.GetViewport(&viewport), D3D_OK);
  EXPECT_EQ(viewport.X, 2u);
  // Measured from the target's corner, not the viewport's: with the viewport starting at x = 2,
  // the dot still lands on column 3.
  const D3DXVECTOR2 at{3, 1};
  ASSERT_EQ(sprite.Draw(&dot, nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFFu), D3D_OK);
  ASSERT_EQ(helper.EndScene(), D3D_OK);
  EXPECT_EQ(helper.EndScene(), D3DERR_INVALIDCALL);

  CDirectDrawSurface8 top;
  ASSERT_EQ(texture->GetSurfaceLevel(0, top), D3D_OK);
  EXPECT_EQ(Rows(top, {{kRed, 'r'}, {kGreen, '.'}}), (std::vector<std::string>{"....", "...r"}));
  // The device draws into the back buffer again, with its whole viewport.
  EXPECT_EQ(device.RenderTarget(), nullptr);
  EXPECT_EQ(device.DepthTarget(), nullptr);
  ASSERT_EQ(device.GetViewport(&viewport), D3D_OK);
  EXPECT_EQ(static_cast<int>(viewport.Width), device.Width());
  EXPECT_FALSE(device.InScene());
}

TEST_F(DeviceSurfacesTest, AScenesEndMakesTheSmallerLevelsOfItsTextureAgain) {
  CRenderToTexture8 helper;
  ASSERT_EQ(device.CreateRenderToSurface(4, 2, D3DFMT_A8R8G8B8, FALSE, D3DFMT_UNKNOWN, helper), D3D_OK);
  auto texture = std::make_shared<CDirect3DTexture>();
  // Zero levels gives the full chain of 4x2, 2x1 and 1x1, and the drawing below goes into the
  // first.
  ASSERT_EQ(device.D3DXCreateTexture(4, 2, 0, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, *texture),
            D3D_OK);
  CachableTextureC held;
  held.Adopt(texture);
  ASSERT_EQ(helper.BeginScene(&held, nullptr), D3D_OK);
  const RECT halves[2] = {{0, 0, 2, 2}, {2, 0, 4, 2}};
  ASSERT_EQ(device.Clear(1, &halves[0], D3DCLEAR_TARGET, kRed), D3D_OK);
  ASSERT_EQ(device.Clear(1, &halves[1], D3DCLEAR_TARGET, kBlue), D3D_OK);
  // The smaller levels are rebuilt here, so they are read only after this call.
  ASSERT_EQ(helper.EndScene(), D3D_OK);
  CDirectDrawSurface8 middle, smallest;
  ASSERT_EQ(texture->GetSurfaceLevel(1, middle), D3D_OK);
  ASSERT_EQ(texture->GetSurfaceLevel(2, smallest), D3D_OK);
  EXPECT_EQ(PixelAt(middle, 0, 0), kRed);
  EXPECT_EQ(PixelAt(middle, 1, 0), kBlue);
  // The average of one red and one blue texel: 255 / 2 = 127.5 rounds up to 0x80 in both channels,
  // and alpha stays full.
  EXPECT_EQ(PixelAt(smallest, 0, 0), 0xFF800080u);
}

TEST_F(DeviceSurfacesTest, HelpersOutlivingTheirDeviceRefuseEveryCall) {
  CSprite8 sprite;
  CRenderToTexture8 helper;
  CachableTextureC picture;
  // Made by the fixture's device, which lives on, so the refusals below come from the helpers' own
  // device being gone and not from the picture.
  picture.Adopt(SolidTexture(2, 2, kRed, D3DUSAGE_RENDERTARGET));
  {
    // Destroyed at the end of this block while sprite and helper still hold their interfaces;
    // those must notice and refuse instead of reaching into the dead device.
    CDirect3DDevice8 gone;
    ASSERT_EQ(gone.CreateSprite(sprite), D3D_OK);
    ASSERT_EQ(gone.CreateRenderToSurface(2, 2, D3DFMT_A8R8G8B8, FALSE, D3DFMT_UNKNOWN, helper), D3D_OK);
  }
  EXPECT_EQ(sprite.Draw(&picture, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFFu), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite.GetInterface()->Begin(), D3DERR_INVALIDCALL);
  EXPECT_EQ(helper.BeginScene(&picture, nullptr), D3DERR_INVALIDCALL);
}

}  // namespace

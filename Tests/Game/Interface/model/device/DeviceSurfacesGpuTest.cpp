// Drawing into surfaces on the offscreen GL device: the target's pixels come back from the device,
// and a texture drawn into shows what was drawn when it is drawn itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Host/Video.h"
#include "Image/Image.h"
#include "Support/HeadlessDisplayFixture.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Direct3DTexture.h"
#include "model/device/DirectDrawSurface.h"
#include "model/device/Display.h"
#include "model/device/SpriteRecords.h"

namespace {

// Checks on the offscreen video device that drawing redirected into a texture reaches that texture
// and survives being drawn onward to the frame. The fixture starts video before a test body runs
// and stops it afterwards, so the display and textures held as test locals are released first.
// Both tests fill a green canvas, draw into it, read its pixels back through a lock, then blit it
// into the frame and read that. The colours are opaque ARGB, so pixels compare as whole words.
constexpr DWORD kRed = 0xFFFF0000u;
constexpr DWORD kGreen = 0xFF00FF00u;
constexpr DWORD kBlue = 0xFF0000FFu;

class DeviceSurfacesGpuTest : public Support::HeadlessDisplayTest {
 protected:
  // ASSERT cannot be used in a constructor, so the outcome is kept in mStarted and each test
  // asserts it before it touches a device.
  DeviceSurfacesGpuTest() {
    std::string problem;
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
  }
  ~DeviceSurfacesGpuTest() override { Platform::Video::Stop(); }

  static DWORD PixelAt(CDirectDrawSurface8& surface, int x, int y) {
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(surface.LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Pitch is in bytes and a pixel takes four, so with a 32-byte pitch the pixel (5, 4) is word 4
    // * 32 / 4 + 5 = 37. If pBits is still null the result is 0, which matches none of the
    // expected colours.
    const DWORD pixel = locked.pBits ? static_cast<const DWORD*>(locked.pBits)[y * locked.Pitch / 4 + x] : 0;
    surface.UnlockRect();
    return pixel;
  }

  std::shared_ptr<CDirect3DTexture> SolidTexture(CDirect3DDevice8& device, UINT side, DWORD colour, DWORD usage) {
    auto texture = std::make_shared<CDirect3DTexture>();
    EXPECT_EQ(device.D3DXCreateTexture(side, side, 1, usage, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, *texture), D3D_OK);
    CDirectDrawSurface8 top;
    EXPECT_EQ(texture->GetSurfaceLevel(0, top), D3D_OK);
    EXPECT_EQ(device.FillSurface(top, nullptr, colour), D3D_OK);
    return texture;
  }

  bool mStarted = false;
};

TEST_F(DeviceSurfacesGpuTest, ATextureDrawnIntoOnTheDeviceHoldsTheDrawingAndShowsIt) {
  ASSERT_TRUE(mStarted);
  CDisplay display;
  ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  CDirect3DDevice8& device = *display.Get3DDevice8();
  device.SetWidth(32);
  device.SetHeight(24);

  CachableTextureC canvas, dot;
  canvas.Adopt(SolidTexture(device, 8, kGreen, D3DUSAGE_RENDERTARGET));
  dot.Adopt(SolidTexture(device, 2, kRed, 0));
  CRenderToTexture8 helper;
  ASSERT_EQ(device.CreateRenderToSurface(8, 8, D3DFMT_A8R8G8B8, TRUE, D3DFMT_D16, helper), D3D_OK);
  CSprite8 sprite;
  ASSERT_EQ(device.CreateSprite(sprite), D3D_OK);

  // The canvas keeps its green where nothing is drawn; a blue strip at its top, red at (5, 4).
  ASSERT_EQ(helper.BeginScene(&canvas, nullptr), D3D_OK);
  const RECT strip{0, 0, 8, 1};
  ASSERT_EQ(device.Clear(1, &strip, D3DCLEAR_TARGET, kBlue), D3D_OK);
  // The dot is two pixels a side, so from here it covers columns 5 to 6 and rows 4 to 5; the green
  // checks at (4, 4) and (7, 6) sit just outside it.
  const D3DXVECTOR2 at{5, 4};
  ASSERT_EQ(sprite.Draw(&dot, nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFFu), D3D_OK);
  ASSERT_EQ(helper.EndScene(), D3D_OK);

  CDirectDrawSurface8 top;
  ASSERT_EQ(canvas->GetSurfaceLevel(0, top), D3D_OK);
  EXPECT_EQ(PixelAt(top, 3, 0), kBlue);
  EXPECT_EQ(PixelAt(top, 3, 1), kGreen);
  EXPECT_EQ(PixelAt(top, 5, 4), kRed);
  EXPECT_EQ(PixelAt(top, 6, 5), kRed);
  EXPECT_EQ(PixelAt(top, 4, 4), kGreen);
  EXPECT_EQ(PixelAt(top, 7, 6), kGreen);

  // The canvas drawn on the frame shows the drawing, and the back buffer holds the frame.
  device.SetBackgroundColor(0, 0, 0);
  ASSERT_EQ(device.BeginScene(), D3D_OK);
  ASSERT_EQ(device.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  // The same size as the canvas, so each canvas pixel lands 10 further right and down: the red (5,
  // 4) at (15, 14), the blue (3, 0) at (13, 10).
  const RECT place{10, 10, 18, 18};
  ASSERT_EQ(device.Blt(&place, &canvas, 1.0f, false, 1.0f), D3D_OK);
  ASSERT_EQ(device.EndScene(), D3D_OK);
  Image::Picture frame;
  ASSERT_EQ(device.ReadFrame(frame), D3D_OK);
  EXPECT_EQ(frame.At(15, 14), kRed);
  EXPECT_EQ(frame.At(13, 10), kBlue);
  EXPECT_EQ(frame.At(13, 12), kGreen);
  EXPECT_EQ(frame.At(2, 2), 0xFF000000u);
  CDirectDrawSurface8 back;
  ASSERT_EQ(device.GetBackBuffer(0, back), D3D_OK);
  EXPECT_EQ(PixelAt(back, 15, 14), kRed);
  EXPECT_EQ(PixelAt(back, 2, 2), 0xFF000000u);
}

TEST_F(DeviceSurfacesGpuTest, TheTargetChangesWithinAScene) {
  ASSERT_TRUE(mStarted);
  CDisplay display;
  ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  CDirect3DDevice8& device = *display.Get3DDevice8();
  device.SetWidth(16);
  device.SetHeight(16);
  CachableTextureC canvas;
  canvas.Adopt(SolidTexture(device, 4, kGreen, D3DUSAGE_RENDERTARGET));
  CDirectDrawSurface8 top;
  ASSERT_EQ(canvas->GetSurfaceLevel(0, top), D3D_OK);

  ASSERT_EQ(device.BeginScene(), D3D_OK);
  // The target has not been switched yet, so this blue goes to the back buffer; the canvas must
  // still be green at (0, 0) when the test ends.
  ASSERT_EQ(device.Clear(0, nullptr, D3DCLEAR_TARGET, kBlue), D3D_OK);
  ASSERT_EQ(device.SetRenderTarget(top, nullptr), D3D_OK);
  const RECT corner{3, 3, 4, 4};
  ASSERT_EQ(device.Clear(1, &corner, D3DCLEAR_TARGET, kRed), D3D_OK);
  ASSERT_EQ(device.SetRenderTarget(nullptr, nullptr), D3D_OK);
  // Drawn the moment the target is left: the canvas is whole when it is drawn in the same scene.
  EXPECT_EQ(PixelAt(top, 3, 3), kRed);
  // The canvas is 4 by 4, so its red corner pixel (3, 3) lands on (11, 11) and its green (0, 0) on
  // (8, 8).
  const RECT place{8, 8, 12, 12};
  ASSERT_EQ(device.Blt(&place, &canvas, 1.0f, false, 1.0f), D3D_OK);
  ASSERT_EQ(device.EndScene(), D3D_OK);

  Image::Picture frame;
  ASSERT_EQ(device.ReadFrame(frame), D3D_OK);
  EXPECT_EQ(frame.At(0, 0), kBlue);
  EXPECT_EQ(frame.At(8, 8), kGreen);
  EXPECT_EQ(frame.At(11, 11), kRed);
  EXPECT_EQ(PixelAt(top, 0, 0), kGreen);
}

}  // namespace

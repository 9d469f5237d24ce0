/*
 * Exercises CDisplay without a real screen: the adapter and defaults it reports, the modes it
 * accepts or refuses, device loss, gamma, and the scoped locks. Tests that need another adapter
 * write the configuration returned by HeadlessDisplay() and then build a CDisplay from it; a
 * running display is changed through ApplyConfig or SetMode. While a display lives, gpDisplay and
 * gpRenderer point at it and its device, so tests can reach the renderer through them. Static
 * assertions check at compile time that the locks and the display cannot be copied.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "Support/HeadlessDisplayFixture.h"
#include "Support/LockProbe.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/DirectDrawLock.h"
#include "model/device/Display.h"
#include "model/device/ObjectLock.h"

namespace {

// A copied lock would release the same hold twice, once from each destructor.
static_assert(!std::is_copy_constructible_v<CDirectDrawLock>);
static_assert(!std::is_copy_assignable_v<CDirectDrawLock>);
static_assert(!std::is_copy_constructible_v<ObjectLock>);
static_assert(!std::is_copy_assignable_v<ObjectLock>);
static_assert(!std::is_copy_constructible_v<CDisplay>);

using DisplayTest = Support::HeadlessDisplayTest;
using Support::FreeForOthers;

}  // namespace

TEST_F(DisplayTest, DefaultsComeFromTheHeadlessBackendAndTheGlobalsFollowTheDisplay) {
  {
    // The inner scope ends the display's life before the last two checks, which need its
    // destructor to have cleared the globals.
    CDisplay display;
    EXPECT_EQ(gpDisplay, &display);
    EXPECT_EQ(gpRenderer, display.Get3DDevice8());
    EXPECT_TRUE(display.CanRunHWAccelerated());
    EXPECT_EQ(display.GetTotalVRAM(), 256u * 1024 * 1024);
    EXPECT_GT(display.GetTotalVRAM(), 12582912u);
    EXPECT_EQ(display.Width(), 1024);
    EXPECT_EQ(display.Height(), 768);
    EXPECT_FALSE(display.IsFullScreenMode());
    EXPECT_EQ(display.BackBufferFormat(), D3DFMT_X8R8G8B8);
    EXPECT_TRUE(display.IsDeviceReady());
    // This pointer is null while the device counts as ready, so it cannot serve as a readiness
    // check.
    EXPECT_EQ(display.GetDXDevice8(), nullptr);
    EXPECT_EQ(display.FullScreenRect(), CRect(0, 0, 1024, 768));
    EXPECT_EQ(gpRenderer->Width(), 1024);
  }
  EXPECT_EQ(gpDisplay, nullptr);
  EXPECT_EQ(gpRenderer, nullptr);
}

TEST_F(DisplayTest, ConfiguredAdapterIsWhatTheFrontEndReads) {
  DXWrap::DisplayConfig& config = DXWrap::HeadlessDisplay();
  config.vendorId = 0x1002;
  config.pixelShaderVersion = D3DPS_VERSION(3, 0);
  config.hardwareAccelerated = false;
  config.totalVideoMemory = 12582912;
  config.screenWidth = 800;
  config.screenHeight = 600;
  CDisplay display;
  EXPECT_EQ(display.GetAdapterVendorID(), 0x1002u);
  EXPECT_EQ(display.GetAdapterInfo()->identifier.VendorId, 0x1002u);
  // The pixel-shader major version is the second byte of the version word.
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&display.GetCaps()->PixelShaderVersion)[1], 3);
  EXPECT_FALSE(display.CanRunHWAccelerated());
  EXPECT_EQ(display.GetTotalVRAM(), 12582912u);
  EXPECT_EQ(display.Width(), 800);

  // The change is made on a copy, so only ApplyConfig can carry it into the running display.
  // Fields left alone, such as the pixel shader version, must come through unchanged.
  DXWrap::DisplayConfig changed = config;
  changed.totalVideoMemory = 64u << 20;
  changed.hardwareAccelerated = true;
  display.ApplyConfig(changed);
  EXPECT_EQ(display.GetTotalVRAM(), 64u << 20);
  EXPECT_TRUE(display.CanRunHWAccelerated());
  EXPECT_EQ(gpRenderer->GetCaps().PixelShaderVersion, D3DPS_VERSION(3, 0));
}

TEST_F(DisplayTest, SetModeSwitchesToFullScreenAndTheWindowedFlagPicksTheModeInUse) {
  CDisplay display;
  ASSERT_EQ(display.SetMode(SCREENMODE_800X600, BITDEPTH_32, false, true, D3DSWAPEFFECT_FLIP), D3D_OK);
  EXPECT_TRUE(display.IsFullScreenMode());
  EXPECT_TRUE(display.IsInFrontEnd());
  EXPECT_EQ(display.GetSwapEffect(), D3DSWAPEFFECT_FLIP);
  EXPECT_EQ(display.Width(), 800);
  EXPECT_EQ(display.Height(), 600);
  EXPECT_EQ(display.FullScreenRect(), CRect(0, 0, 800, 600));
  EXPECT_EQ(display.BackBufferFormat(), D3DFMT_X8R8G8B8);
  EXPECT_EQ(gpRenderer->Width(), 800);

  // Leaving full screen changes which size Width reports but keeps the selected mode:
  // FullScreenRect still gives 800 x 600.
  display.RestoreSelectedMode(nullptr);
  EXPECT_FALSE(display.IsFullScreenMode());
  EXPECT_EQ(display.Width(), 1024);  // the desktop again
  EXPECT_EQ(display.FullScreenRect(), CRect(0, 0, 800, 600));

  ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_16, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
  EXPECT_EQ(display.BackBufferFormat(), D3DFMT_R5G6B5);
  EXPECT_FALSE(display.IsInFrontEnd());
}

TEST_F(DisplayTest, SetModeRefusesModesTheScreenOrTheVideoMemoryCannotHold) {
  // This is 1,920,000 bytes. At 32 bits the two buffers need 3,840,000, so SetMode refuses; forced
  // down to 16 bits they fit exactly.
  DXWrap::HeadlessDisplay().totalVideoMemory = 2u * 800 * 600 * 2;  // two 16-bit 800x600 buffers
  CDisplay display;
  EXPECT_FALSE(display.IsModeAvailable(SCREENMODE_1280X1024));
  // The mode is judged before the memory: 1280 x 1024 at 32 bits would not fit either, yet the
  // answer is D3DERR_NOTAVAILABLE.
  EXPECT_EQ(display.SetMode(SCREENMODE_1280X1024, BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD),
            D3DERR_NOTAVAILABLE);
  EXPECT_EQ(display.SetMode(static_cast<ScreenModeE>(9), BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD),
            D3DERR_NOTAVAILABLE);
  EXPECT_EQ(display.SetMode(SCREENMODE_800X600, BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD),
            D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_FALSE(display.IsFullScreenMode());  // nothing changed

  // The start-up retry: force the game depth down, then the same call succeeds.
  display.ForceToGameBitDepth(16, SCREENMODE_800X600);
  // The call still asks for 32 bits; the forced depth wins, as the back buffer format shows.
  EXPECT_EQ(display.SetMode(SCREENMODE_800X600, BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
  EXPECT_EQ(display.BackBufferFormat(), D3DFMT_R5G6B5);

  DXWrap::HeadlessDisplay().totalVideoMemory = 0;
  CDisplay noMemory;
  EXPECT_LT(noMemory.SetMode(SCREENMODE_640X480, BITDEPTH_16, false, false, D3DSWAPEFFECT_DISCARD), 0);
}

TEST_F(DisplayTest, ReleasedOrLostDeviceIsNotReadyUntilTheNextMode) {
  CDisplay display;
  display.SetDeviceLost(true);
  EXPECT_FALSE(display.IsDeviceReady());
  // The lost flag is cleared first, so the second not-ready answer comes from Release alone.
  display.SetDeviceLost(false);
  display.Release();
  EXPECT_FALSE(display.IsDeviceReady());
  ASSERT_EQ(display.SetMode(SCREENMODE_800X600, BITDEPTH_32, false, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  EXPECT_TRUE(display.IsDeviceReady());
}

TEST_F(DisplayTest, GammaLevelsReachTheDevice) {
  CDisplay display;
  display.Get3DDevice8()->AdjustGamma(0.5f, 1.0f, 1.5f, 2.0f);
  const float* levels = display.Get3DDevice8()->GetGammaLevels();
  EXPECT_FLOAT_EQ(levels[0], 0.5f);
  EXPECT_FLOAT_EQ(levels[3], 2.0f);
}

TEST_F(DisplayTest, DirectDrawLockHoldsTheDisplaysLockForItsScope) {
  CDisplay display;
  {
    CDirectDrawLock lock(&display);
    EXPECT_EQ(lock.GetDisplay(), &display);
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_FALSE(FreeForOthers(*display.GetLock()));
    lock.Unlock();
    EXPECT_TRUE(FreeForOthers(*display.GetLock()));
    // Taken again so that the scope ends with the lock held and the release seen after it is the
    // destructor's work.
    lock.Lock();
    EXPECT_FALSE(FreeForOthers(*display.GetLock()));
  }
  EXPECT_TRUE(FreeForOthers(*display.GetLock()));
}

TEST(ObjectLockTest, HoldsTheObjectForItsScope) {
  CCriticalSection section;
  {
    ObjectLock lock(&section);
    EXPECT_FALSE(FreeForOthers(section));
  }
  EXPECT_TRUE(FreeForOthers(section));
}

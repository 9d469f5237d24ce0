#pragma once
// The display of the wrapper library (one program-wide instance, gpDisplay): the adapter, the
// display modes, the device and its lock. On this platform it is the headless display: what it
// reports comes from DXWrap::HeadlessDisplay() and can be changed by tests.
#include <map>
#include <memory>

#include "D3D/D3D9Types.h"
#include "DXWrap/HeadlessDisplay.h"
#include "Mfc/CCriticalSection.h"
#include "Mfc/CRect.h"
#include "Win32/WinTypes.h"

class CDirect3DDevice8;
struct IDirect3DDevice9;

// The screen resolutions of the render settings, smallest first; the front
// end always runs in 800 x 600.
enum ScreenModeE : DWORD {
  SCREENMODE_640X480 = 0,
  SCREENMODE_800X600 = 1,
  SCREENMODE_1024X768 = 2,
  SCREENMODE_1152X864 = 3,
  SCREENMODE_1280X960 = 4,
  SCREENMODE_1280X1024 = 5,
  SCREENMODE_1600X1200 = 6,
};
inline constexpr DWORD kScreenModes = 7;
// The modes a player can choose for a round, smallest first.
inline constexpr ScreenModeE kOfferedScreenModes[] = {SCREENMODE_800X600, SCREENMODE_1152X864, SCREENMODE_1280X1024,
                                                      SCREENMODE_1600X1200};

// The width and height of a mode in pixels; false for a mode this program does not know.
bool ScreenModeSize(ScreenModeE mode, UINT& width, UINT& height);

// The largest screen mode that video memory of that many bytes carries with
// dynamic cameras.
ScreenModeE LargestModeForVideoMemory(DWORD videoMemory);

// The colour depths of the render settings.
enum BitDepthE : DWORD {
  BITDEPTH_16 = 0,
  BITDEPTH_32 = 1,
};

// The device's capabilities; the front end reads the Direct3D record they begin with.
struct CD3DCaps : D3DCAPS9 {};

struct DisplayAdapterInfo {
  UINT adapterOrdinal = 0;
  D3DADAPTER_IDENTIFIER9 identifier{};
};

struct DisplayDeviceCombo {
  D3DDEVTYPE deviceType = D3DDEVTYPE_HAL;
  D3DFORMAT adapterFormat = D3DFMT_UNKNOWN;
  D3DFORMAT backBufferFormat = D3DFMT_UNKNOWN;
  bool windowed = false;
};

// The settings of one side (windowed or full screen); the pointers are the display's own.
struct DisplayModeSettings {
  DisplayAdapterInfo* adapterInfo = nullptr;
  DisplayDeviceCombo* deviceCombo = nullptr;
  D3DDISPLAYMODE displayMode{};
};

struct DisplaySettings {
  bool windowed = true;
  DisplayModeSettings windowedMode;
  DisplayModeSettings fullScreenMode;

  const DisplayModeSettings& InUse() const { return windowed ? windowedMode : fullScreenMode; }
};

class CDisplay {
 public:
  // Starts windowed on the desktop, from the headless configuration; becomes gpDisplay and its
  // device gpRenderer.
  CDisplay();
  ~CDisplay();
  CDisplay(const CDisplay&) = delete;
  CDisplay& operator=(const CDisplay&) = delete;

  // Takes the adapter's facts (identity, capabilities, video memory, acceleration) from the
  // configuration; the mode in use stays.
  void ApplyConfig(const DXWrap::DisplayConfig& config);

  // The mode in use is the windowed one while the windowed flag is set, else the full-screen one.
  DisplayAdapterInfo* GetAdapterInfo() const { return mSettings.InUse().adapterInfo; }
  DWORD GetAdapterVendorID() const;
  int Width() const { return static_cast<int>(mSettings.InUse().displayMode.Width); }
  int Height() const { return static_cast<int>(mSettings.InUse().displayMode.Height); }
  // 0 (D3DFMT_UNKNOWN) when the mode in use has no device combination.
  D3DFORMAT BackBufferFormat() const;
  const DisplaySettings& GetSettings() const { return mSettings; }

  IDirect3DDevice9* GetDXDevice8() const { return nullptr; }
  CD3DCaps* GetCaps() { return &mCaps; }
  CCriticalSection* GetLock() { return &mLock; }
  bool IsInFrontEnd() const { return mInFrontEnd; }
  bool CanRunHWAccelerated() const { return mHardwareAccelerated; }
  bool IsFrontEndAATurnedOn() const { return mFrontEndAntiAliasing; }
  DWORD GetTotalVRAM() const { return mTotalVideoMemory; }
  // False when the video backend could not start; it has said why on stderr.
  bool IsVideoStarted() const { return mVideoStarted; }
  // The device's last frame: the polygons and the vertices of its 3-D draws (0 without a device).
  void GetStats(DWORD& polygons, DWORD& vertices) const;
  // The video memory the mode in use takes for its front, back and depth buffers (4 bytes a pixel).
  DWORD UsedVideoMem() const;

  // Switches to a mode: full screen unless `windowed`. Fails with D3DERR_NOTAVAILABLE for a mode
  // that is unknown or larger than the screen, and with D3DERR_OUTOFVIDEOMEMORY when the video
  // memory cannot hold its front and back buffers. A depth forced for the mode overrides `depth`.
  HRESULT SetMode(ScreenModeE mode, BitDepthE depth, bool windowed, bool frontEnd, D3DSWAPEFFECT swapEffect);
  bool IsModeAvailable(ScreenModeE mode) const;
  // Whether the screen shows the mode and the video memory holds its buffers at
  // the depth: a front and a back buffer, and with dynamic cameras (not
  // `staticCameras`) a depth buffer too.
  bool IsModeAvailable(ScreenModeE mode, BitDepthE depth, bool staticCameras) const;
  // Later mode changes to `mode` use `bits` (16 or 32) whatever depth they ask for.
  void ForceToGameBitDepth(int bits, ScreenModeE mode);
  // Back to the desktop: windowed again.
  void RestoreSelectedMode(HWND window);
  // (0, 0) to the full-screen mode's size; the screen's size before any full-screen mode is set.
  CRect FullScreenRect() const;
  bool IsFullScreenMode() const { return !mSettings.windowed; }
  // False once the device is released, or while a test has it lost.
  bool IsDeviceReady() const { return !mReleased && !mDeviceLost; }
  bool IsHardware() const { return mHardwareAccelerated; }
  D3DSWAPEFFECT GetSwapEffect() const { return mSwapEffect; }
  CDirect3DDevice8* Get3DDevice8() { return mDevice.get(); }
  // Lets the device go; the next successful SetMode takes it up again.
  void Release();

  // An adapter whose grass shader draws wrongly; none here unless a test says so.
  bool HasShaderAdapterQuirk() const { return mShaderAdapterQuirk; }
  void SetShaderAdapterQuirk(bool quirk) { mShaderAdapterQuirk = quirk; }

  // Test controls of the device state.
  void SetDeviceLost(bool lost) { mDeviceLost = lost; }
  void SetInFrontEnd(bool inFrontEnd) { mInFrontEnd = inFrontEnd; }

 private:
  void UseDesktop();
  void FitDeviceToMode();

  DXWrap::DisplayConfig mConfig;
  DisplayAdapterInfo mAdapter;
  DisplayDeviceCombo mWindowedCombo;
  DisplayDeviceCombo mFullScreenCombo;
  DisplaySettings mSettings;
  CD3DCaps mCaps{};
  CCriticalSection mLock;
  bool mInFrontEnd = false;
  bool mHardwareAccelerated = true;
  bool mFrontEndAntiAliasing = false;
  DWORD mTotalVideoMemory = 0;
  bool mVideoStarted = true;
  bool mReleased = false;
  bool mDeviceLost = false;
  bool mShaderAdapterQuirk = false;
  D3DSWAPEFFECT mSwapEffect = D3DSWAPEFFECT_DISCARD;
  std::map<ScreenModeE, int> mForcedBits;
  std::unique_ptr<CDirect3DDevice8> mDevice;
};

// The program-wide display: the one the main frame holds, null while there is none.
extern CDisplay* gpDisplay;

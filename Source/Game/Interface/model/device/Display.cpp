/*
 * Keeps the mode in use and the adapter's facts, and fits the renderer and the video backend to
 * them. The constructor reads the backend's configuration, takes the desktop as a windowed mode,
 * and only then connects the device, which needs the size and the capabilities. SetMode checks a
 * mode against the screen and the video memory before it changes anything. Width, height and
 * formats are read through the settings' windowed or full-screen side, whichever the windowed flag
 * picks.
 */
#include "model/device/Display.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "D3D/GlDevice.h"
#include "DXWrap/MemorySurface.h"
#include "Host/Video.h"
#include "model/device/Direct3DDevice8.h"

CDisplay* gpDisplay = nullptr;

namespace {

struct ModeSize {
  UINT width;
  UINT height;
};

// Indexed by the value of ScreenModeE, so the rows must keep the enum's order; the assertion below
// checks their number only.
constexpr ModeSize kModeSizes[] = {{640, 480},  {800, 600},   {1024, 768}, {1152, 864},
                                   {1280, 960}, {1280, 1024}, {1600, 1200}};
static_assert(std::size(kModeSizes) == kScreenModes);
constexpr UINT kRefreshRate = 60;

// The configuration with what the video backend says of its device. A backend that cannot start
// says why (its one reason), and the display reports no video memory.
DXWrap::DisplayConfig ConfigOfVideo(bool& started) {
  DXWrap::DisplayConfig config = DXWrap::HeadlessDisplay();
  std::string problem;
  started = Platform::Video::Start(problem);
  if (!started) {
    std::fprintf(stderr, "quillon: %s\n", problem.c_str());
    // With no video memory the buffers of a known mode can never fit, so SetMode refuses it.
    config.totalVideoMemory = 0;
  } else if (const Platform::D3D::GlDevice* device = Platform::Video::Device()) {
    config.description = device->Renderer();
    config.hardwareAccelerated = !device->IsSoftware();
  }
  return config;
}

bool ModeSizeOf(ScreenModeE mode, ModeSize* size) {
  // The enum's values are unsigned, so this one comparison keeps the index inside the table.
  if (mode >= std::size(kModeSizes)) return false;
  *size = kModeSizes[mode];
  return true;
}

D3DFORMAT FormatOfBits(int bits) { return bits == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8; }
unsigned BytesPerPixel(D3DFORMAT format) { return format == D3DFMT_R5G6B5 ? 2 : 4; }

}  // namespace

CDisplay::CDisplay() : mDevice(std::make_unique<CDirect3DDevice8>()) {
  // Comes before UseDesktop, which takes the screen's size and the acceleration flag from what is
  // stored here.
  ApplyConfig(ConfigOfVideo(mVideoStarted));
  // No full-screen mode until one is set: its adapter is known, its mode and combination not.
  mSettings.fullScreenMode.adapterInfo = &mAdapter;
  UseDesktop();
  mDevice->CreateFromDD(this, Width(), Height());
  gpDisplay = this;
  gpRenderer = mDevice.get();
}

CDisplay::~CDisplay() {
  // The globals are cleared only while they still name this display and its device, so a display
  // made later keeps its place.
  if (gpRenderer == mDevice.get()) gpRenderer = nullptr;
  if (gpDisplay == this) gpDisplay = nullptr;
}

void CDisplay::ApplyConfig(const DXWrap::DisplayConfig& config) {
  mConfig = config;
  D3DADAPTER_IDENTIFIER9& id = mAdapter.identifier;
  id = D3DADAPTER_IDENTIFIER9{};
  // The record was zeroed above and the copy stops one byte short, so a long description is cut
  // but still ends in a zero.
  std::strncpy(id.Description, config.description.c_str(), sizeof(id.Description) - 1);
  std::strncpy(id.Driver, "headless", sizeof(id.Driver) - 1);
  id.VendorId = config.vendorId;
  id.DeviceId = config.deviceId;

  mCaps = CD3DCaps{};
  mCaps.DeviceType = config.hardwareAccelerated ? D3DDEVTYPE_HAL : D3DDEVTYPE_REF;
  mCaps.VertexShaderVersion = config.vertexShaderVersion;
  mCaps.PixelShaderVersion = config.pixelShaderVersion;
  // What the device takes: surfaces and textures live in memory up to their largest side (and
  // the video device's, where there is one); one texture, stage 0's, is drawn at a time.
  const Platform::D3D::GlDevice* device = Platform::Video::Device();
  DWORD side = DXWrap::MemorySurface::kLargestSide;
  // A negative side is raised to 0 before the cast; as a DWORD it would turn into a huge one and
  // the limit would be lost.
  if (device != nullptr) side = std::min(side, static_cast<DWORD>(std::max(device->MaxTextureSide(), 0)));
  mCaps.MaxTextureWidth = side;
  mCaps.MaxTextureHeight = side;
  mCaps.MaxSimultaneousTextures = 1;
  mCaps.MaxTextureBlendStages = CDirect3DDevice8::kTextureStages;
  mCaps.MaxStreams = kD3DMaxStreams;
  mCaps.MaxActiveLights = CDirect3DDevice8::kMostActiveLights;
  mCaps.MaxPrimitiveCount = Render3D::kMostVerticesPerDraw / 3;
  mCaps.MaxVertexIndex = Render3D::kMostVerticesPerDraw - 1;
  mCaps.NumSimultaneousRTs = 1;

  mHardwareAccelerated = config.hardwareAccelerated;
  mFrontEndAntiAliasing = config.frontEndAntiAliasing;
  mTotalVideoMemory = config.totalVideoMemory;
  // The device keeps its own copy of the capabilities, so it takes them again once they are all
  // filled in.
  if (mDevice) mDevice->RefreshCaps();
}

void CDisplay::GetStats(DWORD& polygons, DWORD& vertices) const {
  polygons = 0;
  vertices = 0;
  if (!mDevice) return;
  for (const DrawRecord& draw : mDevice->LastFrame().draws) {
    if (draw.kind != DrawKind::Primitive) continue;
    polygons += draw.primitiveCount;
    vertices += draw.vertexCount;
  }
}

DWORD CDisplay::UsedVideoMem() const {
  constexpr std::uint64_t kBuffers = 3;
  constexpr std::uint64_t kBytesPerPixel = 4;
  const std::uint64_t pixels = static_cast<std::uint64_t>(Width()) * static_cast<std::uint64_t>(Height());
  // 800 x 600 takes 480000 * 3 * 4 = 5760000 bytes. The sum is made in 64 bits and held to the
  // largest DWORD instead of wrapping.
  return static_cast<DWORD>(std::min<std::uint64_t>(pixels * kBuffers * kBytesPerPixel, 0xFFFFFFFFu));
}

DWORD CDisplay::GetAdapterVendorID() const {
  const DisplayAdapterInfo* adapter = GetAdapterInfo();
  return adapter ? adapter->identifier.VendorId : 0;
}

D3DFORMAT CDisplay::BackBufferFormat() const {
  const DisplayDeviceCombo* combo = mSettings.InUse().deviceCombo;
  return combo ? combo->backBufferFormat : D3DFMT_UNKNOWN;
}

bool CDisplay::IsModeAvailable(ScreenModeE mode) const {
  ModeSize size;
  return ModeSizeOf(mode, &size) && size.width <= static_cast<UINT>(mConfig.screenWidth) &&
         size.height <= static_cast<UINT>(mConfig.screenHeight);
}

bool CDisplay::IsModeAvailable(ScreenModeE mode, BitDepthE depth, bool staticCameras) const {
  ModeSize size;
  if (!IsModeAvailable(mode) || !ModeSizeOf(mode, &size)) return false;
  const unsigned long long buffers = staticCameras ? 2 : 3;
  const unsigned long long bytes = depth == BITDEPTH_32 ? 4 : 2;
  // 1024 x 768 at 32 bits with dynamic cameras needs 3 * 4 * 786432 = 9437184 bytes. The 64-bit
  // factors come first, so the whole product is 64 bits wide.
  return buffers * bytes * size.width * size.height <= mTotalVideoMemory;
}

bool ScreenModeSize(ScreenModeE mode, UINT& width, UINT& height) {
  ModeSize size{};
  if (!ModeSizeOf(mode, &size)) return false;
  width = size.width;
  height = size.height;
  return true;
}

ScreenModeE LargestModeForVideoMemory(DWORD videoMemory) {
  // The steps are 64, 32 and 16 MiB, tested from the largest down because more memory passes the
  // smaller tests too.
  if (videoMemory >= 0x4000000) return SCREENMODE_1600X1200;
  if (videoMemory >= 0x2000000) return SCREENMODE_1280X1024;
  if (videoMemory >= 0x1000000) return SCREENMODE_1152X864;
  return SCREENMODE_800X600;
}

void CDisplay::ForceToGameBitDepth(int bits, ScreenModeE mode) { mForcedBits[mode] = bits; }

HRESULT CDisplay::SetMode(ScreenModeE mode, BitDepthE depth, bool windowed, bool frontEnd, D3DSWAPEFFECT swapEffect) {
  ModeSize size;
  // This check and the memory check below come before any member changes, so a refused mode leaves
  // the one in use as it was.
  if (!IsModeAvailable(mode) || !ModeSizeOf(mode, &size)) return D3DERR_NOTAVAILABLE;
  const auto forced = mForcedBits.find(mode);
  // A depth forced for this mode wins over the one asked for; FormatOfBits then takes anything but
  // 16 as 32.
  const int bits = forced != mForcedBits.end() ? forced->second : depth == BITDEPTH_16 ? 16 : 32;
  const D3DFORMAT format = FormatOfBits(bits);
  // A front and a back buffer.
  const unsigned long long needed = 2ull * size.width * size.height * BytesPerPixel(format);
  // 1600 x 1200 at 32 bits needs 2 * 1920000 * 4 = 15360000 bytes.
  if (needed > mTotalVideoMemory) return D3DERR_OUTOFVIDEOMEMORY;

  DisplayDeviceCombo& combo = windowed ? mWindowedCombo : mFullScreenCombo;
  combo = {mHardwareAccelerated ? D3DDEVTYPE_HAL : D3DDEVTYPE_REF, format, format, windowed};
  DisplayModeSettings& side = windowed ? mSettings.windowedMode : mSettings.fullScreenMode;
  // The settings point at this display's own adapter and combination, which is one reason it
  // cannot be copied.
  side = {&mAdapter, &combo, {size.width, size.height, kRefreshRate, format}};
  mSettings.windowed = windowed;
  mInFrontEnd = frontEnd;
  mSwapEffect = swapEffect;
  mReleased = false;
  FitDeviceToMode();
  return D3D_OK;
}

void CDisplay::RestoreSelectedMode(HWND) {
  // The full-screen side and the forced depths stay as they are, and a released device stays
  // released.
  UseDesktop();
  FitDeviceToMode();
}

void CDisplay::UseDesktop() {
  mWindowedCombo = {mHardwareAccelerated ? D3DDEVTYPE_HAL : D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true};
  mSettings.windowed = true;
  mSettings.windowedMode = {
      &mAdapter,
      &mWindowedCombo,
      {static_cast<UINT>(mConfig.screenWidth), static_cast<UINT>(mConfig.screenHeight), kRefreshRate, D3DFMT_X8R8G8B8}};
}

void CDisplay::FitDeviceToMode() {
  mDevice->SetWidth(Width());
  mDevice->SetHeight(Height());
  Platform::Video::SetModeSize(Width(), Height(), IsFullScreenMode());
}

CRect CDisplay::FullScreenRect() const {
  const D3DDISPLAYMODE& mode = mSettings.fullScreenMode.displayMode;
  // The missing combination is the sign that no full-screen mode has been set; its display mode
  // would still be 0 by 0.
  if (mSettings.fullScreenMode.deviceCombo == nullptr) return CRect(0, 0, mConfig.screenWidth, mConfig.screenHeight);
  return CRect(0, 0, static_cast<int>(mode.Width), static_cast<int>(mode.Height));
}

// Only a flag: the device object lives on, while BeginScene and Present answer D3DERR_DEVICELOST
// until SetMode clears it.
void CDisplay::Release() { mReleased = true; }

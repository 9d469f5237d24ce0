/*
 * Keeps the device's viewport, texture stage states and vertex format, and creates, fills and
 * copies surfaces held in memory. While mRecording is set, the setters for those three states
 * write into the record and leave the live values alone, so the getters go on answering the live
 * ones. Surface operations turn a raw interface into a MemorySurface through MemoryOf, which
 * brings the back buffer up to date on the way. Results go out in wrappers that take over one
 * reference: a new object is handed over as made, while one the device holds gets an AddRef first.
 */
#include "model/device/Direct3DDevice8.h"

#include <algorithm>

#include "DXWrap/DeviceHelpers.h"
#include "DXWrap/MemorySurface.h"
#include "DXWrap/MemoryTexture.h"
#include "Image/Image.h"
#include "model/device/Direct3DTexture.h"
#include "model/device/Display.h"
#include "model/device/SpriteRecords.h"

void CDirect3DDevice8::AdjustGamma(float first, float second, float third, float fourth) {
  mGamma[0] = first;
  mGamma[1] = second;
  mGamma[2] = third;
  mGamma[3] = fourth;
}

HRESULT CDirect3DDevice8::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color) {
  if (count > 0 && rects == nullptr) return D3DERR_INVALIDCALL;
  // The Clear overload called below takes no colour, so the background colour is swapped for the
  // wanted one and put back at the end, after a failure too. A colour of 0xFF204060 is passed as
  // 0x20, 0x40, 0x60; its alpha is not used.
  const D3DCOLOR background = GetBackgroundColor();
  SetBackgroundColor(static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color));
  HRESULT result = D3D_OK;
  if (count == 0) result = Clear(nullptr, flags);
  // The first failure ends the loop, and rectangles already cleared stay cleared.
  for (DWORD i = 0; i < count && SUCCEEDED(result); ++i) result = Clear(&rects[i], flags);
  SetBackgroundColor(static_cast<BYTE>(background >> 16), static_cast<BYTE>(background >> 8),
                     static_cast<BYTE>(background));
  return result;
}

HRESULT CDirect3DDevice8::SetViewport(const D3DVIEWPORT9* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  // The sums are made in 64 bits because X = 0xFFFFFFFF with Width = 2 would wrap to 1 in 32 bits
  // and pass the check against the target.
  const unsigned long long right = static_cast<unsigned long long>(viewport->X) + viewport->Width;
  const unsigned long long bottom = static_cast<unsigned long long>(viewport->Y) + viewport->Height;
  // A NaN depth fails these comparisons and is refused as well.
  const bool depthOk = viewport->MinZ >= 0.0f && viewport->MinZ <= viewport->MaxZ && viewport->MaxZ <= 1.0f;
  if (TargetWidth() <= 0 || TargetHeight() <= 0 || right > static_cast<unsigned long long>(TargetWidth()) ||
      bottom > static_cast<unsigned long long>(TargetHeight()) || !depthOk)
    return D3DERR_INVALIDCALL;
  // Recording comes after the checks, so a viewport that does not fit the current target is
  // refused here too.
  if (mRecording) {
    mRecording->viewport = *viewport;
    return D3D_OK;
  }
  mViewport = *viewport;
  mViewportSet = true;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetViewport(D3DVIEWPORT9* viewport) const {
  if (!viewport) return D3DERR_INVALIDCALL;
  // Until a viewport is set, and again after each change of target, the answer covers the whole
  // current target.
  if (mViewportSet) {
    *viewport = mViewport;
  } else {
    *viewport = D3DVIEWPORT9{};
    viewport->Width = static_cast<DWORD>(TargetWidth() > 0 ? TargetWidth() : 0);
    viewport->Height = static_cast<DWORD>(TargetHeight() > 0 ? TargetHeight() : 0);
  }
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetTextureStageStateBase(DWORD stage, DWORD type, DWORD value) {
  if (stage >= kTextureStages) return D3DERR_INVALIDCALL;
  (mRecording ? mRecording->stageStates : mStageStates)[{stage, type}] = value;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetTextureStageState(DWORD stage, DWORD type, DWORD* value) const {
  if (stage >= kTextureStages || !value) return D3DERR_INVALIDCALL;
  // A state that was never set reads as 0, and asking for it adds no entry to the map.
  const auto found = mStageStates.find({stage, type});
  *value = found != mStageStates.end() ? found->second : 0;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetFVF(DWORD fvf) {
  if (mRecording) {
    mRecording->vertexFormat = VertexFormat{fvf, {}};
    return D3D_OK;
  }
  mFvf = fvf;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetDeviceCaps(D3DCAPS9* caps) const {
  if (!caps) return D3DERR_INVALIDCALL;
  *caps = GetCaps();
  return D3D_OK;
}

HRESULT CDirect3DDevice8::ValidateDevice(DWORD* passes) const {
  if (!passes) return D3DERR_INVALIDCALL;
  *passes = 1;
  return D3D_OK;
}

UINT CDirect3DDevice8::GetAvailableTextureMem() const {
  if (!mDisplay) return 0;
  const DWORD total = mDisplay->GetTotalVRAM();
  const DWORD used = mDisplay->UsedVideoMem();
  // Without the comparison, a use above the total would wrap the unsigned difference to a huge
  // amount of free memory.
  return used < total ? total - used : 0;
}

// ---- Surfaces and targets ----------------------------------------------------------------------

using DXWrap::MemorySurface;

CDirect3DDevice8::~CDirect3DDevice8() {
  // Helpers made here may outlive the device; from now on they answer that it is gone.
  *mHandle = nullptr;
}

HRESULT CDirect3DDevice8::D3DXCreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, CDirect3DTexture& texture) {
  DXWrap::MemoryTexture* made = DXWrap::MemoryTexture::Create(width, height, levels, usage, format, pool);
  // On failure the caller's wrapper keeps what it held, since Set is reached only with a new
  // object.
  if (made == nullptr) return D3DERR_INVALIDCALL;
  texture.Set(made);
  return D3D_OK;
}

HRESULT CDirect3DDevice8::CreateImageSurface(UINT width, UINT height, D3DFORMAT format, CDirectDrawSurface8& surface) {
  // Depth formats are refused here and are the only ones CreateDepthStencilSurface takes, so each
  // call yields one sort of surface.
  if (DXWrap::IsDepthFormat(format)) return D3DERR_INVALIDCALL;
  MemorySurface* made = MemorySurface::Create(width, height, format, 0, D3DPOOL_SYSTEMMEM);
  if (made == nullptr) return D3DERR_INVALIDCALL;
  surface.Set(made);
  return D3D_OK;
}

HRESULT CDirect3DDevice8::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                                    CDirectDrawSurface8& surface) {
  if (!DXWrap::IsDepthFormat(format)) return D3DERR_INVALIDCALL;
  MemorySurface* made = MemorySurface::Create(width, height, format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT);
  if (made == nullptr) return D3DERR_INVALIDCALL;
  surface.Set(made);
  return D3D_OK;
}

// Answers the back buffer as a memory surface, made on first use and made anew when the device's
// size has changed. The pointer is borrowed: mBackBuffer owns the reference, so a caller that
// hands it on must add one.
MemorySurface* CDirect3DDevice8::BackBufferSurface() {
  auto* held = dynamic_cast<MemorySurface*>(mBackBuffer.GetInterface());
  if (held == nullptr || held->Width() != static_cast<UINT>(Width()) || held->Height() != static_cast<UINT>(Height())) {
    held = MemorySurface::Create(static_cast<UINT>(std::max(Width(), 0)), static_cast<UINT>(std::max(Height(), 0)),
                                 D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
    mBackBuffer.Set(held);
    // Zero makes the new surface count as stale once a scene has ended; before that the frame
    // count is 0 too and nothing is read.
    mBackBufferFrame = 0;
  }
  // The video device's frame is read only when a scene has ended since.
  if (held != nullptr && mBackBufferFrame != FrameCount() && !held->IsLocked()) {
    Image::Picture frame;
    if (SUCCEEDED(ReadFrame(frame)) && frame.width == Width() && frame.height == Height())
      held->WriteArgb(frame.pixels);
    // The number is noted even when the read failed or the size differed, so the next attempt
    // waits for another scene to end.
    mBackBufferFrame = FrameCount();
  }
  return held;
}

// The back buffer takes the longer way so that its pixels are current before they are used. Null,
// or a surface that is not a MemorySurface, answers null, which the callers turn into
// D3DERR_INVALIDCALL.
MemorySurface* CDirect3DDevice8::MemoryOf(IDirect3DSurface9* surface) {
  if (surface != nullptr && surface == mBackBuffer.GetInterface()) return BackBufferSurface();
  return dynamic_cast<MemorySurface*>(surface);
}

HRESULT CDirect3DDevice8::GetBackBuffer(UINT index, CDirectDrawSurface8& surface) {
  MemorySurface* back = index == 0 ? BackBufferSurface() : nullptr;
  if (back == nullptr) return D3DERR_INVALIDCALL;
  // The device keeps its own reference, so the wrapper needs another that it can release.
  back->AddRef();
  surface.Set(back);
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetDepthStencilSurface(CDirectDrawSurface8& surface) {
  if (DepthTarget() == nullptr) return D3DERR_NOTFOUND;
  DepthTarget()->AddRef();
  surface.Set(DepthTarget());
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetRenderTarget(CDirectDrawSurface8& surface) {
  // No render target set means drawing goes to the back buffer.
  MemorySurface* target = RenderTarget() ? RenderTarget() : BackBufferSurface();
  if (target == nullptr) return D3DERR_INVALIDCALL;
  target->AddRef();
  surface.Set(target);
  return D3D_OK;
}

HRESULT CDirect3DDevice8::FillSurface(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color) {
  MemorySurface* memory = MemoryOf(surface);
  return memory ? DXWrap::FillSurfaceRect(*memory, rect, color) : D3DERR_INVALIDCALL;
}

HRESULT CDirect3DDevice8::CopyRects(IDirect3DSurface9* source, const RECT* rects, UINT count,
                                    IDirect3DSurface9* destination, const POINT* points) {
  MemorySurface* from = MemoryOf(source);
  MemorySurface* to = MemoryOf(destination);
  if (from == nullptr || to == nullptr) return D3DERR_INVALIDCALL;
  return DXWrap::CopySurfaceRects(*from, rects, count, *to, points);
}

HRESULT CDirect3DDevice8::CopyRect(IDirect3DSurface9* source, const RECT* rect, IDirect3DSurface9* destination,
                                   const POINT* point) {
  // A null rectangle normally becomes a count of 0, which leaves no rectangle for the point to
  // belong to. The whole source is therefore spelled out: a 64 by 32 surface gives {0, 0, 64, 32},
  // placed at the point.
  if (rect == nullptr && point != nullptr) {
    MemorySurface* from = MemoryOf(source);
    if (from == nullptr) return D3DERR_INVALIDCALL;
    const RECT whole{0, 0, static_cast<LONG>(from->Width()), static_cast<LONG>(from->Height())};
    return CopyRects(source, &whole, 1, destination, point);
  }
  return CopyRects(source, rect, rect ? 1 : 0, destination, point);
}

HRESULT CDirect3DDevice8::CopySurface(IDirect3DSurface9* source, IDirect3DSurface9* destination) {
  MemorySurface* from = MemoryOf(source);
  // Only the source's format is tested here; the destination goes on to CopySurfaceRects unchecked
  // beyond being a memory surface.
  if (from == nullptr || DXWrap::IsDepthFormat(from->Format())) return D3DERR_INVALIDCALL;
  return CopyRects(source, nullptr, 0, destination, nullptr);
}

HRESULT CDirect3DDevice8::CopyZSurface(IDirect3DSurface9* source, IDirect3DSurface9* destination) {
  MemorySurface* from = MemoryOf(source);
  if (from == nullptr || !DXWrap::IsDepthFormat(from->Format())) return D3DERR_INVALIDCALL;
  return CopyRects(source, nullptr, 0, destination, nullptr);
}

HRESULT CDirect3DDevice8::SetRenderTarget(IDirect3DSurface9* target, IDirect3DSurface9* depth) {
  // Null and the back buffer's own interface mean the same, and both reach UseTargets as a null
  // surface.
  const bool backBuffer = target == nullptr || target == mBackBuffer.GetInterface();
  MemorySurface* surface = backBuffer ? nullptr : dynamic_cast<MemorySurface*>(target);
  MemorySurface* depthSurface = dynamic_cast<MemorySurface*>(depth);
  if (!backBuffer && (surface == nullptr || (surface->Usage() & D3DUSAGE_RENDERTARGET) == 0 ||
                      DXWrap::IsDepthFormat(surface->Format())))
    return D3DERR_INVALIDCALL;
  const UINT width = surface ? surface->Width() : static_cast<UINT>(std::max(Width(), 0));
  const UINT height = surface ? surface->Height() : static_cast<UINT>(std::max(Height(), 0));
  // The depth surface may be larger than the target but not smaller either way: 512 by 512 is
  // refused for a 640 by 480 target, because 512 is below 640.
  if (depth != nullptr && (depthSurface == nullptr || !DXWrap::IsDepthFormat(depthSurface->Format()) ||
                           depthSurface->Width() < width || depthSurface->Height() < height))
    return D3DERR_INVALIDCALL;
  const HRESULT used = UseTargets(surface, depthSurface);
  // The old viewport was checked against the previous target and might not fit this one, so it is
  // dropped.
  mViewportSet = false;
  return used;
}

HRESULT CDirect3DDevice8::CreateRenderToSurface(UINT width, UINT height, D3DFORMAT format, BOOL depthStencil,
                                                D3DFORMAT depthFormat, CRenderToTexture8& helper) {
  // The helper gets the shared handle and not the device's address. The destructor clears what the
  // handle points to, which is how a helper that lives longer learns that the device is gone.
  DXWrap::DeviceRenderToSurface* made =
      DXWrap::DeviceRenderToSurface::Create(mHandle, width, height, format, depthStencil != FALSE, depthFormat);
  if (made == nullptr) return D3DERR_INVALIDCALL;
  helper.Set(made);
  return D3D_OK;
}

HRESULT CDirect3DDevice8::CreateSprite(CSprite8& sprite) {
  sprite.Set(new DXWrap::DeviceSprite(mHandle));
  return D3D_OK;
}

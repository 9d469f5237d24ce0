#include "model/device/Render3D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>

#include "Animator/GlyphCache.h"
#include "Com/DirectShow.h"
#include "D3D/MemoryBuffers.h"
#include "DXWrap/MemorySurface.h"
#include "DXWrap/MemoryTexture.h"
#include "DXWrap/TextureCache.h"
#include "Engine/ScreenProjection.h"
#include "Host/FramePacer.h"
#include "Host/HostPath.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/RenderKernel.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/ColorPacking.h"

Render3D* gpRenderer = nullptr;

namespace {

bool IsKnownSampler(DWORD sampler, D3DSAMPLERSTATETYPE type) {
  return sampler < Render3D::kSamplerCount && type >= D3DSAMP_ADDRESSU && type <= D3DSAMP_DMAPOFFSET;
}

}  // namespace

using Platform::D3D::GlDevice;
using Platform::D3D::GpuTarget;
using Platform::D3D::GpuTexture;

namespace {

DWORD FloatBits(float value) { return std::bit_cast<DWORD>(value); }

// Primitives to vertices, as Direct3D counts them; in 64 bits, so a caller's count cannot wrap.
std::uint64_t VerticesOf(D3DPRIMITIVETYPE type, std::uint64_t primitives) {
  switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return primitives * 2;
    case D3DPT_LINESTRIP: return primitives + 1;
    case D3DPT_TRIANGLELIST: return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitives + 2;
  }
  return 0;
}

bool PrimitiveOf(D3DPRIMITIVETYPE type, Platform::D3D::Primitive& primitive) {
  using Platform::D3D::Primitive;
  switch (type) {
    case D3DPT_POINTLIST: primitive = Primitive::Points; return true;
    case D3DPT_LINELIST: primitive = Primitive::Lines; return true;
    case D3DPT_LINESTRIP: primitive = Primitive::LineStrip; return true;
    case D3DPT_TRIANGLELIST: primitive = Primitive::Triangles; return true;
    case D3DPT_TRIANGLESTRIP: primitive = Primitive::TriangleStrip; return true;
    case D3DPT_TRIANGLEFAN: primitive = Primitive::TriangleFan; return true;
  }
  return false;
}

// Course things are drawn this share of their distance nearer the camera than they are.
constexpr float kCoursePull = 0.004f;

}  // namespace

Render3D::Render3D() : mFieldOfView(std::numbers::pi_v<float> / 4.0f) {
  mRenderStates[D3DRS_ZENABLE] = TRUE;
  mRenderStates[D3DRS_ZWRITEENABLE] = TRUE;
  mRenderStates[D3DRS_LIGHTING] = TRUE;
  // Our draws are not all wound alike (ground, billboards, the 2-D layer's quads): a draw that
  // knows its winding turns culling on for itself.
  mRenderStates[D3DRS_CULLMODE] = D3DCULL_NONE;
  mRenderStates[D3DRS_FOGSTART] = FloatBits(0.0f);
  mRenderStates[D3DRS_FOGEND] = FloatBits(1.0f);
  // Blending on lays a picture over what is drawn by its alpha: what nearly every blended draw wants.
  mRenderStates[D3DRS_SRCBLEND] = D3DBLEND_SRCALPHA;
  mRenderStates[D3DRS_DESTBLEND] = D3DBLEND_INVSRCALPHA;
  mRenderStates[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
  mRenderStates[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  mRenderStates[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  for (auto& sampler : mSamplers) {
    sampler[0] = 0;
    sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_BORDERCOLOR] = 0;
    sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    sampler[D3DSAMP_MIPMAPLODBIAS] = 0;
    sampler[D3DSAMP_MAXMIPLEVEL] = 0;
    sampler[D3DSAMP_MAXANISOTROPY] = 1;
    sampler[D3DSAMP_SRGBTEXTURE] = 0;
    sampler[D3DSAMP_ELEMENTINDEX] = 0;
    sampler[D3DSAMP_DMAPOFFSET] = 256;
  }
}

Render3D::~Render3D() {
  if (gpRenderer == this) gpRenderer = nullptr;
  if (mTarget) mTarget->Release();
  if (mDepth) mDepth->Release();
}

DWORD Render3D::GetVertexShaderVersion() const {
  return mDisplay ? mDisplay->GetCaps()->VertexShaderVersion : mCaps.VertexShaderVersion;
}

BOOL Render3D::CreateFromDD(CDisplay* display, int width, int height) {
  mDisplay = display;
  RefreshCaps();
  mWidth = width;
  mHeight = height;
  SetProjection(mFieldOfView, mNearPlane, mFarPlane);
  // Movies play over the display this renderer presents; their frames are pictures of ours.
  Platform::Video::SetFrameDecoder(&Image::DecodeMovieFrame);
  return TRUE;
}

void Render3D::SetWidth(int width) {
  mWidth = width;
  SetProjection(mFieldOfView, mNearPlane, mFarPlane);
}

void Render3D::SetHeight(int height) {
  mHeight = height;
  SetProjection(mFieldOfView, mNearPlane, mFarPlane);
}

void Render3D::SetBackgroundColor(BYTE red, BYTE green, BYTE blue) {
  mBackground[0] = red;
  mBackground[1] = green;
  mBackground[2] = blue;
}

D3DCOLOR Render3D::GetBackgroundColor() const {
  return PackColorARGB(255, mBackground[0], mBackground[1], mBackground[2]);
}

void Render3D::SetViewer(const CVector3& position, const CVector3& direction) {
  mPosition = position;
  // Without a direction the camera keeps looking where it did.
  if (direction.LengthSq() > 0.0f) mDirection = direction;
  const float across = std::sqrt(mDirection.x * mDirection.x + mDirection.z * mDirection.z);
  mHeading = std::atan2(mDirection.x, mDirection.z);
  mPitch = std::atan2(mDirection.y, across);
  // Straight up or down, "up" cannot be the y axis.
  const CVector3 up = across > 0.0f ? CVector3(0.0f, 1.0f, 0.0f) : CVector3(0.0f, 0.0f, 1.0f);
  mView.LookAtLH(mPosition, mPosition + mDirection, up);
  UpdateViewProjScreen();
}

void Render3D::SetProjection(float fieldOfView, float nearPlane, float farPlane) {
  mFieldOfView = fieldOfView;
  mNearPlane = nearPlane;
  mFarPlane = farPlane;
  const float aspect = mHeight > 0 ? static_cast<float>(mWidth) / static_cast<float>(mHeight) : 1.0f;
  mProjection.PerspectiveFovLH(fieldOfView, aspect, nearPlane, farPlane);
  UpdateViewProjScreen();
}

void Render3D::UpdateViewProjScreen() {
  const float halfWidth = static_cast<float>(mWidth) / 2.0f;
  const float halfHeight = static_cast<float>(mHeight) / 2.0f;
  const CMatrix4 screen(halfWidth, 0, 0, 0, 0, -halfHeight, 0, 0, 0, 0, 1, 0, halfWidth, halfHeight, 0, 1);
  mViewProjScreen = mView;
  mViewProjScreen.MultiplyLeft(mProjection);
  mViewProjScreen.MultiplyLeft(screen);
}

HRESULT Render3D::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DTS_WORLD: mWorld = CMatrix4(*matrix); return D3D_OK;
    case D3DTS_VIEW: mView = CMatrix4(*matrix); break;
    case D3DTS_PROJECTION: mProjection = CMatrix4(*matrix); break;
    default: return D3DERR_INVALIDCALL;
  }
  UpdateViewProjScreen();
  return D3D_OK;
}

HRESULT Render3D::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const {
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DTS_WORLD: *matrix = mWorld; return D3D_OK;
    case D3DTS_VIEW: *matrix = mView; return D3D_OK;
    case D3DTS_PROJECTION: *matrix = mProjection; return D3D_OK;
    default: return D3DERR_INVALIDCALL;
  }
}

HRESULT Render3D::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  if (!IsKnownSampler(sampler, type)) return D3DERR_INVALIDCALL;
  mSamplers[sampler][type] = value;
  return D3D_OK;
}

HRESULT Render3D::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) const {
  if (value == nullptr || !IsKnownSampler(sampler, type)) return D3DERR_INVALIDCALL;
  *value = mSamplers[sampler][type];
  return D3D_OK;
}

HRESULT Render3D::BeginScene() {
  if (mInScene || mDisplay == nullptr) return D3DERR_INVALIDCALL;
  if (!mDisplay->IsDeviceReady()) return D3DERR_DEVICELOST;
  mDeviceFrame = false;
  if (GlDevice* device = Platform::Video::Device()) {
    std::string problem;
    if (!device->BeginFrame(mWidth, mHeight, problem) || (mTarget && !BeginDeviceTarget(*device, problem))) {
      std::fprintf(stderr, "quillon: the device cannot draw a frame: %s\n", problem.c_str());
      return D3DERR_NOTAVAILABLE;
    }
    mDeviceFrame = true;
  }
  mInScene = true;
  mScene.draws.clear();
  mHeld.clear();
  mOpenControls.clear();
  return D3D_OK;
}

GlDevice* Render3D::SceneDevice() const { return mInScene && mDeviceFrame ? Platform::Video::Device() : nullptr; }

const GpuTexture* Render3D::GpuTextureOf(CachableTextureC* texture) const {
  if (texture == nullptr || texture->IsNull()) return nullptr;
  return GpuTextureOf(dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface()));
}

const GpuTexture* Render3D::GpuTextureOf(DXWrap::MemoryTexture* memory) const {
  return UploadedOn(SceneDevice(), memory);
}

HRESULT Render3D::UploadTexture(CDirect3DTexture& texture) {
  GlDevice* device = Platform::Video::Device();
  if (device == nullptr) return D3DERR_NOTAVAILABLE;
  auto* memory = dynamic_cast<DXWrap::MemoryTexture*>(texture.GetInterface());
  if (memory == nullptr) return D3DERR_INVALIDCALL;
  return UploadedOn(device, memory) != nullptr ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

const GpuTexture* Render3D::UploadedOn(GlDevice* device, DXWrap::MemoryTexture* memory) {
  if (device == nullptr || memory == nullptr) return nullptr;
  GpuTexture& gpu = memory->Gpu();
  if (gpu.device == device->Id() && gpu.revision == memory->Revision()) return &gpu;
  // A texture never drawn or locked is transparent.
  const std::vector<std::uint32_t> argb = memory->Level(0).ReadArgb();
  std::string problem;
  // A texture made with smaller levels is drawn through the device's own, made from the top one.
  const bool loaded =
      device->Upload(gpu, argb.empty() ? nullptr : argb.data(), static_cast<int>(memory->Width()),
                     static_cast<int>(memory->Height()), memory->Revision(), problem, memory->GetLevelCount() > 1);
  if (!loaded) {
    std::fprintf(stderr, "quillon: a texture cannot be loaded: %s\n", problem.c_str());
    return nullptr;
  }
  // The device holds the picture now: a memory copy that can be read again from its file goes.
  if (memory->GetLevelCount() == 1) memory->Level(0).LetPixelsGo();
  return &gpu;
}

HRESULT Render3D::Record(DrawRecord record) {
  if (!mInScene) return D3DERR_INVALIDCALL;
  record.label = mDrawLabel;
  record.owner = mOpenControls.empty() ? -1 : mOpenControls.back();
  mScene.draws.push_back(std::move(record));
  return D3D_OK;
}

int Render3D::BeginControl(const char* kind, std::string name, bool disabled) {
  if (!mInScene) return -1;
  DrawRecord record;
  record.kind = DrawKind::Control;
  record.control = kind ? kind : "";
  record.name = std::move(name);
  record.disabled = disabled;
  Record(std::move(record));
  const int index = static_cast<int>(mScene.draws.size()) - 1;
  mOpenControls.push_back(index);
  return index;
}

void Render3D::EndControl(int index, const RECT& area) {
  if (!mInScene || index < 0 || static_cast<std::size_t>(index) >= mScene.draws.size()) return;
  mScene.draws[static_cast<std::size_t>(index)].area = area;
  // A control that ends closes the ones it opened and left open.
  const auto open = std::find(mOpenControls.begin(), mOpenControls.end(), index);
  mOpenControls.erase(open, mOpenControls.end());
}

namespace {

bool Inside(const RECT& area, int x, int y) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

}  // namespace

bool Render3D::ColorAt(int x, int y, D3DCOLOR& color) const {
  bool known = false;
  D3DCOLOR under = 0;
  for (std::size_t i = 0; i < mScene.draws.size(); ++i) {
    const DrawRecord& draw = mScene.draws[i];
    switch (draw.kind) {
      case DrawKind::Clear:
        if ((draw.clearFlags & D3DCLEAR_TARGET) && Inside(draw.area, x, y)) {
          under = draw.color | 0xFF000000u;
          known = true;
        }
        break;
      // The course's pixels are the device's alone.
      case DrawKind::Primitive: known = false; break;
      case DrawKind::Blt: {
        if (!Inside(draw.area, x, y)) break;
        CDirect3DTexture* texture = i < mHeld.size() ? mHeld[i].get() : nullptr;
        if (texture == nullptr) {
          known = false;
          break;
        }
        const float step = draw.scale > 0.0f ? draw.scale : 1.0f;
        DWORD texel = 0;
        const int u = static_cast<int>(static_cast<float>(x - draw.area.left) / step);
        const int v = static_cast<int>(static_cast<float>(y - draw.area.top) / step);
        if (!texture->GetPixelAt(u, v, D3DFMT_A8R8G8B8, texel)) break;
        const int alpha = SaturateColorByte(static_cast<float>(texel >> 24) * draw.alpha);
        if (alpha >= 255) {
          under = texel | 0xFF000000u;
          known = true;
        } else if (known) {
          under = Image::BlendOver(under, texel, SaturateColorByte(draw.alpha * 255.0f));
        }
        break;
      }
      default: break;
    }
  }
  color = under;
  return known;
}

bool Render3D::ColorUnder(const RECT& area, D3DCOLOR& color) const {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  // A few points spread over the area stand for it.
  const int across = std::min(width, 6), down = std::min(height, 3);
  unsigned sums[3] = {0, 0, 0};
  for (int j = 0; j < down; ++j)
    for (int i = 0; i < across; ++i) {
      D3DCOLOR at = 0;
      if (!ColorAt(area.left + (2 * i + 1) * width / (2 * across), area.top + (2 * j + 1) * height / (2 * down), at))
        return false;
      sums[0] += (at >> 16) & 0xFFu;
      sums[1] += (at >> 8) & 0xFFu;
      sums[2] += at & 0xFFu;
    }
  const unsigned count = static_cast<unsigned>(across * down);
  color = PackColorARGB(255, static_cast<BYTE>(sums[0] / count), static_cast<BYTE>(sums[1] / count),
                        static_cast<BYTE>(sums[2] / count));
  return true;
}

HRESULT Render3D::FillRect(const RECT& area, D3DCOLOR color) {
  if (!mInScene) return D3DERR_INVALIDCALL;
  // Recorded as a clear of the target in its own colour, so what stands on it is read against it.
  DrawRecord record;
  record.kind = DrawKind::Clear;
  record.area = area;
  record.clearFlags = D3DCLEAR_TARGET;
  record.color = color | 0xFF000000u;
  if (GlDevice* device = SceneDevice())
    device->Clear(record.area, record.color, true, false);
  else if (DXWrap::MemorySurface* software = SoftwareTarget())
    DXWrap::FillSurfaceRect(*software, &record.area, record.color);
  return Record(std::move(record));
}

HRESULT Render3D::Clear(const RECT* area, DWORD flags) {
  DrawRecord record;
  record.kind = DrawKind::Clear;
  record.area = area ? *area : RECT{0, 0, TargetWidth(), TargetHeight()};
  record.clearFlags = flags;
  record.color = GetBackgroundColor();
  if (GlDevice* device = SceneDevice())
    device->Clear(record.area, record.color, (flags & D3DCLEAR_TARGET) != 0, (flags & D3DCLEAR_ZBUFFER) != 0);
  else if (DXWrap::MemorySurface* software = SoftwareTarget(); software && (flags & D3DCLEAR_TARGET))
    DXWrap::FillSurfaceRect(*software, &record.area, record.color);
  if (mInScene && mDepth && (flags & D3DCLEAR_ZBUFFER)) DXWrap::FillDepthRect(*mDepth, &record.area, 1.0f);
  return Record(std::move(record));
}

DrawRecord Render3D::PictureRecord(const RECT& destination, CachableTextureC& texture, float alpha) {
  DrawRecord record;
  record.kind = DrawKind::Blt;
  record.area = destination;
  record.texture = texture->GetName().GetString();
  record.pictureId = DXWrap::TextureCache::PictureIdOfName(texture->GetName());
  int width = 0, height = 0;
  texture->GetSize(&width, &height);
  record.source = SIZE{width, height};
  record.alpha = alpha;
  return record;
}

HRESULT Render3D::Blt(const RECT* destination, CachableTextureC* texture, float scale, bool filter, float alpha) {
  if (destination == nullptr || texture == nullptr || texture->IsNull()) return D3DERR_INVALIDCALL;
  DrawRecord record = PictureRecord(*destination, *texture, alpha);
  record.scale = scale;
  record.filter = filter;
  if (SceneDevice() != nullptr) {
    const GpuTexture* gpu = GpuTextureOf(texture);
    if (gpu == nullptr) return E_FAIL;
    // The picture, scaled, stands at the destination's top-left and is cut to the destination.
    const float step = scale > 0.0f ? scale : 1.0f;
    const float width = static_cast<float>(destination->right - destination->left);
    const float height = static_cast<float>(destination->bottom - destination->top);
    const float area[4] = {static_cast<float>(destination->left), static_cast<float>(destination->top),
                           static_cast<float>(destination->right), static_cast<float>(destination->bottom)};
    const float uv[4] = {0.0f, 0.0f, width / (step * static_cast<float>(gpu->width)),
                         height / (step * static_cast<float>(gpu->height))};
    SceneDevice()->DrawQuad(*gpu, area, uv, PackColorARGB(SaturateColorByte(alpha * 255.0f), 255, 255, 255), filter);
  } else if (DXWrap::MemorySurface* software = SoftwareTarget()) {
    auto* memory = dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface());
    if (memory == nullptr || memory->Width() == 0 || memory->Height() == 0) return E_FAIL;
    const float step = scale > 0.0f ? scale : 1.0f;
    const float m[6] = {
        step, 0.0f, 0.0f, step, static_cast<float>(destination->left), static_cast<float>(destination->top)};
    const RECT whole{0, 0, static_cast<LONG>(memory->Width()), static_cast<LONG>(memory->Height())};
    DXWrap::DrawTransformed(*software, *destination, memory->Level(0), whole, m,
                            PackColorARGB(SaturateColorByte(alpha * 255.0f), 255, 255, 255));
  }
  const HRESULT recorded = Record(std::move(record));
  if (mDetailed && SUCCEEDED(recorded)) {
    mHeld.resize(mScene.draws.size());
    mHeld.back() = texture->Shared();
  }
  return recorded;
}

namespace {

// The 2-D transform of BltTurned: picture pixel (u, v) goes to (u m0 + v m2 + m4, u m1 + v m3 + m5).
void TurnedTransform(const POINT& at, const POINT& pivot, float scaleX, float scaleY, float turn, float (&m)[6]) {
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  const auto px = static_cast<float>(pivot.x);
  const auto py = static_cast<float>(pivot.y);
  m[0] = c * scaleX;
  m[1] = s * scaleX;
  m[2] = -s * scaleY;
  m[3] = c * scaleY;
  m[4] = static_cast<float>(at.x) - c * scaleX * px + s * scaleY * py;
  m[5] = static_cast<float>(at.y) - s * scaleX * px - c * scaleY * py;
}

// The picture's corners through the transform: top-left, top-right, bottom-left, bottom-right.
void TurnedCorners(SIZE size, const float (&m)[6], float (&corners)[8]) {
  const float u[4] = {0.0f, static_cast<float>(size.cx), 0.0f, static_cast<float>(size.cx)};
  const float v[4] = {0.0f, 0.0f, static_cast<float>(size.cy), static_cast<float>(size.cy)};
  for (int i = 0; i < 4; ++i) {
    corners[2 * i] = u[i] * m[0] + v[i] * m[2] + m[4];
    corners[2 * i + 1] = u[i] * m[1] + v[i] * m[3] + m[5];
  }
}

RECT BoxOfCorners(const float (&corners)[8]) {
  float left = corners[0], right = corners[0], top = corners[1], bottom = corners[1];
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, corners[2 * i]);
    right = std::max(right, corners[2 * i]);
    top = std::min(top, corners[2 * i + 1]);
    bottom = std::max(bottom, corners[2 * i + 1]);
  }
  // A hair of float error must not add a whole pixel to the box.
  constexpr float kHair = 1e-3f;
  return RECT{static_cast<LONG>(std::floor(left + kHair)), static_cast<LONG>(std::floor(top + kHair)),
              static_cast<LONG>(std::ceil(right - kHair)), static_cast<LONG>(std::ceil(bottom - kHair))};
}

}  // namespace

RECT Render3D::TurnedBox(SIZE size, const POINT& at, const POINT& pivot, float scaleX, float scaleY, float turn) {
  float m[6];
  TurnedTransform(at, pivot, scaleX, scaleY, turn, m);
  float corners[8];
  TurnedCorners(size, m, corners);
  return BoxOfCorners(corners);
}

HRESULT Render3D::BltTurned(CachableTextureC* texture, const POINT& at, const POINT& pivot, float scaleX, float scaleY,
                            float turn, float alpha) {
  if (texture == nullptr || texture->IsNull()) return D3DERR_INVALIDCALL;
  int width = 0, height = 0;
  (*texture)->GetSize(&width, &height);
  const SIZE size{width, height};
  float m[6];
  TurnedTransform(at, pivot, scaleX, scaleY, turn, m);
  float corners[8];
  TurnedCorners(size, m, corners);
  DrawRecord record = PictureRecord(BoxOfCorners(corners), *texture, alpha);
  record.scale = std::fabs(scaleX);
  record.turn = turn;
  // Turned, its edges fall between pixels: smoothed as the device draws them.
  record.filter = turn != 0.0f || std::fabs(scaleX) != 1.0f || std::fabs(scaleY) != 1.0f;
  const D3DCOLOR modulate = PackColorARGB(SaturateColorByte(alpha * 255.0f), 255, 255, 255);
  if (SceneDevice() != nullptr) {
    const GpuTexture* gpu = GpuTextureOf(texture);
    if (gpu == nullptr || gpu->width == 0 || gpu->height == 0) return E_FAIL;
    const float uv[4] = {0.0f, 0.0f, static_cast<float>(width) / static_cast<float>(gpu->width),
                         static_cast<float>(height) / static_cast<float>(gpu->height)};
    SceneDevice()->DrawQuadCorners(*gpu, corners, uv, modulate, record.filter);
  } else if (DXWrap::MemorySurface* software = SoftwareTarget()) {
    auto* memory = dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface());
    if (memory == nullptr || memory->Width() == 0 || memory->Height() == 0) return E_FAIL;
    const RECT whole{0, 0, static_cast<LONG>(memory->Width()), static_cast<LONG>(memory->Height())};
    DXWrap::DrawTransformed(*software, record.area, memory->Level(0), whole, m, modulate);
  }
  const HRESULT recorded = Record(std::move(record));
  if (mDetailed && SUCCEEDED(recorded)) {
    mHeld.resize(mScene.draws.size());
    mHeld.back() = texture->Shared();
  }
  return recorded;
}

HRESULT Render3D::DrawString(const RECT* area, const char* text, int fontSize, D3DCOLOR color, const RECT* box) {
  if (area == nullptr || text == nullptr) return D3DERR_INVALIDCALL;
  DrawRecord record;
  record.kind = DrawKind::Text;
  record.area = *area;
  record.box = box ? *box : *area;
  record.extent = *area;
  record.color = color;
  record.text = text;
  record.fontSize = fontSize;
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  if (mDetailed && mInScene && fontSize > 0) {
    // The glyphs' own pixels, not the line's, are what must stay in the box.
    RECT ink{};
    bool any = false;
    Anim::ForEachGlyph(Anim::FontDesc{fontSize, Anim::FontFace::Sans}, text, area->left, area->top,
                       [&](const Anim::CachedGlyph& glyph, int left, int top) {
                         const RECT quad{left, top, left + glyph.width, top + glyph.height};
                         ink = any ? RECT{std::min(ink.left, quad.left), std::min(ink.top, quad.top),
                                          std::max(ink.right, quad.right), std::max(ink.bottom, quad.bottom)}
                                   : quad;
                         any = true;
                       });
    if (any) record.extent = ink;
    record.standsOnKnown = ColorUnder(record.extent, record.standsOn);
  }
  if (GlDevice* device = SceneDevice(); device != nullptr && fontSize > 0) {
    Anim::GlyphCache& cache = Anim::GlyphCache::Instance();
    const Anim::FontDesc font{fontSize, Anim::FontFace::Sans};
    constexpr float kPage = static_cast<float>(Anim::GlyphCache::kPageSide);
    Anim::ForEachGlyph(font, text, area->left, area->top, [&](const Anim::CachedGlyph& glyph, int left, int top) {
      DXWrap::MemoryTexture* atlas = cache.Page(glyph.page);
      GpuTexture& gpu = atlas->Gpu();
      if (gpu.device != device->Id() || gpu.revision != atlas->Revision()) {
        std::string problem;
        if (!device->Upload(gpu, reinterpret_cast<const std::uint32_t*>(atlas->Pixels()),
                            static_cast<int>(atlas->Width()), static_cast<int>(atlas->Height()), atlas->Revision(),
                            problem))
          return;
      }
      const float quad[4] = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + glyph.width),
                             static_cast<float>(top + glyph.height)};
      const float uv[4] = {static_cast<float>(glyph.x) / kPage, static_cast<float>(glyph.y) / kPage,
                           static_cast<float>(glyph.x + glyph.width) / kPage,
                           static_cast<float>(glyph.y + glyph.height) / kPage};
      device->DrawQuad(gpu, quad, uv, color, false);
    });
  }
  return Record(std::move(record));
}

HRESULT Render3D::DrawLine(const POINT& from, const POINT& to, D3DCOLOR color) {
  DrawRecord record;
  record.kind = DrawKind::Line;
  record.area = RECT{from.x, from.y, to.x, to.y};
  record.color = color;
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  if (GlDevice* device = SceneDevice())
    device->DrawLine(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
                     static_cast<float>(to.y), color);
  return Record(std::move(record));
}

HRESULT Render3D::DrawWorldLine(const POINT& from, const POINT& to, const CVector3& worldFrom, const CVector3& worldTo,
                                D3DCOLOR color) {
  DrawRecord record;
  record.kind = DrawKind::Line;
  record.area = RECT{from.x, from.y, to.x, to.y};
  record.color = color;
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  if (SceneDevice() != nullptr) {
    SceneVertex line[2];
    for (int i = 0; i < 2; ++i) {
      const CVector3& end = i == 0 ? worldFrom : worldTo;
      line[i].x = end.x;
      line[i].y = end.y;
      line[i].z = end.z;
      line[i].color = color;
    }
    DrawOnCourse(Platform::D3D::Primitive::Lines, line, 2, nullptr);
  }
  return Record(std::move(record));
}

HRESULT Render3D::BltWorld(const RECT* destination, CachableTextureC* texture, const CVector3 (&corners)[4],
                           float alpha) {
  if (destination == nullptr || texture == nullptr || texture->IsNull()) return D3DERR_INVALIDCALL;
  DrawRecord record = PictureRecord(*destination, *texture, alpha);
  record.inWorld = true;
  static constexpr float kUv[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
  SceneVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i].x = corners[i].x;
    quad[i].y = corners[i].y;
    quad[i].z = corners[i].z;
    quad[i].u = kUv[i][0];
    quad[i].v = kUv[i][1];
    quad[i].color = PackColorARGB(SaturateColorByte(alpha * 255.0f), 255, 255, 255);
  }
  // Where the picture shows is its label's, as a 3-D draw's is (the ball is such a picture).
  if (mDetailed && mInScene) {
    // Its corners are on the course, whatever world transform the last 3-D draw left.
    const CMatrix4 world = mWorld;
    mWorld = mIdentity;
    AddToShape(D3DPT_TRIANGLEFAN, 4, 2, nullptr, quad);
    mWorld = world;
  }
  if (SceneDevice() != nullptr) {
    const GpuTexture* gpu = GpuTextureOf(texture);
    if (gpu == nullptr) return E_FAIL;
    DrawOnCourse(Platform::D3D::Primitive::TriangleFan, quad, 4, gpu);
  }
  return Record(std::move(record));
}

HRESULT Render3D::DrawOnCourseUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const SceneVertex* vertices) {
  Platform::D3D::Primitive primitive;
  const std::uint64_t count = VerticesOf(type, primitiveCount);
  if (!mInScene || vertices == nullptr || primitiveCount == 0 || !PrimitiveOf(type, primitive) ||
      count > kMostVerticesPerDraw)
    return D3DERR_INVALIDCALL;
  DrawRecord record;
  record.kind = DrawKind::Primitive;
  record.primitive = type;
  record.primitiveCount = primitiveCount;
  record.vertexCount = static_cast<UINT>(count);
  record.fog = mRenderStates[D3DRS_FOGENABLE] != 0;
  if (SceneDevice() != nullptr) DrawOnCourse(primitive, vertices, count, nullptr);
  return Record(std::move(record));
}

void Render3D::DrawOnCourse(Platform::D3D::Primitive primitive, const SceneVertex* vertices, std::size_t count,
                            const GpuTexture* texture) {
  Platform::D3D::State3D state = DeviceState();
  const CMatrix4 identity(0);
  std::memcpy(state.world, &identity, sizeof state.world);
  // Scaling a point towards the eye keeps its place on the screen and moves only its depth: with
  // Direct3D's projection that is the depth offset divided by the scale.
  state.projection[14] /= 1.0f - kCoursePull;
  state.lighting = false;
  state.alphaBlend = true;
  state.depthWrite = false;
  state.filter = true;
  state.wrap = false;
  // Whatever the stages and blending were set to for other draws, a course thing is its own
  // picture or colours laid over the scene.
  const Platform::D3D::State3D plain;
  std::copy(std::begin(plain.stages), std::end(plain.stages), std::begin(state.stages));
  state.sourceBlend = plain.sourceBlend;
  state.destinationBlend = plain.destinationBlend;
  state.blendOp = plain.blendOp;
  state.alphaTest = false;
  SceneDevice()->Draw3D(primitive, vertices, count, nullptr, 0, texture, state);
}

HRESULT Render3D::DrawBillboards(const Billboard* items, UINT count, CachableTextureC* texture, bool additive) {
  if (!mInScene || items == nullptr || count == 0) return D3DERR_INVALIDCALL;
  constexpr UINT kQuadVertices = 6;
  constexpr UINT kBufferBytes = kSpriteQuads * kQuadVertices * sizeof(SceneVertex);
  if (!mSpriteVB.GetInterface()) {
    IDirect3DVertexBuffer9* made = nullptr;
    if (FAILED(Platform::D3D::MemoryVertexBuffer::Create(kBufferBytes, D3DUSAGE_DYNAMIC,
                                                         D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                                                         D3DPOOL_DEFAULT, &made)))
      return D3DERR_OUTOFVIDEOMEMORY;
    mSpriteVB.Set(made);
  }
  const bool pictured = texture != nullptr && !texture->IsNull();
  // The camera's right and up in the world: the view matrix's first two columns.
  const CVector3 right(mView._11, mView._21, mView._31);
  const CVector3 up(mView._12, mView._22, mView._32);
  static constexpr float kCorners[kQuadVertices][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, 1}, {1, -1}, {-1, -1}};
  GlDevice* device = SceneDevice();
  for (UINT first = 0; first < count; first += kSpriteQuads) {
    const UINT quads = std::min(count - first, kSpriteQuads);
    void* bytes = nullptr;
    if (FAILED(mSpriteVB.Lock(0, quads * kQuadVertices * sizeof(SceneVertex), &bytes, 0))) return D3DERR_INVALIDCALL;
    auto* vertices = static_cast<SceneVertex*>(bytes);
    for (UINT q = 0; q < quads; ++q) {
      const Billboard& item = items[first + q];
      const float half = item.size / 2.0f;
      for (UINT k = 0; k < kQuadVertices; ++k) {
        const CVector3 at = item.centre + right * (kCorners[k][0] * half) + up * (kCorners[k][1] * half);
        SceneVertex& v = vertices[q * kQuadVertices + k];
        v = ColoredVertex(at.x, at.y, at.z, item.color);
        v.u = (kCorners[k][0] + 1.0f) / 2.0f;
        v.v = (1.0f - kCorners[k][1]) / 2.0f;
      }
    }
    DrawRecord record;
    record.kind = DrawKind::Primitive;
    record.primitive = D3DPT_TRIANGLELIST;
    record.primitiveCount = quads * 2;
    record.vertexCount = quads * kQuadVertices;
    record.fog = mRenderStates[D3DRS_FOGENABLE] != 0;
    if (pictured) record.texture = (*texture)->GetName().GetString();
    if (device != nullptr) {
      Platform::D3D::State3D state = DeviceState();
      const CMatrix4 identity(0);
      std::memcpy(state.world, &identity, sizeof state.world);
      state.lighting = false;
      state.alphaBlend = true;
      state.sourceBlend = D3DBLEND_SRCALPHA;
      state.destinationBlend = additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA;
      state.blendOp = D3DBLENDOP_ADD;
      state.alphaTest = true;
      state.alphaFunction = D3DCMP_GREATER;
      state.alphaReference = 0;
      state.depthWrite = false;
      state.filter = true;
      state.wrap = false;
      const Platform::D3D::State3D plain;
      std::copy(std::begin(plain.stages), std::end(plain.stages), std::begin(state.stages));
      device->Draw3D(Platform::D3D::Primitive::Triangles, vertices, quads * kQuadVertices, nullptr, 0,
                     pictured ? GpuTextureOf(texture) : nullptr, state);
    }
    mSpriteVB.Unlock();
    if (FAILED(Record(std::move(record)))) return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

Platform::D3D::State3D Render3D::DeviceState() const {
  Platform::D3D::State3D state;
  std::memcpy(state.world, &mWorld, sizeof state.world);
  std::memcpy(state.view, &mView, sizeof state.view);
  std::memcpy(state.projection, &mProjection, sizeof state.projection);
  state.lighting = mRenderStates[D3DRS_LIGHTING] != 0;
  // The sun shines from its position towards the origin.
  const float length = std::sqrt(mSunPosition.LengthSq());
  if (length > 0.0f)
    for (int i = 0; i < 3; ++i) state.sunDirection[i] = -(&mSunPosition.x)[i] / length;
  // The course's light takes the colour of its time of day and weather; white, the plain sun.
  const CGolfKernel* kernel = CGolfKernel::GetKernel();
  const DWORD sunColor =
      kernel && kernel->RenderManager() ? kernel->RenderManager()->GetLighting().lightColor : 0xFFFFFFu;
  if ((sunColor & 0xFFFFFFu) != 0xFFFFFFu) {
    Platform::D3D::Light3D& sun = state.lights[0];
    sun.type = D3DLIGHT_DIRECTIONAL;
    for (int i = 0; i < 3; ++i) {
      sun.diffuse[i] = static_cast<float>((sunColor >> (16 - 8 * i)) & 0xFFu) / 255.0f;
      sun.direction[i] = state.sunDirection[i];
    }
    state.lightCount = 1;
  }
  state.ambient = mRenderStates[D3DRS_AMBIENT];
  state.fog = mRenderStates[D3DRS_FOGENABLE] != 0;
  state.fogColor = mRenderStates[D3DRS_FOGCOLOR];
  state.fogStart = std::bit_cast<float>(mRenderStates[D3DRS_FOGSTART]);
  state.fogEnd = std::bit_cast<float>(mRenderStates[D3DRS_FOGEND]);
  state.alphaBlend = mRenderStates[D3DRS_ALPHABLENDENABLE] != 0;
  state.sourceBlend = mRenderStates[D3DRS_SRCBLEND];
  state.destinationBlend = mRenderStates[D3DRS_DESTBLEND];
  state.blendOp = mRenderStates[D3DRS_BLENDOP];
  state.alphaTest = mRenderStates[D3DRS_ALPHATESTENABLE] != 0;
  state.alphaFunction = mRenderStates[D3DRS_ALPHAFUNC];
  state.alphaReference = mRenderStates[D3DRS_ALPHAREF];
  state.textureFactor = mRenderStates[D3DRS_TEXTUREFACTOR];
  state.depthTest = mRenderStates[D3DRS_ZENABLE] != 0;
  state.depthWrite = mRenderStates[D3DRS_ZWRITEENABLE] != 0;
  state.cullMode = mRenderStates[D3DRS_CULLMODE];
  if (mRenderStates[D3DRS_SCISSORTESTENABLE] != 0) state.scissor = mScissorRect;
  state.filter = mSamplers[0][D3DSAMP_MAGFILTER] != D3DTEXF_POINT;
  state.wrap = mSamplers[0][D3DSAMP_ADDRESSU] == D3DTADDRESS_WRAP;
  for (int i = 1; i < Platform::D3D::State3D::kStages; ++i) {
    state.stages[i].filter = mSamplers[i][D3DSAMP_MAGFILTER] != D3DTEXF_POINT;
    state.stages[i].wrap = mSamplers[i][D3DSAMP_ADDRESSU] == D3DTADDRESS_WRAP;
  }
  AdjustDeviceState(state);
  return state;
}

HRESULT Render3D::EndScene() {
  if (!mInScene) return D3DERR_INVALIDCALL;
  if (GlDevice* device = SceneDevice(); device && mTarget) EndDeviceTarget(*device);
  mInScene = false;
  // The next frame records into the last one's list: its room is kept, not grown again each frame.
  std::vector<DrawRecord> room = std::move(mLastFrame.draws);
  room.clear();
  mLastFrame = std::move(mScene);
  mScene = RenderFrame{};
  mScene.draws = std::move(room);
  ++mFrameCount;
  return D3D_OK;
}

HRESULT Render3D::Present() {
  if (mInScene || mDisplay == nullptr) return D3DERR_INVALIDCALL;
  if (!mDisplay->IsDeviceReady()) return D3DERR_DEVICELOST;
  ++mPresentCount;
  if (mDeviceFrame) {
    Platform::Video::PresentFrame();
    WriteFrameFile();
  }
  // Frames are held to the display's pace here, headless too: a loop that draws never spins.
  Platform::WaitForNextFrame();
  return D3D_OK;
}

bool Render3D::WaitInsteadOfUnseenScene() {
  if (mInScene || mTarget || mDisplay == nullptr || !mDisplay->IsDeviceReady()) return false;
  if (Platform::Video::Device() == nullptr || !Platform::Video::FrameWaitsUnseen()) return false;
  ++mUnseenSceneCount;
  Platform::WaitForNextFrame();
  return true;
}

void Render3D::WriteFrameFile() const {
  const char* folder = std::getenv(Platform::Video::kFrameFolderVariable);
  if (folder == nullptr || *folder == '\0') return;
  Image::Picture picture;
  if (FAILED(ReadFrame(picture))) return;
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%05u.png", mPresentCount);
  const std::string path = Platform::ProgramPath(folder + std::string(name));
  if (Image::WritePictureFile(path.c_str(), picture) != 0)
    std::fprintf(stderr, "quillon: the frame cannot be written to %s\n", path.c_str());
}

HRESULT Render3D::ReadFrame(Image::Picture& picture) const {
  GlDevice* device = Platform::Video::Device();
  if (device == nullptr) return D3DERR_NOTAVAILABLE;
  std::string problem;
  // Into the picture's own memory: a frame read again and again needs no new megabytes each time.
  std::vector<std::uint32_t> pixels = std::move(picture.pixels);
  const bool read = device->ReadFrame(pixels, problem);
  if (read) {
    picture.width = device->FrameWidth();
    picture.height = device->FrameHeight();
  }
  picture.pixels = std::move(pixels);
  return read ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Render3D::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (state >= kD3DRenderStateCount) return D3DERR_INVALIDCALL;
  mRenderStates[state] = value;
  return D3D_OK;
}

HRESULT Render3D::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) const {
  if (value == nullptr || state >= kD3DRenderStateCount) return D3DERR_INVALIDCALL;
  *value = mRenderStates[state];
  return D3D_OK;
}

HRESULT Render3D::SetScissorRect(const RECT* rect) {
  if (rect == nullptr) return D3DERR_INVALIDCALL;
  mScissorRect = *rect;
  return D3D_OK;
}

HRESULT Render3D::GetScissorRect(RECT* rect) const {
  if (rect == nullptr) return D3DERR_INVALIDCALL;
  *rect = mScissorRect;
  return D3D_OK;
}

void Render3D::RefreshCaps() {
  if (mDisplay != nullptr) static_cast<D3DCAPS9&>(mCaps) = *mDisplay->GetCaps();
}

HRESULT Render3D::SetTexture(DWORD stage, CachableTextureC* texture) {
  if (stage >= kTextureStages) return D3DERR_INVALIDCALL;
  mTextures[stage] = texture;
  return D3D_OK;
}

HRESULT Render3D::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const SceneVertex* vertices) {
  const std::uint64_t count = VerticesOf(type, primitiveCount);
  if (count > kMostVerticesPerDraw) return D3DERR_INVALIDCALL;
  return DrawScene3D(type, static_cast<UINT>(count), primitiveCount, nullptr, vertices);
}

HRESULT Render3D::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT vertexCount, UINT primitiveCount,
                                         const std::uint32_t* indices, const SceneVertex* vertices) {
  if (indices == nullptr) return D3DERR_INVALIDCALL;
  // Every index must name one of the vertices given; the count is checked before any is read.
  const std::uint64_t indexCount = VerticesOf(type, primitiveCount);
  if (indexCount > kMostVerticesPerDraw) return D3DERR_INVALIDCALL;
  for (std::uint64_t i = 0; i < indexCount; ++i)
    if (indices[i] >= vertexCount) return D3DERR_INVALIDCALL;
  return DrawScene3D(type, vertexCount, primitiveCount, indices, vertices);
}

std::uint64_t Render3D::VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount) {
  return VerticesOf(type, primitiveCount);
}

HRESULT Render3D::DrawScene3D(D3DPRIMITIVETYPE type, UINT vertexCount, UINT primitiveCount,
                              const std::uint32_t* indices, const SceneVertex* vertices) {
  Platform::D3D::Primitive primitive;
  if (!mInScene || vertices == nullptr || primitiveCount == 0 || !PrimitiveOf(type, primitive) ||
      vertexCount > kMostVerticesPerDraw || VerticesOf(type, primitiveCount) > kMostVerticesPerDraw)
    return D3DERR_INVALIDCALL;
  DrawRecord record;
  record.kind = DrawKind::Primitive;
  record.primitive = type;
  record.primitiveCount = primitiveCount;
  record.vertexCount = vertexCount;
  record.fog = mRenderStates[D3DRS_FOGENABLE] != 0;
  CachableTextureC* texture = mTextures[0];
  if (texture != nullptr && !texture->IsNull()) record.texture = (*texture)->GetName().GetString();
  if (mDetailed) AddToShape(type, vertexCount, primitiveCount, indices, vertices);
  if (GlDevice* device = SceneDevice()) {
    Platform::D3D::State3D state = DeviceState();
    // A clamped texture stops at its edges whatever the sampler says.
    if (!record.texture.empty() && (*texture)->IsClamped()) state.wrap = false;
    for (int i = 1; i < Platform::D3D::State3D::kStages; ++i)
      if (CachableTextureC* stage = mTextures[i]; stage != nullptr && !stage->IsNull()) {
        state.stages[i].texture = GpuTextureOf(stage);
        if ((*stage)->IsClamped()) state.stages[i].wrap = false;
      }
    const GpuTexture* gpu = record.texture.empty() ? nullptr : GpuTextureOf(texture);
    device->Draw3D(primitive, vertices, vertexCount, indices,
                   indices ? static_cast<std::size_t>(VerticesOf(type, primitiveCount)) : 0, gpu, state);
  }
  return Record(std::move(record));
}

namespace {

// A point of a triangle through world, view and projection, before the division.
struct ClipPoint {
  double x, y, z, w;
};

ClipPoint Toward(const ClipPoint& a, const ClipPoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// The polygon cut where `side` (linear in the point) turns negative.
template <class Side>
void CutPolygon(std::vector<ClipPoint>& polygon, Side side) {
  std::vector<ClipPoint> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const ClipPoint& a = polygon[i];
    const ClipPoint& b = polygon[(i + 1) % polygon.size()];
    const double sa = side(a), sb = side(b);
    if (sa >= 0.0) kept.push_back(a);
    if ((sa >= 0.0) != (sb >= 0.0)) kept.push_back(Toward(a, b, sa / (sa - sb)));
  }
  polygon = std::move(kept);
}

}  // namespace

void Render3D::AddToShape(D3DPRIMITIVETYPE type, UINT vertexCount, UINT primitiveCount, const std::uint32_t* indices,
                          const SceneVertex* vertices) {
  if (mDrawLabel.empty()) return;
  // The camera of the frame: the course's, where the frame draws one.
  if (!mScene.threeD || mDrawLabel == "terrain") {
    const double across = std::hypot(mView._13, mView._33);
    mScene.pitch = static_cast<float>(std::atan2(static_cast<double>(mView._23), across));
    mScene.threeD = true;
  }
  if (type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLEFAN) return;
  CMatrix4 toClip = mWorld;
  toClip.MultiplyLeft(mView);
  toClip.MultiplyLeft(mProjection);
  std::vector<ClipPoint> points(vertexCount);
  for (UINT i = 0; i < vertexCount; ++i) {
    const double x = vertices[i].x, y = vertices[i].y, z = vertices[i].z;
    points[i] = {x * toClip._11 + y * toClip._21 + z * toClip._31 + toClip._41,
                 x * toClip._12 + y * toClip._22 + z * toClip._32 + toClip._42,
                 x * toClip._13 + y * toClip._23 + z * toClip._33 + toClip._43,
                 x * toClip._14 + y * toClip._24 + z * toClip._34 + toClip._44};
  }
  auto found = std::find_if(mScene.shapes.begin(), mScene.shapes.end(),
                            [&](const SceneShape& shape) { return shape.label == mDrawLabel; });
  if (found == mScene.shapes.end()) {
    mScene.shapes.emplace_back().label = mDrawLabel;
    found = std::prev(mScene.shapes.end());
  }
  SceneShape& shape = *found;
  bool any = shape.box.right > shape.box.left;
  const double width = mWidth, height = mHeight;
  // Far enough off any screen, near enough to stay an int.
  constexpr double kFarOff = 1.0e6;
  const auto at = [&](UINT n) { return points[indices ? indices[n] : n]; };
  std::vector<ClipPoint> polygon;
  std::vector<std::pair<double, double>> screen;
  for (UINT t = 0; t < primitiveCount; ++t) {
    const UINT first = type == D3DPT_TRIANGLELIST ? 3 * t : type == D3DPT_TRIANGLESTRIP ? t : 0;
    const UINT second = type == D3DPT_TRIANGLELIST ? 3 * t + 1 : t + 1;
    const UINT third = type == D3DPT_TRIANGLELIST ? 3 * t + 2 : t + 2;
    polygon = {at(first), at(second), at(third)};
    // Before the near plane and beyond the far one nothing shows.
    CutPolygon(polygon, [](const ClipPoint& p) { return p.z; });
    CutPolygon(polygon, [](const ClipPoint& p) { return p.w - p.z; });
    if (polygon.size() < 3) continue;
    screen.clear();
    for (const ClipPoint& p : polygon) {
      if (!(p.w > 1e-9)) continue;
      screen.emplace_back(std::clamp((p.x / p.w + 1.0) * width / 2.0, -kFarOff, kFarOff),
                          std::clamp((1.0 - p.y / p.w) * height / 2.0, -kFarOff, kFarOff));
    }
    if (screen.size() < 3) continue;
    for (const auto& [x, y] : screen) {
      const RECT point{static_cast<LONG>(std::floor(x)), static_cast<LONG>(std::floor(y)),
                       static_cast<LONG>(std::floor(x)) + 1, static_cast<LONG>(std::floor(y)) + 1};
      shape.box = any ? RECT{std::min(shape.box.left, point.left), std::min(shape.box.top, point.top),
                             std::max(shape.box.right, point.right), std::max(shape.box.bottom, point.bottom)}
                      : point;
      any = true;
    }
    for (int column = 0; column < SceneShape::kColumns; ++column) {
      const double cx = SceneShape::ColumnX(column, mWidth) + 0.5;
      double low = kFarOff, high = -kFarOff;
      for (std::size_t i = 0; i < screen.size(); ++i) {
        const auto& [ax, ay] = screen[i];
        const auto& [bx, by] = screen[(i + 1) % screen.size()];
        if ((ax - cx) * (bx - cx) > 0.0) continue;
        if (ax == bx) {
          low = std::min({low, ay, by});
          high = std::max({high, ay, by});
        } else {
          const double y = ay + (cx - ax) / (bx - ax) * (by - ay);
          low = std::min(low, y);
          high = std::max(high, y);
        }
      }
      if (high < low || high < 0.0 || low >= height) continue;
      const int top = static_cast<int>(std::floor(std::max(low, 0.0)));
      const int bottom = static_cast<int>(std::min(std::ceil(high), height - 1.0));
      shape.top[column] = shape.top[column] < 0 ? top : std::min(shape.top[column], top);
      shape.bottom[column] = std::max(shape.bottom[column], bottom);
    }
  }
}

bool Render3D::GlobalToScreen(const APosition& world, POINT* screen) const {
  return Engine::ProjectThrough(mViewProjScreen, world, screen);
}

// ---- Surfaces and targets ----------------------------------------------------------------------

int Render3D::TargetWidth() const { return mTarget ? static_cast<int>(mTarget->Width()) : mWidth; }

int Render3D::TargetHeight() const { return mTarget ? static_cast<int>(mTarget->Height()) : mHeight; }

DXWrap::MemorySurface* Render3D::SoftwareTarget() const { return mInScene && !mDeviceFrame ? mTarget : nullptr; }

bool Render3D::BeginDeviceTarget(GlDevice& device, std::string& problem) {
  GpuTarget& gpu = mTarget->Gpu();
  // The device keeps what it drew last; the pixels go in again only when they changed since.
  const bool current = gpu.device == device.Id() && gpu.revision == mTarget->Revision();
  const std::vector<std::uint32_t> argb = current ? std::vector<std::uint32_t>() : mTarget->ReadArgb();
  if (!device.BeginTarget(gpu, current ? nullptr : argb.data(), static_cast<int>(mTarget->Width()),
                          static_cast<int>(mTarget->Height()), problem))
    return false;
  gpu.revision = mTarget->Revision();
  return true;
}

void Render3D::EndDeviceTarget(GlDevice& device) {
  std::vector<std::uint32_t> argb;
  std::string problem;
  if (device.ReadTarget(mTarget->Gpu(), argb, problem)) {
    mTarget->WriteArgb(argb);
    mTarget->Gpu().revision = mTarget->Revision();
  } else {
    std::fprintf(stderr, "quillon: a drawn surface cannot be read back: %s\n", problem.c_str());
  }
  device.EndTarget();
}

HRESULT Render3D::UseTargets(DXWrap::MemorySurface* target, DXWrap::MemorySurface* depth) {
  GlDevice* device = SceneDevice();
  if (device && mTarget) EndDeviceTarget(*device);
  if (target) target->AddRef();
  if (depth) depth->AddRef();
  if (mTarget) mTarget->Release();
  if (mDepth) mDepth->Release();
  mTarget = target;
  mDepth = depth;
  if (device && mTarget) {
    std::string problem;
    if (!BeginDeviceTarget(*device, problem)) {
      std::fprintf(stderr, "quillon: the device cannot draw into a surface: %s\n", problem.c_str());
      mTarget->Release();
      mTarget = nullptr;
      device->EndTarget();
      return D3DERR_NOTAVAILABLE;
    }
  }
  return D3D_OK;
}

HRESULT Render3D::DrawPicture(IDirect3DTexture9* picture, const RECT* source, const D3DMATRIX& transform,
                              D3DCOLOR color) {
  auto* memory = dynamic_cast<DXWrap::MemoryTexture*>(picture);
  if (!mInScene || memory == nullptr) return D3DERR_INVALIDCALL;
  const LONG width = static_cast<LONG>(memory->Width()), height = static_cast<LONG>(memory->Height());
  const RECT from = source ? *source : RECT{0, 0, width, height};
  if (from.left < 0 || from.top < 0 || from.left >= from.right || from.top >= from.bottom || from.right > width ||
      from.bottom > height)
    return D3DERR_INVALIDCALL;
  const float m[6] = {transform._11, transform._12, transform._21, transform._22, transform._41, transform._42};
  const float w = static_cast<float>(from.right - from.left), h = static_cast<float>(from.bottom - from.top);
  float corners[8];
  const float local[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}};
  for (int i = 0; i < 4; ++i) {
    corners[2 * i] = local[i][0] * m[0] + local[i][1] * m[2] + m[4];
    corners[2 * i + 1] = local[i][0] * m[1] + local[i][1] * m[3] + m[5];
  }
  DrawRecord record;
  record.kind = DrawKind::Blt;
  record.source = SIZE{from.right - from.left, from.bottom - from.top};
  record.area = RECT{static_cast<LONG>(std::floor(std::min({corners[0], corners[2], corners[4], corners[6]}))),
                     static_cast<LONG>(std::floor(std::min({corners[1], corners[3], corners[5], corners[7]}))),
                     static_cast<LONG>(std::ceil(std::max({corners[0], corners[2], corners[4], corners[6]}))),
                     static_cast<LONG>(std::ceil(std::max({corners[1], corners[3], corners[5], corners[7]})))};
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  if (GlDevice* device = SceneDevice()) {
    const GpuTexture* gpu = GpuTextureOf(memory);
    if (gpu == nullptr) return E_FAIL;
    const float uv[4] = {static_cast<float>(from.left) / static_cast<float>(width),
                         static_cast<float>(from.top) / static_cast<float>(height),
                         static_cast<float>(from.right) / static_cast<float>(width),
                         static_cast<float>(from.bottom) / static_cast<float>(height)};
    device->DrawQuadCorners(*gpu, corners, uv, color, mSamplers[0][D3DSAMP_MAGFILTER] != D3DTEXF_POINT);
  } else if (DXWrap::MemorySurface* software = SoftwareTarget()) {
    DXWrap::DrawTransformed(*software, RECT{0, 0, TargetWidth(), TargetHeight()}, memory->Level(0), from, m, color);
  }
  return Record(std::move(record));
}

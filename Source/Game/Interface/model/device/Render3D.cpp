/*
 * Draws frames through the video device, or without one, and keeps a record of what each frame
 * drew. BeginScene opens a frame; each draw checks its arguments, goes to the device if the frame
 * has one, and is recorded; EndScene turns the records into the last frame, and Present shows it
 * and paces the loop. Render states, samplers and matrices are only stored when set, and
 * DeviceState gathers them anew for a 3-D draw. Textures and target surfaces have a copy on the
 * device, matched by device id and revision and sent again when either differs.
 */
#include "model/device/Render3D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>

#include "Com/DirectShow.h"
#include "D3D/MemoryBuffers.h"
#include "DXWrap/MemorySurface.h"
#include "DXWrap/MemoryTexture.h"
#include "DXWrap/TextureCache.h"
#include "Engine/ScreenProjection.h"
#include "Host/FramePacer.h"
#include "Host/HostPath.h"
#include "Host/InputScript.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "Image/PictureWrites.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/RenderKernel.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/ColorPacking.h"

Render3D* gpRenderer = nullptr;

namespace {

// Slot 0 of a sampler's row stands for no state, so the types start at D3DSAMP_ADDRESSU; with the
// upper bound this keeps callers inside the table.
bool IsKnownSampler(DWORD sampler, D3DSAMPLERSTATETYPE type) {
  return sampler < Render3D::kSamplerCount && type >= D3DSAMP_ADDRESSU && type <= D3DSAMP_DMAPOFFSET;
}

}  // namespace

using Platform::D3D::GlDevice;
using Platform::D3D::GpuTarget;
using Platform::D3D::GpuTexture;

namespace {

// Render states are DWORDs, so a float such as a fog distance is kept as its bit pattern;
// DeviceState turns it back the same way.
DWORD FloatBits(float value) { return std::bit_cast<DWORD>(value); }

// Primitives to vertices, as Direct3D counts them; in 64 bits, so a caller's count cannot wrap.
std::uint64_t VerticesOf(D3DPRIMITIVETYPE type, std::uint64_t primitives) {
  // Ten triangles take 30 vertices as a list but 12 as a strip or a fan. A type outside the enum
  // gives 0, which passes the size limits, so callers also need PrimitiveOf to turn it away.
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

// Starts with a field of view of 45 degrees. The states set here hold for draws until
// SetRenderState or SetSamplerState replaces them.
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
  // These give back the references UseTargets took on the surfaces.
  if (mTarget) mTarget->Release();
  if (mDepth) mDepth->Release();
}

DWORD Render3D::GetVertexShaderVersion() const {
  return mDisplay ? mDisplay->GetCaps()->VertexShaderVersion : mCaps.VertexShaderVersion;
}

BOOL Render3D::CreateFromDD(CDisplay* display, int width, int height) {
  // The display must be set before RefreshCaps, which copies from it, and the size before
  // SetProjection, which takes the aspect from it.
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
  // The aspect follows the size, so the projection is rebuilt. When both sides change, it mixes
  // the new width with the old height until SetHeight has run too.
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
  // Heading is 0 along +z and a quarter turn along +x; pitch is positive when looking up. Using
  // the horizontal length for the pitch keeps it between straight down and straight up whatever
  // the heading.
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
  // A height of 0 would divide by zero, so the aspect is then taken as square.
  const float aspect = mHeight > 0 ? static_cast<float>(mWidth) / static_cast<float>(mHeight) : 1.0f;
  mProjection.PerspectiveFovLH(fieldOfView, aspect, nearPlane, farPlane);
  UpdateViewProjScreen();
}

void Render3D::UpdateViewProjScreen() {
  const float halfWidth = static_cast<float>(mWidth) / 2.0f;
  const float halfHeight = static_cast<float>(mHeight) / 2.0f;
  // Takes projected coordinates to pixels with y turned over: at 800 x 600, x from -1 to 1 becomes
  // 0 to 800, and y from 1 to -1 becomes 0 to 600.
  const CMatrix4 screen(halfWidth, 0, 0, 0, 0, -halfHeight, 0, 0, 0, 0, 1, 0, halfWidth, halfHeight, 0, 1);
  // Each MultiplyLeft adds a step that applies after those already there: view, then projection,
  // then screen. Whatever changes one of the three has to come through here, or GlobalToScreen
  // answers for the old camera.
  mViewProjScreen = mView;
  mViewProjScreen.MultiplyLeft(mProjection);
  mViewProjScreen.MultiplyLeft(screen);
}

HRESULT Render3D::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  switch (state) {
    // The world matrix is no part of the view-to-screen product, so this case returns without
    // rebuilding it.
    case D3DTS_WORLD: mWorld = CMatrix4(*matrix); return D3D_OK;
    // Replaces the matrix alone: the position, heading and pitch that SetViewer stored stay, and
    // the next SetViewer overwrites this view.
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
  // Cleared first, so that a frame begun without a device is not taken for a device frame because
  // the last one was.
  mDeviceFrame = false;
  if (GlDevice* device = Platform::Video::Device()) {
    std::string problem;
    // The frame has to begin before a surface can be made its target. The scene is marked open
    // only after both succeed, so a failure leaves it closed.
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

// Null outside a scene and in a frame that began without a device. Draws ask here and not the
// video backend, so a device that turns up halfway through a frame is not drawn to.
GlDevice* Render3D::SceneDevice() const { return mInScene && mDeviceFrame ? Platform::Video::Device() : nullptr; }

const GpuTexture* Render3D::GpuTextureOf(CachableTextureC* texture) const {
  if (texture == nullptr || texture->IsNull()) return nullptr;
  return GpuTextureOf(dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface()));
}

const GpuTexture* Render3D::GpuTextureOf(DXWrap::MemoryTexture* memory) const {
  return UploadedOn(SceneDevice(), memory);
}

HRESULT Render3D::UploadTexture(CDirect3DTexture& texture) {
  // Asks the video backend directly, not SceneDevice, so that textures can be sent before any
  // scene is open.
  GlDevice* device = Platform::Video::Device();
  if (device == nullptr) return D3DERR_NOTAVAILABLE;
  auto* memory = dynamic_cast<DXWrap::MemoryTexture*>(texture.GetInterface());
  if (memory == nullptr) return D3DERR_INVALIDCALL;
  return UploadedOn(device, memory) != nullptr ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

const GpuTexture* Render3D::UploadedOn(GlDevice* device, DXWrap::MemoryTexture* memory) {
  if (device == nullptr || memory == nullptr) return nullptr;
  GpuTexture& gpu = memory->Gpu();
  // The copy on the device is good only if it was made on this very device and from the pixels'
  // present revision; a new device or changed pixels lead to another upload.
  if (gpu.device == device->Id() && gpu.revision == memory->Revision()) return &gpu;
  // A texture never drawn or locked is transparent. Its pixels go to the device as they lie when they
  // are ARGB words already: a copy would hold the picture twice while it is sent.
  const std::uint32_t* argb = memory->Level(0).ArgbInPlace();
  std::vector<std::uint32_t> converted;
  if (argb == nullptr) {
    converted = memory->Level(0).ReadArgb();
    // No pixels at all are passed on as null, which stands for the transparent texture.
    argb = converted.empty() ? nullptr : converted.data();
  }
  std::string problem;
  // A texture made with smaller levels is drawn through the device's own, made from the top one.
  const bool loaded = device->Upload(gpu, argb, static_cast<int>(memory->Width()), static_cast<int>(memory->Height()),
                                     memory->Revision(), problem, memory->GetLevelCount() > 1);
  if (!loaded) {
    std::fprintf(stderr, "quillon: a texture cannot be loaded: %s\n", problem.c_str());
    return nullptr;
  }
  // The device holds the picture now: a memory copy that can be read again from its file goes.
  if (memory->GetLevelCount() == 1) memory->Level(0).LetPixelsGo();
  return &gpu;
}

HRESULT Render3D::DrawOnCourseUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const SceneVertex* vertices) {
  Platform::D3D::Primitive primitive;
  const std::uint64_t count = VerticesOf(type, primitiveCount);
  // The arguments are checked before LeavesOut, so a bad call fails even when the draw would have
  // been left out.
  if (!mInScene || vertices == nullptr || primitiveCount == 0 || !PrimitiveOf(type, primitive) ||
      count > kMostVerticesPerDraw)
    return D3DERR_INVALIDCALL;
  // A draw left out counts as a success, but nothing is drawn or recorded.
  if (LeavesOut()) return D3D_OK;
  DrawRecord record;
  record.kind = DrawKind::Primitive;
  record.primitive = type;
  record.primitiveCount = primitiveCount;
  record.vertexCount = static_cast<UINT>(count);
  record.fog = mRenderStates[D3DRS_FOGENABLE] != 0;
  if (mDetailed) {
    // Laid on the course in the course's own places: no world matrix of a thing moves them.
    const CMatrix4 world = mWorld;
    // AddToShape reads mWorld, so it is swapped for the identity during the call and put back
    // after it.
    mWorld = CMatrix4(0);
    AddToShape(type, static_cast<UINT>(count), primitiveCount, nullptr, vertices);
    mWorld = world;
  }
  if (SceneDevice() != nullptr) DrawOnCourse(primitive, vertices, count, nullptr);
  return Record(std::move(record));
}

void Render3D::DrawOnCourse(Platform::D3D::Primitive primitive, const SceneVertex* vertices, std::size_t count,
                            const GpuTexture* texture) {
  // Calls for an open device frame, since SceneDevice is used below without a test. The pull
  // divides the projection's depth offset by 0.996, so a thing 100 away gets the depth of one 99.6
  // away and shows over the ground it lies on.
  Platform::D3D::State3D state = DeviceState();
  const CMatrix4 identity(0);
  std::memcpy(state.world, &identity, sizeof state.world);
  // Scaling a point towards the eye keeps its place on the screen and moves only its depth: with
  // Direct3D's projection that is the depth offset divided by the scale.
  state.projection[14] /= 1.0f - kCoursePull;
  state.lighting = false;
  state.alphaBlend = true;
  // The things are still hidden by what stands before them, but leave no depth of their own, so
  // those drawn later over the same ground are not cut by them.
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
  // Everything past this point works in batches of at most kSpriteQuads: one billboard more than
  // twice that many makes three draws and three records, the last with a single quad.
  if (LeavesOut()) return D3D_OK;
  constexpr UINT kQuadVertices = 6;
  constexpr UINT kBufferBytes = kSpriteQuads * kQuadVertices * sizeof(SceneVertex);
  // The buffer is made at the first use and then kept, with room for one full batch.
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
  // Two triangles per quad: top left, top right, bottom right, then top left, bottom right, bottom
  // left.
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
        // The corner is set off along the camera's own axes, so the quad faces it from anywhere.
        // With a size of 2 the top left corner lies one unit against `right` and one along `up`
        // from the centre.
        const CVector3 at = item.centre + right * (kCorners[k][0] * half) + up * (kCorners[k][1] * half);
        SceneVertex& v = vertices[q * kQuadVertices + k];
        // Fills the whole vertex, so the texture coordinates have to be set after it.
        v = ColoredVertex(at.x, at.y, at.z, item.color);
        // Corner x from -1 to 1 becomes u from 0 to 1, and corner y from 1 to -1 becomes v from 0
        // to 1, which puts the picture's first row at the top.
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
      // Additive billboards add their light to the scene and so only brighten it; the others cover
      // it by their alpha.
      state.destinationBlend = additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA;
      state.blendOp = D3DBLENDOP_ADD;
      state.alphaTest = true;
      // Texels whose alpha is 0 are dropped before blending.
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
    // The draw reads its vertices straight from the locked buffer, so the lock is let go only
    // after it.
    mSpriteVB.Unlock();
    if (FAILED(Record(std::move(record)))) return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

Platform::D3D::State3D Render3D::DeviceState() const {
  // The state is a fresh copy for one draw: callers may change fields of it without touching the
  // stored states and matrices.
  Platform::D3D::State3D state;
  std::memcpy(state.world, &mWorld, sizeof state.world);
  std::memcpy(state.view, &mView, sizeof state.view);
  std::memcpy(state.projection, &mProjection, sizeof state.projection);
  state.lighting = mRenderStates[D3DRS_LIGHTING] != 0;
  // The sun shines from its position towards the origin.
  const float length = std::sqrt(mSunPosition.LengthSq());
  // A sun at (0, 10, 0) shines along (0, -1, 0). One at the origin has no direction, and the
  // state's default one stays.
  if (length > 0.0f)
    for (int i = 0; i < 3; ++i) state.sunDirection[i] = -(&mSunPosition.x)[i] / length;
  // The course's light takes the colour of its time of day and weather; white, the plain sun.
  const CGolfKernel* kernel = CGolfKernel::GetKernel();
  // Without a kernel or its render manager the light is taken as white.
  const DWORD sunColor =
      kernel && kernel->RenderManager() ? kernel->RenderManager()->GetLighting().lightColor : 0xFFFFFFu;
  // The top byte is masked off, since it is not part of the colour; plain white adds no light to
  // the list.
  if ((sunColor & 0xFFFFFFu) != 0xFFFFFFu) {
    Platform::D3D::Light3D& sun = state.lights[0];
    sun.type = D3DLIGHT_DIRECTIONAL;
    for (int i = 0; i < 3; ++i) {
      // The shifts 16, 8 and 0 pick red, green and blue in turn: 0xFF8000 becomes 1.0, about 0.502
      // and 0.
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
  // The device's state has one smoothing and one repeating switch per stage, taken from the
  // magnifying filter and the U addressing: any filter but point smooths, and any addressing but
  // wrap does not repeat.
  state.filter = mSamplers[0][D3DSAMP_MAGFILTER] != D3DTEXF_POINT;
  state.wrap = mSamplers[0][D3DSAMP_ADDRESSU] == D3DTADDRESS_WRAP;
  // Stage 0 has its switches in the state itself, set above, so the stages' own begin at 1.
  for (int i = 1; i < Platform::D3D::State3D::kStages; ++i) {
    state.stages[i].filter = mSamplers[i][D3DSAMP_MAGFILTER] != D3DTEXF_POINT;
    state.stages[i].wrap = mSamplers[i][D3DSAMP_ADDRESSU] == D3DTADDRESS_WRAP;
  }
  // Comes last, so that it works on the filled state. Draws that change fields afterwards, as
  // DrawOnCourse does, have the final word.
  AdjustDeviceState(state);
  return state;
}

HRESULT Render3D::EndScene() {
  if (!mInScene) return D3DERR_INVALIDCALL;
  // Has to run while the scene is still open, because SceneDevice answers null once mInScene is
  // cleared.
  if (GlDevice* device = SceneDevice(); device && mTarget) EndDeviceTarget(*device);
  mInScene = false;
  // The next frame records into the last one's list: its room is kept, not grown again each frame.
  std::vector<DrawRecord> room = std::move(mLastFrame.draws);
  room.clear();
  // The old list was moved out above, before this assignment would have dropped it; the finished
  // scene takes its place and a fresh one gets the emptied list.
  mLastFrame = std::move(mScene);
  mScene = RenderFrame{};
  mScene.draws = std::move(room);
  ++mFrameCount;
  return D3D_OK;
}

HRESULT Render3D::Present() {
  if (mInScene || mDisplay == nullptr) return D3DERR_INVALIDCALL;
  if (!mDisplay->IsDeviceReady()) return D3DERR_DEVICELOST;
  // Counted before WriteFrameFile, which names its file by this number.
  ++mPresentCount;
  // A user's script may wait for a text to show: it reads the frame's texts when it does.
  Platform::FramePresented([this](std::vector<std::string>& texts) {
    for (const DrawRecord& draw : mLastFrame.draws)
      if (draw.kind == DrawKind::Text) texts.push_back(draw.text);
  });
  // A frame drawn without a device has nothing to show or to write to a file, but the watcher and
  // the wait below still get their turn.
  if (mDeviceFrame) {
    Platform::Video::PresentFrame();
    WriteFrameFile();
  }
  if (mPresentWatcher) mPresentWatcher();
  // Frames are held to the display's pace here, headless too: a loop that draws never spins.
  Platform::WaitForNextFrame();
  return D3D_OK;
}

bool Render3D::WaitInsteadOfUnseenScene() {
  // A scene that draws into a surface is never skipped, since its pixels are read back to memory
  // and may be wanted whether or not the window is seen.
  if (mInScene || mTarget || mDisplay == nullptr || !mDisplay->IsDeviceReady()) return false;
  if (Platform::Video::Device() == nullptr || !Platform::Video::FrameWaitsUnseen()) return false;
  ++mUnseenSceneCount;
  // Waits as Present would, so a loop that skips its scene keeps the same pace. True tells the
  // caller that this frame's time has been spent.
  Platform::WaitForNextFrame();
  return true;
}

void Render3D::WriteFrameFile() const {
  const char* folder = std::getenv(Platform::Video::kFrameFolderVariable);
  if (folder == nullptr || *folder == '\0') return;
  Image::Picture picture;
  if (FAILED(ReadFrame(picture))) return;
  char name[32];
  // Present number 42 gives /frame-00042.png. Even a ten-digit number makes 21 characters, which
  // fit the buffer with their ending zero.
  std::snprintf(name, sizeof name, "/frame-%05u.png", mPresentCount);
  // Compressed on the writer's thread: the next frame need not wait for it.
  Image::WritePictureFileLater(Platform::ProgramPath(folder + std::string(name)), std::move(picture));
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
  // The memory goes back to the picture after a failed read too; the size is only changed by a
  // successful one.
  picture.pixels = std::move(pixels);
  return read ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Render3D::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (state >= kD3DRenderStateCount) return D3DERR_INVALIDCALL;
  // Nothing reaches the device here: the value takes effect at the next draw that builds its
  // state.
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
  // Copies the Direct3D part of the display's record, so later changes to the display's
  // capabilities show here only after another call.
  if (mDisplay != nullptr) static_cast<D3DCAPS9&>(mCaps) = *mDisplay->GetCaps();
}

HRESULT Render3D::SetTexture(DWORD stage, CachableTextureC* texture) {
  if (stage >= kTextureStages) return D3DERR_INVALIDCALL;
  // Null empties the stage; draws test for it.
  mTextures[stage] = texture;
  return D3D_OK;
}

HRESULT Render3D::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const SceneVertex* vertices) {
  const std::uint64_t count = VerticesOf(type, primitiveCount);
  // Checked while the count is still 64 bits wide, since a very large one would lose its upper
  // bits in the cast below.
  if (count > kMostVerticesPerDraw) return D3DERR_INVALIDCALL;
  return DrawScene3D(type, static_cast<UINT>(count), primitiveCount, nullptr, vertices);
}

HRESULT Render3D::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT vertexCount, UINT primitiveCount,
                                         const std::uint32_t* indices, const SceneVertex* vertices) {
  if (indices == nullptr) return D3DERR_INVALIDCALL;
  // Every index must name one of the vertices given; the count is checked before any is read.
  const std::uint64_t indexCount = VerticesOf(type, primitiveCount);
  if (indexCount > kMostVerticesPerDraw) return D3DERR_INVALIDCALL;
  // An index past the end would have the device, and AddToShape, read outside the caller's
  // vertices, so one bad index refuses the whole draw.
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
  // For an indexed draw the vertices given and the vertices drawn are two different counts, so
  // both are held to the limit. A quad of 4 vertices drawn as 2 listed triangles has 6 indices.
  if (!mInScene || vertices == nullptr || primitiveCount == 0 || !PrimitiveOf(type, primitive) ||
      vertexCount > kMostVerticesPerDraw || VerticesOf(type, primitiveCount) > kMostVerticesPerDraw)
    return D3DERR_INVALIDCALL;
  if (LeavesOut()) return D3D_OK;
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
    // Stage 0's texture goes to the draw as its own argument; the further stages carry theirs in
    // the state, along with their clamping.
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
  // Moves w along with the rest, so a cut made before the division falls on the right point of the
  // edge in space.
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// The polygon cut where `side` (linear in the point) turns negative.
template <class Side>
void CutPolygon(std::vector<ClipPoint>& polygon, Side side) {
  // Walks the edges once, keeping the points on the good side and adding one wherever an edge
  // crosses. A triangle with one corner cut off becomes four points; one wholly on the bad side
  // becomes none.
  std::vector<ClipPoint> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const ClipPoint& a = polygon[i];
    const ClipPoint& b = polygon[(i + 1) % polygon.size()];
    const double sa = side(a), sb = side(b);
    if (sa >= 0.0) kept.push_back(a);
    // The side value falls evenly along the edge, so from 1 to -3 it reaches zero a quarter of the
    // way. The signs differ here, so the divisor is never 0.
    if ((sa >= 0.0) != (sb >= 0.0)) kept.push_back(Toward(a, b, sa / (sa - sb)));
  }
  polygon = std::move(kept);
}

}  // namespace

void Render3D::AddToShape(D3DPRIMITIVETYPE type, UINT vertexCount, UINT primitiveCount, const std::uint32_t* indices,
                          const SceneVertex* vertices) {
  // Shapes are gathered under the label of the draw, so a draw without one adds nothing.
  if (mDrawLabel.empty()) return;
  // The camera of the frame: the course's, where the frame draws one.
  if (!mScene.threeD || mDrawLabel == "terrain") {
    // The view matrix's third column is the camera's forward direction in the world; its y against
    // its horizontal length gives the pitch, 0 when level.
    const double across = std::hypot(mView._13, mView._33);
    mScene.pitch = static_cast<float>(std::atan2(static_cast<double>(mView._23), across));
    mScene.threeD = true;
  }
  // Points and lines cover no area and add no shape, though the camera's pitch above is taken from
  // them too.
  if (type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLEFAN) return;
  CMatrix4 toClip = mWorld;
  toClip.MultiplyLeft(mView);
  toClip.MultiplyLeft(mProjection);
  // Every vertex is transformed once up front, so triangles that share vertices through the
  // indices only look them up.
  std::vector<ClipPoint> points(vertexCount);
  for (UINT i = 0; i < vertexCount; ++i) {
    const double x = vertices[i].x, y = vertices[i].y, z = vertices[i].z;
    points[i] = {x * toClip._11 + y * toClip._21 + z * toClip._31 + toClip._41,
                 x * toClip._12 + y * toClip._22 + z * toClip._32 + toClip._42,
                 x * toClip._13 + y * toClip._23 + z * toClip._33 + toClip._43,
                 x * toClip._14 + y * toClip._24 + z * toClip._34 + toClip._44};
  }
  // Draws with the same label share one shape, so a thing drawn in several parts grows a single
  // outline. The iterator is taken again after the insertion, which may move the shapes.
  auto found = std::find_if(mScene.shapes.begin(), mScene.shapes.end(),
                            [&](const SceneShape& shape) { return shape.label == mDrawLabel; });
  if (found == mScene.shapes.end()) {
    mScene.shapes.emplace_back().label = mDrawLabel;
    found = std::prev(mScene.shapes.end());
  }
  SceneShape& shape = *found;
  // A box without width holds nothing yet: the first point replaces it, as joining would stretch
  // it to its starting coordinates.
  bool any = shape.box.right > shape.box.left;
  const double width = mWidth, height = mHeight;
  // Far enough off any screen, near enough to stay an int.
  constexpr double kFarOff = 1.0e6;
  const auto at = [&](UINT n) { return points[indices ? indices[n] : n]; };
  std::vector<ClipPoint> polygon;
  std::vector<std::pair<double, double>> screen;
  for (UINT t = 0; t < primitiveCount; ++t) {
    // Triangle 2 uses points 6, 7, 8 of a list, 2, 3, 4 of a strip and 0, 3, 4 of a fan. A strip's
    // alternating winding does not matter for an outline.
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
      // Written as a negated test so that a w that is not a number is passed over as well as one
      // too small to divide by.
      if (!(p.w > 1e-9)) continue;
      // The middle of the view, x / w = 0, lands on pixel 400 of a screen 800 wide. The clamp
      // keeps points near the eye's plane within what a LONG can hold.
      screen.emplace_back(std::clamp((p.x / p.w + 1.0) * width / 2.0, -kFarOff, kFarOff),
                          std::clamp((1.0 - p.y / p.w) * height / 2.0, -kFarOff, kFarOff));
    }
    if (screen.size() < 3) continue;
    for (const auto& [x, y] : screen) {
      // A point counts as the whole pixel it falls in: x = 10.7 gives 10 to 11, with the right and
      // bottom sides lying just outside.
      const RECT point{static_cast<LONG>(std::floor(x)), static_cast<LONG>(std::floor(y)),
                       static_cast<LONG>(std::floor(x)) + 1, static_cast<LONG>(std::floor(y)) + 1};
      shape.box = any ? RECT{std::min(shape.box.left, point.left), std::min(shape.box.top, point.top),
                             std::max(shape.box.right, point.right), std::max(shape.box.bottom, point.bottom)}
                      : point;
      any = true;
    }
    for (int column = 0; column < SceneShape::kColumns; ++column) {
      // Each sampled column is measured at the middle of its pixel.
      const double cx = SceneShape::ColumnX(column, mWidth) + 0.5;
      double low = kFarOff, high = -kFarOff;
      for (std::size_t i = 0; i < screen.size(); ++i) {
        const auto& [ax, ay] = screen[i];
        const auto& [bx, by] = screen[(i + 1) % screen.size()];
        // A positive product means both ends lie on the same side of the column, so the edge does
        // not reach it. An end exactly on the column gives 0 and counts.
        if ((ax - cx) * (bx - cx) > 0.0) continue;
        // An upright edge that got this far lies on the column itself: both its ends count, and
        // the division below by bx - ax is avoided.
        if (ax == bx) {
          low = std::min({low, ay, by});
          high = std::max({high, ay, by});
        } else {
          // On an edge from (0, 0) to (10, 20) the column at 4 is met at y = 8.
          const double y = ay + (cx - ax) / (bx - ax) * (by - ay);
          low = std::min(low, y);
          high = std::max(high, y);
        }
      }
      // With no edge met, high is still below low; the other two tests drop spans wholly above or
      // below the screen.
      if (high < low || high < 0.0 || low >= height) continue;
      const int top = static_cast<int>(std::floor(std::max(low, 0.0)));
      const int bottom = static_cast<int>(std::min(std::ceil(high), height - 1.0));
      // A negative top marks a column nothing has covered yet, so the first span sets it and later
      // ones can only raise it.
      shape.top[column] = shape.top[column] < 0 ? top : std::min(shape.top[column], top);
      shape.bottom[column] = std::max(shape.bottom[column], bottom);
    }
  }
}

bool Render3D::GlobalToScreen(const APosition& world, POINT* screen) const {
  // Uses the product of the last view, projection and size set, so it works outside a scene too;
  // the world matrix plays no part.
  return Engine::ProjectThrough(mViewProjScreen, world, screen);
}

// ---- Surfaces and targets ----------------------------------------------------------------------

int Render3D::TargetWidth() const { return mTarget ? static_cast<int>(mTarget->Width()) : mWidth; }

int Render3D::TargetHeight() const { return mTarget ? static_cast<int>(mTarget->Height()) : mHeight; }

// A surface is drawn by the processor only in an open frame that has no device. With a device, the
// device draws it and EndDeviceTarget brings the pixels back.
DXWrap::MemorySurface* Render3D::SoftwareTarget() const { return mInScene && !mDeviceFrame ? mTarget : nullptr; }

bool Render3D::BeginDeviceTarget(GlDevice& device, std::string& problem) {
  GpuTarget& gpu = mTarget->Gpu();
  // The device keeps what it drew last; the pixels go in again only when they changed since.
  const bool current = gpu.device == device.Id() && gpu.revision == mTarget->Revision();
  const std::vector<std::uint32_t> argb = current ? std::vector<std::uint32_t>() : mTarget->ReadArgb();
  // Null for the pixels tells the device that its own copy is current, which also spares reading
  // the surface.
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
    // Taken after the write, so that the device's copy counts as current at the next
    // BeginDeviceTarget even when writing the surface moves its revision on.
    mTarget->Gpu().revision = mTarget->Revision();
  } else {
    std::fprintf(stderr, "quillon: a drawn surface cannot be read back: %s\n", problem.c_str());
  }
  // The target is ended even when reading back failed; the surface then keeps the pixels it had.
  device.EndTarget();
}

HRESULT Render3D::UseTargets(DXWrap::MemorySurface* target, DXWrap::MemorySurface* depth) {
  GlDevice* device = SceneDevice();
  // The old target's drawing is read back while mTarget still names it and its reference is still
  // held.
  if (device && mTarget) EndDeviceTarget(*device);
  // The new references are taken before the old ones are let go, so setting the same surface again
  // cannot free it in between.
  if (target) target->AddRef();
  if (depth) depth->AddRef();
  if (mTarget) mTarget->Release();
  if (mDepth) mDepth->Release();
  mTarget = target;
  mDepth = depth;
  // Outside a device frame the surfaces are only remembered; BeginScene starts the target when the
  // next frame opens.
  if (device && mTarget) {
    std::string problem;
    if (!BeginDeviceTarget(*device, problem)) {
      std::fprintf(stderr, "quillon: the device cannot draw into a surface: %s\n", problem.c_str());
      mTarget->Release();
      // After a failure no target is left set, so later draws and EndScene do not treat the
      // surface as being drawn into.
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
  if (LeavesOut()) return D3D_OK;
  const LONG width = static_cast<LONG>(memory->Width()), height = static_cast<LONG>(memory->Height());
  const RECT from = source ? *source : RECT{0, 0, width, height};
  // The source has to lie inside the picture and have an area; it is refused rather than cut to
  // fit.
  if (from.left < 0 || from.top < 0 || from.left >= from.right || from.top >= from.bottom || from.right > width ||
      from.bottom > height)
    return D3DERR_INVALIDCALL;
  // The matrix's first, second and fourth rows hold all that a flat picture needs: where its x
  // axis goes, where its y axis goes, and the offset.
  const float m[6] = {transform._11, transform._12, transform._21, transform._22, transform._41, transform._42};
  const float w = static_cast<float>(from.right - from.left), h = static_cast<float>(from.bottom - from.top);
  float corners[8];
  const float local[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}};
  // Corners go top left, top right, bottom left, bottom right, measured from the source
  // rectangle's own corner. With a scale of 2 and an offset of 10, a source 50 wide runs from 10
  // to 110.
  for (int i = 0; i < 4; ++i) {
    corners[2 * i] = local[i][0] * m[0] + local[i][1] * m[2] + m[4];
    corners[2 * i + 1] = local[i][0] * m[1] + local[i][1] * m[3] + m[5];
  }
  DrawRecord record;
  record.kind = DrawKind::Blt;
  record.source = SIZE{from.right - from.left, from.bottom - from.top};
  // The transform may turn or mirror the picture, so the area is taken over all four corners and
  // rounded outwards: 10.2 to 20.5 becomes 10 to 21.
  record.area = RECT{static_cast<LONG>(std::floor(std::min({corners[0], corners[2], corners[4], corners[6]}))),
                     static_cast<LONG>(std::floor(std::min({corners[1], corners[3], corners[5], corners[7]}))),
                     static_cast<LONG>(std::ceil(std::max({corners[0], corners[2], corners[4], corners[6]}))),
                     static_cast<LONG>(std::ceil(std::max({corners[1], corners[3], corners[5], corners[7]})))};
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  if (GlDevice* device = SceneDevice()) {
    const GpuTexture* gpu = GpuTextureOf(memory);
    // A picture that cannot be loaded ends the call here, before the draw is recorded.
    if (gpu == nullptr) return E_FAIL;
    // The source rectangle as shares of the whole picture: 32 to 64 of a width of 128 becomes 0.25
    // to 0.5.
    const float uv[4] = {static_cast<float>(from.left) / static_cast<float>(width),
                         static_cast<float>(from.top) / static_cast<float>(height),
                         static_cast<float>(from.right) / static_cast<float>(width),
                         static_cast<float>(from.bottom) / static_cast<float>(height)};
    device->DrawQuadCorners(*gpu, corners, uv, color, mSamplers[0][D3DSAMP_MAGFILTER] != D3DTEXF_POINT);
  } else if (DXWrap::MemorySurface* software = SoftwareTarget()) {
    // Uses the same six numbers as the corners above, so the picture lands in the same place with
    // or without a device. With neither a device nor a surface, the draw is only recorded.
    DXWrap::DrawTransformed(*software, RECT{0, 0, TargetWidth(), TargetHeight()}, memory->Level(0), from, m, color);
  }
  return Record(std::move(record));
}

// The device's buffers, stream draws, lights, clip status and state blocks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>

#include "D3D/MemoryBuffers.h"
#include "D3D/VertexLayout.h"
#include "model/device/Direct3DDevice8.h"
#include "model/math/ColorPacking.h"

using Platform::D3D::VertexLayout;

namespace {

// The render states a pixel-state block keeps, and those a vertex-state block keeps (fog start
// end and density are in both), as the runtime sorts them.
constexpr DWORD kPixelRenderStates[] = {7,   8,   9,   14,  15,  16,  19,  20,  23,  24,  25,  26,  27,  36,  37,  38,
                                        52,  53,  54,  55,  56,  57,  58,  59,  60,  128, 129, 130, 131, 132, 133, 134,
                                        135, 168, 171, 174, 175, 176, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194,
                                        195, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209};
constexpr DWORD kVertexRenderStates[] = {22,  28,  29,  34,  35,  36,  37,  38,  48,  136, 137, 139, 140, 141, 142,
                                         143, 145, 146, 147, 148, 151, 152, 154, 155, 156, 157, 158, 159, 160, 161,
                                         162, 163, 166, 167, 170, 172, 173, 178, 179, 180, 181, 182, 183, 184};
constexpr D3DTRANSFORMSTATETYPE kTransforms[] = {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION};

bool IsVertexStageState(DWORD type) { return type == D3DTSS_TEXCOORDINDEX || type == D3DTSS_TEXTURETRANSFORMFLAGS; }

bool IsKnownTransform(D3DTRANSFORMSTATETYPE state) {
  return std::find(std::begin(kTransforms), std::end(kTransforms), state) != std::end(kTransforms);
}

bool IsValidLight(const D3DLIGHT9& light) {
  const D3DVECTOR& d = light.Direction;
  const bool aimed = d.x * d.x + d.y * d.y + d.z * d.z > 0.0f;
  switch (light.Type) {
    case D3DLIGHT_DIRECTIONAL: return aimed;
    case D3DLIGHT_POINT: return light.Range >= 0.0f;
    case D3DLIGHT_SPOT: return aimed && light.Range >= 0.0f;
  }
  return false;
}

D3DLIGHT9 DefaultLight() {
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
  light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
  return light;
}

D3DCOLOR PackColorValue(const D3DCOLORVALUE& c) {
  return PackColorARGB(SaturateColorByte(c.a * 255.0f), SaturateColorByte(c.r * 255.0f),
                       SaturateColorByte(c.g * 255.0f), SaturateColorByte(c.b * 255.0f));
}

// Row vector times matrix.
void Transform(const float in[4], const D3DMATRIX& m, float out[4]) {
  for (int c = 0; c < 4; ++c) out[c] = in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + in[3] * m.m[3][c];
}

D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX product;
  for (int r = 0; r < 4; ++r) Transform(a.m[r], b, product.m[r]);
  return product;
}

// A buffer's bytes, locked for reading while the draw reads them; null when it cannot be locked.
template <class Buffer>
class ReadLock {
 public:
  explicit ReadLock(Buffer* buffer) : mBuffer(buffer) {
    void* data = nullptr;
    if (buffer->Lock(0, 0, &data, D3DLOCK_READONLY) == D3D_OK) mBytes = static_cast<const BYTE*>(data);
  }
  ~ReadLock() {
    if (mBytes != nullptr) mBuffer->Unlock();
  }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

  const BYTE* Bytes() const { return mBytes; }

 private:
  Buffer* mBuffer;
  const BYTE* mBytes = nullptr;
};

}  // namespace

HRESULT CDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             CVertexBuffer8* buffer) {
  if (buffer == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DVertexBuffer9* made = nullptr;
  const HRESULT result = Platform::D3D::MemoryVertexBuffer::Create(length, usage, fvf, pool, &made);
  if (SUCCEEDED(result)) buffer->Set(made);
  return result;
}

HRESULT CDirect3DDevice8::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            CIndexBuffer8* buffer) {
  if (buffer == nullptr) return D3DERR_INVALIDCALL;
  IDirect3DIndexBuffer9* made = nullptr;
  const HRESULT result = Platform::D3D::MemoryIndexBuffer::Create(length, usage, format, pool, &made);
  if (SUCCEEDED(result)) buffer->Set(made);
  return result;
}

HRESULT CDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
  if (stream >= kD3DMaxStreams) return D3DERR_INVALIDCALL;
  Stream& set = mRecording ? mRecording->streams[stream] : mStreams[stream];
  set.buffer.Hold(buffer);
  set.offset = offset;
  set.stride = stride;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset,
                                          UINT* stride) const {
  if (stream >= kD3DMaxStreams || buffer == nullptr || offset == nullptr || stride == nullptr)
    return D3DERR_INVALIDCALL;
  *buffer = mStreams[stream].buffer.Get();
  if (*buffer != nullptr) (*buffer)->AddRef();
  *offset = mStreams[stream].offset;
  *stride = mStreams[stream].stride;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetIndices(IDirect3DIndexBuffer9* indices) {
  (mRecording ? mRecording->indices.emplace() : mIndices).Hold(indices);
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetIndices(IDirect3DIndexBuffer9** indices) const {
  if (indices == nullptr) return D3DERR_INVALIDCALL;
  *indices = mIndices.Get();
  if (*indices != nullptr) (*indices)->AddRef();
  return D3D_OK;
}

HRESULT CDirect3DDevice8::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                                  IDirect3DVertexDeclaration9** declaration) {
  return Platform::D3D::MemoryVertexDeclaration::Create(elements, declaration);
}

HRESULT CDirect3DDevice8::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) {
  // Only the device's own declarations say where the parts of a vertex lie.
  if (declaration != nullptr && dynamic_cast<Platform::D3D::MemoryVertexDeclaration*>(declaration) == nullptr)
    return D3DERR_INVALIDCALL;
  if (mRecording) {
    mRecording->vertexFormat = VertexFormat{};
    mRecording->vertexFormat->declaration.Hold(declaration);
    return D3D_OK;
  }
  mDeclaration.Hold(declaration);
  if (declaration != nullptr) SetFVF(0);
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) const {
  if (declaration == nullptr) return D3DERR_INVALIDCALL;
  *declaration = GetFVF() == 0 ? mDeclaration.Get() : nullptr;
  if (*declaration != nullptr) (*declaration)->AddRef();
  return D3D_OK;
}

HRESULT CDirect3DDevice8::ReadStreamVertices(std::uint64_t first, std::uint64_t count,
                                             std::vector<SceneVertex>& vertices, bool& pretransformed) const {
  VertexLayout layout;
  bool known = false;
  if (GetFVF() != 0) {
    known = Platform::D3D::LayoutFromFvf(GetFVF(), layout);
  } else if (auto* declaration = static_cast<Platform::D3D::MemoryVertexDeclaration*>(mDeclaration.Get())) {
    known = Platform::D3D::LayoutFromDeclaration(declaration->Elements().data(),
                                                 static_cast<UINT>(declaration->Elements().size()), layout);
  }
  if (!known || count == 0) return D3DERR_INVALIDCALL;

  // Every stream the format reads is bound, and its last vertex ends within its buffer.
  std::optional<ReadLock<IDirect3DVertexBuffer9>> locks[kD3DMaxStreams];
  const BYTE* starts[kD3DMaxStreams] = {};
  const std::uint64_t last = first + count - 1;
  for (UINT s = 0; s < kD3DMaxStreams; ++s) {
    if (layout.extent[s] == 0) continue;
    IDirect3DVertexBuffer9* buffer = mStreams[s].buffer.Get();
    D3DVERTEXBUFFER_DESC desc{};
    if (buffer == nullptr || buffer->GetDesc(&desc) != D3D_OK) return D3DERR_INVALIDCALL;
    const std::uint64_t stride = mStreams[s].stride;
    const std::uint64_t before = std::uint64_t{mStreams[s].offset} + layout.extent[s];
    if (before > desc.Size || (stride != 0 && last > (desc.Size - before) / stride)) return D3DERR_INVALIDCALL;
    locks[s].emplace(buffer);
    if (locks[s]->Bytes() == nullptr) return D3DERR_INVALIDCALL;
    starts[s] = locks[s]->Bytes() + mStreams[s].offset;
  }

  // Lit vertices without a colour of their own show the material's.
  DWORD lighting = 0;
  GetRenderState(D3DRS_LIGHTING, &lighting);
  const std::uint32_t plain = lighting != 0 && !layout.pretransformed ? PackColorValue(mMaterial.Diffuse) : 0xFFFFFFFFu;
  vertices.resize(count);
  const BYTE* at[kD3DMaxStreams];
  for (std::uint64_t i = 0; i < count; ++i) {
    for (UINT s = 0; s < kD3DMaxStreams; ++s)
      at[s] = starts[s] != nullptr ? starts[s] + (first + i) * mStreams[s].stride : nullptr;
    vertices[i] = Platform::D3D::ReadVertex(layout, at, plain);
  }
  pretransformed = layout.pretransformed;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::DrawStreamVertices(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                             const std::vector<SceneVertex>& vertices,
                                             const std::vector<std::uint32_t>* indices, bool pretransformed) {
  mDrawingPretransformed = pretransformed;
  const HRESULT drawn = indices ? DrawIndexedPrimitiveUP(type, static_cast<UINT>(vertices.size()), primitiveCount,
                                                         indices->data(), vertices.data())
                                : DrawPrimitiveUP(type, primitiveCount, vertices.data());
  mDrawingPretransformed = false;
  // Screen vertices were never clipped against the view volume.
  if (SUCCEEDED(drawn) && !pretransformed) AddToClipStatus(vertices);
  return drawn;
}

HRESULT CDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  const std::uint64_t count = VertexCountOf(type, primitiveCount);
  if (!InScene() || count == 0 || count > kMostVerticesPerDraw) return D3DERR_INVALIDCALL;
  std::vector<SceneVertex> vertices;
  bool pretransformed = false;
  const HRESULT read = ReadStreamVertices(startVertex, count, vertices, pretransformed);
  if (FAILED(read)) return read;
  return DrawStreamVertices(type, primitiveCount, vertices, nullptr, pretransformed);
}

HRESULT CDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                                               UINT startIndex, UINT primitiveCount) {
  const std::uint64_t indexCount = VertexCountOf(type, primitiveCount);
  const std::int64_t firstVertex = std::int64_t{baseVertex} + minIndex;
  if (!InScene() || indexCount == 0 || indexCount > kMostVerticesPerDraw || vertexCount == 0 ||
      vertexCount > kMostVerticesPerDraw || firstVertex < 0)
    return D3DERR_INVALIDCALL;

  IDirect3DIndexBuffer9* buffer = mIndices.Get();
  D3DINDEXBUFFER_DESC desc{};
  if (buffer == nullptr || buffer->GetDesc(&desc) != D3D_OK) return D3DERR_INVALIDCALL;
  const std::uint64_t width = desc.Format == D3DFMT_INDEX32 ? 4 : 2;
  if (desc.Format != D3DFMT_INDEX16 && desc.Format != D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
  if (std::uint64_t{startIndex} + indexCount > desc.Size / width) return D3DERR_INVALIDCALL;
  std::vector<std::uint32_t> indices(indexCount);
  {
    ReadLock lock(buffer);
    if (lock.Bytes() == nullptr) return D3DERR_INVALIDCALL;
    const BYTE* from = lock.Bytes() + startIndex * width;
    for (std::uint64_t i = 0; i < indexCount; ++i) {
      std::uint32_t index = 0;
      if (width == 4) {
        std::memcpy(&index, from + i * 4, 4);
      } else {
        std::uint16_t narrow = 0;
        std::memcpy(&narrow, from + i * 2, 2);
        index = narrow;
      }
      // Each index names one of the vertices read below, counted from the first of them.
      if (index < minIndex || index - minIndex >= vertexCount) return D3DERR_INVALIDCALL;
      indices[i] = index - minIndex;
    }
  }

  std::vector<SceneVertex> vertices;
  bool pretransformed = false;
  const HRESULT read =
      ReadStreamVertices(static_cast<std::uint64_t>(firstVertex), vertexCount, vertices, pretransformed);
  if (FAILED(read)) return read;
  return DrawStreamVertices(type, primitiveCount, vertices, &indices, pretransformed);
}

void CDirect3DDevice8::AddToClipStatus(const std::vector<SceneVertex>& vertices) {
  D3DMATRIX world, view, projection;
  GetTransform(D3DTS_WORLD, &world);
  GetTransform(D3DTS_VIEW, &view);
  GetTransform(D3DTS_PROJECTION, &projection);
  const D3DMATRIX all = Multiply(Multiply(world, view), projection);
  for (const SceneVertex& v : vertices) {
    const float point[4] = {v.x, v.y, v.z, 1.0f};
    float clip[4];
    Transform(point, all, clip);
    const float w = clip[3];
    DWORD code = 0;
    if (clip[0] < -w) code |= D3DCS_LEFT;
    if (clip[0] > w) code |= D3DCS_RIGHT;
    if (clip[1] > w) code |= D3DCS_TOP;
    if (clip[1] < -w) code |= D3DCS_BOTTOM;
    if (clip[2] < 0.0f) code |= D3DCS_FRONT;
    if (clip[2] > w) code |= D3DCS_BACK;
    mClipStatus.ClipUnion |= code;
    mClipStatus.ClipIntersection &= code;
  }
}

HRESULT CDirect3DDevice8::SetClipStatus(const D3DCLIPSTATUS9* status) {
  if (status == nullptr) return D3DERR_INVALIDCALL;
  mClipStatus = *status;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetClipStatus(D3DCLIPSTATUS9* status) const {
  if (status == nullptr) return D3DERR_INVALIDCALL;
  *status = mClipStatus;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetMaterial(const D3DMATERIAL9* material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  if (mRecording)
    mRecording->material = *material;
  else
    mMaterial = *material;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetMaterial(D3DMATERIAL9* material) const {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  *material = mMaterial;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetLight(DWORD index, const D3DLIGHT9* light) {
  if (light == nullptr || !IsValidLight(*light)) return D3DERR_INVALIDCALL;
  if (mRecording)
    mRecording->lights[index] = *light;
  else
    mLights[index].light = *light;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetLight(DWORD index, D3DLIGHT9* light) const {
  const auto found = mLights.find(index);
  if (light == nullptr || found == mLights.end()) return D3DERR_INVALIDCALL;
  *light = found->second.light;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::LightEnable(DWORD index, BOOL enable) {
  if (mRecording) {
    mRecording->lightEnables[index] = enable != FALSE;
    return D3D_OK;
  }
  auto found = mLights.find(index);
  const bool enabling = enable != FALSE && (found == mLights.end() || !found->second.enabled);
  if (enabling && std::ranges::count_if(mLights, [](const auto& light) { return light.second.enabled; }) >=
                      static_cast<std::ptrdiff_t>(kMostActiveLights))
    return D3DERR_INVALIDCALL;
  if (found == mLights.end()) found = mLights.emplace(index, Light{DefaultLight(), false}).first;
  found->second.enabled = enable != FALSE;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetLightEnable(DWORD index, BOOL* enable) const {
  const auto found = mLights.find(index);
  if (enable == nullptr || found == mLights.end()) return D3DERR_INVALIDCALL;
  *enable = found->second.enabled ? TRUE : FALSE;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (!mRecording) return Render3D::SetRenderState(state, value);
  if (state >= kD3DRenderStateCount) return D3DERR_INVALIDCALL;
  mRecording->renderStates[state] = value;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  if (!mRecording) return Render3D::SetTransform(state, matrix);
  if (matrix == nullptr || !IsKnownTransform(state)) return D3DERR_INVALIDCALL;
  mRecording->transforms[state] = *matrix;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetTexture(DWORD stage, CachableTextureC* texture) {
  if (stage >= kTextureStages) return D3DERR_INVALIDCALL;
  if (mRecording) {
    mRecording->textures[stage] = texture != nullptr ? texture->Shared() : nullptr;
    return D3D_OK;
  }
  Render3D::SetTexture(stage, texture);
  // A texture a block set is let go of once no stage draws with it.
  for (CachableTextureC& held : mBlockTextures) {
    bool drawn = false;
    for (DWORD s = 0; s < kTextureStages; ++s) drawn = drawn || GetTexture(s) == &held;
    if (!drawn) held.Free();
  }
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  if (!mRecording) return Render3D::SetSamplerState(sampler, type, value);
  DWORD known = 0;
  if (FAILED(GetSamplerState(sampler, type, &known))) return D3DERR_INVALIDCALL;
  mRecording->samplerStates[{sampler, type}] = value;
  return D3D_OK;
}

void CDirect3DDevice8::AdjustDeviceState(Platform::D3D::State3D& state) const {
  // The stages' combining, where it was set; stage 0 keeps modulating what was not.
  for (DWORD stage = 0; stage < static_cast<DWORD>(Platform::D3D::State3D::kStages); ++stage) {
    Platform::D3D::TextureStage& out = state.stages[stage];
    const auto value = [&](DWORD type, std::uint32_t fallback) {
      const auto found = mStageStates.find({stage, type});
      return found != mStageStates.end() ? found->second : fallback;
    };
    out.colorOp = value(D3DTSS_COLOROP, out.colorOp);
    out.colorArg1 = value(D3DTSS_COLORARG1, out.colorArg1);
    out.colorArg2 = value(D3DTSS_COLORARG2, out.colorArg2);
    out.alphaOp = value(D3DTSS_ALPHAOP, out.alphaOp);
    out.alphaArg1 = value(D3DTSS_ALPHAARG1, out.alphaArg1);
    out.alphaArg2 = value(D3DTSS_ALPHAARG2, out.alphaArg2);
    // A stage after a disabled one draws nothing: the chain ends there.
    if (out.colorOp == D3DTOP_DISABLE) break;
  }
  if (mDrawingPretransformed) {
    // Pixels of the target drawn into (y down) and depth straight onto the clip space; nothing is lit.
    const float width = static_cast<float>(std::max(TargetWidth(), 1));
    const float height = static_cast<float>(std::max(TargetHeight(), 1));
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float screen[16] = {2.0f / width, 0, 0, 0, 0, -2.0f / height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    std::memcpy(state.world, identity, sizeof identity);
    std::memcpy(state.view, identity, sizeof identity);
    std::memcpy(state.projection, screen, sizeof screen);
    state.lighting = false;
    return;
  }
  // The enabled lights in the order of their indices, as many as the shader takes; with none
  // enabled the renderer's sun lights.
  const bool anyEnabled =
      std::any_of(mLights.begin(), mLights.end(), [](const auto& entry) { return entry.second.enabled; });
  if (!anyEnabled) return;
  state.lightCount = 0;
  for (const auto& [index, held] : mLights) {
    if (!held.enabled || state.lightCount == Platform::D3D::State3D::kLights) continue;
    const D3DLIGHT9& light = held.light;
    const D3DVECTOR& d = light.Direction;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A light that cannot be aimed (no direction, or one too long to normalise) lights nothing.
    if (light.Type != D3DLIGHT_POINT && (!std::isfinite(length) || length == 0.0f)) continue;
    Platform::D3D::Light3D& out = state.lights[state.lightCount++];
    out.type = light.Type;
    const D3DCOLORVALUE colors[2] = {light.Diffuse, light.Ambient};
    float* into[2] = {out.diffuse, out.ambient};
    for (int c = 0; c < 2; ++c) {
      into[c][0] = colors[c].r;
      into[c][1] = colors[c].g;
      into[c][2] = colors[c].b;
    }
    out.position[0] = light.Position.x;
    out.position[1] = light.Position.y;
    out.position[2] = light.Position.z;
    if (light.Type != D3DLIGHT_POINT) {
      out.direction[0] = d.x / length;
      out.direction[1] = d.y / length;
      out.direction[2] = d.z / length;
    }
    out.range = light.Range;
    out.attenuation[0] = light.Attenuation0;
    out.attenuation[1] = light.Attenuation1;
    out.attenuation[2] = light.Attenuation2;
    // A point or spot light without any attenuation given keeps its full strength.
    if (out.attenuation[0] == 0.0f && out.attenuation[1] == 0.0f && out.attenuation[2] == 0.0f)
      out.attenuation[0] = 1.0f;
    out.falloff = light.Falloff;
    out.theta = light.Theta;
    out.phi = light.Phi;
  }
}

HRESULT CDirect3DDevice8::CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* handle) {
  if (handle == nullptr || mRecording || type < D3DSBT_ALL || type > D3DSBT_VERTEXSTATE) return D3DERR_INVALIDCALL;
  StateBlock block;
  if (type == D3DSBT_ALL) {
    for (DWORD state = 0; state < kD3DRenderStateCount; ++state) block.renderStates[state] = 0;
  } else {
    const bool pixels = type == D3DSBT_PIXELSTATE;
    for (DWORD state :
         pixels ? std::span<const DWORD>(kPixelRenderStates) : std::span<const DWORD>(kVertexRenderStates))
      block.renderStates[state] = 0;
  }
  // The stage states of the block's kind: every known one of every stage, and any other set.
  const auto ofKind = [type](DWORD stageState) {
    return type == D3DSBT_ALL || IsVertexStageState(stageState) == (type == D3DSBT_VERTEXSTATE);
  };
  for (DWORD stage = 0; stage < kTextureStages; ++stage)
    for (DWORD stageState = 1; stageState < kD3DTextureStageStateCount; ++stageState)
      if (ofKind(stageState)) block.stageStates[{stage, stageState}] = 0;
  for (const auto& [key, value] : mStageStates)
    if (ofKind(key.second)) block.stageStates[key] = value;
  if (type == D3DSBT_ALL) {
    for (D3DTRANSFORMSTATETYPE transform : kTransforms) block.transforms[transform] = D3DMATRIX{};
    block.material = D3DMATERIAL9{};
    block.viewport = D3DVIEWPORT9{};
  }
  if (type != D3DSBT_PIXELSTATE)
    for (const auto& [index, light] : mLights) {
      block.lights[index] = light.light;
      block.lightEnables[index] = light.enabled;
    }
  // The displacement-map offset is the samplers' one vertex state.
  for (DWORD sampler = 0; sampler < kSamplerCount; ++sampler)
    for (DWORD samplerState = D3DSAMP_ADDRESSU; samplerState <= D3DSAMP_DMAPOFFSET; ++samplerState)
      if (type == D3DSBT_ALL || (samplerState == D3DSAMP_DMAPOFFSET) == (type == D3DSBT_VERTEXSTATE))
        block.samplerStates[{sampler, samplerState}] = 0;
  if (type != D3DSBT_PIXELSTATE) block.vertexFormat = VertexFormat{};
  if (type == D3DSBT_ALL) {
    for (DWORD stage = 0; stage < kTextureStages; ++stage) block.textures[stage] = nullptr;
    for (UINT stream = 0; stream < kD3DMaxStreams; ++stream) block.streams[stream] = Stream{};
    block.indices.emplace();
  }
  Capture(block);
  *handle = Keep(std::move(block));
  return D3D_OK;
}

DWORD CDirect3DDevice8::Keep(StateBlock block) {
  while (mNextStateBlock == 0 || mStateBlocks.count(mNextStateBlock) != 0) ++mNextStateBlock;
  const DWORD handle = mNextStateBlock++;
  mStateBlocks.emplace(handle, std::move(block));
  return handle;
}

HRESULT CDirect3DDevice8::BeginStateBlock() {
  if (mRecording) return D3DERR_INVALIDCALL;
  mRecording.emplace();
  return D3D_OK;
}

HRESULT CDirect3DDevice8::EndStateBlock(DWORD* handle) {
  if (handle == nullptr || !mRecording) return D3DERR_INVALIDCALL;
  *handle = Keep(std::move(*mRecording));
  mRecording.reset();
  return D3D_OK;
}

HRESULT CDirect3DDevice8::ApplyStateBlock(DWORD handle) {
  const auto found = mStateBlocks.find(handle);
  if (mRecording || found == mStateBlocks.end()) return D3DERR_INVALIDCALL;
  Apply(found->second);
  return D3D_OK;
}

HRESULT CDirect3DDevice8::CaptureStateBlock(DWORD handle) {
  const auto found = mStateBlocks.find(handle);
  if (mRecording || found == mStateBlocks.end()) return D3DERR_INVALIDCALL;
  Capture(found->second);
  return D3D_OK;
}

HRESULT CDirect3DDevice8::DeleteStateBlock(DWORD handle) {
  return mStateBlocks.erase(handle) != 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

void CDirect3DDevice8::Capture(StateBlock& block) const {
  for (auto& [state, value] : block.renderStates) GetRenderState(static_cast<D3DRENDERSTATETYPE>(state), &value);
  for (auto& [key, value] : block.stageStates) GetTextureStageState(key.first, key.second, &value);
  for (auto& [transform, matrix] : block.transforms) GetTransform(transform, &matrix);
  if (block.material) block.material = mMaterial;
  for (auto& [index, light] : block.lights) GetLight(index, &light);  // a light never set keeps the block's
  for (auto& [index, enabled] : block.lightEnables) {
    const auto found = mLights.find(index);
    enabled = found != mLights.end() && found->second.enabled;
  }
  if (block.viewport) GetViewport(&*block.viewport);
  for (auto& [key, value] : block.samplerStates)
    GetSamplerState(key.first, static_cast<D3DSAMPLERSTATETYPE>(key.second), &value);
  if (block.vertexFormat) {
    block.vertexFormat->fvf = mFvf;
    block.vertexFormat->declaration.Hold(mDeclaration.Get());
  }
  for (auto& [stage, texture] : block.textures) {
    const CachableTextureC* bound = GetTexture(stage);
    texture = bound != nullptr ? bound->Shared() : nullptr;
  }
  for (auto& [index, stream] : block.streams) {
    stream.buffer.Hold(mStreams[index].buffer.Get());
    stream.offset = mStreams[index].offset;
    stream.stride = mStreams[index].stride;
  }
  if (block.indices) block.indices->Hold(mIndices.Get());
}

void CDirect3DDevice8::Apply(const StateBlock& block) {
  for (const auto& [state, value] : block.renderStates) SetRenderState(static_cast<D3DRENDERSTATETYPE>(state), value);
  for (const auto& [key, value] : block.stageStates) SetTextureStageStateBase(key.first, key.second, value);
  for (const auto& [transform, matrix] : block.transforms) SetTransform(transform, &matrix);
  if (block.material) SetMaterial(&*block.material);
  for (const auto& [index, light] : block.lights) SetLight(index, &light);
  // Lights go off before others come on, so the block's lights fit within the most enabled at once.
  for (const bool on : {false, true})
    for (const auto& [index, enabled] : block.lightEnables)
      if (enabled == on) LightEnable(index, enabled ? TRUE : FALSE);
  // A viewport kept for a larger target than the present one is not applied.
  if (block.viewport) SetViewport(&*block.viewport);
  for (const auto& [key, value] : block.samplerStates)
    SetSamplerState(key.first, static_cast<D3DSAMPLERSTATETYPE>(key.second), value);
  if (block.vertexFormat) {
    mFvf = block.vertexFormat->fvf;
    mDeclaration.Hold(block.vertexFormat->declaration.Get());
  }
  for (const auto& [stage, texture] : block.textures) {
    if (texture == nullptr) {
      SetTexture(stage, nullptr);
      continue;
    }
    mBlockTextures[stage].Adopt(texture);
    SetTexture(stage, &mBlockTextures[stage]);
  }
  for (const auto& [index, stream] : block.streams)
    SetStreamSource(index, stream.buffer.Get(), stream.offset, stream.stride);
  if (block.indices) SetIndices(block.indices->Get());
}

#pragma once
// The display's device: the render context with its back buffer and gamma. No Direct3D device is
// behind it on this platform, so its interface pointer is always null; its device calls go to the
// render context (Render3D), which draws on the video device where there is one. What that
// device has no notion of (programmable shaders: it runs one fixed shader set) answers
// D3DERR_NOTAVAILABLE.
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Com/ComRef.h"
#include "D3D/D3D9Geometry.h"
#include "D3D/D3DXInterfaces.h"
#include "model/device/CachableTexture.h"
#include "model/device/DXBuffers.h"
#include "model/device/DirectDrawSurface.h"
#include "model/device/Render3D.h"

class CDirect3DTexture;
class CRenderToTexture8;
class CSprite8;

class CDirect3DDevice8 : public Render3D {
 public:
  // The most lights enabled at once.
  static constexpr DWORD kMostActiveLights = 8;

  CDirect3DDevice8() = default;
  ~CDirect3DDevice8() override;

  CDirectDrawSurface8* GetSurface() { return &mBackBuffer; }
  operator IDirect3DDevice9*() const { return nullptr; }
  operator int() const { return 0; }

  // The four gamma levels of the render settings, in their order.
  void AdjustGamma(float first, float second, float third, float fourth);
  const float* GetGammaLevels() const { return mGamma; }

  using Render3D::Clear;
  HRESULT SetRenderStateBase(D3DRENDERSTATETYPE state, DWORD value) { return SetRenderState(state, value); }
  HRESULT SetTransformBase(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) { return SetTransform(state, matrix); }
  HRESULT BeginSceneBase() { return BeginScene(); }
  HRESULT EndSceneBase() { return EndScene(); }
  // Fills the rectangles (the whole target when there are none) with the colour; the
  // background colour is left as it was.
  HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color);
  // The viewport lies within the target with 0 <= MinZ <= MaxZ <= 1; another is refused with
  // D3DERR_INVALIDCALL. Until one is set, the viewport is the whole target.
  HRESULT SetViewport(const D3DVIEWPORT9* viewport);
  HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
  // States of the texture stages (0 to kTextureStages - 1), kept as given; 0 until set. The first
  // four stages combine as their colour and alpha operations and arguments say; a stage whose
  // operations were never set keeps the device's own: stage 0 modulates the vertex colour and
  // alpha by its texture, the others are off.
  HRESULT SetTextureStageStateBase(DWORD stage, DWORD type, DWORD value);
  HRESULT GetTextureStageState(DWORD stage, DWORD type, DWORD* value) const;
  HRESULT SetFVF(DWORD fvf);
  DWORD GetFVF() const { return mFvf; }
  HRESULT GetDeviceCaps(D3DCAPS9* caps) const;
  // Every state the device is given draws in one pass.
  HRESULT ValidateDevice(DWORD* passes) const;
  // The display's video memory not taken by its pictures; 0 without a display.
  UINT GetAvailableTextureMem() const;

  HRESULT CreateVertexShader(const DWORD*, DWORD*) { return D3DERR_NOTAVAILABLE; }
  HRESULT CreatePixelShader(const DWORD*, DWORD*) { return D3DERR_NOTAVAILABLE; }
  HRESULT CreateShaderFromStr(const char*, DWORD*) { return D3DERR_NOTAVAILABLE; }
  // Handle 0 is the fixed pipeline, the only one there is.
  HRESULT SetVertexShader(DWORD handle) { return handle == 0 ? D3D_OK : D3DERR_INVALIDCALL; }
  HRESULT SetPixelShader(DWORD handle) { return handle == 0 ? D3D_OK : D3DERR_INVALIDCALL; }
  DWORD GetVertexShader() const { return 0; }
  HRESULT DeleteVertexShader(DWORD) { return D3DERR_INVALIDCALL; }
  HRESULT DeletePixelShader(DWORD) { return D3DERR_INVALIDCALL; }
  HRESULT SetVertexShaderConstant(DWORD, const void*, DWORD) { return D3DERR_NOTAVAILABLE; }
  HRESULT SetPixelShaderConstant(DWORD, const void*, DWORD) { return D3DERR_NOTAVAILABLE; }

  // Whether frames are drawn straight to the screen, without a back buffer to
  // present; the display sets it from its swap effect.
  bool IsUsingFrontBuffer() const { return mUsingFrontBuffer; }
  void SetUsingFrontBuffer(bool front) { mUsingFrontBuffer = front; }

  // ---- Surfaces and targets ----
  // Every surface and texture lives in memory (see DXWrap::MemorySurface); the surface members
  // take only such surfaces, and refuse others with D3DERR_INVALIDCALL.

  // A texture of `levels` levels (0: down to 1 by 1); D3DERR_INVALIDCALL for a side of 0 or past
  // the largest, too many levels, or a format not held. The record takes the texture over.
  HRESULT D3DXCreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            CDirect3DTexture& texture);
  HRESULT D3DXCreateTextureManaged(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                   CDirect3DTexture& texture) {
    return D3DXCreateTexture(width, height, levels, usage, format, D3DPOOL_MANAGED, texture);
  }
  // A lockable colour surface in system memory, and a depth buffer.
  HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, CDirectDrawSurface8& surface);
  HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, CDirectDrawSurface8& surface);
  // The back buffer (index 0 only) as a surface of the device's size holding the last frame the
  // video device drew (headless: what was filled or copied into it).
  HRESULT GetBackBuffer(UINT index, CDirectDrawSurface8& surface);
  // The depth buffer set with the render target; D3DERR_NOTFOUND when there is none.
  HRESULT GetDepthStencilSurface(CDirectDrawSurface8& surface);
  // Fills the rectangle (null: all), cut to the surface, with the colour.
  HRESULT FillSurface(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color);
  // Copies the whole source to the destination's top-left, cut to the destination: colour
  // surfaces, and depth buffers, each of one format.
  HRESULT CopySurface(IDirect3DSurface9* source, IDirect3DSurface9* destination);
  HRESULT CopyZSurface(IDirect3DSurface9* source, IDirect3DSurface9* destination);
  // Copies rectangles of the source (null: all of it) to points of the destination (null: the
  // same places), cut to both surfaces; the formats must be the same.
  HRESULT CopyRect(IDirect3DSurface9* source, const RECT* rect, IDirect3DSurface9* destination, const POINT* point);
  HRESULT CopyRects(IDirect3DSurface9* source, const RECT* rects, UINT count, IDirect3DSurface9* destination,
                    const POINT* points);
  // Draws into the surface (made for rendering: D3DUSAGE_RENDERTARGET, a colour format; null or
  // the back buffer: the back buffer) with the depth buffer (null: none; else a depth format at
  // least the target's size). The viewport becomes the whole target.
  HRESULT SetRenderTarget(IDirect3DSurface9* target, IDirect3DSurface9* depth);
  HRESULT GetRenderTarget(CDirectDrawSurface8& surface);
  // A helper that draws a scene into a surface of this size and format, with a depth buffer of
  // its own when asked.
  HRESULT CreateRenderToSurface(UINT width, UINT height, D3DFORMAT format, BOOL depthStencil, D3DFORMAT depthFormat,
                                CRenderToTexture8& helper);
  // A helper that draws pictures as 2-D quads through the device.
  HRESULT CreateSprite(CSprite8& sprite);

 private:
  // The back buffer's surface, made on first use and brought up to the last frame drawn.
  DXWrap::MemorySurface* BackBufferSurface();
  // The memory surface behind the interface (the back buffer's brought up to date); null if none.
  DXWrap::MemorySurface* MemoryOf(IDirect3DSurface9* surface);

  // What the helpers made here reach the device through; cleared when the device goes.
  std::shared_ptr<CDirect3DDevice8*> mHandle = std::make_shared<CDirect3DDevice8*>(this);
  unsigned mBackBufferFrame = 0;  // the frame count the back buffer's pixels were read at

 private:
  CDirectDrawSurface8 mBackBuffer;
  float mGamma[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool mViewportSet = false;
  D3DVIEWPORT9 mViewport;
  std::map<std::pair<DWORD, DWORD>, DWORD> mStageStates;
  DWORD mFvf = 0;
  bool mUsingFrontBuffer = false;

 public:
  // ---- Geometry and state ----
  // Buffers in memory; the wrapper takes the new buffer over, letting go of what it held, and is
  // left as it was when the buffer cannot be made (a length of 0, an unknown pool or format:
  // D3DERR_INVALIDCALL; more than the device makes: D3DERR_OUTOFVIDEOMEMORY).
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, CVertexBuffer8* buffer);
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, CIndexBuffer8* buffer);
  HRESULT CreateVertexBufferManaged(UINT length, DWORD usage, DWORD fvf, CVertexBuffer8* buffer) {
    return CreateVertexBuffer(length, usage, fvf, D3DPOOL_MANAGED, buffer);
  }
  HRESULT CreateIndexBufferManaged(UINT length, DWORD usage, D3DFORMAT format, CIndexBuffer8* buffer) {
    return CreateIndexBuffer(length, usage, format, D3DPOOL_MANAGED, buffer);
  }

  // The buffers the stream draws read; the device holds a reference to each while it is bound.
  // Vertex i of a stream starts at offset + i * stride.
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride);
  // The buffer gets a reference for the caller.
  HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) const;
  HRESULT SetIndices(IDirect3DIndexBuffer9* indices);
  HRESULT GetIndices(IDirect3DIndexBuffer9** indices) const;
  // The vertex format of the streams: a vertex declaration, replaced by a non-zero SetFVF and
  // replacing it (GetFVF then answers 0).
  HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration);
  HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration);
  HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) const;

  // 3-D draws from the bound streams, in a scene: every vertex and index read lies within its
  // buffer, and every index, plus the base, names one of the vertexCount vertices from
  // base + minIndex; anything else is refused with D3DERR_INVALIDCALL and nothing is drawn.
  // Vertices without a colour take the material's diffuse colour while lighting is on, else white.
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount, UINT startIndex,
                               UINT primitiveCount);

  // Lighting state, kept as given. Lit draws take the enabled lights (directional, point and
  // spot, in their colours; the first kMostActiveLights by index), else the sun.
  HRESULT SetMaterial(const D3DMATERIAL9* material);
  HRESULT GetMaterial(D3DMATERIAL9* material) const;
  HRESULT SetLight(DWORD index, const D3DLIGHT9* light);
  // D3DERR_INVALIDCALL for a light never set or enabled.
  HRESULT GetLight(DWORD index, D3DLIGHT9* light) const;
  // Enabling a light never set makes it a white directional light shining along +z. At most
  // kMostActiveLights are enabled at once: enabling one more is refused with D3DERR_INVALIDCALL.
  HRESULT LightEnable(DWORD index, BOOL enable);
  HRESULT GetLightEnable(DWORD index, BOOL* enable) const;

  // Where the vertices of the stream draws fell against the view volume (D3DCS_ flags): the draws
  // add their vertices' flags to the union and keep only the shared ones in the intersection.
  HRESULT SetClipStatus(const D3DCLIPSTATUS9* status);
  HRESULT GetClipStatus(D3DCLIPSTATUS9* status) const;

  // State blocks: render states, texture stage states, sampler states, transforms, material,
  // lights, viewport, the vertex format (FVF or declaration), textures, stream sources and
  // indices. Between BeginStateBlock and EndStateBlock their setters are recorded into the new
  // block, not applied; CreateStateBlock captures the kind of state asked for as it stands (the
  // textures, streams and indices only with D3DSBT_ALL). A block holds a reference to each
  // texture, buffer and declaration it keeps until it is deleted or captures another. A handle
  // the device did not give, or one deleted, is refused with D3DERR_INVALIDCALL.
  HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* handle);
  HRESULT BeginStateBlock();
  HRESULT EndStateBlock(DWORD* handle);
  HRESULT ApplyStateBlock(DWORD handle);
  HRESULT CaptureStateBlock(DWORD handle);
  HRESULT DeleteStateBlock(DWORD handle);

  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT SetTexture(DWORD stage, CachableTextureC* texture) override;
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;

 protected:
  void AdjustDeviceState(Platform::D3D::State3D& state) const override;

 private:
  struct Light {
    D3DLIGHT9 light;
    bool enabled = false;
  };
  struct Stream {
    ComRef<IDirect3DVertexBuffer9> buffer;
    UINT offset = 0;
    UINT stride = 0;
  };
  // An FVF code, or 0 and the declaration.
  struct VertexFormat {
    DWORD fvf = 0;
    ComRef<IDirect3DVertexDeclaration9> declaration;
  };
  struct StateBlock {
    std::map<DWORD, DWORD> renderStates;
    std::map<std::pair<DWORD, DWORD>, DWORD> stageStates;
    std::map<std::pair<DWORD, DWORD>, DWORD> samplerStates;
    std::map<D3DTRANSFORMSTATETYPE, D3DMATRIX> transforms;
    std::optional<D3DMATERIAL9> material;
    std::map<DWORD, D3DLIGHT9> lights;
    std::map<DWORD, bool> lightEnables;
    std::optional<D3DVIEWPORT9> viewport;
    std::optional<VertexFormat> vertexFormat;
    std::map<DWORD, std::shared_ptr<CDirect3DTexture>> textures;
    std::map<UINT, Stream> streams;
    std::optional<ComRef<IDirect3DIndexBuffer9>> indices;
  };

  // Keeps the block under a handle of its own.
  DWORD Keep(StateBlock block);
  void Capture(StateBlock& block) const;
  void Apply(const StateBlock& block);
  // The vertices from `first` on, read through the vertex format, and whether they are screen
  // vertices; D3DERR_INVALIDCALL when one would lie outside its stream.
  HRESULT ReadStreamVertices(std::uint64_t first, std::uint64_t count, std::vector<SceneVertex>& vertices,
                             bool& pretransformed) const;
  // Draws what was read from the streams (through the indices, when there are some).
  HRESULT DrawStreamVertices(D3DPRIMITIVETYPE type, UINT primitiveCount, const std::vector<SceneVertex>& vertices,
                             const std::vector<std::uint32_t>* indices, bool pretransformed);
  void AddToClipStatus(const std::vector<SceneVertex>& vertices);

  Stream mStreams[kD3DMaxStreams];
  ComRef<IDirect3DIndexBuffer9> mIndices;
  ComRef<IDirect3DVertexDeclaration9> mDeclaration;
  D3DMATERIAL9 mMaterial{};
  std::map<DWORD, Light> mLights;
  D3DCLIPSTATUS9 mClipStatus{0, D3DCS_ALL};
  std::map<DWORD, StateBlock> mStateBlocks;
  DWORD mNextStateBlock = 1;
  std::optional<StateBlock> mRecording;
  // The holders of the textures a block set: the device draws through them, whatever becomes of
  // the block.
  CachableTextureC mBlockTextures[kTextureStages];
  bool mDrawingPretransformed = false;
};

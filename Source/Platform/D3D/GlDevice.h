#pragma once
// The GPU device behind our Direct3D stand-in: OpenGL 3.3 core on the context that is current
// when it is made (the window's or the offscreen one). One small shader set does what the
// fixed-function pipeline did: world, view and projection transforms, textured and
// vertex-coloured triangles with four texture stages, blending and the alpha test, sampler
// states, coloured directional, point and spot lights (or the sun) and fog.
//
// Every frame is drawn into the device's own buffer of the display mode's size, so it can be read
// back (offscreen, tests) or scaled onto a window of any size. Failed GL calls come back as false
// with the problem; nothing here throws or aborts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "D3D/D3D9Geometry.h"
#include "D3D/D3D9Types.h"
#include "D3D/FrameDamage.h"
#include "Win32/WinTypes.h"

namespace Platform::D3D {

// A texture's GL object, kept by the object whose pixels it holds. `device` names the device that
// made it (0: none), so a texture outliving its device is made again, never reused.
struct GpuTexture {
  unsigned name = 0;
  std::uint64_t device = 0;
  std::uint64_t revision = 0;  // of the pixels last loaded
  int width = 0;
  int height = 0;
  bool mipmapped = false;  // smaller levels made from the pixels; minified through them
};

// An offscreen target's GL objects (a colour texture and a depth buffer behind a frame buffer),
// kept by the surface drawn into; `device` as for GpuTexture.
struct GpuTarget {
  unsigned framebuffer = 0;
  unsigned color = 0;
  unsigned depth = 0;
  std::uint64_t device = 0;
  std::uint64_t revision = 0;  // of the surface's pixels it holds
  int width = 0;
  int height = 0;
};

// A vertex of the 3-D calls: position, normal, colour (D3DCOLOR, ARGB) and texture coordinates.
struct Vertex3D {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 1, nz = 0;
  std::uint32_t color = 0xFFFFFFFFu;
  float u = 0, v = 0;
};

enum class Primitive { Triangles, TriangleStrip, TriangleFan, Lines, LineStrip, Points };

// One texture stage: its texture (null reads as white) and how it joins the colour and alpha
// of the stages before it, with Direct3D's codes (D3DTOP_, D3DTA_). Stage 0's texture is the one
// given to Draw3D.
struct TextureStage {
  const GpuTexture* texture = nullptr;
  std::uint32_t colorOp = D3DTOP_DISABLE;
  std::uint32_t colorArg1 = D3DTA_TEXTURE;
  std::uint32_t colorArg2 = D3DTA_CURRENT;
  std::uint32_t alphaOp = D3DTOP_DISABLE;
  std::uint32_t alphaArg1 = D3DTA_TEXTURE;
  std::uint32_t alphaArg2 = D3DTA_CURRENT;
  bool filter = true;  // linear, else point sampling
  bool wrap = true;    // repeat, else clamp
};

// A light as the fixed pipeline lit: directional, point or spot (D3DLIGHT_ codes), its colours,
// its place and aim in world space, its reach and fall-off.
struct Light3D {
  std::uint32_t type = D3DLIGHT_DIRECTIONAL;
  float diffuse[3] = {1, 1, 1};
  float ambient[3] = {0, 0, 0};
  float position[3] = {0, 0, 0};
  float direction[3] = {0, 0, 1};  // the way the light travels
  float range = 0.0f;
  float attenuation[3] = {1, 0, 0};
  float falloff = 1.0f;
  float theta = 0.0f;  // the spot's inner and outer cone angles
  float phi = 0.0f;
};

// What the fixed-function states of one 3-D draw amount to. Matrices are Direct3D's (row vectors).
struct State3D {
  static constexpr int kStages = 4;
  static constexpr int kLights = 8;

  float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  bool lighting = false;
  // With no light given, a white sun lights: the way its light travels.
  float sunDirection[3] = {0, -1, 0};
  int lightCount = 0;
  Light3D lights[kLights];
  std::uint32_t ambient = 0xFF404040u;
  bool fog = false;
  std::uint32_t fogColor = 0xFFFFFFFFu;
  float fogStart = 0.0f;
  float fogEnd = 1.0f;
  bool alphaBlend = false;
  std::uint32_t sourceBlend = D3DBLEND_SRCALPHA;
  std::uint32_t destinationBlend = D3DBLEND_INVSRCALPHA;
  std::uint32_t blendOp = D3DBLENDOP_ADD;
  // Pixels whose alpha fails the comparison with the reference (0..255) are not drawn.
  bool alphaTest = false;
  std::uint32_t alphaFunction = D3DCMP_ALWAYS;
  std::uint32_t alphaReference = 0;
  std::uint32_t textureFactor = 0xFFFFFFFFu;  // D3DTA_TFACTOR
  bool depthTest = true;
  bool depthWrite = true;
  // Triangles of this winding on the screen are not drawn (D3DCULL_ codes; anything else culls none).
  std::uint32_t cullMode = D3DCULL_NONE;
  bool filter = true;  // stage 0: linear, else point sampling
  bool wrap = true;    // stage 0: repeat, else clamp
  // Stage 0 modulates the vertex colour and alpha by its texture; the others are off.
  TextureStage stages[kStages] = {{nullptr, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_MODULATE,
                                   D3DTA_TEXTURE, D3DTA_CURRENT, true, true}};
  // Pixels outside this rectangle (frame pixels, y down) are not drawn; an empty one limits nothing.
  RECT scissor{};
};

class GlDevice {
 public:
  // A device on the current context; null and the problem when the context cannot serve.
  static std::unique_ptr<GlDevice> Create(std::string& problem);
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  std::uint64_t Id() const { return mId; }
  const std::string& Renderer() const { return mRenderer; }
  // Mesa's software rasterisers (llvmpipe, softpipe, swrast) accelerate nothing.
  bool IsSoftware() const { return mSoftware; }
  int MaxTextureSide() const { return mMaxTextureSide; }

  // Starts a frame of this size in the device's buffer (made again when the size changes).
  bool BeginFrame(int width, int height, std::string& problem);
  // A frame is complete: it goes to the driver, and the one before it must be drawn by now. Without
  // a swap nothing else makes the driver finish its work, and what it queues (every frame's buffers)
  // would grow without end. A frame that matched the one the buffer holds was not drawn at all
  // (D3D/FrameDamage.h).
  void EndFrame();
  // Settles the frame before EndFrame: true when it was drawn, false when the buffer's pixels are
  // those of the last frame (it matched it, or drew nothing, or it changed only in known places
  // covering no more than `postponeArea` pixels and waits for the next frame).
  bool SettleFrame(long long postponeArea = 0);
  // Changes whenever the frame's pixels change: what shows the frame shows it again only then.
  std::uint64_t FrameRevision() const { return mDamage.Revision(); }
  const FrameDamage& Damage() const { return mDamage; }
  int FrameWidth() const { return mFrameWidth; }
  int FrameHeight() const { return mFrameHeight; }
  // Fills the area (frame pixels, y down) with the colour, and/or resets its depth.
  void Clear(const RECT& area, std::uint32_t argb, bool color, bool depth);

  // Loads ARGB pixels (rows from the top) into the texture, making its GL object when needed, and
  // its smaller levels from them when `mipmaps`; false and the problem for a size the device
  // cannot hold or a GL failure.
  bool Upload(GpuTexture& texture, const std::uint32_t* argb, int width, int height, std::uint64_t revision,
              std::string& problem, bool mipmaps = false);
  // Lets the texture's GL object go (nothing when another device made it).
  void Forget(GpuTexture& texture);

  // 2-D: a textured rectangle (frame pixels left, top, right, bottom) with texture coordinates
  // (u0, v0, u1, v1), its colour times `modulate` (ARGB).
  void DrawQuad(const GpuTexture& texture, const float area[4], const float uv[4], std::uint32_t modulate, bool filter);
  // 2-D: the same for any four corners (x, y: top-left, top-right, bottom-left, bottom-right).
  void DrawQuadCorners(const GpuTexture& texture, const float corners[8], const float uv[4], std::uint32_t modulate,
                       bool filter);
  // 2-D: a one-pixel line between two pixel centres.
  void DrawLine(float x0, float y0, float x1, float y1, std::uint32_t argb);
  // 3-D: vertices (indexed when `indices` is given) in the scene's depth.
  void Draw3D(Primitive primitive, const Vertex3D* vertices, std::size_t count, const std::uint32_t* indices,
              std::size_t indexCount, const GpuTexture* texture, const State3D& state);

  // The frame as ARGB pixels, rows from the top, opaque.
  bool ReadFrame(std::vector<std::uint32_t>& argb, std::string& problem);
  // Scales the frame onto the default framebuffer of this size (the window's); with `part` (frame
  // pixels, y down, within the frame; only at the frame's own size) copies only that part.
  void ShowOnDefaultFramebuffer(int width, int height, const DamageRect* part = nullptr);

  // The first GL error since the last call, as text; empty when there was none.
  static std::string TakeError();

  // Offscreen targets. What is drawn after BeginTarget goes into the target (made, or made again
  // at a new size), its colour first loaded with the pixels when given (ARGB, rows from the top);
  // EndTarget draws into the frame again.
  bool BeginTarget(GpuTarget& target, const std::uint32_t* argb, int width, int height, std::string& problem);
  void EndTarget();
  // The target's pixels (ARGB with their alpha, rows from the top).
  bool ReadTarget(const GpuTarget& target, std::vector<std::uint32_t>& argb, std::string& problem);
  // Lets the target's GL objects go (nothing when another device made them).
  void Forget(GpuTarget& target);

 private:
  // The programs by how much of the texture stages they run (the fragment shader's STAGES).
  enum ProgramKind { kColourOnly, kTextureOnly, kAllStages, kTextureAlphaTest, kColourAlphaTest, kPrograms };

  GlDevice() = default;
  bool Init(std::string& problem);
  // The draws themselves (the public ones key them first and may hold them back).
  // Draws from here on land only inside `rect` (null: anywhere).
  void ClipDraws(const DamageRect* rect);
  void RunClear(const RECT& area, std::uint32_t argb, bool color, bool depth);
  void RunQuadCorners(const GpuTexture& texture, const float corners[8], const float uv[4], std::uint32_t modulate,
                      bool filter);
  void RunLine(float x0, float y0, float x1, float y1, std::uint32_t argb);
  void RunDraw3D(Primitive primitive, const Vertex3D* vertices, std::size_t count, const std::uint32_t* indices,
                 std::size_t indexCount, const GpuTexture* texture, const State3D& state);
  // Adds what makes a draw's pixels to its key: the texture's contents, every state.
  void KeyTexture(DrawKey& key, const GpuTexture* texture) const;
  void KeyState(DrawKey& key, const State3D& state) const;
  // A program of the given vertex shader and the fragment shader with `stages`.
  bool MakeProgram(unsigned vertex, int stages, std::string& problem);
  // Later draws use this program (and set its uniforms).
  void UseProgram(ProgramKind kind);
  // The program that gives a draw with these states and stage 0's texture its colours.
  ProgramKind ProgramFor(const State3D& state, const GpuTexture* texture) const;
  bool Holds(const GpuTexture* texture) const { return texture != nullptr && texture->device == mId && texture->name; }
  void DrawVertices(unsigned mode, const Vertex3D* vertices, std::size_t count, const std::uint32_t* indices,
                    std::size_t indexCount);
  // Binds stage 0's texture; false when there is none to bind.
  bool UseTexture(const GpuTexture* texture, bool filter, bool wrap);
  // Binds the stages after the first, and sets how every stage combines.
  void UseStages(const State3D& state, bool firstBound);
  // The 2-D draws' stages and states: one texture modulated by the colour, blended over.
  void UsePlainStages();
  // The lights of a lit draw (none: the sun).
  void UseLights(const State3D& state);
  void UseCulling(std::uint32_t cullMode);
  // Later draws go into this framebuffer of this size, with the device's program.
  bool DrawInto(unsigned framebuffer, int width, int height, std::string& problem);
  // The frame buffer's pixels, rows from the top; `opaque` sets every alpha.
  bool ReadPixels(unsigned framebuffer, int width, int height, bool opaque, std::vector<std::uint32_t>& argb,
                  std::string& problem);

  std::uint64_t mId = 0;
  void* mFrameFence = nullptr;  // the last ended frame's sync object
  FrameDamage mDamage;
  bool mClipped = false;  // the frame is drawn again only inside mClip
  RECT mClip{};
  std::uint64_t mEndedRevision = 0;  // the frame the last EndFrame let go
  std::string mRenderer;
  bool mSoftware = false;
  int mMaxTextureSide = 0;
  unsigned mVertexArray = 0;
  unsigned mVertexBuffer = 0;
  unsigned mIndexBuffer = 0;
  unsigned mFramebuffer = 0;
  unsigned mColorBuffer = 0;
  unsigned mDepthBuffer = 0;
  int mFrameWidth = 0;
  int mFrameHeight = 0;
  // The size of what is drawn into: the frame, or an offscreen target.
  int mDrawWidth = 0;
  int mDrawHeight = 0;
  struct Uniforms {
    int transform = -1, worldView = -1, world = -1, modulate = -1, lighting = -1, sun = -1, ambient = -1, fog = -1,
        fogColor = -1, fogRange = -1, depthFix = -1, lightCount = -1, lightType = -1, lightDiffuse = -1,
        lightAmbient = -1, lightPosition = -1, lightDirection = -1, lightRange = -1, lightAttenuation = -1,
        lightCone = -1, stageTexture = -1, colorOp = -1, colorArgs = -1, alphaOp = -1, alphaArgs = -1, factor = -1,
        alphaTest = -1, alphaFunction = -1, alphaReference = -1;
  };
  struct Program {
    unsigned name = 0;
    Uniforms uniforms;
  };
  Program mPrograms[kPrograms];
  const Program* mActive = nullptr;
};

}  // namespace Platform::D3D

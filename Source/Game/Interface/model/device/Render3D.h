#pragma once
// The render context of the wrapper library (one program-wide instance, gpRenderer): the camera,
// the matrices and the scene calls. No Direct3D device stands behind it here: it keeps the state
// it is given and records what each scene is asked to draw, so tests can read back a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "D3D/D3D9Types.h"
#include "D3D/GlDevice.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/device/DXBuffers.h"
#include "model/device/DXObject.h"
#include "model/math/Matrix4.h"
#include "model/math/Vector.h"

class CDisplay;
class CDirect3DTexture;
class CachableTextureC;

namespace Image {
struct Picture;
}
namespace DXWrap {
class MemorySurface;
class MemoryTexture;
}  // namespace DXWrap

// The vertex of the 3-D calls (position, normal, diffuse colour, one set of texture coordinates).
using SceneVertex = Platform::D3D::Vertex3D;

// A vertex of a shape in its own colour (the normal up, no texture), as course things are drawn.
inline SceneVertex ColoredVertex(float x, float y, float z, std::uint32_t color) {
  SceneVertex v;
  v.x = x;
  v.y = y;
  v.z = z;
  v.color = color;
  return v;
}

// The device's capabilities as the renderer describes them.
struct CD3DDeviceDesc : D3DCAPS9 {};

// Control marks no drawing: it names a control of the screen, its kind and where it was drawn, and
// the draws made while it drew name it as their owner.
enum class DrawKind { Clear, Blt, Text, Line, Primitive, Control };

// One call of a scene, as it was asked for.
struct DrawRecord {
  DrawKind kind = DrawKind::Clear;
  RECT area{};           // the target rectangle (the whole target for a full clear); a line
                         // runs from (left, top) to (right, bottom)
  DWORD clearFlags = 0;  // D3DCLEAR_ flags of a clear
  D3DCOLOR color = 0;    // the colour a clear fills with
  std::string texture;   // the name of a blitted texture
  float scale = 1.0f;
  bool filter = false;
  float alpha = 1.0f;
  float turn = 0.0f;  // a picture turned about a point (radians, clockwise): `area` is its box
  std::string text;   // the characters of a text run
  int fontSize = 0;   // its font size in pixels
  D3DPRIMITIVETYPE primitive = D3DPT_TRIANGLELIST;  // a 3-D draw: its primitives and vertices
  UINT primitiveCount = 0;
  UINT vertexCount = 0;
  bool fog = false;   // the 3-D draw was fogged
  std::string label;  // what the scene was drawing when the call came (SetDrawLabel)
  // A text: the box it was laid out in (its run's area when none was given) and the pixels its
  // glyphs cover (its run's area unless the record is detailed). A picture: the bitmap id
  // (-1 when it is none) and its own size.
  RECT box{};
  RECT extent{};
  int pictureId = -1;
  SIZE source{};
  // A picture laid on the course (a quad seen in perspective): its area is where it shows, not a
  // flat copy of the bitmap at some scale.
  bool inWorld = false;
  // The control record this draw was made in (-1: none); a control record's kind and name, and
  // whether the control was disabled (greyed) when it drew.
  int owner = -1;
  std::string control;
  std::string name;
  bool disabled = false;
  // A detailed record's text: the colour drawn behind it, known when only clears and pictures of
  // known pixels stand there.
  D3DCOLOR standsOn = 0;
  bool standsOnKnown = false;
};

// One camera-facing square of a billboard draw: its centre on the course, its side (world
// units) and its colour (ARGB, which the picture is modulated by).
struct Billboard {
  CVector3 centre{0.0f, 0.0f, 0.0f};
  float size = 1.0f;
  D3DCOLOR color = 0xFFFFFFFFu;
};

// A detailed record's 3-D thing, by the label its draws were made under: where its triangles show
// on the target (what lies before the near plane or beyond the far plane cut away). `box` is not
// cut to the target, so a thing beside the view keeps its place there; at each of the columns
// across the target (kShapeColumns, their middles evenly spread) the first and last row of the
// target it covers, -1 where it covers none.
struct SceneShape {
  static constexpr int kColumns = 9;
  std::string label;
  RECT box{};
  int top[kColumns];
  int bottom[kColumns];
  SceneShape() {
    for (int i = 0; i < kColumns; ++i) top[i] = bottom[i] = -1;
  }
  // The middle of that column on a target of the width.
  static int ColumnX(int column, int width) { return (2 * column + 1) * width / (2 * kColumns); }
};

struct RenderFrame {
  std::vector<DrawRecord> draws;
  // Detailed only: the labelled 3-D things, and the camera's pitch (radians, looking up positive) of
  // the frame's 3-D draws (`threeD` false: it drew none).
  std::vector<SceneShape> shapes;
  bool threeD = false;
  float pitch = 0.0f;
};

class Render3D : public CDXObject {
 public:
  static constexpr DWORD kSamplerCount = 16;
  static constexpr DWORD kTextureStages = 8;
  // The most vertices one draw may name: far above any mesh the game makes.
  static constexpr UINT kMostVerticesPerDraw = 1u << 22;

  Render3D();
  ~Render3D() override;
  Render3D(const Render3D&) = delete;
  Render3D& operator=(const Render3D&) = delete;

  // Binds the context to its display and target size.
  virtual BOOL CreateFromDD(CDisplay* display, int width, int height);

  int Width() const { return mWidth; }
  void SetWidth(int width);
  int Height() const { return mHeight; }
  void SetHeight(int height);

  float GetPitch() const { return mPitch; }
  float GetHeading() const { return mHeading; }
  CVector3 GetSunPosition() const { return mSunPosition; }
  void SetSunPosition(const CVector3& position) { mSunPosition = position; }
  // The sun towards (x, y, z), at that brightness and with that share of it on the shadows.
  void SetSunPosition(float x, float y, float z, float brightness, float shadowShare) {
    mSunPosition = CVector3(x, y, z);
    mSunBrightness = brightness;
    mSunShadowShare = shadowShare;
  }
  float GetSunBrightness() const { return mSunBrightness; }
  float GetSunShadowShare() const { return mSunShadowShare; }
  void SetBackgroundColor(BYTE red, BYTE green, BYTE blue);
  D3DCOLOR GetBackgroundColor() const;

  CVector3& GetPosition() { return mPosition; }
  CVector3& GetDirection() { return mDirection; }
  float GetNearPlane() const { return mNearPlane; }
  float GetFarPlane() const { return mFarPlane; }
  float GetFieldOfView() const { return mFieldOfView; }

  CMatrix4& GetIdentityMatrix() { return mIdentity; }
  CMatrix4& GetWorldMatrix() { return mWorld; }
  CMatrix4& GetViewMatrix() { return mView; }
  CMatrix4& GetProjectionMatrix() { return mProjection; }
  // View, then projection, then the mapping onto the target's pixels (y down).
  const CMatrix4& GetViewProjScreenMatrix() const { return mViewProjScreen; }
  const CD3DDeviceDesc& GetCaps() const { return mCaps; }
  // Takes the display's capabilities again, after the display was configured anew.
  void RefreshCaps();
  // The vertex shader version of the display's device (as Direct3D codes it).
  DWORD GetVertexShaderVersion() const;

  // Places the camera: the view matrix looks from the position along the direction, and pitch
  // and heading follow the direction.
  void SetViewer(const CVector3& position, const CVector3& direction);
  // A left-handed perspective with the target's aspect ratio.
  void SetProjection(float fieldOfView, float nearPlane, float farPlane);
  // Where a point of the course shows on the target (Engine::ProjectThrough): false, the point
  // unchanged, for a point at or behind the eye.
  bool GlobalToScreen(const APosition& world, POINT* screen) const;

  // World, view and projection; any other transform is refused with D3DERR_INVALIDCALL.
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const;

  // The fixed-function states the device honours: depth test and write, blending (its factors and
  // operation; on, a picture lies over what is drawn by its alpha unless told otherwise), the
  // alpha test, the texture factor, fog (colour, linear start and end), lighting (by the sun where
  // the device has no lights) and the ambient colour.
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) const;
  // The rectangle (frame pixels) 3-D draws keep inside while D3DRS_SCISSORTESTENABLE is set.
  HRESULT SetScissorRect(const RECT* rect);
  HRESULT GetScissorRect(RECT* rect) const;
  // The texture of a stage (0 to kTextureStages - 1) for the 3-D draws that follow (null: none).
  // The device's shader draws with the textures of the first four stages as the stages combine
  // them (stage 0 alone, unless told otherwise: the vertex colours times its texture).
  virtual HRESULT SetTexture(DWORD stage, CachableTextureC* texture);
  // Null for a stage without a texture or out of range.
  CachableTextureC* GetTexture(DWORD stage) const { return stage < kTextureStages ? mTextures[stage] : nullptr; }
  // 3-D draws from memory with the current transforms and states.
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const SceneVertex* vertices);
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT vertexCount, UINT primitiveCount,
                                 const std::uint32_t* indices, const SceneVertex* vertices);
  // The vertices (or indices) that many primitives of the type take; 0 for an unknown type.
  static std::uint64_t VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount);

 protected:
  // What a device adds to the states of its 3-D draws (its lights, screen vertices).
  virtual void AdjustDeviceState(Platform::D3D::State3D&) const {}

 public:
  virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
  // Reads only: asking for a state never changes it.
  HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) const;

  // There is no software vertex processing to switch to.
  HRESULT SetSoftwareVertexProcessing(BOOL) { return E_FAIL; }

  // A scene: BeginScene, its draws, EndScene, then Present shows it. BeginScene fails while a
  // scene is open, without a display, and while the display's device is not ready; draws outside
  // a scene are refused.
  HRESULT BeginScene();
  // Fills the area (null: the whole target) with the background colour.
  HRESULT Clear(const RECT* area, DWORD flags);
  // Fills the area with one opaque colour (ARGB): a bar behind a list's chosen row.
  HRESULT FillRect(const RECT& area, D3DCOLOR color);
  // Draws a texture into the destination; `filter` smooths a scaled picture, `alpha` 1.0 is opaque.
  HRESULT Blt(const RECT* destination, CachableTextureC* texture, float scale, bool filter, float alpha);
  // Draws a texture turned: its pixel `pivot` stands at `at`, the picture scaled about it (a negative
  // x scale mirrors it left to right) and turned by `turn` radians, clockwise on the screen. Recorded
  // as a picture in the box of its turned corners, with its turn.
  HRESULT BltTurned(CachableTextureC* texture, const POINT& at, const POINT& pivot, float scaleX, float scaleY,
                    float turn, float alpha);
  // The box of a picture of that size drawn as BltTurned draws it (whole pixels that its corners
  // reach).
  static RECT TurnedBox(SIZE size, const POINT& at, const POINT& pivot, float scaleX, float scaleY, float turn);
  // Draws one run of text (no line breaks, no tabs) with its top-left at the area's top-left in
  // the colour (its alpha byte included) and the font size of the frame library's one face. The
  // box (null: the area) is where the text was laid out, for the record.
  HRESULT DrawString(const RECT* area, const char* text, int fontSize, D3DCOLOR color, const RECT* box = nullptr);
  // Draws a one-pixel line between two points of the target in the colour (its alpha included).
  HRESULT DrawLine(const POINT& from, const POINT& to, D3DCOLOR color);
  // Things that lie on the course, drawn in the 3-D scene with depth, so the ground in front of
  // them hides them: each is recorded as its 2-D draw at the given screen places (a line between
  // two points, a picture into a destination) and drawn on the device between the course points,
  // a hair nearer the camera than they are so what lies on the ground is not lost in it.
  HRESULT DrawWorldLine(const POINT& from, const POINT& to, const CVector3& worldFrom, const CVector3& worldTo,
                        D3DCOLOR color);
  // A course thing's own shape in its vertex colours (unlit, blended), drawn as the things above.
  HRESULT DrawOnCourseUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const SceneVertex* vertices);
  // The picture's corners: back-left, back-right, front-right, front-left (its top to the front); its
  // pixels multiplied by the tint (the light it stands in, a colour of its own).
  HRESULT BltWorld(const RECT* destination, CachableTextureC* texture, const CVector3 (&corners)[4], float alpha,
                   D3DCOLOR tint = 0xFFFFFFFFu);
  // Squares that face the camera (particles, distant trees): each item becomes a quad in the
  // sprite vertex buffer, of the picture (null: plain squares in the items' colours) modulated by
  // the item's colour, unlit, depth tested but not written, blended over what is drawn (added to
  // it when `additive`). Pixels of the picture with no cover are left out. One record per batch
  // of kSpriteQuads; D3DERR_INVALIDCALL outside a scene or for no items.
  HRESULT DrawBillboards(const Billboard* items, UINT count, CachableTextureC* texture, bool additive);
  static constexpr UINT kSpriteQuads = 256;
  // The vertex buffer the billboards are built in: kSpriteQuads quads of two triangles each
  // (SceneVertex, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1), holding the last
  // batch drawn.
  CVertexBuffer8* GetSpriteVB() { return &mSpriteVB; }

  // What the scene is drawing (a course thing's name, say) until set again; every record of a
  // draw carries it. Empty: nothing named.
  void SetDrawLabel(std::string label) { mDrawLabel = std::move(label); }
  const std::string& GetDrawLabel() const { return mDrawLabel; }
  // A measuring pass (a frame drawn again to find where one thing shows): the draws made under these
  // labels are left out, or with `only` every draw but theirs; a clear still clears. Empty: none.
  void LeaveOut(std::vector<std::string> labels, bool only = false) {
    mLeftOut = std::move(labels);
    mOnlyLeftOut = only;
  }

  HRESULT EndScene();
  HRESULT Present();
  // Instead of a scene of its own that the device would only let wait unseen (a quiet screen's
  // frame between two that show), waits for the next frame's time as Present would: true when it
  // did, and the scene is not to be made.
  bool WaitInsteadOfUnseenScene();
  unsigned UnseenSceneCount() const { return mUnseenSceneCount; }

  // A control of the screen draws: its record opens before its draws and takes the area it drew in
  // when it ends. Answers the record's index (-1 outside a scene); ends nest.
  int BeginControl(const char* kind, std::string name, bool disabled = false);
  void EndControl(int index, const RECT& area);

  // A detailed record also gives each text its glyphs' extent and what stands behind it, and holds
  // the drawn pictures until the next scene: for layout checks, off by default (it costs).
  void SetDetailedRecord(bool on) { mDetailed = on; }
  bool IsDetailedRecord() const { return mDetailed; }

  // The last frame the device drew (opaque ARGB); D3DERR_NOTAVAILABLE without a device.
  HRESULT ReadFrame(Image::Picture& picture) const;

  // 2-D: the picture's source rectangle (null: all of it) as a quad from 0, 0 through the
  // transform (row vectors), each texel modulated by the colour and blended over the target.
  HRESULT DrawPicture(IDirect3DTexture9* picture, const RECT* source, const D3DMATRIX& transform, D3DCOLOR color);
  // The surface drawn into (null: the back buffer) and the depth buffer set with it (null: none).
  DXWrap::MemorySurface* RenderTarget() const { return mTarget; }
  DXWrap::MemorySurface* DepthTarget() const { return mDepth; }
  // The size of what is drawn into.
  int TargetWidth() const;
  int TargetHeight() const;

  bool InScene() const { return mInScene; }
  // Every frame is drawn to a back buffer and presented whole.
  bool IsUsingFrontBuffer() const { return false; }
  // Hands the texture's pixels to the video device now (they go again when they change);
  // D3DERR_NOTAVAILABLE without a video device, D3DERR_INVALIDCALL for a texture not in memory.
  HRESULT UploadTexture(CDirect3DTexture& texture);
  // The draws of the open scene.
  const std::vector<DrawRecord>& SceneDraws() const { return mScene.draws; }
  // The last scene that ended.
  const RenderFrame& LastFrame() const { return mLastFrame; }
  unsigned FrameCount() const { return mFrameCount; }
  unsigned PresentCount() const { return mPresentCount; }
  // Called at each present, after the frame is shown (null: none): whoever must know every frame a
  // player saw (a film of a round) reads the renderer and the kernel there.
  void SetPresentWatcher(std::function<void()> watcher) { mPresentWatcher = std::move(watcher); }

 protected:
  // Draws into the surface from now on (null: the back buffer) with the depth buffer (null:
  // none), holding a reference to each. Inside a scene, what was drawn into a surface left is in
  // its pixels first; D3DERR_NOTAVAILABLE, and the back buffer, when the device cannot take it.
  //
  // On the video device a surface is drawn into offscreen and read back into its pixels when the
  // scene ends or the target changes; headless, clears and pictures go into its pixels at once,
  // while 3-D draws and text are only recorded, as on the back buffer.
  HRESULT UseTargets(DXWrap::MemorySurface* target, DXWrap::MemorySurface* depth);

  CDisplay* mDisplay = nullptr;

 private:
  void UpdateViewProjScreen();
  HRESULT Record(DrawRecord record);
  // The draw to come is one a measuring pass leaves out (LeaveOut).
  bool LeavesOut() const;
  // The colour the scene's clears and pictures so far leave under the area; false when something
  // of unknown pixels (3-D, a surface) stands there.
  bool ColorUnder(const RECT& area, D3DCOLOR& color) const;
  bool ColorAt(int x, int y, D3DCOLOR& color) const;
  // The record of a picture drawn into the destination at that opacity.
  static DrawRecord PictureRecord(const RECT& destination, CachableTextureC& texture, float alpha);
  // The device while a scene draws on it; null when headless or its frame failed.
  Platform::D3D::GlDevice* SceneDevice() const;
  // The texture's GL object, loaded when its pixels changed; null when it cannot be had.
  const Platform::D3D::GpuTexture* GpuTextureOf(CachableTextureC* texture) const;
  const Platform::D3D::GpuTexture* GpuTextureOf(DXWrap::MemoryTexture* texture) const;
  // The texture's GL object on the device, loaded when its pixels changed; null when it cannot be.
  static const Platform::D3D::GpuTexture* UploadedOn(Platform::D3D::GlDevice* device, DXWrap::MemoryTexture* texture);
  // The surface the open scene draws into in memory (headless); null otherwise.
  DXWrap::MemorySurface* SoftwareTarget() const;
  // Binds the target surface on the device, its pixels loaded when they changed, and reads it back.
  bool BeginDeviceTarget(Platform::D3D::GlDevice& device, std::string& problem);
  void EndDeviceTarget(Platform::D3D::GlDevice& device);
  // The device's states for a 3-D draw from the transforms and render states set.
  Platform::D3D::State3D DeviceState() const;
  // A draw of course things: no lighting, blended, depth tested but not written, pulled nearer.
  void DrawOnCourse(Platform::D3D::Primitive primitive, const SceneVertex* vertices, std::size_t count,
                    const Platform::D3D::GpuTexture* texture);
  HRESULT DrawScene3D(D3DPRIMITIVETYPE type, UINT vertexCount, UINT primitiveCount, const std::uint32_t* indices,
                      const SceneVertex* vertices);
  // A detailed scene: the draw's triangles added to the shape of the current label.
  void AddToShape(D3DPRIMITIVETYPE type, UINT vertexCount, UINT primitiveCount, const std::uint32_t* indices,
                  const SceneVertex* vertices);
  void WriteFrameFile() const;

  int mWidth = 0;
  int mHeight = 0;
  float mPitch = 0.0f;
  float mHeading = 0.0f;
  CVector3 mSunPosition{0.0f, 1000.0f, 0.0f};
  float mSunBrightness = 1.0f;
  float mSunShadowShare = 1.0f;
  BYTE mBackground[3] = {0, 0, 0};
  CVector3 mPosition{0.0f, 0.0f, 0.0f};
  CVector3 mDirection{0.0f, 0.0f, 1.0f};
  float mNearPlane = 1.0f;
  float mFarPlane = 5000.0f;
  float mFieldOfView;
  CMatrix4 mIdentity{0};
  CMatrix4 mWorld{0};
  CMatrix4 mView{0};
  CMatrix4 mProjection{0};
  CMatrix4 mViewProjScreen{0};
  CD3DDeviceDesc mCaps{};
  DWORD mSamplers[kSamplerCount][D3DSAMP_DMAPOFFSET + 1];
  DWORD mRenderStates[kD3DRenderStateCount] = {};
  RECT mScissorRect{};
  CachableTextureC* mTextures[kTextureStages] = {};
  bool mDeviceFrame = false;  // the open scene draws on the GL device
  DXWrap::MemorySurface* mTarget = nullptr;
  DXWrap::MemorySurface* mDepth = nullptr;

  CVertexBuffer8 mSpriteVB;
  std::string mDrawLabel;
  std::vector<std::string> mLeftOut;
  bool mOnlyLeftOut = false;

  bool mInScene = false;
  bool mDetailed = false;
  // A detailed scene's pictures, by the index of their draw.
  std::vector<std::shared_ptr<CDirect3DTexture>> mHeld;
  std::vector<int> mOpenControls;
  RenderFrame mScene;
  RenderFrame mLastFrame;
  unsigned mFrameCount = 0;
  unsigned mPresentCount = 0;
  std::function<void()> mPresentWatcher;
  unsigned mUnseenSceneCount = 0;
};

// The program-wide render context: the device of the display, null while there is no display.
extern Render3D* gpRenderer;

// Names what the program-wide renderer draws while it stands, then names what was named before.
class ScopedDrawLabel {
 public:
  explicit ScopedDrawLabel(const char* label) {
    if (gpRenderer == nullptr) return;
    mBefore = gpRenderer->GetDrawLabel();
    gpRenderer->SetDrawLabel(label);
  }
  ~ScopedDrawLabel() {
    if (gpRenderer != nullptr) gpRenderer->SetDrawLabel(std::move(mBefore));
  }
  ScopedDrawLabel(const ScopedDrawLabel&) = delete;
  ScopedDrawLabel& operator=(const ScopedDrawLabel&) = delete;

 private:
  std::string mBefore;
};

// The device's stream draws on the offscreen GL device: what the buffers hold is what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Host/Video.h"
#include "Support/HeadlessDisplayFixture.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Direct3DTexture.h"
#include "model/device/DirectDrawSurface.h"
#include "model/device/Display.h"

namespace {

// Draws small scenes into an offscreen GL frame, reads the pixels back and compares them with a
// second rendering or with exact colours. The fixture starts the video host and then builds a
// display of 96 by 64, which the tests reach through device(). A buffer draw follows a fixed
// order: create and fill the buffer, set the vertex format and stream (and indices if used), then
// draw between BeginSceneBase and EndSceneBase before reading anything back. Render states, lights
// and transforms stay on the device between the draws of one test, so later scenes build on
// earlier settings.
class DeviceStreamGpuTest : public Support::HeadlessDisplayTest {
 protected:
  DeviceStreamGpuTest() {
    std::string problem;
    // A constructor cannot use the ASSERT macros, and gtest still runs the test body after an
    // EXPECT fails here. The result is therefore kept in mStarted, which the tests assert first:
    // after a failed start mDisplay is null and device() would dereference it.
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
    if (!mStarted) return;
    mDisplay = std::make_unique<CDisplay>();
    device().SetWidth(96);
    device().SetHeight(64);
  }
  ~DeviceStreamGpuTest() override {
    // The display was built on the running video host, so it has to go before the host stops; left
    // to the member's own destructor it would go after.
    mDisplay.reset();
    Platform::Video::Stop();
  }

  CDirect3DDevice8& device() { return *mDisplay->Get3DDevice8(); }

  // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
  // macros; a failed read still returns a picture.
  Image::Picture Frame() {
    Image::Picture frame;
    EXPECT_EQ(device().ReadFrame(frame), D3D_OK);
    return frame;
  }

  bool mStarted = false;
  std::unique_ptr<CDisplay> mDisplay;
};

// Lit, vertex-coloured hills, as D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE lays them out.
struct LitPoint {
  float x, y, z;
  float nx, ny, nz;
  DWORD color;
};
// Six floats and a DWORD make 6 * 4 + 4 = 28 bytes. The struct's size is passed as the stream
// stride and its bytes are copied raw, so padding would shift the vertices after the first.
static_assert(sizeof(LitPoint) == 28);

struct Hills {
  std::vector<LitPoint> points;
  std::vector<std::uint32_t> indices;
};

// Builds a grid of 9 by 9 points, ten units apart, with x from -40 to 40 and z from 0 to 80. Its
// 64 cells give 128 triangles, or 384 indices.
Hills MakeHills() {
  constexpr int kCells = 8;
  Hills hills;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      const float dx = 0.6f * std::cos(fx * 0.8f), dz = -0.4f * std::sin(fz * 0.5f);
      // The normal is (-dx, 1, -dz) divided by its length, so it is a unit vector that always
      // points upwards.
      const float length = std::sqrt(dx * dx + 1.0f + dz * dz);
      hills.points.push_back({fx * 10.0f - 40.0f, 5.0f * std::sin(fx * 0.8f) + 4.0f * std::cos(fz * 0.5f), fz * 10.0f,
                              -dx / length, 1.0f / length, -dz / length, (x + z) % 3 == 0 ? 0xFFC8B468u : 0xFF3C8C32u});
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const std::uint32_t a = static_cast<std::uint32_t>(z * (kCells + 1) + x);
      // A row holds kCells + 1 = 9 points, so c lies one row beyond a. For x = 1, z = 2 the
      // corners are a = 19, b = 20, c = 28, d = 29, giving the triangles 19, 28, 20 and 20, 28,
      // 29.
      const std::uint32_t b = a + 1, c = a + kCells + 1, d = c + 1;
      hills.indices.insert(hills.indices.end(), {a, c, b, b, c, d});
    }
  return hills;
}

// Keeps the points in their order, so the same index list serves both vertex layouts.
std::vector<SceneVertex> SceneVertices(const Hills& hills) {
  std::vector<SceneVertex> vertices;
  for (const LitPoint& p : hills.points) {
    SceneVertex v = ColoredVertex(p.x, p.y, p.z, p.color);
    v.nx = p.nx;
    v.ny = p.ny;
    v.nz = p.nz;
    vertices.push_back(v);
  }
  return vertices;
}

// The eye stands above and before the near edge of the grid and looks slightly down along +z. The
// farthest corner is under 130 units away, well inside the far plane of 300.
void LookAtTheHills(CDirect3DDevice8& device) {
  device.SetBackgroundColor(150, 190, 230);
  device.SetViewer(CVector3(0.0f, 40.0f, -30.0f), CVector3(0.0f, -0.6f, 1.0f));
  device.SetProjection(0.9f, 1.0f, 300.0f);
  device.SetRenderState(D3DRS_AMBIENT, 0xFF404040u);
}

// Locks from offset 0 with size 0, which in Direct3D means the whole buffer, and copies the items
// in. The buffer must have been created with at least items.size() * sizeof(T) bytes, as nothing
// here checks it. A failed ASSERT leaves only this function; the calling test carries on.
template <class Wrapper, class T>
void Fill(Wrapper& buffer, const std::vector<T>& items) {
  void* data = nullptr;
  ASSERT_EQ(buffer.Lock(0, 0, &data, 0), D3D_OK);
  std::memcpy(data, items.data(), items.size() * sizeof(T));
  ASSERT_EQ(buffer.Unlock(), D3D_OK);
}

TEST_F(DeviceStreamGpuTest, HillsFromBuffersLookTheSameAsFromMemory) {
  ASSERT_TRUE(mStarted);
  const Hills hills = MakeHills();
  LookAtTheHills(device());
  device().SetSunPosition(CVector3(-300.0f, 500.0f, -200.0f));
  const std::vector<SceneVertex> vertices = SceneVertices(hills);
  const UINT vertexCount = static_cast<UINT>(vertices.size());
  const UINT triangles = static_cast<UINT>(hills.indices.size() / 3);
  ASSERT_EQ(device().BeginSceneBase(), D3D_OK);
  ASSERT_EQ(device().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  ASSERT_EQ(device().DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, vertexCount, triangles, hills.indices.data(),
                                            vertices.data()),
            D3D_OK);
  ASSERT_EQ(device().EndSceneBase(), D3D_OK);
  const Image::Picture fromMemory = Frame();

  // The same hills from a vertex buffer one vertex in, through 16-bit indices.
  CVertexBuffer8 buffer;
  std::vector<LitPoint> shifted = hills.points;
  // The blank vertex in front makes the base vertex matter: a draw that ignored it would take the
  // blank one as point 0 and shift the whole grid by one.
  shifted.insert(shifted.begin(), LitPoint{});
  ASSERT_EQ(device().CreateVertexBufferManaged(static_cast<UINT>(shifted.size() * sizeof(LitPoint)), 0,
                                               D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE, &buffer),
            D3D_OK);
  Fill(buffer, shifted);
  CIndexBuffer8 indices;
  // The highest index is 80, so narrowing to 16 bits loses nothing.
  std::vector<WORD> narrow(hills.indices.begin(), hills.indices.end());
  ASSERT_EQ(device().CreateIndexBufferManaged(static_cast<UINT>(narrow.size() * 2), 0, D3DFMT_INDEX16, &indices),
            D3D_OK);
  Fill(indices, narrow);
  ASSERT_EQ(device().SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE), D3D_OK);
  ASSERT_EQ(device().SetStreamSource(0, buffer, 0, sizeof(LitPoint)), D3D_OK);
  ASSERT_EQ(device().SetIndices(indices), D3D_OK);
  ASSERT_EQ(device().BeginSceneBase(), D3D_OK);
  ASSERT_EQ(device().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  // The base vertex 1 is added to the indices, so index 0 reads element 1 of the buffer, which is
  // hills.points[0].
  ASSERT_EQ(device().DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, vertexCount, 0, triangles), D3D_OK);
  ASSERT_EQ(device().EndSceneBase(), D3D_OK);
  const Image::Picture fromBuffers = Frame();
  EXPECT_EQ(Image::ComparePictures(fromBuffers, fromMemory, 0), 0u);
  // Two empty frames would also compare equal, so this checks that a pixel differs from the
  // background, 150, 190, 230 or 0x96BEE6.
  EXPECT_NE(fromBuffers.At(48, 40), 0xFF96BEE6u);  // the hills are there

  // An enabled directional light shines as the sun would from where the light comes from.
  const CVector3 sun(-300.0f, 500.0f, -200.0f);
  const float length = std::sqrt(sun.LengthSq());
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};  // white, as the sun is
  // A light's direction is the way its rays travel, so it is the sun's position negated and made
  // unit length: about (0.49, -0.81, 0.32) for a length near 616.
  light.Direction = D3DVECTOR{-sun.x / length, -sun.y / length, -sun.z / length};
  ASSERT_EQ(device().SetLight(0, &light), D3D_OK);
  ASSERT_EQ(device().LightEnable(0, TRUE), D3D_OK);
  // With the sun moved to the opposite side, below the ground, a frame still lit by it would no
  // longer match the first one.
  device().SetSunPosition(CVector3(300.0f, -500.0f, 200.0f));  // the light, not the sun, now shines
  ASSERT_EQ(device().BeginSceneBase(), D3D_OK);
  ASSERT_EQ(device().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  ASSERT_EQ(device().DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, vertexCount, 0, triangles), D3D_OK);
  ASSERT_EQ(device().EndSceneBase(), D3D_OK);
  EXPECT_EQ(Image::ComparePictures(Frame(), fromMemory, 1), 0u);
}

// A rectangle of screen vertices in one colour, as D3DFVF_XYZRHW | D3DFVF_DIFFUSE lays them out,
// in a buffer bound to stream 0 as a strip of two triangles.
struct ScreenPoint {
  float x, y, z, rhw;
  DWORD color;
};

// The corners go top left, top right, bottom left, bottom right, so the strip's triangles share
// the diagonal from top right to bottom left. The caller owns the buffer and keeps it alive until
// the draw is done. An rhw of 1 leaves the positions as plain pixels.
void BindScreenRectangle(CDirect3DDevice8& device, CVertexBuffer8& buffer, RECT area, DWORD color) {
  const auto left = static_cast<float>(area.left), top = static_cast<float>(area.top);
  const auto right = static_cast<float>(area.right), bottom = static_cast<float>(area.bottom);
  const std::vector<ScreenPoint> quad = {{left, top, 0.5f, 1, color},
                                         {right, top, 0.5f, 1, color},
                                         {left, bottom, 0.5f, 1, color},
                                         {right, bottom, 0.5f, 1, color}};
  ASSERT_EQ(device.CreateVertexBuffer(static_cast<UINT>(quad.size() * sizeof(ScreenPoint)), D3DUSAGE_WRITEONLY,
                                      D3DFVF_XYZRHW | D3DFVF_DIFFUSE, D3DPOOL_DEFAULT, &buffer),
            D3D_OK);
  Fill(buffer, quad);
  ASSERT_EQ(device.SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE), D3D_OK);
  ASSERT_EQ(device.SetStreamSource(0, buffer, 0, sizeof(ScreenPoint)), D3D_OK);
}

TEST_F(DeviceStreamGpuTest, ScreenVerticesLandOnTheirPixels) {
  ASSERT_TRUE(mStarted);
  CVertexBuffer8 buffer;
  BindScreenRectangle(device(), buffer, RECT{10, 8, 40, 24}, 0xFFFF0000u);
  device().SetBackgroundColor(0, 0, 64);
  ASSERT_EQ(device().BeginSceneBase(), D3D_OK);
  ASSERT_EQ(device().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  ASSERT_EQ(device().DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  ASSERT_EQ(device().EndSceneBase(), D3D_OK);
  const Image::Picture frame = Frame();
  ASSERT_EQ(frame.width, 96);
  // The rectangle covers columns 10 to 39 and rows 8 to 23. The probes sit just inside two
  // opposite corners and just beyond the left, right and bottom edges; the boundary pixels at 10,
  // 8 and 40, 24 are not tested.
  EXPECT_EQ(frame.At(11, 9), 0xFFFF0000u);
  EXPECT_EQ(frame.At(39, 23), 0xFFFF0000u);
  EXPECT_EQ(frame.At(9, 9), 0xFF000040u);
  EXPECT_EQ(frame.At(41, 23), 0xFF000040u);
  EXPECT_EQ(frame.At(20, 25), 0xFF000040u);
}

TEST_F(DeviceStreamGpuTest, ScreenVerticesLandOnThePixelsOfASmallerTarget) {
  ASSERT_TRUE(mStarted);
  // A red square from (2, 2) to (6, 6) of a blue 16 by 16 target, on a device of 96 by 64.
  CDirect3DTexture canvas;
  ASSERT_EQ(device().D3DXCreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, canvas),
            D3D_OK);
  CDirectDrawSurface8 top;
  ASSERT_EQ(canvas.GetSurfaceLevel(0, top), D3D_OK);
  // This fill supplies the blue background, as the scene below has no Clear.
  ASSERT_EQ(device().FillSurface(top, nullptr, 0xFF0000FFu), D3D_OK);
  CVertexBuffer8 buffer;
  // Scaled by the device's size instead of the target's, x from 2 to 6 would shrink to 2 * 16 / 96
  // = 0.33 up to 1, and the probe at (5, 5) would stay blue.
  BindScreenRectangle(device(), buffer, RECT{2, 2, 6, 6}, 0xFFFF0000u);
  ASSERT_EQ(device().BeginSceneBase(), D3D_OK);
  ASSERT_EQ(device().SetRenderTarget(top, nullptr), D3D_OK);
  ASSERT_EQ(device().DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  ASSERT_EQ(device().SetRenderTarget(nullptr, nullptr), D3D_OK);
  ASSERT_EQ(device().EndSceneBase(), D3D_OK);

  D3DLOCKED_RECT locked{};
  ASSERT_EQ(top.LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Pitch counts bytes and may exceed the row's width, so it is divided by 4 to step in DWORDs.
  // The pointer is good only until UnlockRect, so the probes come before it.
  const auto at = [&](POINT p) { return static_cast<const DWORD*>(locked.pBits)[p.y * locked.Pitch / 4 + p.x]; };
  for (POINT inside : {POINT{2, 2}, POINT{5, 5}, POINT{3, 4}})
    EXPECT_EQ(at(inside), 0xFFFF0000u) << inside.x << "," << inside.y;
  // (6, 5) and (2, 6) lie directly past the right and bottom edges, which pins those edges as
  // exclusive.
  for (POINT outside : {POINT{1, 2}, POINT{6, 5}, POINT{2, 6}, POINT{12, 12}, POINT{15, 0}})
    EXPECT_EQ(at(outside), 0xFF0000FFu) << outside.x << "," << outside.y;
  top.UnlockRect();
}

TEST_F(DeviceStreamGpuTest, LitVerticesWithoutAColourShowTheMaterial) {
  ASSERT_TRUE(mStarted);
  struct Flat {
    float x, y, z;
    float nx, ny, nz;
  };
  // A square over the middle of the view, facing the camera, in full ambient light.
  const std::vector<Flat> square = {{-0.5f, -0.5f, 0.5f, 0, 0, -1},
                                    {-0.5f, 0.5f, 0.5f, 0, 0, -1},
                                    {0.5f, -0.5f, 0.5f, 0, 0, -1},
                                    {0.5f, 0.5f, 0.5f, 0, 0, -1}};
  D3DMATRIX identity{};
  identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
  // With identity transforms the positions are already clip space: the square spans columns 24 to
  // 72 and rows 16 to 48, around the probed pixel (48, 32).
  for (auto transform : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION}) device().SetTransform(transform, &identity);
  device().SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFFu);
  D3DMATERIAL9 material{};
  // The other material colours stay zero, so the green of the lit frame comes from Diffuse.
  material.Diffuse = D3DCOLORVALUE{0.0f, 1.0f, 0.0f, 1.0f};
  ASSERT_EQ(device().SetMaterial(&material), D3D_OK);
  CVertexBuffer8 buffer;
  ASSERT_EQ(device().CreateVertexBufferManaged(static_cast<UINT>(square.size() * sizeof(Flat)), 0,
                                               D3DFVF_XYZ | D3DFVF_NORMAL, &buffer),
            D3D_OK);
  Fill(buffer, square);
  ASSERT_EQ(device().SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL), D3D_OK);
  ASSERT_EQ(device().SetStreamSource(0, buffer, 0, sizeof(Flat)), D3D_OK);
  // Draws a complete frame with lighting on or off and returns its middle pixel. The buffer,
  // format and material stay bound between the two calls, so lighting is the only difference.
  const auto centre = [&](BOOL lighting) {
    device().SetRenderState(D3DRS_LIGHTING, lighting);
    EXPECT_EQ(device().BeginSceneBase(), D3D_OK);
    EXPECT_EQ(device().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
    EXPECT_EQ(device().DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_EQ(device().EndSceneBase(), D3D_OK);
    return Frame().At(48, 32);
  };
  EXPECT_EQ(centre(TRUE), 0xFF00FF00u);
  EXPECT_EQ(centre(FALSE), 0xFFFFFFFFu);  // unlit, a vertex without a colour is white
}

}  // namespace

// The device's buffers, stream draws, lights, clip status and state blocks, on the headless display.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Support/CountedResources.h"
#include "Support/HeadlessDisplayFixture.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Direct3DTexture.h"
#include "model/device/Display.h"

namespace {

// Position and colour, as D3DFVF_XYZ | D3DFVF_DIFFUSE lays them out.
struct ColoredPoint {
  // Three floats and a DWORD make 16 bytes with no padding, so sizeof serves as the stride and the
  // colour lies at offset 12. A field added here would no longer match the format below.
  float x, y, z;
  DWORD color;
};
constexpr DWORD kColoredFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// The fixture gives each test a fresh display and its device, with helpers that build inputs. The
// helpers leave the device's state alone, except BindPoints, which changes stream 0 and the vertex
// format.
class DeviceGeometryTest : public Support::HeadlessDisplayTest {
 protected:
  CDisplay display;
  // Members are initialised in the order they are declared, so this must stay below display, whose
  // device it refers to.
  CDirect3DDevice8& device = *display.Get3DDevice8();

  // Copies the items to the start of the buffer. The fatal assertions need a void function, and
  // when one fails it ends this helper but not the test that called it.
  template <class Wrapper, class T>
  static void Fill(Wrapper& buffer, const std::vector<T>& items) {
    void* data = nullptr;
    // An offset and size of 0 ask for the whole buffer.
    ASSERT_EQ(buffer.Lock(0, 0, &data, 0), D3D_OK);
    // Nothing here checks the size: the caller must have made the buffer at least this long. Two
    // points, 32 bytes, go into a 48-byte buffer in the first test.
    std::memcpy(data, items.data(), items.size() * sizeof(T));
    ASSERT_EQ(buffer.Unlock(), D3D_OK);
  }

  // A buffer of the points with their format bound to stream 0.
  void BindPoints(CVertexBuffer8& buffer, const std::vector<ColoredPoint>& points) {
    // Exactly as long as the points, so four points give 64 bytes and a read of a fifth lies past
    // the end. The draw tests depend on there being no slack.
    const UINT length = static_cast<UINT>(points.size() * sizeof(ColoredPoint));
    ASSERT_EQ(device.CreateVertexBufferManaged(length, 0, kColoredFvf, &buffer), D3D_OK);
    Fill(buffer, points);
    ASSERT_EQ(device.SetStreamSource(0, buffer, 0, sizeof(ColoredPoint)), D3D_OK);
    ASSERT_EQ(device.SetFVF(kColoredFvf), D3D_OK);
  }

  static D3DMATRIX Identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
  }
  // Direct3D multiplies row vectors, so the fourth row holds the translation. The tests read _41
  // alone to tell which matrix the device has.
  static D3DMATRIX Moved(float x) {
    D3DMATRIX m = Identity();
    m._41 = x;
    return m;
  }
  // The blue of 0.5 sets this light apart from a plain white one. A direction of all zeros can be
  // passed on purpose, to make a light the device refuses.
  static D3DLIGHT9 Sun(float x, float y, float z) {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1, 1, 0.5f, 1};
    light.Direction = D3DVECTOR{x, y, z};
    return light;
  }
};

TEST_F(DeviceGeometryTest, BuffersMadeThroughTheWrappersRoundTripAndAreReleasedOnce) {
  CVertexBuffer8 vertices;
  // Room for three points of 16 bytes, of which two are filled below.
  ASSERT_EQ(device.CreateVertexBufferManaged(48, D3DUSAGE_WRITEONLY, kColoredFvf, &vertices), D3D_OK);
  D3DVERTEXBUFFER_DESC desc{};
  ASSERT_EQ(vertices.GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(desc.Size, 48u);
  EXPECT_EQ(desc.FVF, kColoredFvf);
  EXPECT_EQ(vertices.GetType(), D3DRTYPE_VERTEXBUFFER);
  const std::vector<ColoredPoint> points = {{1, 2, 3, 0xFF00FF00u}, {4, 5, 6, 0xFFFF0000u}};
  Fill(vertices, points);
  void* data = nullptr;
  // Offset 16 is where the second point begins, so the pointer handed back must show its y, 5, and
  // not the first point's 2.
  ASSERT_EQ(vertices.Lock(16, 16, &data, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<ColoredPoint*>(data)->y, 5.0f);
  ASSERT_EQ(vertices.Unlock(), D3D_OK);

  // A buffer that cannot be made leaves the wrapper holding what it held.
  EXPECT_EQ(device.CreateVertexBuffer(0, 0, kColoredFvf, D3DPOOL_DEFAULT, &vertices), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.CreateVertexBuffer(16, 0, kColoredFvf, D3DPOOL_DEFAULT, nullptr), D3DERR_INVALIDCALL);
  // The size is still that of the first buffer, 48, so the refused calls neither emptied the
  // wrapper nor changed it.
  ASSERT_EQ(vertices.GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Size, 48u);

  // While the device draws from a buffer it holds a reference of its own: the wrapper's Release
  // answers what is left, then 0.
  CIndexBuffer8 indices;
  ASSERT_EQ(device.CreateIndexBufferManaged(12, 0, D3DFMT_INDEX16, &indices), D3D_OK);
  ASSERT_EQ(device.SetIndices(indices), D3D_OK);
  // SetIndices left two references, the wrapper's and the device's. Giving up the wrapper's leaves
  // 1, and the next call finds nothing held and answers 0.
  EXPECT_EQ(indices.Release(), 1u);
  EXPECT_EQ(indices.Release(), 0u);
  EXPECT_EQ(indices.GetDesc(nullptr), D3DERR_INVALIDCALL);
  IDirect3DIndexBuffer9* bound = nullptr;
  // The getter adds a reference for the caller, which has to be given back. The buffer can still
  // be described here although its wrapper has let go, because the device keeps it.
  ASSERT_EQ(device.GetIndices(&bound), D3D_OK);
  ASSERT_NE(bound, nullptr);
  D3DINDEXBUFFER_DESC indexDesc{};
  EXPECT_EQ(bound->GetDesc(&indexDesc), D3D_OK);
  EXPECT_EQ(indexDesc.Size, 12u);
  // The 1 that remains is the device's own reference.
  EXPECT_EQ(bound->Release(), 1u);
  EXPECT_EQ(device.SetIndices(nullptr), D3D_OK);  // the last reference: the buffer goes

  IDirect3DVertexBuffer9* stream = nullptr;
  // Neither 9 is a value set below, so the 4 and 12 expected afterwards must have been written by
  // the getter.
  UINT offset = 9, stride = 9;
  ASSERT_EQ(device.SetStreamSource(3, vertices, 4, 12), D3D_OK);
  ASSERT_EQ(device.GetStreamSource(3, &stream, &offset, &stride), D3D_OK);
  EXPECT_EQ(stream, vertices.GetInterface());
  EXPECT_EQ(offset, 4u);
  EXPECT_EQ(stride, 12u);
  // Gives back the reference that GetStreamSource added.
  stream->Release();
  // Streams count from 0, so kD3DMaxStreams is one past the last.
  EXPECT_EQ(device.SetStreamSource(kD3DMaxStreams, vertices, 0, 12), D3DERR_INVALIDCALL);
}

// Two draws that just fit are accepted first, then each case spoils one thing about them. A
// refused draw has to return an error and also leave no trace in the frame.
TEST_F(DeviceGeometryTest, StreamDrawsReadOnlyWhatLiesWithinTheirBuffers) {
  CVertexBuffer8 vertices;
  // Four points fill 64 bytes exactly, and the six indices below fill their 12 bytes, so both
  // buffers end where the good draws stop reading.
  BindPoints(vertices, {{0, 0, 0.5f, 0xFFFFFFFFu}, {1, 0, 0.5f, 0}, {0, 1, 0.5f, 0}, {1, 1, 0.5f, 0}});
  CIndexBuffer8 indices;
  ASSERT_EQ(device.CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
  Fill(indices, std::vector<WORD>{0, 1, 2, 2, 1, 3});
  ASSERT_EQ(device.SetIndices(indices), D3D_OK);

  EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);  // outside a scene
  ASSERT_EQ(device.BeginSceneBase(), D3D_OK);
  // A strip of 2 triangles takes 2 + 2 = 4 vertices, all there are.
  EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  // The arguments after the type are base vertex, least index, number of vertices, first index and
  // primitive count. Two listed triangles read all 6 indices, whose values run from 0 to 3.
  EXPECT_EQ(device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);

  using Draw = std::function<HRESULT(CDirect3DDevice8&)>;
  struct Case {
    const char* name;
    Draw draw;
  };
  // Shared by the cases that spoil a binding instead of an argument: the draw itself is the good
  // one from above.
  const auto strip = [](CDirect3DDevice8& d) { return d.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); };
  // Some of the sums: a strip starting at 1 needs vertices 1 to 4, and 4 does not exist.
  // 0x55555556 triangles need 0x100000002 vertices, which is 2 once cut to 32 bits. Starting at
  // index 1 reads indices 1 to 6 of 0 to 5. Naming 3 vertices from 0 allows 0 to 2, but the buffer
  // holds a 3; naming 3 from 1 allows 1 to 3, but it holds a 0. A base of 1 turns index 3 into
  // vertex 4, and a base of -1 turns index 0 into -1.
  const Case cases[] = {
      {"one vertex past the end", [](CDirect3DDevice8& d) { return d.DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2); }},
      {"a count that wraps in 32 bits",
       [](CDirect3DDevice8& d) { return d.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0x55555556u); }},
      {"the last start there is", [](CDirect3DDevice8& d) { return d.DrawPrimitive(D3DPT_POINTLIST, 0xFFFFFFFFu, 1); }},
      {"an unknown primitive",
       [](CDirect3DDevice8& d) { return d.DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(9), 0, 1); }},
      {"indices past the index buffer",
       [](CDirect3DDevice8& d) { return d.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 1, 2); }},
      {"an index past the vertices named",
       [](CDirect3DDevice8& d) { return d.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 2); }},
      {"an index below the least named",
       [](CDirect3DDevice8& d) { return d.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 1, 3, 0, 2); }},
      {"a base that moves the vertices past the end",
       [](CDirect3DDevice8& d) { return d.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 0, 2); }},
      {"a base before the first vertex",
       [](CDirect3DDevice8& d) { return d.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, -1, 0, 4, 0, 2); }},
      {"no vertices named",
       [](CDirect3DDevice8& d) { return d.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 0, 0, 2); }},
      {"an offset that moves the last vertex past the end",
       [&](CDirect3DDevice8& d) {
         // The last vertex now starts at 4 + 3 * 16 = 52 and ends at 68, past the 64 bytes of the
         // buffer.
         d.SetStreamSource(0, vertices, 4, sizeof(ColoredPoint));
         return strip(d);
       }},
      {"a stride that reaches past 32 bits",
       [&](CDirect3DDevice8& d) {
         // One line takes two vertices, and 2 * 0x80000000 is 0 in 32 bits, so a check made in 32
         // bits would find that this fits.
         d.SetStreamSource(0, vertices, 0, 0x80000000u);
         return d.DrawPrimitive(D3DPT_LINELIST, 0, 1);
       }},
      {"no buffer on the stream",
       [&](CDirect3DDevice8& d) {
         d.SetStreamSource(0, nullptr, 0, sizeof(ColoredPoint));
         return strip(d);
       }},
      {"no vertex format",
       [&](CDirect3DDevice8& d) {
         d.SetFVF(0);
         return strip(d);
       }},
      {"a format wider than the stride allows at the end",
       [&](CDirect3DDevice8& d) {
         // One set of texture coordinates adds two floats and makes the vertex 24 bytes. With a
         // stride of 16 the last one runs from 48 to 72, so the check has to use the width of the
         // format as well as the stride.
         d.SetFVF(kColoredFvf | D3DFVF_TEX1);
         return strip(d);
       }},
      {"no index buffer",
       [&](CDirect3DDevice8& d) {
         d.SetIndices(nullptr);
         return d.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.draw(device), D3DERR_INVALIDCALL) << c.name;
    // Several cases change the bindings, so all three are put back after each one. Otherwise a
    // later case could be refused for what an earlier one left behind and prove nothing.
    device.SetStreamSource(0, vertices, 0, sizeof(ColoredPoint));
    device.SetFVF(kColoredFvf);
    device.SetIndices(indices);
  }
  ASSERT_EQ(device.EndSceneBase(), D3D_OK);
  // Only the two good draws reached the frame.
  const auto& draws = device.LastFrame().draws;
  // This also covers the draw tried before the scene began, which must not turn up in the frame.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].primitive, D3DPT_TRIANGLESTRIP);
  EXPECT_EQ(draws[0].vertexCount, 4u);
  EXPECT_EQ(draws[1].primitive, D3DPT_TRIANGLELIST);
  EXPECT_EQ(draws[1].primitiveCount, 2u);
}

// Draws from memory come with no buffer length to check against, so the counts themselves have to
// be judged before the pointers are followed.
TEST_F(DeviceGeometryTest, DrawsFromMemoryRefuseCountsBeyondTheDeviceBeforeReadingAnything) {
  SceneVertex vertices[3];
  // Enough for one triangle. The billion triangles asked for next would need 3 * 2^30 indices,
  // which still fits in 32 bits, so a check for wrapping alone would let them through.
  const std::uint32_t indices[3] = {0, 1, 2};
  ASSERT_EQ(device.BeginSceneBase(), D3D_OK);
  // Three indices for a billion triangles: none past the third may be read.
  EXPECT_EQ(device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 3, 1u << 30, indices, vertices), D3DERR_INVALIDCALL);
  // A count whose vertices wrap to two in 32 bits is not a draw of two.
  EXPECT_EQ(device.DrawPrimitiveUP(D3DPT_TRIANGLELIST, 0x55555556u, vertices), D3DERR_INVALIDCALL);
  // The same arrays with a true count are accepted, which shows that the refusals came from the
  // counts and not from the data.
  EXPECT_EQ(device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 3, 1, indices, vertices), D3D_OK);
  ASSERT_EQ(device.EndSceneBase(), D3D_OK);
  EXPECT_EQ(device.LastFrame().draws.size(), 1u);
}

// The status gathers over draws: the union collects each plane that some vertex fell outside, and
// the intersection keeps those that every vertex fell outside.
TEST_F(DeviceGeometryTest, TheClipStatusShowsWhereTheVerticesReadFromTheStreamsFell) {
  const D3DMATRIX identity = Identity();
  // With all three matrices the identity, positions reach clip space unchanged with w = 1, so
  // inside means x and y from -1 to 1 and z from 0 to 1.
  for (auto transform : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION}) device.SetTransform(transform, &identity);
  // Inside the view volume, right of it, and in front of the near plane.
  CVertexBuffer8 vertices;
  // The fourth point, below the volume and behind its far plane, is left out of the first draw and
  // used on its own later.
  BindPoints(vertices, {{0, 0, 0.5f, 0}, {2, 0, 0.5f, 0}, {0, 0, -1, 0}, {0, -3, 2, 0}});
  // The starting values for gathering: an empty union to add flags to and a full intersection to
  // take them from. Starting the intersection at 0 would make its check pass whatever was drawn.
  const D3DCLIPSTATUS9 fresh{0, D3DCS_ALL};
  ASSERT_EQ(device.SetClipStatus(&fresh), D3D_OK);
  ASSERT_EQ(device.BeginSceneBase(), D3D_OK);
  ASSERT_EQ(device.DrawPrimitive(D3DPT_POINTLIST, 0, 3), D3D_OK);
  D3DCLIPSTATUS9 status{};
  ASSERT_EQ(device.GetClipStatus(&status), D3D_OK);
  // x = 2 gives the right flag and z = -1 the front flag. No bottom or back may appear, since the
  // count of 3 stops before the fourth point.
  EXPECT_EQ(status.ClipUnion, D3DCS_RIGHT | D3DCS_FRONT);
  // The first point lies inside and has no flags, which empties the intersection.
  EXPECT_EQ(status.ClipIntersection, 0u);

  // The same points through a declaration, the positions in a stream of their own.
  const D3DVERTEXELEMENT9 elements[] = {{1, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
  IDirect3DVertexDeclaration9* declaration = nullptr;
  ASSERT_EQ(device.CreateVertexDeclaration(elements, &declaration), D3D_OK);
  ASSERT_EQ(device.SetVertexDeclaration(declaration), D3D_OK);
  declaration->Release();  // the device holds its own reference
  // Setting a declaration clears the vertex format, as SetFVF further down clears the declaration:
  // one of the two is in force at a time.
  EXPECT_EQ(device.GetFVF(), 0u);
  // With stream 0 empty the positions can come only from stream 1, the one the declaration names.
  ASSERT_EQ(device.SetStreamSource(0, nullptr, 0, 0), D3D_OK);
  ASSERT_EQ(device.SetStreamSource(1, vertices, 0, sizeof(ColoredPoint)), D3D_OK);
  ASSERT_EQ(device.SetClipStatus(&fresh), D3D_OK);
  // Vertex 1 is the point to the right and vertex 3 the one below and beyond. Two separate draws
  // show that the status carries over from one to the next.
  ASSERT_EQ(device.DrawPrimitive(D3DPT_POINTLIST, 1, 1), D3D_OK);
  ASSERT_EQ(device.DrawPrimitive(D3DPT_POINTLIST, 3, 1), D3D_OK);
  ASSERT_EQ(device.GetClipStatus(&status), D3D_OK);
  EXPECT_EQ(status.ClipUnion, D3DCS_RIGHT | D3DCS_BOTTOM | D3DCS_BACK);
  // Both points are outside, but they share no plane, so nothing is left in common.
  EXPECT_EQ(status.ClipIntersection, 0u);
  ASSERT_EQ(device.EndSceneBase(), D3D_OK);

  // A vertex format replaces the declaration.
  IDirect3DVertexDeclaration9* held = nullptr;
  ASSERT_EQ(device.GetVertexDeclaration(&held), D3D_OK);
  EXPECT_EQ(held, declaration);
  // The getter added a reference, and it must go back before held is used again for the next
  // answer.
  held->Release();
  ASSERT_EQ(device.SetFVF(kColoredFvf), D3D_OK);
  ASSERT_EQ(device.GetVertexDeclaration(&held), D3D_OK);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(device.GetClipStatus(nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.SetClipStatus(nullptr), D3DERR_INVALIDCALL);
}

TEST_F(DeviceGeometryTest, LightsAndTheMaterialAnswerWhatWasSet) {
  D3DLIGHT9 light{};
  // A light that was neither set nor enabled does not exist, and asking for it is an error instead
  // of a blank light.
  EXPECT_EQ(device.GetLight(2, &light), D3DERR_INVALIDCALL);
  const D3DLIGHT9 sun = Sun(0, -1, 1);
  ASSERT_EQ(device.SetLight(2, &sun), D3D_OK);
  ASSERT_EQ(device.GetLight(2, &light), D3D_OK);
  EXPECT_EQ(std::memcmp(&light, &sun, sizeof light), 0);
  // Starts at the opposite of what is expected, so a getter that wrote nothing would be noticed.
  BOOL enabled = TRUE;
  ASSERT_EQ(device.GetLightEnable(2, &enabled), D3D_OK);
  // Setting a light does not turn it on.
  EXPECT_EQ(enabled, FALSE);

  // Enabling a light never set makes the runtime's default one.
  ASSERT_EQ(device.LightEnable(7, TRUE), D3D_OK);
  ASSERT_EQ(device.GetLight(7, &light), D3D_OK);
  EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
  EXPECT_EQ(light.Direction.z, 1.0f);
  EXPECT_EQ(light.Diffuse.r, 1.0f);
  ASSERT_EQ(device.GetLightEnable(7, &enabled), D3D_OK);
  EXPECT_EQ(enabled, TRUE);

  struct Case {
    const char* name;
    D3DLIGHT9 light;
  };
  // Zero suits the other fields of a point light, which leaves the negative range as the one thing
  // wrong with it.
  D3DLIGHT9 point{};
  point.Type = D3DLIGHT_POINT;
  point.Range = -1.0f;
  Case cases[] = {{"unaimed directional", Sun(0, 0, 0)}, {"negative range", point}, {"no type", D3DLIGHT9{}}};
  // The same unused number serves all the cases, so the next check can show that a refused light
  // is not stored even in part.
  for (const Case& c : cases) EXPECT_EQ(device.SetLight(3, &c.light), D3DERR_INVALIDCALL) << c.name;
  EXPECT_EQ(device.GetLight(3, &light), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.SetLight(3, nullptr), D3DERR_INVALIDCALL);

  D3DMATERIAL9 material{};
  material.Diffuse = D3DCOLORVALUE{0.5f, 0.25f, 1.0f, 1.0f};
  material.Power = 8.0f;
  ASSERT_EQ(device.SetMaterial(&material), D3D_OK);
  D3DMATERIAL9 back{};
  ASSERT_EQ(device.GetMaterial(&back), D3D_OK);
  EXPECT_EQ(std::memcmp(&back, &material, sizeof back), 0);
  EXPECT_EQ(device.SetMaterial(nullptr), D3DERR_INVALIDCALL);
}

// While a block is being recorded, setters write to the block and leave the device as it was. The
// test looks at the device before and after applying, and sets one state outside the recording to
// see that it survives.
TEST_F(DeviceGeometryTest, ARecordedBlockIsAppliedOnlyWhenAskedAndHoldsOnlyWhatWasRecorded) {
  const D3DMATRIX moved = Moved(5);
  const D3DLIGHT9 sun = Sun(1, -1, 0);
  D3DMATERIAL9 red{};
  red.Diffuse = D3DCOLORVALUE{1, 0, 0, 1};
  const D3DVIEWPORT9 corner{0, 0, 64, 32, 0.0f, 1.0f};
  // Set before recording starts, so it is no part of the block. It is turned on later and has to
  // stay on when the block is applied.
  ASSERT_EQ(device.SetRenderState(D3DRS_FOGENABLE, FALSE), D3D_OK);

  ASSERT_EQ(device.BeginStateBlock(), D3D_OK);
  // Recordings do not nest, and the refused call leaves the first one running.
  EXPECT_EQ(device.BeginStateBlock(), D3DERR_INVALIDCALL);
  ASSERT_EQ(device.SetRenderStateBase(D3DRS_LIGHTING, FALSE), D3D_OK);
  ASSERT_EQ(device.SetTransformBase(D3DTS_WORLD, &moved), D3D_OK);
  ASSERT_EQ(device.SetTextureStageStateBase(1, 4, 7), D3D_OK);
  ASSERT_EQ(device.SetMaterial(&red), D3D_OK);
  ASSERT_EQ(device.SetLight(1, &sun), D3D_OK);
  ASSERT_EQ(device.LightEnable(1, TRUE), D3D_OK);
  ASSERT_EQ(device.SetViewport(&corner), D3D_OK);
  // Arguments are still checked while recording: the first value past the render states is refused
  // at once, not when the block is applied.
  EXPECT_EQ(device.SetRenderState(static_cast<D3DRENDERSTATETYPE>(kD3DRenderStateCount), 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.SetTransform(D3DTS_TEXTURE0, &moved), D3DERR_INVALIDCALL);
  DWORD block = 0;
  EXPECT_EQ(device.CreateStateBlock(D3DSBT_ALL, &block), D3DERR_INVALIDCALL);  // not while recording
  // A null pointer is refused without ending the recording, as the next call, which succeeds,
  // shows.
  EXPECT_EQ(device.EndStateBlock(nullptr), D3DERR_INVALIDCALL);
  ASSERT_EQ(device.EndStateBlock(&block), D3D_OK);
  EXPECT_EQ(device.EndStateBlock(&block), D3DERR_INVALIDCALL);

  // Nothing recorded was applied.
  DWORD value = 0;
  device.GetRenderState(D3DRS_LIGHTING, &value);
  // Lighting is on from the start, so TRUE means that the recorded FALSE has not reached the
  // device.
  EXPECT_EQ(value, TRUE);
  D3DMATRIX world{};
  device.GetTransform(D3DTS_WORLD, &world);
  EXPECT_EQ(world._41, 0.0f);
  D3DLIGHT9 light{};
  // The recorded light has not been made on the device either. Applying the block below makes it.
  EXPECT_EQ(device.GetLight(1, &light), D3DERR_INVALIDCALL);
  D3DVIEWPORT9 viewport{};
  device.GetViewport(&viewport);
  EXPECT_EQ(static_cast<int>(viewport.Width), device.Width());

  ASSERT_EQ(device.SetRenderState(D3DRS_FOGENABLE, TRUE), D3D_OK);
  // Lighting, the world matrix, stage state 4 of stage 1, the material, light 1 with its switch
  // and the viewport should all arrive with this one call.
  ASSERT_EQ(device.ApplyStateBlock(block), D3D_OK);
  device.GetRenderState(D3DRS_LIGHTING, &value);
  EXPECT_EQ(value, FALSE);
  device.GetRenderState(D3DRS_FOGENABLE, &value);
  EXPECT_EQ(value, TRUE);  // not recorded, not touched
  device.GetTransform(D3DTS_WORLD, &world);
  EXPECT_EQ(world._41, 5.0f);
  device.GetTextureStageState(1, 4, &value);
  EXPECT_EQ(value, 7u);
  D3DMATERIAL9 material{};
  device.GetMaterial(&material);
  EXPECT_EQ(material.Diffuse.r, 1.0f);
  ASSERT_EQ(device.GetLight(1, &light), D3D_OK);
  EXPECT_EQ(light.Direction.x, 1.0f);
  BOOL enabled = FALSE;
  device.GetLightEnable(1, &enabled);
  EXPECT_EQ(enabled, TRUE);
  device.GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 64u);
}

// Three blocks are taken from the same starting state. Changing everything and applying one block
// at a time shows which states each kind owns.
TEST_F(DeviceGeometryTest, ACreatedBlockRestoresTheStateOfItsKind) {
  const D3DLIGHT9 sun = Sun(0, -1, 0);
  // The light has to be set and on before the blocks are made, because a block takes the values of
  // the moment it is created.
  ASSERT_EQ(device.SetLight(0, &sun), D3D_OK);
  ASSERT_EQ(device.LightEnable(0, TRUE), D3D_OK);
  DWORD all = 0, pixels = 0, vertices = 0;
  ASSERT_EQ(device.CreateStateBlock(D3DSBT_ALL, &all), D3D_OK);
  ASSERT_EQ(device.CreateStateBlock(D3DSBT_PIXELSTATE, &pixels), D3D_OK);
  ASSERT_EQ(device.CreateStateBlock(D3DSBT_VERTEXSTATE, &vertices), D3D_OK);
  EXPECT_NE(all, pixels);
  EXPECT_NE(pixels, vertices);

  const D3DMATRIX moved = Moved(3);
  // Moves each watched state away from its starting value. It is called again before each apply
  // because the previous one has put some of them back.
  const auto change = [&] {
    device.SetRenderState(D3DRS_ZENABLE, FALSE);   // a pixel state
    device.SetRenderState(D3DRS_LIGHTING, FALSE);  // a vertex state
    device.SetTextureStageStateBase(0, D3DTSS_TEXCOORDINDEX, 1);
    device.SetTextureStageStateBase(0, 1, 5);
    device.SetTransform(D3DTS_WORLD, &moved);
    device.LightEnable(0, FALSE);
  };
  // The fields are in the order the checks below list their values. What a block does not own
  // keeps the value from change, such as 3 for worldX.
  struct Expected {
    DWORD zEnable, lighting, texCoordIndex, colorOp;
    float worldX;
    BOOL light;
  };
  const auto check = [&](const Expected& e) {
    DWORD value = 0;
    device.GetRenderState(D3DRS_ZENABLE, &value);
    EXPECT_EQ(value, e.zEnable);
    device.GetRenderState(D3DRS_LIGHTING, &value);
    EXPECT_EQ(value, e.lighting);
    device.GetTextureStageState(0, D3DTSS_TEXCOORDINDEX, &value);
    EXPECT_EQ(value, e.texCoordIndex);
    device.GetTextureStageState(0, 1, &value);
    EXPECT_EQ(value, e.colorOp);
    D3DMATRIX world{};
    device.GetTransform(D3DTS_WORLD, &world);
    EXPECT_EQ(world._41, e.worldX);
    // Neither TRUE nor FALSE, so an answer that was never written matches no expectation.
    BOOL enabled = 2;
    device.GetLightEnable(0, &enabled);
    EXPECT_EQ(enabled, e.light);
  };
  change();
  ASSERT_EQ(device.ApplyStateBlock(pixels), D3D_OK);
  // The pixel block brings back depth testing and stage state 1. Lighting, the coordinate index,
  // the matrix and the light keep their changed values.
  check({TRUE, FALSE, 1, 0, 3.0f, FALSE});
  change();
  ASSERT_EQ(device.ApplyStateBlock(vertices), D3D_OK);
  // The vertex block restores the other half: lighting, the coordinate index and the light. The
  // world matrix stays at 3 here too, since neither of the smaller blocks holds transforms.
  check({FALSE, TRUE, 0, 5, 3.0f, TRUE});
  change();
  ASSERT_EQ(device.ApplyStateBlock(all), D3D_OK);
  check({TRUE, TRUE, 0, 0, 0.0f, TRUE});

  // Capturing takes the present values of what the block holds.
  change();
  ASSERT_EQ(device.CaptureStateBlock(all), D3D_OK);
  // Applying the vertex block first turns lighting and the light back on and the coordinate index
  // to 0. The changed values checked below can then come only from what the whole block has just
  // captured.
  ASSERT_EQ(device.ApplyStateBlock(vertices), D3D_OK);
  ASSERT_EQ(device.ApplyStateBlock(all), D3D_OK);
  check({FALSE, FALSE, 1, 5, 3.0f, FALSE});
}

TEST_F(DeviceGeometryTest, AHandleTheDeviceDidNotGiveIsRefused) {
  DWORD block = 0;
  ASSERT_EQ(device.CreateStateBlock(D3DSBT_PIXELSTATE, &block), D3D_OK);
  // The block types run from 1 to 3. The refused call must also leave the handle alone, since it
  // is used again below.
  EXPECT_EQ(device.CreateStateBlock(static_cast<D3DSTATEBLOCKTYPE>(4), &block), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.CreateStateBlock(D3DSBT_ALL, nullptr), D3DERR_INVALIDCALL);
  // 0 is not a handle, so a variable still at 0 cannot name a block by accident. block + 1 has not
  // been given out yet.
  for (DWORD unknown : {0u, block + 1, 0xFFFFFFFFu}) {
    EXPECT_EQ(device.ApplyStateBlock(unknown), D3DERR_INVALIDCALL) << unknown;
    EXPECT_EQ(device.CaptureStateBlock(unknown), D3DERR_INVALIDCALL) << unknown;
    EXPECT_EQ(device.DeleteStateBlock(unknown), D3DERR_INVALIDCALL) << unknown;
  }
  ASSERT_EQ(device.BeginStateBlock(), D3D_OK);
  // A known handle is refused as well while a recording runs.
  EXPECT_EQ(device.ApplyStateBlock(block), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.CaptureStateBlock(block), D3DERR_INVALIDCALL);
  DWORD recorded = 0;
  // Ending a recording in which nothing was set still makes a block with a handle of its own.
  ASSERT_EQ(device.EndStateBlock(&recorded), D3D_OK);
  EXPECT_NE(recorded, block);
  ASSERT_EQ(device.DeleteStateBlock(block), D3D_OK);
  // A deleted handle is as unknown as one never given, and deleting it a second time is an error.
  EXPECT_EQ(device.ApplyStateBlock(block), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.DeleteStateBlock(block), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.ApplyStateBlock(recorded), D3D_OK);  // an empty block changes nothing
}

// What a block binds (streams, indices, vertex format, textures) and the sampler states, with
// the references that keeping them takes.
class DeviceStateBlockBindingsTest : public DeviceGeometryTest {
 protected:
  // Fatal assertions cannot be used in a constructor, so these checks do not stop a test whose
  // set-up failed.
  DeviceStateBlockBindingsTest() {
    auto made = std::make_shared<CDirect3DTexture>();
    EXPECT_EQ(device.D3DXCreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, *made), D3D_OK);
    // The weak pointer is taken before made is moved away. It adds no owner, so the tests can use
    // it to see whether anyone still keeps the texture.
    texture = made;
    holder.Adopt(std::move(made));
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    EXPECT_EQ(device.CreateVertexDeclaration(elements, &declaration), D3D_OK);
  }
  // The buffers here are destroyed before the display of the base class, so the device must drop
  // its references to them first. The counts then show whether a test, a block or the device kept
  // one too many.
  ~DeviceStateBlockBindingsTest() override {
    // The device lets go of everything before the resources on the stack go.
    for (DWORD block : blocks) device.DeleteStateBlock(block);
    for (UINT stream = 0; stream < kD3DMaxStreams; ++stream) device.SetStreamSource(stream, nullptr, 0, 0);
    device.SetIndices(nullptr);
    device.SetVertexDeclaration(nullptr);
    for (DWORD stage = 0; stage < CDirect3DDevice8::kTextureStages; ++stage) device.SetTexture(stage, nullptr);
    // The count starts at 1, the caller's own, and has to be back there.
    EXPECT_EQ(buffer.references, 1u);
    EXPECT_EQ(indices.references, 1u);
    if (declaration != nullptr) EXPECT_EQ(declaration->Release(), 0u);
  }

  // Makes a block and notes its handle for the destructor to delete. A test that deletes its block
  // itself must clear the list, or the handle would be deleted twice.
  DWORD Block(D3DSTATEBLOCKTYPE type) {
    DWORD handle = 0;
    EXPECT_EQ(device.CreateStateBlock(type, &handle), D3D_OK);
    blocks.push_back(handle);
    return handle;
  }
  // The references the object has.
  static ULONG References(IUnknown* object) {
    // Release answers the count after it, so adding one reference first gives the present count: 3
    // goes to 4 and back to 3.
    object->AddRef();
    return object->Release();
  }
  // The reference the getter adds is given back at once, so asking does not upset the counts the
  // tests compare. The pointer returned is borrowed and good only while something else keeps the
  // buffer.
  IDirect3DVertexBuffer9* Stream(UINT stream, UINT* offset, UINT* stride) {
    IDirect3DVertexBuffer9* bound = nullptr;
    EXPECT_EQ(device.GetStreamSource(stream, &bound, offset, stride), D3D_OK);
    if (bound != nullptr) bound->Release();
    return bound;
  }
  IDirect3DIndexBuffer9* Indices() {
    IDirect3DIndexBuffer9* bound = nullptr;
    EXPECT_EQ(device.GetIndices(&bound), D3D_OK);
    if (bound != nullptr) bound->Release();
    return bound;
  }
  IDirect3DVertexDeclaration9* Declaration() {
    IDirect3DVertexDeclaration9* bound = nullptr;
    EXPECT_EQ(device.GetVertexDeclaration(&bound), D3D_OK);
    if (bound != nullptr) bound->Release();
    return bound;
  }
  // The pointer returned is an owner for as long as it lives. The tests use it within a single
  // comparison, since one kept longer would stop the texture from expiring.
  std::shared_ptr<CDirect3DTexture> TextureOf(DWORD stage) {
    CachableTextureC* bound = device.GetTexture(stage);
    return bound != nullptr ? bound->Shared() : nullptr;
  }
  DWORD Sampler(DWORD sampler, D3DSAMPLERSTATETYPE type) {
    // None of the tests sets this value, so it shows up if the getter writes nothing.
    DWORD value = 0xDEAD;
    EXPECT_EQ(device.GetSamplerState(sampler, type, &value), D3D_OK);
    return value;
  }

  Support::CountedVertexBuffer buffer{1};
  Support::CountedIndexBuffer indices{1};
  IDirect3DVertexDeclaration9* declaration = nullptr;
  // Watches the texture without owning it. The holder below has the caller's share.
  std::weak_ptr<CDirect3DTexture> texture;
  CachableTextureC holder;
  std::vector<DWORD> blocks;
};

TEST_F(DeviceStateBlockBindingsTest, AWholeBlockKeepsWhatWasBoundAliveAndBindsItAgain) {
  ASSERT_EQ(device.SetStreamSource(2, &buffer, 8, 20), D3D_OK);
  ASSERT_EQ(device.SetIndices(&indices), D3D_OK);
  ASSERT_EQ(device.SetVertexDeclaration(declaration), D3D_OK);
  ASSERT_EQ(device.SetTexture(1, &holder), D3D_OK);
  ASSERT_EQ(device.SetSamplerState(3, D3DSAMP_MAGFILTER, 2), D3D_OK);
  ASSERT_EQ(device.SetSamplerState(3, D3DSAMP_DMAPOFFSET, 9), D3D_OK);
  // The caller's and the device's; making the block then adds a third.
  EXPECT_EQ(buffer.references, 2u);
  const DWORD all = Block(D3DSBT_ALL);
  EXPECT_EQ(buffer.references, 3u);
  EXPECT_EQ(indices.references, 3u);
  // The fixture, the device and the block hold one each.
  EXPECT_EQ(References(declaration), 3u);

  // Everything let go of by the device and the caller: the block alone keeps it.
  ASSERT_EQ(device.SetStreamSource(2, nullptr, 0, 0), D3D_OK);
  ASSERT_EQ(device.SetIndices(nullptr), D3D_OK);
  // Setting a vertex format makes the device drop its declaration, which leaves the block to bring
  // it back.
  ASSERT_EQ(device.SetFVF(kColoredFvf), D3D_OK);
  ASSERT_EQ(device.SetTexture(1, nullptr), D3D_OK);
  // Gives up the caller's share of the texture. With stage 1 already empty, the block is its last
  // owner.
  holder.Free();
  ASSERT_EQ(device.SetSamplerState(3, D3DSAMP_MAGFILTER, 1), D3D_OK);
  ASSERT_EQ(device.SetSamplerState(3, D3DSAMP_DMAPOFFSET, 0), D3D_OK);
  EXPECT_EQ(buffer.references, 2u);
  EXPECT_EQ(indices.references, 2u);
  EXPECT_FALSE(texture.expired());

  ASSERT_EQ(device.ApplyStateBlock(all), D3D_OK);
  UINT offset = 0, stride = 0;
  EXPECT_EQ(Stream(2, &offset, &stride), &buffer);
  EXPECT_EQ(offset, 8u);
  EXPECT_EQ(stride, 20u);
  EXPECT_EQ(Indices(), &indices);
  // The format set in between has given way to the declaration again.
  EXPECT_EQ(device.GetFVF(), 0u);
  EXPECT_EQ(Declaration(), declaration);
  EXPECT_EQ(TextureOf(1), texture.lock());
  EXPECT_EQ(TextureOf(0), nullptr);
  EXPECT_EQ(Sampler(3, D3DSAMP_MAGFILTER), 2u);
  EXPECT_EQ(Sampler(3, D3DSAMP_DMAPOFFSET), 9u);
  // The device has taken a reference of its own once more, next to the caller's and the block's.
  EXPECT_EQ(buffer.references, 3u);

  // Deleting the block leaves what it bound bound; unbinding it then lets the last go.
  ASSERT_EQ(device.DeleteStateBlock(all), D3D_OK);
  blocks.clear();
  EXPECT_EQ(buffer.references, 2u);
  EXPECT_EQ(TextureOf(1), texture.lock());
  ASSERT_EQ(device.SetTexture(1, nullptr), D3D_OK);
  // The holder, the block and the stage have all let go, so the texture is gone.
  EXPECT_TRUE(texture.expired());
}

TEST_F(DeviceStateBlockBindingsTest, CapturingReplacesWhatTheBlockHeld) {
  ASSERT_EQ(device.SetStreamSource(0, &buffer, 0, 16), D3D_OK);
  const DWORD all = Block(D3DSBT_ALL);
  // A local of the test, destroyed before the fixture's destructor runs, so the test has to unbind
  // it itself at the end.
  Support::CountedVertexBuffer other(1);
  ASSERT_EQ(device.SetStreamSource(0, &other, 4, 12), D3D_OK);
  EXPECT_EQ(buffer.references, 2u);  // the caller's and the block's
  ASSERT_EQ(device.CaptureStateBlock(all), D3D_OK);
  // Capturing gives up the old buffer and takes the new one, so one block never keeps both.
  EXPECT_EQ(buffer.references, 1u);
  // The caller, the device and the block.
  EXPECT_EQ(other.references, 3u);
  ASSERT_EQ(device.DeleteStateBlock(all), D3D_OK);
  blocks.clear();
  ASSERT_EQ(device.SetStreamSource(0, nullptr, 0, 0), D3D_OK);
  EXPECT_EQ(other.references, 1u);
}

TEST_F(DeviceStateBlockBindingsTest, ARecordedBlockTakesTheBindingsAndSamplerStatesSetWhileRecording) {
  const DWORD addressing = Sampler(0, D3DSAMP_ADDRESSU);
  // If clamping were already the starting value, the later checks could not tell whether the
  // recording had changed the device.
  ASSERT_NE(addressing, static_cast<DWORD>(D3DTADDRESS_CLAMP));
  ASSERT_EQ(device.BeginStateBlock(), D3D_OK);
  ASSERT_EQ(device.SetStreamSource(1, &buffer, 0, 16), D3D_OK);
  ASSERT_EQ(device.SetIndices(&indices), D3D_OK);
  ASSERT_EQ(device.SetFVF(kColoredFvf), D3D_OK);
  ASSERT_EQ(device.SetTexture(0, &holder), D3D_OK);
  ASSERT_EQ(device.SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP), D3D_OK);
  // One past the last sampler, stage and stream. Each is refused without ending the recording, and
  // the last one adds no reference to the buffer, as the count of 2 below confirms.
  EXPECT_EQ(device.SetSamplerState(Render3D::kSamplerCount, D3DSAMP_ADDRESSU, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.SetTexture(CDirect3DDevice8::kTextureStages, &holder), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.SetStreamSource(kD3DMaxStreams, &buffer, 0, 16), D3DERR_INVALIDCALL);
  DWORD recorded = 0;
  ASSERT_EQ(device.EndStateBlock(&recorded), D3D_OK);
  blocks.push_back(recorded);
  // The caller's and the block's. The device takes its own only when the block is applied.
  EXPECT_EQ(buffer.references, 2u);

  // Nothing recorded was bound.
  UINT offset = 1, stride = 0;
  EXPECT_EQ(Stream(1, &offset, &stride), nullptr);
  EXPECT_EQ(Indices(), nullptr);
  EXPECT_EQ(device.GetFVF(), 0u);
  EXPECT_EQ(TextureOf(0), nullptr);
  EXPECT_EQ(Sampler(0, D3DSAMP_ADDRESSU), addressing);

  ASSERT_EQ(device.ApplyStateBlock(recorded), D3D_OK);
  EXPECT_EQ(Stream(1, &offset, &stride), &buffer);
  EXPECT_EQ(stride, 16u);
  EXPECT_EQ(Indices(), &indices);
  EXPECT_EQ(device.GetFVF(), kColoredFvf);
  EXPECT_EQ(TextureOf(0), texture.lock());
  EXPECT_EQ(Sampler(0, D3DSAMP_ADDRESSU), static_cast<DWORD>(D3DTADDRESS_CLAMP));
  EXPECT_EQ(buffer.references, 3u);
}

TEST_F(DeviceStateBlockBindingsTest, PixelAndVertexBlocksKeepOnlyTheirOwnPart) {
  ASSERT_EQ(device.SetStreamSource(0, &buffer, 0, 16), D3D_OK);
  ASSERT_EQ(device.SetTexture(0, &holder), D3D_OK);
  ASSERT_EQ(device.SetFVF(kColoredFvf), D3D_OK);
  ASSERT_EQ(device.SetSamplerState(2, D3DSAMP_MINFILTER, 2), D3D_OK);
  ASSERT_EQ(device.SetSamplerState(2, D3DSAMP_DMAPOFFSET, 4), D3D_OK);
  const DWORD pixels = Block(D3DSBT_PIXELSTATE);
  const DWORD vertices = Block(D3DSBT_VERTEXSTATE);
  EXPECT_EQ(buffer.references, 2u);  // neither keeps a stream

  struct Case {
    const char* name;
    DWORD block;
    DWORD fvf, minFilter, dmapOffset;
  };
  // The pixel block brings back the filter alone, the vertex block the format and the displacement
  // map offset. A 0 is the cleared value, left as it was.
  const Case cases[] = {{"pixel", pixels, 0, 2, 0}, {"vertex", vertices, kColoredFvf, 0, 4}};
  for (const Case& c : cases) {
    // Everything is cleared before each case, so what is found afterwards was put there by that
    // block.
    ASSERT_EQ(device.SetFVF(0), D3D_OK);
    ASSERT_EQ(device.SetSamplerState(2, D3DSAMP_MINFILTER, 0), D3D_OK);
    ASSERT_EQ(device.SetSamplerState(2, D3DSAMP_DMAPOFFSET, 0), D3D_OK);
    ASSERT_EQ(device.SetTexture(0, nullptr), D3D_OK);
    ASSERT_EQ(device.ApplyStateBlock(c.block), D3D_OK);
    EXPECT_EQ(device.GetFVF(), c.fvf) << c.name;
    EXPECT_EQ(Sampler(2, D3DSAMP_MINFILTER), c.minFilter) << c.name;
    EXPECT_EQ(Sampler(2, D3DSAMP_DMAPOFFSET), c.dmapOffset) << c.name;
    // Textures belong to neither of the smaller blocks, so the stage stays empty.
    EXPECT_EQ(TextureOf(0), nullptr) << c.name;
  }
}

// The display in the inner scope takes its device with it when it goes, and the buffer's count
// shows whether each reference was returned.
TEST_F(DeviceGeometryTest, ADeviceGoneLetsGoOfWhatItsBlocksHeld) {
  Support::CountedVertexBuffer buffer(1);
  {
    CDisplay other;
    CDirect3DDevice8& gone = *other.Get3DDevice8();
    ASSERT_EQ(gone.SetStreamSource(0, &buffer, 0, 16), D3D_OK);
    DWORD block = 0;
    ASSERT_EQ(gone.CreateStateBlock(D3DSBT_ALL, &block), D3D_OK);
    // This recording is left open on purpose: what it holds must be released too, although it
    // never became a block.
    ASSERT_EQ(gone.BeginStateBlock(), D3D_OK);
    ASSERT_EQ(gone.SetStreamSource(3, &buffer, 0, 16), D3D_OK);
    // The caller's, the device's for stream 0, the finished block's and the open recording's.
    EXPECT_EQ(buffer.references, 4u);
  }
  EXPECT_EQ(buffer.references, 1u);
}

// Each limit in the caps is compared with what the device then accepts, so that a caller who
// trusts the caps is not refused.
TEST_F(DeviceGeometryTest, TheCapsAnswerWhatTheDeviceTakes) {
  D3DCAPS9 caps{};
  ASSERT_EQ(device.GetDeviceCaps(&caps), D3D_OK);
  EXPECT_EQ(caps.MaxStreams, kD3DMaxStreams);
  EXPECT_EQ(caps.MaxActiveLights, CDirect3DDevice8::kMostActiveLights);
  EXPECT_EQ(caps.MaxSimultaneousTextures, 1u);
  EXPECT_EQ(caps.MaxTextureBlendStages, CDirect3DDevice8::kTextureStages);
  // Indices count from 0, so the highest one is one less than the number of vertices a draw may
  // take.
  EXPECT_EQ(caps.MaxVertexIndex + 1, Render3D::kMostVerticesPerDraw);
  // A listed triangle takes three vertices, so even the largest count allowed has to stay within
  // one draw's vertices.
  EXPECT_LE(caps.MaxPrimitiveCount * 3, Render3D::kMostVerticesPerDraw);
  ASSERT_GT(caps.MaxTextureWidth, 0u);
  EXPECT_EQ(caps.MaxTextureHeight, caps.MaxTextureWidth);

  // A texture of the largest side is made, one a pixel wider is not.
  CDirect3DTexture largest, wider;
  EXPECT_EQ(device.D3DXCreateTexture(caps.MaxTextureWidth, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, largest), D3D_OK);
  EXPECT_EQ(device.D3DXCreateTexture(caps.MaxTextureWidth + 1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, wider),
            D3DERR_INVALIDCALL);

  // As many lights as the caps say come on together, and no more.
  for (DWORD light = 0; light < caps.MaxActiveLights; ++light)
    ASSERT_EQ(device.LightEnable(light * 2, TRUE), D3D_OK) << light;
  // The loop used even numbers, so light 1 is new. It is the number of lights turned on that is
  // limited, not how high they are numbered.
  EXPECT_EQ(device.LightEnable(1, TRUE), D3DERR_INVALIDCALL);
  BOOL enabled = TRUE;
  EXPECT_EQ(device.GetLightEnable(1, &enabled), D3DERR_INVALIDCALL);  // not even made
  // Turning on a light that is on already takes no further place, even with all of them used up.
  EXPECT_EQ(device.LightEnable(0, TRUE), D3D_OK);                     // already on
  // Frees one place, which light 1 then takes.
  ASSERT_EQ(device.LightEnable(0, FALSE), D3D_OK);
  EXPECT_EQ(device.LightEnable(1, TRUE), D3D_OK);

  // A block swapping lights turns its lights off before it turns others on.
  DWORD block = 0;
  // The block holds light 0 off and light 1 on, with every place taken.
  ASSERT_EQ(device.CreateStateBlock(D3DSBT_VERTEXSTATE, &block), D3D_OK);
  // Lights 0 and 1 change places, so the device is full again. If applying turned light 1 on
  // before light 0 went off, it would go over the limit and be refused.
  ASSERT_EQ(device.LightEnable(1, FALSE), D3D_OK);
  ASSERT_EQ(device.LightEnable(0, TRUE), D3D_OK);
  ASSERT_EQ(device.ApplyStateBlock(block), D3D_OK);
  device.GetLightEnable(0, &enabled);
  EXPECT_EQ(enabled, FALSE);
  device.GetLightEnable(1, &enabled);
  EXPECT_EQ(enabled, TRUE);

  // The caps follow the display when it is configured anew.
  DXWrap::DisplayConfig config = DXWrap::HeadlessDisplay();
  config.vertexShaderVersion = D3DVS_VERSION(3, 0);
  display.ApplyConfig(config);
  ASSERT_EQ(device.GetDeviceCaps(&caps), D3D_OK);
  EXPECT_EQ(caps.VertexShaderVersion, D3DVS_VERSION(3, 0));
  // The limit on lights belongs to the device and does not change with the display's
  // configuration.
  EXPECT_EQ(caps.MaxActiveLights, CDirect3DDevice8::kMostActiveLights);
}

}  // namespace

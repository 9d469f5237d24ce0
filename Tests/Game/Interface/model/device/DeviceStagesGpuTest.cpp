// The fixed pipeline's parts on the offscreen GL device: texture stages and how they combine,
// blending, the alpha test, coloured directional, point and spot lights, and billboards.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DXWrap/TextureCache.h"
#include "Host/Video.h"
#include "Support/HeadlessDisplayFixture.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Display.h"

namespace {

constexpr int kSide = 64;

class DeviceStagesGpuTest : public Support::HeadlessDisplayTest {
 protected:
  DeviceStagesGpuTest() {
    std::string problem;
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
    if (!mStarted) return;
    mDisplay = std::make_unique<CDisplay>();
    device().SetWidth(kSide);
    device().SetHeight(kSide);
    // Vertices straight in clip space: x and y across the frame, z a depth of 0 to 1.
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    for (D3DTRANSFORMSTATETYPE t : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION}) device().SetTransform(t, &identity);
    device().SetRenderState(D3DRS_LIGHTING, FALSE);
    device().SetBackgroundColor(0, 0, 255);
  }
  ~DeviceStagesGpuTest() override {
    for (CachableTextureC& texture : mTextures) texture.Free();
    mDisplay.reset();
    Platform::Video::Stop();
  }

  CDirect3DDevice8& device() { return *mDisplay->Get3DDevice8(); }

  // A texture of one colour over its left half and another over its right.
  CachableTextureC* Texture(int slot, std::uint32_t left, std::uint32_t right) {
    DXWrap::PictureInfo info;
    info.width = info.height = 8;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) info.pixels.push_back(x < 4 ? left : right);
    mTextures[slot].Adopt(DXWrap::TextureCache::FromPixels(info, ("stage " + std::to_string(slot)).c_str()));
    return &mTextures[slot];
  }

  // The whole frame covered by one square facing the eye (normal towards -z) at depth 0.5, in the
  // vertex colour, its texture from left to right; the frame that results. The square is a grid of
  // cells: lights shine on vertices, and a point or spot light reaches only those near the middle.
  // A square over the frame in the colour, or shading from the colour at its left to `right`.
  Image::Picture DrawSquare(std::uint32_t color, std::optional<std::uint32_t> right = std::nullopt) {
    constexpr int kCells = 16;
    const auto corner = [&](int column, int row) {
      const float x = -1.0f + 2.0f * static_cast<float>(column) / kCells;
      const float y = 1.0f - 2.0f * static_cast<float>(row) / kCells;
      std::uint32_t shade = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const int from = static_cast<int>((color >> shift) & 0xFFu);
        const int to = static_cast<int>((right.value_or(color) >> shift) & 0xFFu);
        shade |= static_cast<std::uint32_t>(from + (to - from) * column / kCells) << shift;
      }
      SceneVertex v = ColoredVertex(x, y, 0.5f, shade);
      v.nx = 0.0f;
      v.ny = 0.0f;
      v.nz = -1.0f;
      v.u = (x + 1.0f) / 2.0f;
      v.v = (1.0f - y) / 2.0f;
      return v;
    };
    std::vector<SceneVertex> square;
    for (int row = 0; row < kCells; ++row)
      for (int column = 0; column < kCells; ++column)
        square.insert(square.end(), {corner(column, row), corner(column + 1, row), corner(column, row + 1),
                                     corner(column, row + 1), corner(column + 1, row), corner(column + 1, row + 1)});
    EXPECT_EQ(device().BeginSceneBase(), D3D_OK);
    EXPECT_EQ(device().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
    EXPECT_EQ(device().DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(square.size() / 3), square.data()),
              D3D_OK);
    EXPECT_EQ(device().EndSceneBase(), D3D_OK);
    Image::Picture frame;
    EXPECT_EQ(device().ReadFrame(frame), D3D_OK);
    return frame;
  }

  bool mStarted = false;
  std::unique_ptr<CDisplay> mDisplay;
  CachableTextureC mTextures[2];
};

// Each channel within two levels of the one expected (the frame is opaque).
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 2)
      return ::testing::AssertionFailure() << std::hex << actual << " is not " << expected;
  return ::testing::AssertionSuccess();
}

TEST_F(DeviceStagesGpuTest, StagesCombineTheirTexturesAsTheirOperationsSay) {
  ASSERT_TRUE(mStarted);
  constexpr std::uint32_t kFirst = 0xFF804020u, kSecond = 0xFF40FF80u, kGrey = 0xFF808080u, kFactor = 0xFF2040C0u;
  device().SetTexture(0, Texture(0, kFirst, kFirst));
  device().SetTexture(1, Texture(1, kSecond, kSecond));
  device().SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
  struct Case {
    const char* name;
    std::vector<std::tuple<DWORD, DWORD, DWORD>> states;  // stage, state, value
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"the first stage alone modulates the vertex colour", {}, 0xFF402010u},
      {"the second stage modulates the first",
       {{1, D3DTSS_COLOROP, D3DTOP_MODULATE},
        {1, D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {1, D3DTSS_COLORARG2, D3DTA_CURRENT}},
       0xFF102008u},
      {"the second stage adds to the first",
       {{1, D3DTSS_COLOROP, D3DTOP_ADD}, {1, D3DTSS_COLORARG1, D3DTA_TEXTURE}, {1, D3DTSS_COLORARG2, D3DTA_CURRENT}},
       0xFF80FF90u},
      {"a stage chooses the vertex colour",
       {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG2}, {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE}},
       kGrey},
      {"a stage chooses the texture factor",
       {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_TFACTOR}},
       kFactor},
      {"a complemented argument turns the texture over",
       {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT}},
       0xFF7FBFDFu},
      {"the second stage subtracts from the first",
       {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
        {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {1, D3DTSS_COLOROP, D3DTOP_SUBTRACT},
        {1, D3DTSS_COLORARG1, D3DTA_CURRENT},
        {1, D3DTSS_COLORARG2, D3DTA_TEXTURE}},
       0xFF400000u},
  };
  for (const Case& c : cases) {
    for (DWORD stage : {0u, 1u})
      for (DWORD state : {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2})
        device().SetTextureStageStateBase(stage, state,
                                          stage == 0 ? (state == D3DTSS_COLOROP     ? D3DTOP_MODULATE
                                                        : state == D3DTSS_COLORARG1 ? D3DTA_TEXTURE
                                                                                    : D3DTA_CURRENT)
                                                     : (state == D3DTSS_COLOROP     ? D3DTOP_DISABLE
                                                        : state == D3DTSS_COLORARG1 ? D3DTA_TEXTURE
                                                                                    : D3DTA_CURRENT));
    for (const auto& [stage, state, value] : c.states) device().SetTextureStageStateBase(stage, state, value);
    const Image::Picture frame = DrawSquare(kGrey);
    EXPECT_TRUE(Near(frame.At(kSide / 2, kSide / 2), c.expected)) << c.name;
  }
}

TEST_F(DeviceStagesGpuTest, BlendingJoinsTheDrawWithTheTargetAsItsFactorsSay) {
  ASSERT_TRUE(mStarted);
  device().SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  struct Case {
    const char* name;
    DWORD source, destination;
    std::uint32_t expected;
  };
  // Half-covering red over the blue the frame is cleared to.
  const Case cases[] = {
      {"over by the alpha", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xFF800080u},
      {"added", D3DBLEND_ONE, D3DBLEND_ONE, 0xFFFF00FFu},
      {"multiplied", D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0xFF000000u},
      {"replacing", D3DBLEND_ONE, D3DBLEND_ZERO, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    device().SetRenderState(D3DRS_SRCBLEND, c.source);
    device().SetRenderState(D3DRS_DESTBLEND, c.destination);
    const Image::Picture frame = DrawSquare(0x80FF0000u);
    EXPECT_TRUE(Near(frame.At(kSide / 2, kSide / 2), c.expected)) << c.name;
  }
}

TEST_F(DeviceStagesGpuTest, TheAlphaTestLeavesOutWhatFailsItsComparison) {
  ASSERT_TRUE(mStarted);
  // Faint on the left, solid on the right.
  device().SetTexture(0, Texture(0, 0x20FFFFFFu, 0xFFFFFFFFu));
  device().SetRenderState(D3DRS_ALPHAREF, 0x80);
  struct Case {
    bool enabled;
    DWORD function;
    bool leftShown, rightShown;
  };
  const Case cases[] = {{false, D3DCMP_GREATER, true, true},
                        {true, D3DCMP_GREATER, false, true},
                        {true, D3DCMP_LESS, true, false},
                        {true, D3DCMP_NEVER, false, false},
                        {true, D3DCMP_ALWAYS, true, true}};
  for (const Case& c : cases) {
    device().SetRenderState(D3DRS_ALPHATESTENABLE, c.enabled ? TRUE : FALSE);
    device().SetRenderState(D3DRS_ALPHAFUNC, c.function);
    const Image::Picture frame = DrawSquare(0xFFFFFFFFu);
    const std::uint32_t background = 0xFF0000FFu;
    EXPECT_EQ(frame.At(kSide / 4, kSide / 2) != background, c.leftShown) << c.enabled << " " << c.function;
    EXPECT_EQ(frame.At(3 * kSide / 4, kSide / 2) != background, c.rightShown) << c.enabled << " " << c.function;
  }
}

// The square's triangles wind clockwise on the screen (Direct3D's front); turned over left to
// right they wind the other way.
TEST_F(DeviceStagesGpuTest, CullingLeavesOutTheTrianglesOfItsWinding) {
  ASSERT_TRUE(mStarted);
  struct Case {
    DWORD cull;
    bool mirrored;
    bool shown;
  };
  const Case cases[] = {{D3DCULL_NONE, false, true}, {D3DCULL_NONE, true, true}, {D3DCULL_CCW, false, true},
                        {D3DCULL_CCW, true, false},  {D3DCULL_CW, false, false}, {D3DCULL_CW, true, true}};
  for (const Case& c : cases) {
    D3DMATRIX world{};
    world._11 = c.mirrored ? -1.0f : 1.0f;
    world._22 = world._33 = world._44 = 1.0f;
    device().SetTransform(D3DTS_WORLD, &world);
    device().SetRenderState(D3DRS_CULLMODE, c.cull);
    const Image::Picture frame = DrawSquare(0xFFFFFFFFu);
    EXPECT_EQ(frame.At(kSide / 2, kSide / 2) != 0xFF0000FFu, c.shown) << c.cull << " mirrored " << c.mirrored;
  }
}

TEST_F(DeviceStagesGpuTest, TheShortProgramsDrawWhatTheFullStagesDraw) {
  ASSERT_TRUE(mStarted);
  // A second stage that only passes on what the first made changes no colour, but with it the
  // device runs every stage: each frame must match its twin drawn that way, pixel for pixel.
  device().SetRenderState(D3DRS_FOGCOLOR, 0xFF30D050u);
  device().SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(0.2f));
  device().SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(0.8f));
  device().SetRenderState(D3DRS_ALPHAREF, 0x90);
  device().SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  device().SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  struct Case {
    const char* name;
    bool textured, lit, fogged, alphaTested;
  };
  const Case cases[] = {
      {"a vertex colour", false, false, false, false},
      {"a lit vertex colour in fog", false, true, true, false},
      {"a texture over the colour in fog", true, false, true, false},
      {"a lit texture through the alpha test", true, true, false, true},
      {"a texture through the alpha test in fog", true, false, true, true},
      {"a vertex colour through the alpha test", false, false, false, true},
  };
  for (const Case& c : cases) {
    device().SetTexture(0, c.textured ? Texture(0, 0x80C06020u, 0xFF20A0E0u) : nullptr);
    device().SetRenderState(D3DRS_LIGHTING, c.lit ? TRUE : FALSE);
    device().SetRenderState(D3DRS_FOGENABLE, c.fogged ? TRUE : FALSE);
    device().SetRenderState(D3DRS_ALPHATESTENABLE, c.alphaTested ? TRUE : FALSE);
    Image::Picture frames[2];
    for (int full = 0; full < 2; ++full) {
      device().SetTextureStageStateBase(1, D3DTSS_COLOROP, full != 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE);
      device().SetTextureStageStateBase(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
      // Its alpha rises across the square: the test leaves out its left part.
      frames[full] = DrawSquare(0x40B08070u, 0xFFB08070u);
    }
    EXPECT_NE(frames[0].At(3 * kSide / 4, kSide / 2), 0xFF0000FFu) << c.name << " drew nothing";
    if (c.alphaTested) EXPECT_EQ(frames[0].At(kSide / 8, kSide / 2), 0xFF0000FFu) << c.name << " left nothing out";
    EXPECT_EQ(frames[0].pixels, frames[1].pixels) << c.name;
  }
}

D3DLIGHT9 MakeLight(D3DLIGHTTYPE type, D3DCOLORVALUE diffuse) {
  D3DLIGHT9 light{};
  light.Type = type;
  light.Diffuse = diffuse;
  light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
  light.Range = 10.0f;
  light.Attenuation0 = 1.0f;
  light.Falloff = 1.0f;
  return light;
}

TEST_F(DeviceStagesGpuTest, LightsShineInTheirColoursWithinTheirReachAndCone) {
  ASSERT_TRUE(mStarted);
  device().SetRenderState(D3DRS_LIGHTING, TRUE);
  device().SetRenderState(D3DRS_AMBIENT, 0);
  const D3DCOLORVALUE red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f};
  D3DLIGHT9 directional = MakeLight(D3DLIGHT_DIRECTIONAL, red);
  D3DLIGHT9 point = MakeLight(D3DLIGHT_POINT, green);
  point.Range = 0.7f;  // from the eye's plane: the middle of the square is 0.5 away, the corners over 1
  D3DLIGHT9 spot = MakeLight(D3DLIGHT_SPOT, green);
  spot.Theta = 1.0f;  // cones of 1 and 1.4 radians around the middle: the corners lie far outside
  spot.Phi = 1.4f;
  struct Case {
    const char* name;
    std::vector<D3DLIGHT9> lights;
    std::uint32_t middle, corner;
  };
  const Case cases[] = {
      {"a red light straight on", {directional}, 0xFFFF0000u, 0xFFFF0000u},
      {"a green point light within its reach", {point}, 0xFF00FF00u, 0xFF000000u},
      {"a green spot light within its cone", {spot}, 0xFF00FF00u, 0xFF000000u},
      {"both lights add", {directional, point}, 0xFFFFFF00u, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    for (DWORD i = 0; i < 2; ++i) device().LightEnable(i, FALSE);
    for (DWORD i = 0; i < c.lights.size(); ++i) {
      ASSERT_EQ(device().SetLight(i, &c.lights[i]), D3D_OK);
      ASSERT_EQ(device().LightEnable(i, TRUE), D3D_OK);
    }
    const Image::Picture frame = DrawSquare(0xFFFFFFFFu);
    EXPECT_TRUE(Near(frame.At(kSide / 2, kSide / 2), c.middle)) << c.name;
    EXPECT_TRUE(Near(frame.At(1, 1), c.corner)) << c.name;
  }
}

TEST_F(DeviceStagesGpuTest, BillboardsFaceTheCameraFromTheSpriteBuffer) {
  ASSERT_TRUE(mStarted);
  device().SetViewer(CVector3(0.0f, 0.0f, -10.0f), CVector3(0.0f, 0.0f, 1.0f));
  device().SetProjection(0.9f, 1.0f, 100.0f);
  const Billboard items[] = {{CVector3(-2.0f, 0.0f, 0.0f), 2.0f, 0xFFFF0000u},
                             {CVector3(2.0f, 0.0f, 0.0f), 2.0f, 0xFF00FF00u}};
  device().SetDrawLabel("puffs");
  ASSERT_EQ(device().BeginSceneBase(), D3D_OK);
  ASSERT_EQ(device().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  EXPECT_EQ(device().DrawBillboards(items, 0, nullptr, false), D3DERR_INVALIDCALL);
  ASSERT_EQ(device().DrawBillboards(items, 2, Texture(0, 0xFFFFFFFFu, 0x00FFFFFFu), false), D3D_OK);
  ASSERT_EQ(device().EndSceneBase(), D3D_OK);
  device().SetDrawLabel("");
  ASSERT_EQ(device().LastFrame().draws.size(), 2u);
  const DrawRecord& draw = device().LastFrame().draws[1];
  EXPECT_EQ(draw.label, "puffs");
  EXPECT_EQ(draw.primitiveCount, 4u);

  // The sprite buffer holds the two squares, each around its centre across the view.
  void* bytes = nullptr;
  ASSERT_EQ(device().GetSpriteVB()->Lock(0, 12 * sizeof(SceneVertex), &bytes, D3DLOCK_READONLY), D3D_OK);
  const auto* vertices = static_cast<const SceneVertex*>(bytes);
  for (int quad = 0; quad < 2; ++quad) {
    float x = 0.0f, z = 0.0f;
    for (int k = 0; k < 6; ++k) {
      x += vertices[quad * 6 + k].x / 6.0f;
      z += vertices[quad * 6 + k].z;
    }
    EXPECT_NEAR(x, items[quad].centre.x, 0.34f) << quad;  // the corners of two triangles, weighted
    EXPECT_FLOAT_EQ(z, 0.0f) << quad;
  }
  device().GetSpriteVB()->Unlock();

  // The left half of each square's picture has cover: red shows left of the middle, green right
  // of it, and what the picture leaves bare stays the background.
  Image::Picture frame;
  ASSERT_EQ(device().ReadFrame(frame), D3D_OK);
  const int middle = kSide / 2;
  const int leftCentre = middle - static_cast<int>(2.0f / (10.0f * 0.4830f) * middle);  // tan(0.45)
  const int rightCentre = middle + (middle - leftCentre);
  EXPECT_TRUE(Near(frame.At(leftCentre - 2, middle), 0xFFFF0000u));
  EXPECT_TRUE(Near(frame.At(rightCentre - 2, middle), 0xFF00FF00u));
  EXPECT_TRUE(Near(frame.At(rightCentre + 3, middle), 0xFF0000FFu));
  EXPECT_TRUE(Near(frame.At(middle, 4), 0xFF0000FFu));
}

}  // namespace

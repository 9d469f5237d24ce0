// The renderer on the offscreen GL device: what a frame shows, compared with golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Host/Video.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/TestFolders.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"

namespace {

// Mesa's software rasteriser is exact from run to run; the tolerance covers other drivers' rounding.
constexpr int kTolerance = 8;

// Starts the offscreen device before each test and stops it after. A constructor cannot use
// ASSERT, so it records the outcome in mStarted and each test asserts that first. The CDisplay is
// a local of the test body, so it is gone before the destructor stops the video.
class Render3DGpuTest : public Support::HeadlessDisplayTest {
 protected:
  Render3DGpuTest() {
    std::string problem;
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
  }
  ~Render3DGpuTest() override { Platform::Video::Stop(); }

  // A picture file of the test's own, loaded as a texture.
  static void LoadPicture(CachableTextureC& texture, const Image::Picture& picture, const char* name) {
    const std::string path = Platform::ProgramPath((std::filesystem::path(Support::TestRoot()) / name).string());
    ASSERT_EQ(Image::WritePictureFile(path.c_str(), picture), 0u);
    ASSERT_EQ(texture.LoadFile(path.c_str()), D3D_OK);
  }

  Image::Picture Frame() {
    Image::Picture frame;
    EXPECT_EQ(renderer().ReadFrame(frame), D3D_OK);
    return frame;
  }

  // gpRenderer is set only while a CDisplay lives, so a test must build one before calling this.
  Render3D& renderer() { return *gpRenderer; }

  bool mStarted = false;
};

// A checker of two colours, with a transparent corner.
Image::Picture Checker(int side, std::uint32_t a, std::uint32_t b) {
  Image::Picture p(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) p.At(x, y) = ((x / 8 + y / 8) % 2) ? a : b;
  for (int y = 0; y < side / 4; ++y)
    for (int x = 0; x < side / 4; ++x) p.At(x, y) = 0;
  return p;
}

TEST_F(Render3DGpuTest, DrawsAFrontEndFrame) {
  ASSERT_TRUE(mStarted);
  CDisplay display;
  ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  renderer().SetWidth(160);
  renderer().SetHeight(120);
  CachableTextureC picture;
  LoadPicture(picture, Checker(32, 0xFFD9A441u, 0xFF2E5A1Cu), "checker.png");

  renderer().SetBackgroundColor(20, 40, 90);
  ASSERT_EQ(renderer().BeginScene(), D3D_OK);
  ASSERT_EQ(renderer().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  const RECT opaque{8, 8, 40, 40};
  ASSERT_EQ(renderer().Blt(&opaque, &picture, 1.0f, false, 1.0f), D3D_OK);
  // The same picture at half opacity, doubled in size and cut to its destination.
  const RECT blended{48, 8, 100, 72};
  // At scale 2 the picture is 64 x 64 but the destination is 52 x 64, so the last 12 columns are
  // cut off.
  ASSERT_EQ(renderer().Blt(&blended, &picture, 2.0f, false, 0.5f), D3D_OK);
  const RECT text{8, 80, 160, 100};
  ASSERT_EQ(renderer().DrawString(&text, "Main Menu", 14, 0xFFFFFFFFu), D3D_OK);
  ASSERT_EQ(renderer().DrawLine(POINT{4, 104}, POINT{150, 104}, 0xFFFF0000u), D3D_OK);
  ASSERT_EQ(renderer().DrawLine(POINT{120, 10}, POINT{150, 70}, 0x80FFFF00u), D3D_OK);
  ASSERT_EQ(renderer().EndScene(), D3D_OK);
  ASSERT_EQ(renderer().Present(), D3D_OK);
  // The frame is still recorded for the tests that read draws.
  EXPECT_EQ(renderer().LastFrame().draws.size(), 6u);

  const Image::Picture frame = Frame();
  ASSERT_EQ(frame.width, 160);
  EXPECT_EQ(frame.At(0, 0), 0xFF14285Au);  // the background
  // The picture starts at (8, 8), so this is its pixel (1, 1), inside the 8 x 8 corner of alpha 0.
  EXPECT_EQ(frame.At(9, 9), 0xFF14285Au);  // the picture's transparent corner
  EXPECT_TRUE(Support::MatchesGolden(frame, "GpuFrontEnd", kTolerance));
}

// A frame is read into the picture's own memory: whatever that picture held before (another
// size, other pixels, clear alpha) must not show through, and its rows come top first, the middle
// row of an odd height too, every pixel opaque.
TEST_F(Render3DGpuTest, AFrameReadIntoAPictureThatHeldAnotherIsWholeAndTopRowFirst) {
  ASSERT_TRUE(mStarted);
  CDisplay display;
  ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  // An odd height has a middle row, 60. GL counts rows from the bottom, and turning the picture
  // over by swapping rows in pairs would leave that row without a partner, so it gets a band of
  // its own.
  constexpr int kWidth = 160, kHeight = 121;
  renderer().SetWidth(kWidth);
  renderer().SetHeight(kHeight);
  struct Band {
    int row;
    BYTE red, green, blue;
  };
  const Band bands[] = {{0, 255, 0, 0}, {kHeight / 2, 0, 255, 0}, {kHeight - 1, 255, 255, 0}};
  ASSERT_EQ(renderer().BeginScene(), D3D_OK);
  renderer().SetBackgroundColor(20, 40, 90);
  ASSERT_EQ(renderer().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  // Clear fills with the background colour set last, so each band sets its colour before clearing
  // its own one-row rectangle. The whole frame has to be cleared before this loop, or it would
  // wipe the bands.
  for (const Band& band : bands) {
    renderer().SetBackgroundColor(band.red, band.green, band.blue);
    const RECT row{0, band.row, kWidth, band.row + 1};
    ASSERT_EQ(renderer().Clear(&row, D3DCLEAR_TARGET), D3D_OK);
  }
  ASSERT_EQ(renderer().EndScene(), D3D_OK);

  struct Held {
    const char* name;
    int width, height;
    std::uint32_t pixel;
  };
  // The larger and smaller pictures need their memory resized; the last is already the right size,
  // so a resize cannot hide pixels left in place. Alpha 0 in the larger and the last must end as
  // FF.
  const Held held[] = {{"nothing", 0, 0, 0u},
                       {"a larger picture", 300, 200, 0x00123456u},
                       {"a smaller picture", 16, 9, 0xFFABCDEFu},
                       {"a frame's size of clear pixels", kWidth, kHeight, 0x00000000u}};
  for (const Held& h : held) {
    Image::Picture picture(h.width, h.height, h.pixel);
    ASSERT_EQ(renderer().ReadFrame(picture), D3D_OK) << h.name;
    ASSERT_EQ(picture.width, kWidth) << h.name;
    ASSERT_EQ(picture.height, kHeight) << h.name;
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(kWidth * kHeight)) << h.name;
    for (const Band& band : bands)
      EXPECT_EQ(picture.At(kWidth / 2, band.row),
                0xFF000000u | (std::uint32_t{band.red} << 16) | (std::uint32_t{band.green} << 8) | band.blue)
          << h.name << ", row " << band.row;
    // Rows 30 and 90 lie between the bands at 0, 60 and 120, so they must show plain background in
    // the last and first columns.
    EXPECT_EQ(picture.At(kWidth - 1, kHeight / 4), 0xFF14285Au) << h.name;
    EXPECT_EQ(picture.At(0, 3 * kHeight / 4), 0xFF14285Au) << h.name;
    EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t pixel) {
      return (pixel >> 24) == 0xFFu;
    })) << h.name;
  }
}

// A bar 32 by 8, its first 8 columns blue and the rest red: which way it lies shows where its
// blue end went.
Image::Picture Bar() {
  Image::Picture p(32, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) p.At(x, y) = x < 8 ? 0xFF0000FFu : 0xFFFF0000u;
  return p;
}

TEST_F(Render3DGpuTest, ATurnedPictureIsDrawnTurnedAboutItsPivotAndRecordedInItsTurnedBox) {
  ASSERT_TRUE(mStarted);
  CDisplay display;
  ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  renderer().SetWidth(160);
  renderer().SetHeight(120);
  CachableTextureC bar;
  LoadPicture(bar, Bar(), "bar.png");
  constexpr std::uint32_t kBlue = 0xFF0000FFu, kRed = 0xFFFF0000u, kBack = 0xFF14285Au;
  struct Spot {
    int x, y;
    std::uint32_t pixel;
  };
  struct Case {
    const char* what;
    // In the picture's own pixels from its top left; this point is the one placed at (80, 60).
    POINT pivot;
    float scaleX;
    float turn;
    RECT box;
    std::vector<Spot> spots;
  };
  // Positive turns are clockwise with y running down. A quarter turn takes a point (u, v) measured
  // from the pivot to (-v, u), so the 32 x 8 bar covers x 72 to 80 and y 60 to 92, its blue
  // columns 0 to 7 now rows 60 to 67. A quarter back takes (u, v) to (v, -u) and puts the blue end
  // at the bottom. A scaleX of -1 negates u.
  constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
  // Each drawn with its pivot at (80, 60).
  const Case cases[] = {
      {"upright", {0, 0}, 1.0f, 0.0f, {80, 60, 112, 68}, {{82, 63, kBlue}, {108, 63, kRed}, {78, 63, kBack}}},
      {"a quarter clockwise: its length runs down, its top row on the right",
       {0, 0},
       1.0f,
       kQuarter,
       {72, 60, 80, 92},
       {{76, 62, kBlue}, {76, 88, kRed}, {82, 70, kBack}, {76, 58, kBack}}},
      {"a quarter back about its middle",
       {16, 4},
       1.0f,
       -kQuarter,
       {76, 44, 84, 76},
       {{80, 73, kBlue}, {80, 47, kRed}, {86, 60, kBack}}},
      {"mirrored about its pivot", {0, 0}, -1.0f, 0.0f, {48, 60, 80, 68}, {{78, 63, kBlue}, {50, 63, kRed}}},
      {"half a turn", {0, 0}, 1.0f, 2.0f * kQuarter, {48, 52, 80, 60}, {{78, 56, kBlue}, {50, 56, kRed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer().SetBackgroundColor(20, 40, 90);
    ASSERT_EQ(renderer().BeginScene(), D3D_OK);
    ASSERT_EQ(renderer().Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
    ASSERT_EQ(renderer().BltTurned(&bar, POINT{80, 60}, c.pivot, c.scaleX, 1.0f, c.turn, 1.0f), D3D_OK);
    ASSERT_EQ(renderer().EndScene(), D3D_OK);
    const DrawRecord& drawn = renderer().LastFrame().draws.back();
    EXPECT_EQ(drawn.kind, DrawKind::Blt);
    EXPECT_EQ(CRect(drawn.area), CRect(c.box));
    // The recorded area has to agree with the box worked out by hand and with TurnedBox, so the
    // two ways of getting it cannot drift apart.
    EXPECT_EQ(CRect(drawn.area),
              CRect(Render3D::TurnedBox(SIZE{32, 8}, POINT{80, 60}, c.pivot, c.scaleX, 1.0f, c.turn)));
    EXPECT_FLOAT_EQ(drawn.turn, c.turn);
    EXPECT_EQ(drawn.source.cx, 32);
    const Image::Picture frame = Frame();
    // Exact colours can be asked for because each spot stands clear of the bar's edges and of the
    // join between blue and red.
    for (const Spot& spot : c.spots) EXPECT_EQ(frame.At(spot.x, spot.y), spot.pixel) << spot.x << "," << spot.y;
    // Nothing of it outside its box.
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (x < c.box.left || x >= c.box.right || y < c.box.top || y >= c.box.bottom)
          ASSERT_EQ(frame.At(x, y), kBack) << x << "," << y;
  }
}

TEST_F(Render3DGpuTest, TextureBeyondTheDeviceIsAnErrorNotACrash) {
  ASSERT_TRUE(mStarted);
  CDisplay display;
  const int side = Platform::Video::Device()->MaxTextureSide() + 1;
  // Sizes reach the device from picture and mesh files: the device checks them before GL does.
  Platform::D3D::GpuTexture gpu;
  std::string problem;
  // Only 16 pixels stand behind a declared width of `side`, so the refusal has to come before the
  // data is read.
  std::vector<std::uint32_t> row(16, 0xFFFFFFFFu);
  EXPECT_FALSE(Platform::Video::Device()->Upload(gpu, row.data(), side, 1, 1, problem));
  EXPECT_NE(problem.find("beyond the device"), std::string::npos);
  // GL does not hand out 0 as a texture name, so 0 shows that no texture was made.
  EXPECT_EQ(gpu.name, 0u);
}

// A small hilly patch seen from above at an angle, lit by the sun, in fog or clear air.
Image::Picture DrawHills(Render3D& renderer, bool fog) {
  // 16 cells a side make 17 x 17 = 289 vertices and 16 x 16 x 2 = 512 triangles. The ground runs
  // from -80 to 80 in x and from 0 to 160 in z.
  constexpr int kCells = 16;
  constexpr float kSize = 10.0f;
  std::vector<SceneVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      SceneVertex v;
      v.x = static_cast<float>(x) * kSize - kCells * kSize / 2;
      v.z = static_cast<float>(z) * kSize;
      v.y = 6.0f * std::sin(static_cast<float>(x) * 0.6f) * std::cos(static_cast<float>(z) * 0.4f);
      // Normals from the slope of the height function.
      const float dx =
          6.0f * 0.6f * std::cos(static_cast<float>(x) * 0.6f) * std::cos(static_cast<float>(z) * 0.4f) / kSize;
      // The angle is counted in grid steps but a step is 10 units long, hence the division by
      // kSize; the minus sign comes from the derivative of the cosine.
      const float dz =
          -6.0f * 0.4f * std::sin(static_cast<float>(x) * 0.6f) * std::sin(static_cast<float>(z) * 0.4f) / kSize;
      const float length = std::sqrt(dx * dx + 1.0f + dz * dz);
      v.nx = -dx / length;
      v.ny = 1.0f / length;
      v.nz = -dz / length;
      v.color = (x + z) % 5 == 0 ? 0xFFC8B468u : 0xFF3C8C32u;
      vertices.push_back(v);
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      // Vertices lie in rows of 17. For x = 1, z = 1: a = 18, b = 19, c = 35, d = 36, giving
      // triangles 18 35 19 and 19 35 36, both wound the same way. The last cell ends at d = 288,
      // the last vertex.
      const std::uint32_t a = static_cast<std::uint32_t>(z * (kCells + 1) + x);
      const std::uint32_t b = a + 1, c = a + kCells + 1, d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  // Water: a translucent sheet across the middle.
  SceneVertex water[4];
  const float corners[4][2] = {{-40, 60}, {40, 60}, {-40, 100}, {40, 100}};
  for (int i = 0; i < 4; ++i) {
    water[i].x = corners[i][0];
    water[i].z = corners[i][1];
    water[i].y = 1.0f;
    water[i].color = 0x803060D0u;
  }

  renderer.SetBackgroundColor(150, 190, 230);
  renderer.SetSunPosition(CVector3(-300.0f, 500.0f, -200.0f));
  renderer.SetViewer(CVector3(0.0f, 40.0f, -50.0f), CVector3(0.0f, -0.45f, 1.0f));
  renderer.SetProjection(0.9f, 1.0f, 400.0f);
  renderer.SetRenderState(D3DRS_FOGENABLE, fog ? TRUE : FALSE);
  // The same colour as the background, 150, 190, 230, so fogged ground merges into the sky.
  renderer.SetRenderState(D3DRS_FOGCOLOR, 0xFF96BEE6u);
  const float start = 40.0f, end = 160.0f;
  // Render states take a DWORD, so a float is passed by its bits: 40.0f goes in as 0x42200000. A
  // plain conversion would pass 40.
  renderer.SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(start));
  renderer.SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(end));
  renderer.SetRenderState(D3DRS_AMBIENT, 0xFF505050u);
  EXPECT_EQ(renderer.BeginScene(), D3D_OK);
  EXPECT_EQ(renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  EXPECT_EQ(renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(vertices.size()),
                                            static_cast<UINT>(indices.size() / 3), indices.data(), vertices.data()),
            D3D_OK);
  // The water comes after the ground so that there is something to blend with. Its normals are not
  // set here, hence no lighting, and it leaves the depth buffer alone.
  renderer.SetRenderState(D3DRS_LIGHTING, FALSE);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  EXPECT_EQ(renderer.DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, water), D3D_OK);
  // Put back because the caller draws again with the same renderer, and DrawHills does not set
  // these three before the ground.
  renderer.SetRenderState(D3DRS_LIGHTING, TRUE);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  EXPECT_EQ(renderer.EndScene(), D3D_OK);
  Image::Picture frame;
  EXPECT_EQ(renderer.ReadFrame(frame), D3D_OK);
  return frame;
}

TEST_F(Render3DGpuTest, DrawsTerrainWithAndWithoutFog) {
  ASSERT_TRUE(mStarted);
  CDisplay display;
  renderer().SetWidth(160);
  renderer().SetHeight(120);
  const Image::Picture clear = DrawHills(renderer(), false);
  EXPECT_TRUE(Support::MatchesGolden(clear, "GpuHillsClear", kTolerance));
  const Image::Picture fogged = DrawHills(renderer(), true);
  EXPECT_TRUE(Support::MatchesGolden(fogged, "GpuHillsFog", kTolerance));
  EXPECT_TRUE(renderer().LastFrame().draws.back().kind == DrawKind::Primitive);
  // Far ground fades into the fog colour.
  EXPECT_GT(Image::ComparePictures(clear, fogged, kTolerance), 1000u);
}

TEST_F(Render3DGpuTest, IndicesOutsideTheVerticesAreRefused) {
  ASSERT_TRUE(mStarted);
  CDisplay display;
  SceneVertex vertices[3];
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
  const std::uint32_t indices[3] = {0, 1, 3};
  ASSERT_EQ(renderer().BeginScene(), D3D_OK);
  EXPECT_EQ(renderer().DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 3, 1, indices, vertices), D3DERR_INVALIDCALL);
  EXPECT_EQ(renderer().DrawPrimitiveUP(D3DPT_TRIANGLELIST, 0, vertices), D3DERR_INVALIDCALL);
  // The refused calls do not spoil the scene: it ends normally, and neither leaves a draw record.
  EXPECT_EQ(renderer().EndScene(), D3D_OK);
  EXPECT_TRUE(renderer().LastFrame().draws.empty());
}

}  // namespace

/*
 * Drives the renderer without a window, through the same scene, draw and state calls a game frame
 * makes, and then reads back what it recorded. Draws are accepted only between BeginScene and
 * EndScene; SceneDraws shows them while the scene is open, and LastFrame holds them once it has
 * ended. The later tests cover sampler states, camera matrices, transforms, and the detailed
 * record that says where labelled 3-D shapes fall on the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Support/HeadlessDisplayFixture.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"

namespace {

// Members are built in the order they are declared, so display exists before gpRenderer is
// dereferenced for the reference. Keep display first. UseSizedPictures runs in the constructor
// body, after both members and before any test loads a texture.
class Render3DTest : public Support::HeadlessDisplayTest {
 protected:
  Render3DTest() { UseSizedPictures(); }
  CDisplay display;
  Render3D& renderer = *gpRenderer;
};

}  // namespace

TEST_F(Render3DTest, RecordsWhatAFrameIsAskedToDraw) {
  CachableTextureC bar;
  ASSERT_EQ(bar.Load(7, 24300, true), D3D_OK);  // 300 by 24
  int width = 0;
  int height = 0;
  bar->GetSize(&width, &height);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 24);

  // The three parts come back packed behind a full alpha byte: 10, 20 and 30 are 0x0A, 0x14 and
  // 0x1E, so the clear is recorded as 0xFF0A141E.
  renderer.SetBackgroundColor(10, 20, 30);
  ASSERT_EQ(renderer.BeginScene(), D3D_OK);
  EXPECT_EQ(renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  // The target is 150 by 30, neither the picture's own size nor that size scaled by 1.25, so the
  // check on the recorded area shows that the rectangle is kept as it was passed.
  const RECT barRect{451, 455, 601, 485};
  EXPECT_EQ(renderer.Blt(&barRect, &bar, 1.25f, true, 1.0f), D3D_OK);
  // Read while the scene is still open: the clear counts as a draw beside the picture.
  EXPECT_EQ(renderer.SceneDraws().size(), 2u);
  ASSERT_EQ(renderer.EndScene(), D3D_OK);
  ASSERT_EQ(renderer.Present(), D3D_OK);

  EXPECT_EQ(renderer.FrameCount(), 1u);
  EXPECT_EQ(renderer.PresentCount(), 1u);
  const auto& draws = renderer.LastFrame().draws;
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].kind, DrawKind::Clear);
  // A clear with a null rectangle is recorded as covering the whole 1024 by 768 screen.
  EXPECT_EQ(CRect(draws[0].area), CRect(0, 0, 1024, 768));
  // D3DCLEAR_TARGET is 1 and D3DCLEAR_ZBUFFER is 2, which together give 3.
  EXPECT_EQ(draws[0].clearFlags, 3u);
  EXPECT_EQ(draws[0].color, 0xFF0A141Eu);
  EXPECT_EQ(draws[1].kind, DrawKind::Blt);
  EXPECT_EQ(CRect(draws[1].area), CRect(451, 455, 601, 485));
  EXPECT_EQ(draws[1].texture, DXWrap::TextureCache::PictureName(7, 24300).GetString());
  EXPECT_FLOAT_EQ(draws[1].scale, 1.25f);
  EXPECT_TRUE(draws[1].filter);
  EXPECT_FLOAT_EQ(draws[1].alpha, 1.0f);
}

TEST_F(Render3DTest, DrawsOutsideASceneOrWithoutADeviceAreRefused) {
  // The failed load leaves this texture with no picture, which makes it the bad argument for the
  // Blt below.
  CachableTextureC missing;
  EXPECT_EQ(missing.Load(3, 1, true), D3DERR_NOTFOUND);
  const RECT area{0, 0, 10, 10};

  EXPECT_EQ(renderer.Clear(nullptr, D3DCLEAR_TARGET), D3DERR_INVALIDCALL);
  ASSERT_EQ(renderer.BeginScene(), D3D_OK);
  // The second BeginScene is refused without closing the first one; the EndScene further down
  // still succeeds.
  EXPECT_EQ(renderer.BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(renderer.Blt(&area, &missing, 1.0f, false, 1.0f), D3DERR_INVALIDCALL);
  EXPECT_EQ(renderer.Blt(&area, nullptr, 1.0f, false, 1.0f), D3DERR_INVALIDCALL);
  EXPECT_EQ(renderer.Present(), D3DERR_INVALIDCALL);  // still in the scene
  // None of the refused calls may leave a trace in the record.
  EXPECT_TRUE(renderer.SceneDraws().empty());
  ASSERT_EQ(renderer.EndScene(), D3D_OK);
  EXPECT_EQ(renderer.EndScene(), D3DERR_INVALIDCALL);

  // A lost device answers with its own code rather than the invalid-call one, and the failed
  // BeginScene must not leave a scene open.
  display.SetDeviceLost(true);
  EXPECT_EQ(renderer.BeginScene(), D3DERR_DEVICELOST);
  EXPECT_FALSE(renderer.InScene());
  EXPECT_EQ(renderer.Present(), D3DERR_DEVICELOST);
  // EndScene is what counts a frame: the one scene ended above was empty and never presented, yet
  // the count is 1.
  EXPECT_EQ(renderer.FrameCount(), 1u);
}

TEST_F(Render3DTest, TextRunsAreRecordedWithTheirColourAndSize) {
  const RECT area{10, 20, 40, 33};
  // The arguments are good here, so the missing scene alone causes the refusal; the next two calls
  // have a scene but each lacks one pointer.
  EXPECT_EQ(renderer.DrawString(&area, "Tee", 10, 0xFFFFFFFF), D3DERR_INVALIDCALL);  // no scene
  ASSERT_EQ(renderer.BeginScene(), D3D_OK);
  EXPECT_EQ(renderer.DrawString(nullptr, "Tee", 10, 0xFFFFFFFF), D3DERR_INVALIDCALL);
  EXPECT_EQ(renderer.DrawString(&area, nullptr, 10, 0xFFFFFFFF), D3DERR_INVALIDCALL);
  EXPECT_EQ(renderer.DrawString(&area, "Tee", 12, 0x80DC0A0A), D3D_OK);
  ASSERT_EQ(renderer.EndScene(), D3D_OK);
  const auto& draws = renderer.LastFrame().draws;
  // Just the last of the four calls was accepted, so it is the single entry.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].kind, DrawKind::Text);
  EXPECT_EQ(CRect(draws[0].area), CRect(10, 20, 40, 33));
  EXPECT_EQ(draws[0].text, "Tee");
  EXPECT_EQ(draws[0].fontSize, 12);
  EXPECT_EQ(draws[0].color, 0x80DC0A0Au);
  // The alpha is taken from the top byte of the colour: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(draws[0].alpha, 128.0f / 255.0f, 1e-6f);
}

TEST_F(Render3DTest, GettingASamplerStateNeverChangesIt) {
  // Starts as a value that is no filter, so a getter that wrote nothing would be noticed.
  DWORD value = 0xDEAD;
  ASSERT_EQ(renderer.GetSamplerState(0, D3DSAMP_MAGFILTER, &value), D3D_OK);
  EXPECT_EQ(value, static_cast<DWORD>(D3DTEXF_POINT));
  ASSERT_EQ(renderer.SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR), D3D_OK);
  // Differs on purpose from the stored LINEAR. If the getter stored the caller's value instead of
  // reporting its own, the second read below would give ANISOTROPIC.
  value = D3DTEXF_ANISOTROPIC;
  ASSERT_EQ(renderer.GetSamplerState(0, D3DSAMP_MAGFILTER, &value), D3D_OK);
  EXPECT_EQ(value, static_cast<DWORD>(D3DTEXF_LINEAR));
  ASSERT_EQ(renderer.GetSamplerState(0, D3DSAMP_MAGFILTER, &value), D3D_OK);
  EXPECT_EQ(value, static_cast<DWORD>(D3DTEXF_LINEAR));
  ASSERT_EQ(renderer.GetSamplerState(1, D3DSAMP_MAGFILTER, &value), D3D_OK);
  EXPECT_EQ(value, static_cast<DWORD>(D3DTEXF_POINT));  // another sampler kept its own

  // Samplers are numbered from 0, so the count itself is the first number out of range.
  EXPECT_EQ(renderer.SetSamplerState(Render3D::kSamplerCount, D3DSAMP_MAGFILTER, 1), D3DERR_INVALIDCALL);
  // The Direct3D 9 sampler states end at 13, so 14 is the first unknown one.
  EXPECT_EQ(renderer.GetSamplerState(0, static_cast<D3DSAMPLERSTATETYPE>(14), &value), D3DERR_INVALIDCALL);
  EXPECT_EQ(renderer.GetSamplerState(0, D3DSAMP_MAGFILTER, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(renderer.SetSoftwareVertexProcessing(TRUE), E_FAIL);
}

TEST_F(Render3DTest, CameraAndMatricesPlaceAPointOnTheScreen) {
  // The second argument is a direction, not a point to look at: from a height of 10, a target at
  // (1, 0, 0) would give a steep downward pitch instead of 0. Heading is measured from +z towards
  // +x, so looking along +x is a quarter turn.
  renderer.SetViewer(CVector3(0, 10, 0), CVector3(1, 0, 0));
  EXPECT_NEAR(renderer.GetHeading(), std::numbers::pi_v<float> / 2, 1e-6f);
  EXPECT_NEAR(renderer.GetPitch(), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(renderer.GetPosition().y, 10.0f);

  // A point straight ahead lands in the middle of the screen, one above it higher up.
  CVector3 ahead(50, 10, 0);
  // This matrix goes all the way to pixels, so the centre of the 1024 by 768 screen is (512, 384).
  ahead.TransformCoord(renderer.GetViewProjScreenMatrix());
  EXPECT_NEAR(ahead.x, 512.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 384.0f, 1e-3f);
  CVector3 above(50, 20, 0);
  above.TransformCoord(renderer.GetViewProjScreenMatrix());
  // Screen rows count downwards, so higher up means a smaller y.
  EXPECT_LT(above.y, 384.0f);

  // Looking straight down still gives a usable view.
  renderer.SetViewer(CVector3(0, 10, 0), CVector3(0, -1, 0));
  EXPECT_NEAR(renderer.GetPitch(), -std::numbers::pi_v<float> / 2, 1e-6f);
  // When the line of sight is parallel to the up axis, their cross product is zero, and
  // normalizing it would fill the view with NaN.
  EXPECT_FALSE(std::isnan(renderer.GetViewMatrix()._11));

  // The order is field of view in radians, near plane, far plane; three different values show any
  // mix-up.
  renderer.SetProjection(1.0f, 2.0f, 300.0f);
  EXPECT_FLOAT_EQ(renderer.GetFieldOfView(), 1.0f);
  EXPECT_FLOAT_EQ(renderer.GetNearPlane(), 2.0f);
  EXPECT_FLOAT_EQ(renderer.GetFarPlane(), 300.0f);
}

TEST_F(Render3DTest, TransformsRoundTripAndUnknownOnesAreRefused) {
  CMatrix4 world(0);
  // The offsets sit in the fourth row, so 1, 2 and 3 are read back as _41, _42 and _43.
  world.Translation(1, 2, 3);
  ASSERT_EQ(renderer.SetTransform(D3DTS_WORLD, &world), D3D_OK);
  D3DMATRIX back{};
  ASSERT_EQ(renderer.GetTransform(D3DTS_WORLD, &back), D3D_OK);
  EXPECT_FLOAT_EQ(back._42, 2.0f);
  EXPECT_FLOAT_EQ(renderer.GetWorldMatrix()._43, 3.0f);
  EXPECT_EQ(renderer.SetTransform(D3DTS_TEXTURE0, &world), D3DERR_INVALIDCALL);
  EXPECT_EQ(renderer.SetTransform(D3DTS_VIEW, nullptr), D3DERR_INVALIDCALL);
  // Checked after the world matrix was set, so the shared identity must not have been touched by
  // it.
  EXPECT_EQ(renderer.GetIdentityMatrix().IsIdentity(), TRUE);
}

// A detailed frame keeps where each labelled 3-D thing shows: its box and, at the columns spread
// across the screen, the rows it covers; what lies behind the eye or past the far plane shows
// nowhere. The frame's pitch is its camera's. A frame not detailed keeps none of it.
TEST_F(Render3DTest, ADetailedFrameKeepsWhereEachLabelledThingShows) {
  // Ninety degrees up and down on the 1024x768 screen: ten ahead, a unit is 38.4 rows, 51.2 columns across.
  renderer.SetProjection(std::numbers::pi_v<float> / 2, 1.0f, 1000.0f);
  renderer.SetViewer(CVector3(0, 0, 0), CVector3(0, 0, 1));
  // Two triangles facing the eye and centred on its axis, reaching side units each way from the
  // middle.
  const auto square = [](float z, float side) {
    return std::vector<SceneVertex>{ColoredVertex(-side, -side, z, 0), ColoredVertex(side, -side, z, 0),
                                    ColoredVertex(side, side, z, 0),   ColoredVertex(-side, -side, z, 0),
                                    ColoredVertex(side, side, z, 0),   ColoredVertex(-side, side, z, 0)};
  };
  // The label lasts only until the lambda returns, so it covers exactly this one draw.
  const auto draw = [&](const char* label, const std::vector<SceneVertex>& vertices) {
    ScopedDrawLabel named(label);
    EXPECT_EQ(renderer.DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(vertices.size() / 3), vertices.data()),
              D3D_OK);
  };
  // Detail is switched on before the scene begins and off after it has ended, so the whole frame
  // is recorded one way.
  renderer.SetDetailedRecord(true);
  ASSERT_EQ(renderer.BeginScene(), D3D_OK);
  draw("ball", square(10.0f, 1.0f));
  draw("behind", square(-10.0f, 1.0f));
  draw("beyond", square(2000.0f, 1.0f));
  draw("", square(10.0f, 3.0f));
  // Half before the eye, half behind it: what shows is the half ahead, reaching the screen's foot.
  draw("ground", {ColoredVertex(-5, -1, -10, 0), ColoredVertex(5, -1, -10, 0), ColoredVertex(0, -1, 10, 0)});
  ASSERT_EQ(renderer.EndScene(), D3D_OK);
  renderer.SetDetailedRecord(false);

  const RenderFrame& frame = renderer.LastFrame();
  EXPECT_TRUE(frame.threeD);
  EXPECT_NEAR(frame.pitch, 0.0f, 1e-6f);
  std::vector<std::string> labels;
  for (const SceneShape& shape : frame.shapes) labels.push_back(shape.label);
  // Five draws give four shapes: the one with an empty label is left out, and the rest keep their
  // drawing order. The indexes used below depend on that order.
  EXPECT_EQ(labels, (std::vector<std::string>{"ball", "behind", "beyond", "ground"}));
  const SceneShape& ball = frame.shapes[0];
  // One unit at a depth of 10 is 38.4 pixels. The edges 512 - 38.4 = 473.6 and 512 + 38.4 = 550.4
  // are widened outwards to 473 and 551; the rows 345.6 and 422.4 become 345 and 423 in the same
  // way.
  EXPECT_EQ(ball.box.left, 473);
  EXPECT_EQ(ball.box.right, 551);
  EXPECT_EQ(ball.box.top, 345);
  EXPECT_EQ(ball.box.bottom, 423);
  // The sampled columns are spread over the whole screen, and only the middle one crosses the
  // narrow ball. The others hold -1, which means nothing was covered there.
  for (int column = 0; column < SceneShape::kColumns; ++column) {
    const bool middle = column == SceneShape::kColumns / 2;
    EXPECT_EQ(ball.top[column], middle ? 345 : -1) << column;
    EXPECT_EQ(ball.bottom[column], middle ? 423 : -1) << column;
  }
  // Shapes that cannot be seen still have an entry, but with a box of no width and no rows.
  for (const SceneShape& nowhere : {frame.shapes[1], frame.shapes[2]}) {
    EXPECT_EQ(nowhere.box.right - nowhere.box.left, 0) << nowhere.label;
    EXPECT_EQ(nowhere.top[SceneShape::kColumns / 2], -1) << nowhere.label;
  }
  const SceneShape& ground = frame.shapes[3];
  // Cut at the near plane, depth 1, the floor one unit down would reach row 384 + 384 = 768, which
  // is held to the last row, 767. Its far tip at depth 10 lies at 384 + 38.4 = 422.4, hence 422.
  EXPECT_EQ(ground.bottom[SceneShape::kColumns / 2], 767);
  EXPECT_EQ(ground.top[SceneShape::kColumns / 2], 422);
  // Points close to the eye's own plane would be divided by a depth near zero and land absurdly
  // far out; the cut at the near plane keeps the box bounded.
  EXPECT_LT(ground.box.right, 1'000'000);

  // Looking down a slope of one in one.
  renderer.SetViewer(CVector3(0, 0, 0), CVector3(0, -1, 1));
  renderer.SetDetailedRecord(true);
  ASSERT_EQ(renderer.BeginScene(), D3D_OK);
  draw("ball", square(10.0f, 1.0f));
  ASSERT_EQ(renderer.EndScene(), D3D_OK);
  renderer.SetDetailedRecord(false);
  // The direction (0, -1, 1) is not of unit length, yet it gives a pitch of minus 45 degrees.
  EXPECT_NEAR(renderer.LastFrame().pitch, -std::numbers::pi_v<float> / 4, 1e-5f);

  // The same draw with detail off is still accepted but leaves no shapes, and nothing from the
  // detailed frame before it remains.
  ASSERT_EQ(renderer.BeginScene(), D3D_OK);
  draw("ball", square(10.0f, 1.0f));
  ASSERT_EQ(renderer.EndScene(), D3D_OK);
  EXPECT_TRUE(renderer.LastFrame().shapes.empty());
  EXPECT_FALSE(renderer.LastFrame().threeD);
}

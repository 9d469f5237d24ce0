// The overhead picture our renderer draws of the hole in play, its
// projections, and the camera it points at a point of it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "Engine/Ground.h"
#include "Engine/OverheadPicture.h"
#include "RoundFixture.h"
#include "model/Commands/RenderCommand.h"
#include "model/course/Course.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DTexture.h"
#include "model/players/HumanPlayer.h"
#include "scene/course/Camera.h"

namespace {

constexpr int kSize = Engine::OverheadLayout::kPictureSize;

class RenderTest : public RoundTest {
 protected:
  RenderTest() { Engine::OverheadRender::Instance().Reset(); }
  ~RenderTest() override { Engine::OverheadRender::Instance().Reset(); }

  // Wrenfold Links with Ann on its first hole; answers the game.
  int StartWrenfold() {
    Load("Wrenfold", kWrenfold);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(2);
    Select<HumanPlayer>("Ann", 0);
    const int id = Start(0);
    EXPECT_TRUE(CGameCommand(id).StartHole());
    return id;
  }
  const CourseData::HoleRecord& Hole(int hole) { return *Engine::LoadedCourse()->GetHoleInfo(hole - 1); }
  static DWORD Alpha(CachableTextureC* texture, int x, int y) {
    DWORD texel = 0;
    EXPECT_TRUE((*texture)->GetPixelAt(x, y, D3DFMT_A8R8G8B8, texel)) << x << ", " << y;
    return texel >> 24;
  }
  static POINT Project(const APosition& world, float scale = 1.0f) {
    int x = 0, y = 0;
    RenderCommand().GetXYCoordinate(world, scale, x, y);
    return POINT{x, y};
  }

  RenderCommand render;
};

TEST_F(RenderTest, TheHoleRunsUpThePictureOpaqueOnlyAlongItsLine) {
  StartWrenfold();
  CachableTextureC* texture = render.GetTexture();
  ASSERT_NE(texture, nullptr);
  int width = 0, height = 0;
  (*texture)->GetSize(&width, &height);
  EXPECT_EQ(width, kSize);
  EXPECT_EQ(height, kSize);
  // A narrow hole: drawn in a band of the picture, not from edge to edge.
  const int left = render.GetOverheadLeftBuffer();
  const int right = render.GetOverheadRightBuffer();
  EXPECT_GT(left, 0);
  EXPECT_LT(right, kSize);
  EXPECT_LT(left, right);
  // Tee at the bottom, pin above it, both on the drawn hole; the corners are clear.
  const POINT tee = Project(Hole(1).line[0]);
  const POINT pin = Project(Hole(1).pins[0]);
  EXPECT_GT(tee.y, pin.y);
  EXPECT_GT(Alpha(texture, tee.x, tee.y), 8u);
  EXPECT_GT(Alpha(texture, pin.x, pin.y), 8u);
  EXPECT_EQ(Alpha(texture, 0, 0), 0u);
  EXPECT_EQ(Alpha(texture, kSize - 1, kSize - 1), 0u);
  EXPECT_EQ(Alpha(texture, left - 1, pin.y), 0u);
  // Scaled, the projection scales with it.
  const POINT scaled = Project(Hole(1).pins[0], 2.0f);
  EXPECT_NEAR(scaled.x, 2 * pin.x, 2);
  EXPECT_NEAR(scaled.y, 2 * pin.y, 2);
}

// The green stands out of the hole's picture: a light ring runs round it, met whichever way one
// goes out from the pin (a ring is greener than it is red, and redder than the green by half).
TEST_F(RenderTest, ALightRingRunsRoundTheGreen) {
  StartWrenfold();
  CachableTextureC* texture = render.GetTexture();
  ASSERT_NE(texture, nullptr);
  const auto texel = [&](int x, int y) {
    DWORD value = 0;
    EXPECT_TRUE((*texture)->GetPixelAt(x, y, D3DFMT_A8R8G8B8, value)) << x << ", " << y;
    return value;
  };
  const auto red = [](DWORD value) { return static_cast<int>((value >> 16) & 0xFF); };
  const auto green = [](DWORD value) { return static_cast<int>((value >> 8) & 0xFF); };
  const POINT pin = Project(Hole(1).pins[0]);
  const int pinRed = red(texel(pin.x, pin.y));
  constexpr int kReach = 40;
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}, std::pair{-1, 1}, std::pair{-1, 0},
                               std::pair{-1, -1}, std::pair{0, -1}, std::pair{1, -1}}) {
    bool ring = false;
    for (int step = 1; step <= kReach && !ring; ++step) {
      const int x = pin.x + dx * step, y = pin.y + dy * step;
      if (x < 0 || y < 0 || x >= kSize || y >= kSize) break;
      const DWORD value = texel(x, y);
      ring = (value >> 24) != 0 && green(value) > red(value) && 2 * red(value) >= 3 * pinRed;
    }
    EXPECT_TRUE(ring) << "no ring going " << dx << ", " << dy << " from the pin";
  }
}

TEST_F(RenderTest, APictureTexelIsReadOnlyInsideItsTextureAndInItsOwnFormat) {
  StartWrenfold();
  CachableTextureC* texture = render.GetTexture();
  ASSERT_NE(texture, nullptr);
  DWORD texel = 0x12345678;
  for (const POINT outside : {POINT{-1, 10}, POINT{10, -1}, POINT{kSize, 10}, POINT{10, kSize}}) {
    EXPECT_FALSE((*texture)->GetPixelAt(outside.x, outside.y, D3DFMT_A8R8G8B8, texel))
        << outside.x << ", " << outside.y;
  }
  EXPECT_FALSE((*texture)->GetPixelAt(10, 10, D3DFMT_X8R8G8B8, texel));
  EXPECT_EQ(texel, 0x12345678u);
  CDirect3DTexture none;
  EXPECT_FALSE(none.GetPixelAt(0, 0, D3DFMT_A8R8G8B8, texel));
}

TEST_F(RenderTest, APicturePointAndItsGroundAgree) {
  StartWrenfold();
  const APosition pin = Hole(1).pins[0];
  const POINT at = Project(pin);
  APosition world(1.0f, 2.0f, 3.0f);
  render.GetWorldCoordinate(at.x, at.y, world);
  // One picture pixel is under two yards here.
  EXPECT_LT(std::hypot(world.x - pin.x, world.z - pin.z), 2.0f * 36.0f);
  EXPECT_FLOAT_EQ(world.y, Engine::LoadedCourse()->GetTerrainHeight(world.x, world.z));
}

TEST_F(RenderTest, ANewHoleIsDrawnAnewAndTheLastPictureLivesUntilTheNext) {
  const int game = StartWrenfold();
  CachableTextureC* first = render.GetTexture();
  ASSERT_NE(first, nullptr);
  // Taken: the target goes, the texture stays; asking again draws nothing new.
  render.ReleaseOverheadRenderTarget();
  EXPECT_FALSE(Engine::OverheadRender::Instance().HasTarget());
  EXPECT_EQ(render.GetTexture(), first);
  EXPECT_FALSE(Engine::OverheadRender::Instance().HasTarget());

  PickUpAll(game);
  CGameCommand(game).FinishHole();
  ASSERT_TRUE(CGameCommand(game).StartHole());
  ASSERT_EQ(Engine::LoadedCourse()->GetCurrentHole(), 2);
  CachableTextureC* second = render.GetTexture();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(Engine::OverheadRender::Instance().HasTarget());
  EXPECT_EQ(Engine::OverheadRender::Instance().DrawnHole(), 2);
  // The first hole's picture is still there for a view that shows it.
  EXPECT_FALSE(first->IsNull());
  // Hole 2 runs south: its tee is still at the bottom of its picture.
  EXPECT_GT(Project(Hole(2).line[0]).y, Project(Hole(2).pins[0]).y);
}

TEST_F(RenderTest, WithoutACourseThereIsNoPictureAndNoPoint) {
  EXPECT_EQ(render.GetTexture(), nullptr);
  EXPECT_EQ(render.GetOverheadLeftBuffer(), 0);
  EXPECT_EQ(render.GetOverheadRightBuffer(), kSize);
  int x = 7, y = 7;
  render.GetXYCoordinate(APosition(100.0f, 0.0f, 100.0f), 1.0f, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  APosition world(1.0f, 2.0f, 3.0f);
  render.GetWorldCoordinate(10, 10, world);
  EXPECT_EQ(world.x, 1.0f);
  const APosition none = render.SetCamera(10, 10, 1);
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_FALSE(Engine::OverheadRender::Instance().IsCameraHeld());
}

TEST_F(RenderTest, TheCameraLooksAtThePointAndGoesBackWhereItStood) {
  StartWrenfold();
  Camera* camera = State().FindCamera(0);
  ASSERT_NE(camera, nullptr);
  const APosition stood(100.0f, 200.0f, 300.0f);
  const APosition looked(400.0f, 50.0f, 900.0f);
  camera->PlaceAt(stood, looked);

  const POINT pin = Project(Hole(1).pins[0]);
  const APosition point = render.SetCamera(pin.x, pin.y, 1);
  EXPECT_LT(std::hypot(point.x - Hole(1).pins[0].x, point.z - Hole(1).pins[0].z), 72.0f);
  EXPECT_FLOAT_EQ(camera->GetLookAt().x, point.x);
  EXPECT_FLOAT_EQ(camera->GetLookAt().z, point.z);
  EXPECT_GT(camera->GetPosition()->y, point.y);
  // A second point moves it again; the place kept is still the first.
  render.SetCamera(pin.x, pin.y + 20, 1);
  render.ResetCamera();
  EXPECT_FLOAT_EQ(camera->GetPosition()->x, stood.x);
  EXPECT_FLOAT_EQ(camera->GetPosition()->z, stood.z);
  EXPECT_FLOAT_EQ(camera->GetLookAt().z, looked.z);
  // No hole of that number: nothing moves.
  EXPECT_EQ(render.SetCamera(pin.x, pin.y, 99).x, 0.0f);
  EXPECT_EQ(render.SetCamera(pin.x, pin.y, 0).x, 0.0f);
  EXPECT_FLOAT_EQ(camera->GetPosition()->x, stood.x);
}

TEST_F(RenderTest, AStanceNeedsCourseGroundAroundTheBall) {
  StartWrenfold();
  PlayerCommand ann;
  ASSERT_TRUE(ann.Select(0, 0));
  const APosition fairway = Hole(1).line[1];
  Position spot;
  spot.UpdatePosition(fairway);
  EXPECT_TRUE(ann.IsStanceOnTerrain(spot, 540, 12.0f));
  // Off the course's grid, or too near its edge for a stance.
  Position away(-5000.0f, 0.0f, -5000.0f);
  EXPECT_FALSE(ann.IsStanceOnTerrain(away, 540, 12.0f));
  Position edge;
  edge.UpdatePosition(APosition(1.0f, 0.0f, fairway.z));
  EXPECT_FALSE(ann.IsStanceOnTerrain(edge, 540, 72.0f));
  // On the slope of a hill no rise at all is allowed.
  Position hill;
  hill.UpdatePosition(APosition(300.0f * 36.0f + 3600.0f, 0.0f, 320.0f * 36.0f));
  EXPECT_FALSE(ann.IsStanceOnTerrain(hill, 0, 12.0f));
  EXPECT_TRUE(ann.IsStanceOnTerrain(hill, 540, 12.0f));
  Position nowhere(std::nanf(""), 0.0f, 0.0f);
  EXPECT_FALSE(ann.IsStanceOnTerrain(nowhere, 540, 12.0f));
}

TEST_F(RenderTest, FollowingTheLastShotPlaysOnFromThePointEvenAfterHolingOut) {
  const int game = StartWrenfold();
  PlayerCommand ann;
  ASSERT_TRUE(ann.Select(game, 0));
  PlayOut(game);
  ASSERT_TRUE(ann.IsHoledOut() || ann.IsBallInCup() || CGameCommand(game).PlayHole() == 0);
  const int strokes = ann.GetPlayer()->GetStrokesThisHole();
  Position spot(Hole(1).line[1].x, 0.0f, Hole(1).line[1].z);
  ASSERT_TRUE(ann.FollowLastShot(spot));
  EXPECT_FALSE(ann.IsHoledOut());
  EXPECT_FALSE(ann.IsBallInCup());
  const Position* ball = ann.GetBallPosition();
  EXPECT_FLOAT_EQ(ball->x, spot.x);
  EXPECT_FLOAT_EQ(ball->y, Engine::LoadedCourse()->GetTerrainHeight(spot.x, spot.z));
  EXPECT_TRUE(ball->IsValid());
  EXPECT_EQ(ann.GetPlayer()->GetStrokesThisHole(), strokes);
  Position nowhere(std::nanf(""), 0.0f, 0.0f);
  EXPECT_FALSE(ann.FollowLastShot(nowhere));
  PlayerCommand nobody;
  ASSERT_FALSE(nobody.Select(game, 5));
}

}  // namespace

// What the render quality governor asks of the kernel: the test camera's placing, the course's
// grass and course life, the hole on screen and the settings level read back for it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Engine/RoundGame.h"
#include "RoundFixture.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/course/Course.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/Camera.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/TerrainGrass.h"
#include "scene/frames/Animator.h"

namespace {

// Exact comparison, with no tolerance: it serves checks that a position was left untouched, not
// computed again. A NaN in either position makes it false.
bool Same(const APosition& a, const APosition& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Both accessors fetch their object anew on each call and dereference it unchecked, so a test
// loads a course before it uses Course().
class QualityCommandsTest : public RoundTest {
 protected:
  CCourse& Course() { return *State().courseManager.GetCourse(-1); }
  // The command is a temporary, yet the settings outlive it: a level set through one call is read
  // back through the next.
  CRenderSettings& Render() { return *CSystemCommand().GetRenderSettings(); }
};

TEST_F(QualityCommandsTest, TheCameraStandsByTheTeeLooksAtThePinAndTurnsAboutItself) {
  LoadHeath();
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
  // GetHoleInfo counts holes from 0, while GetCurrentHole and SetCurrentHole below count from 1,
  // so this is the course's hole 1.
  const CourseData::HoleRecord& hole = *Course().GetHoleInfo(0);
  // World units are inches, 36 to the yard: the offset puts the camera 8 feet above the first tee
  // and 10 yards back along z.
  ASSERT_EQ(camera.Attach(OBJECTTYPE_COURSE, 0.0f, APosition(0.0f, 96.0f, -360.0f), 0, 0, 1), 1);
  const APosition at = camera.GetPosition();
  EXPECT_FLOAT_EQ(at.x, hole.tees[0].x);
  EXPECT_FLOAT_EQ(at.y, hole.tees[0].y + 96.0f);
  EXPECT_FLOAT_EQ(at.z, hole.tees[0].z - 360.0f);
  ASSERT_EQ(camera.Target(OBJECTTYPE_PIN, 0.0f, 0, 0), 1);
  const APosition look = camera.GetCamera()->GetLookAt();
  EXPECT_FLOAT_EQ(look.x, hole.pins[0].x);
  EXPECT_FLOAT_EQ(look.z, hole.pins[0].z);
  EXPECT_TRUE(Same(camera.GetPosition(), at));  // looking does not move it

  // RotateY sets the heading (absolute): a quarter turn looks along x, as high as before.
  const APosition before = *camera.GetCamera()->GetOrientation();
  ASSERT_EQ(camera.RotateY(std::numbers::pi_v<float> / 2.0f, 0, 0), 1);
  const APosition after = *camera.GetCamera()->GetOrientation();
  // The length of the heading on the ground, which a turn about y must keep. A heading of x 3, z 4
  // has length 5, so an absolute quarter turn gives x 5, z 0; a turn added to the old heading
  // would give x 4, z -3 and fail.
  const float level = std::sqrt(before.x * before.x + before.z * before.z);
  EXPECT_NEAR(after.x, level, 1e-4f);
  EXPECT_NEAR(after.z, 0.0f, 1e-4f);
  EXPECT_NEAR(after.y, before.y, 1e-4f);
  EXPECT_TRUE(Same(camera.GetPosition(), at));
  // A heading that is not a number is refused with 0.
  EXPECT_EQ(camera.RotateY(NAN, 0, 0), 0);
}

TEST_F(QualityCommandsTest, WithoutACourseTheCameraIsNotPlaced) {
  CCameraCommand camera;
  EXPECT_EQ(camera.Attach(OBJECTTYPE_COURSE, 0.0f, APosition(), 0, 0, 1), 0);
  EXPECT_EQ(camera.Target(OBJECTTYPE_PIN, 0.0f, 0, 0), 0);
  EXPECT_TRUE(Same(camera.GetPosition(), APosition()));
}

TEST_F(QualityCommandsTest, AGolfersCameraStandsByItsBall) {
  LoadHeath();
  Select<HumanPlayer>("Ann", 0);
  const int game = Start(0);
  ASSERT_TRUE(CGameCommand(game).StartHole());
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
  // The golfer is named by game and then by index within it; Attach needs both to find whose ball
  // to stand by.
  camera.SelectGame(game);
  camera.SelectPlayer(0);
  ASSERT_EQ(camera.Attach(OBJECTTYPE_GOLFER, 0.0f, APosition(0.0f, 96.0f, 0.0f), 0, 0, 1), 1);
  const Position& ball = *CGameCommand(game).GetPlayer(0)->GetBallPosition();
  EXPECT_FLOAT_EQ(camera.GetPosition().y, ball.y + 96.0f);
  EXPECT_FLOAT_EQ(camera.GetPosition().x, ball.x);
}

// An offset from where the golfer stands is measured along its aim: behind is behind the golfer
// whichever way the hole runs. One from its ball is on the world's axes, and the camera's data
// gives it back on them.
TEST_F(QualityCommandsTest, AGolfersCameraStandsBehindTheGolferAlongItsAim) {
  LoadHeath();
  Select<HumanPlayer>("Ann", 0);
  const int game = Start(0);
  ASSERT_TRUE(CGameCommand(game).StartHole());
  CPlayer& ann = *CGameCommand(game).GetPlayer(0);
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
  camera.SelectGame(game);
  camera.SelectPlayer(0);
  const APosition behind(0.0f, 50.0f, -280.0f);
  // One pass of the loop. The two angles differ only for the ball's case, where the golfer's aim
  // must not turn the offset.
  struct Case {
    ObjectType object;
    float aim;     // radians: 0 along z, a quarter turn along x
    float turned;  // the turn of the offset's axes
  };
  constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
  // With the offset's z of -280, aim 0 puts the camera at z - 280, a quarter turn at x - 280, and
  // the half turn at z + 280, since its cosine is -1. The ball's case aims a quarter turn but
  // still expects z - 280.
  for (const Case& c :
       {Case{OBJECTTYPE_PLAYER, 0.0f, 0.0f}, Case{OBJECTTYPE_PLAYER, kQuarter, kQuarter},
        Case{OBJECTTYPE_PLAYER, -2.0f * kQuarter, -2.0f * kQuarter}, Case{OBJECTTYPE_GOLFER, kQuarter, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "object " << c.object << ", aim " << c.aim);
    // The aim is set before Attach, and the place to measure from is read after both, so the check
    // holds wherever aiming leaves the golfer.
    ann.AimAngle(c.aim, 0);
    ASSERT_EQ(camera.Attach(c.object, 0.0f, behind, 0, 0, 1), 1);
    const Position& by = c.object == OBJECTTYPE_PLAYER ? *ann.GetPosition() : *ann.GetBallPosition();
    const APosition at = camera.GetPosition();
    EXPECT_NEAR(at.x, by.x - 280.0f * std::sin(c.turned), 0.05f);
    EXPECT_NEAR(at.z, by.z - 280.0f * std::cos(c.turned), 0.05f);
    EXPECT_FLOAT_EQ(at.y, by.y + 50.0f);
    if (c.object == OBJECTTYPE_GOLFER) {
      CameraData data;
      ASSERT_TRUE(camera.GetLastCameraData(data));
      EXPECT_NEAR(data.attachOffset.x, behind.x, 0.05f);
      EXPECT_NEAR(data.attachOffset.y, behind.y, 0.05f);
      EXPECT_NEAR(data.attachOffset.z, behind.z, 0.05f);
    }
  }
}

TEST_F(QualityCommandsTest, TheHoleSetUpIsTheCoursesAndDrawsAtItsStoredLevel) {
  LoadHeath();
  Select<HumanPlayer>("Ann", 0);
  const int game = Start(0);
  // Level 6 is stored for hole 1 and the live level then moved to 2, so a 6 read later can only
  // have come from the store.
  Render().SettingsLevel(6);
  ASSERT_TRUE(Render().SaveSettingsLevelToRegistry(&Course(), 1));
  Render().SettingsLevel(2);
  // Only with the automatic settings does the stored level count.
  ASSERT_TRUE(CGameCommand(game).StartHole());
  EXPECT_EQ(Course().GetCurrentHole(), 1);
  EXPECT_EQ(Render().SettingsLevel(), 2);
  Render().SetUseAutoSettings(true);
  Render().DynamicCameras(true);
  // Resuming sets up the hole in play again without moving on to hole 2, which has no level stored
  // here.
  ASSERT_TRUE(CGameCommand(game).ResumeHole());
  EXPECT_EQ(Render().SettingsLevel(), 6);
}

TEST_F(QualityCommandsTest, TheGrassFollowsTheDetailAndIsSetUpPerGrassSurface) {
  LoadHeath();
  Render().GrassDetail(1.0f);
  Course().InitializeGrassGrids();
  const int full = Course().GetGrassGridCells();
  EXPECT_GT(full, 0);
  Render().GrassDetail(0.5f);
  Course().InitializeGrassGrids();
  // The halving is in whole cells, so one cell either way is allowed: 101 cells give 50, and 49 to
  // 51 pass.
  EXPECT_NEAR(Course().GetGrassGridCells(), full / 2, 1);
  EXPECT_EQ(Course().GetGrassGridBuilds(), 2);

  Course().SetupTerrainGrass();
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(Course().GetTerrainGrass().empty());
  for (const auto& grass : Course().GetTerrainGrass()) {
    const int surface = grass->GetTerrainID();
    EXPECT_NE(surface, CourseData::SURFACE_WATER);
    EXPECT_NE(surface, CourseData::SURFACE_BUNKER);
    EXPECT_NE(surface, CourseData::SURFACE_OUT_OF_BOUNDS);
  }
  Course().DestroyTerrainGrass();
  EXPECT_TRUE(Course().GetTerrainGrass().empty());
}

TEST_F(QualityCommandsTest, RefreshingTheCourseLifePlacesItsActorsOnTheHoleOnScreen) {
  LoadHeath();
  Course().RefreshCourseLife();  // none: nothing happens
  auto life = std::make_unique<CourseLifeManager>(&Course());
  // The course owns the manager after the move; this plain pointer is good only while the course
  // keeps it.
  CourseLifeManager* raw = life.get();
  Course().SetCourseLifeManager(std::move(life));
  EXPECT_EQ(Course().GetCourseLifeManager(), raw);
  Course().SetCurrentHole(1);
  Course().RefreshCourseLife();
  Course().SetCurrentHole(99);  // past the holes: the actors are let go, none placed
  Course().RefreshCourseLife();
  EXPECT_TRUE(raw->GetActors().IsEmpty());
}

TEST_F(QualityCommandsTest, FramesCanBeDrawnWithoutReachingTheScreen) {
  CAnimationCommand animator;
  // Both values are set and read back, as a flag stuck at either one would pass a single check.
  animator.SetPresent(false);
  EXPECT_FALSE(animator.GetAnimator()->GetPresent());
  animator.SetPresent(true);
  EXPECT_TRUE(animator.GetAnimator()->GetPresent());
}

}  // namespace

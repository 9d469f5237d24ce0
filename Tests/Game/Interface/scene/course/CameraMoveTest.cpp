#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../SceneFixture.h"
#include "model/views/CameraTransition.h"
#include "scene/course/Camera.h"
#include "scene/course/WavingFlag2.h"

namespace {

class CameraMoveTest : public Support::SceneTest {
 protected:
  // How far a camera looks down (radians; below 0 it looks up).
  static float LookDown(const Camera& camera) {
    return -std::asin(std::clamp(camera.GetOrientation()->y, -1.0f, 1.0f));
  }

  static float LookDown(const APosition& eye, const APosition& target) {
    const float dx = target.x - eye.x, dy = target.y - eye.y, dz = target.z - eye.z;
    return -std::asin(dy / std::sqrt(dx * dx + dy * dy + dz * dz));
  }

  // A move to the place looking at the target, as the camera command sends one: a position and
  // a target record over the time (tenths of a second).
  static bool Send(Camera& camera, const APosition& eye, const APosition& target, BYTE time) {
    CameraTransition records[2];
    records[0].code = CAMERA_TRANSITION_POSITION;
    records[0].x = eye.x, records[0].y = eye.y, records[0].z = eye.z;
    records[1].code = CAMERA_TRANSITION_TARGET;
    records[1].x = target.x, records[1].y = target.y, records[1].z = target.z;
    records[0].time = records[1].time = time;
    return camera.StartTransitions(records, 2);
  }
};

// The views of a shot, in inches about a ball struck at the origin along z that comes to rest at
// z 9000: behind the ball looking down the aim; behind and above it looking where it comes down;
// beyond where it comes down looking back; behind where it rests looking on to the pin; straight
// over it.
const APosition kSwingEye(0.0f, 72.0f, -240.0f), kSwingTarget(0.0f, 0.0f, 3600.0f);
const APosition kChaseEye(0.0f, 180.0f, -480.0f), kRest(0.0f, 0.0f, 9000.0f);
const APosition kLandingEye(0.0f, 240.0f, 10200.0f);
const APosition kRestEye(0.0f, 72.0f, 8760.0f), kRestTarget(0.0f, 0.0f, 12600.0f);
const APosition kOverheadEye(0.0f, 1800.0f, 9000.0f), kOverheadTarget(0.0f, 0.0f, 9001.0f);

}  // namespace

// The eye and the point it looked at used to run on two straight paths: between views on either
// side of the ball the eye passed over the point it looked at, looking straight down at the grass.
// Now it goes round that point, or, where it would swing more than a quarter round, cuts.
TEST_F(CameraMoveTest, AMoveBetweenTwoViewsNeverLooksDownMoreSteeplyThanEitherEndAndEndsWhereSent) {
  const struct {
    const char* what;
    APosition fromEye, fromTarget, toEye, toTarget;
    bool cuts;
  } cases[] = {
      {"the ball's flight: from the swing to the chase", kSwingEye, kSwingTarget, kChaseEye, kRest, false},
      {"its landing: to beyond where it comes down", kChaseEye, kRest, kLandingEye, kRest, true},
      {"at rest: from beyond it to behind it", kLandingEye, kRest, kRestEye, kRestTarget, true},
      {"up to straight over it", kChaseEye, kRest, kOverheadEye, kOverheadTarget, false},
      {"down from straight over it", kOverheadEye, kOverheadTarget, kSwingEye, kSwingTarget, false},
      {"round a quarter to beside it", kChaseEye, kRest, APosition(4500.0f, 360.0f, 4500.0f), kRest, false},
      {"a target that passes under the eye", APosition(0.0f, 120.0f, 0.0f), APosition(0.0f, 0.0f, -2000.0f),
       APosition(0.0f, 120.0f, 0.0f), APosition(0.0f, 0.0f, 2000.0f), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Camera camera(3);
    camera.PlaceAt(c.fromEye, c.fromTarget);
    const float steepest = std::max(LookDown(c.fromEye, c.fromTarget), LookDown(c.toEye, c.toTarget));
    ASSERT_TRUE(Send(camera, c.toEye, c.toTarget, 15));
    bool between = false;  // a frame stood neither at the start nor at the end
    for (int ms = 0; ms < 1500; ms += 25) {
      // The move runs for its time, cut or not.
      ASSERT_TRUE(camera.UpdateTransition()) << ms;
      EXPECT_LE(LookDown(camera), steepest + 1e-3f) << ms << " ms";
      between = between || camera.GetPosition()->DistanceFrom(c.toEye) > 1.0f;
      clock->Advance(25);
    }
    EXPECT_EQ(between, !c.cuts);
    EXPECT_FALSE(camera.UpdateTransition());
    EXPECT_FLOAT_EQ(camera.GetPosition()->x, c.toEye.x);
    EXPECT_FLOAT_EQ(camera.GetPosition()->y, c.toEye.y);
    EXPECT_FLOAT_EQ(camera.GetPosition()->z, c.toEye.z);
    EXPECT_FLOAT_EQ(camera.GetLookAt().x, c.toTarget.x);
    EXPECT_FLOAT_EQ(camera.GetLookAt().z, c.toTarget.z);
  }
}

// A ball struck along z, 250 yards with its highest point 30 yards up, six seconds in the air;
// the camera follows it as the automatic camera does: at the strike from the swing view to the
// chase, once that move is over to beyond where it comes down. Swung round, the ball left the
// frame halfway.
TEST_F(CameraMoveTest, TheBallStaysInTheFrameWhileItFliesAndLands) {
  constexpr float kFlightMs = 6000.0f;
  const auto ballAt = [&](float ms) {
    const float share = std::min(ms / kFlightMs, 1.0f);
    return APosition(0.0f, 4.0f * 1080.0f * share * (1.0f - share), kRest.z * share);
  };
  const auto inFrame = [](const Camera& camera, const APosition& point) {
    const APosition& f = *camera.GetOrientation();
    const APosition* eye = camera.GetPosition();
    const float dx = point.x - eye->x, dy = point.y - eye->y, dz = point.z - eye->z;
    // The view's axes: ahead, to the right on the ground, and up.
    const float across = std::hypot(f.x, f.z);
    const float rx = f.z / across, rz = -f.x / across;
    const float ux = -f.y * f.x / across, uy = across, uz = -f.y * f.z / across;
    const float ahead = dx * f.x + dy * f.y + dz * f.z;
    const float tanHalf = std::tan(Camera::kFieldOfView / 2.0f);
    return ahead > 0.0f && std::fabs(dx * ux + dy * uy + dz * uz) < tanHalf * ahead &&
           std::fabs(dx * rx + dz * rz) < tanHalf * 4.0f / 3.0f * ahead;
  };
  Camera camera(3);
  camera.PlaceAt(kSwingEye, kSwingTarget);
  ASSERT_TRUE(Send(camera, kChaseEye, kRest, 25));
  for (int ms = 0; ms <= static_cast<int>(kFlightMs); ms += 50) {
    if (ms == 2500) ASSERT_TRUE(Send(camera, kLandingEye, kRest, 15));
    camera.UpdateTransition();
    EXPECT_TRUE(inFrame(camera, ballAt(static_cast<float>(ms)))) << ms << " ms";
    clock->Advance(50);
  }
}

// A move may wait for its start (the strike): the camera stands as it is and counts as moving until
// then, and then makes the move. A cut that changes the view holds it a while, so the next cut
// cannot follow at once; a cut to where the camera stands holds nothing.
TEST_F(CameraMoveTest, AMoveWaitsForItsStartAndACutHoldsTheViewItCutTo) {
  const auto records = [](const APosition& eye, const APosition& target, BYTE time) {
    std::vector<CameraTransition> made(2);
    made[0].code = CAMERA_TRANSITION_POSITION;
    made[0].x = eye.x, made[0].y = eye.y, made[0].z = eye.z;
    made[1].code = CAMERA_TRANSITION_TARGET;
    made[1].x = target.x, made[1].y = target.y, made[1].z = target.z;
    made[0].time = made[1].time = time;
    return made;
  };
  Camera camera(3);
  camera.PlaceAt(kSwingEye, kSwingTarget);
  const std::vector<CameraTransition> glide = records(kChaseEye, kRest, 10);
  ASSERT_TRUE(camera.StartTransitionsAt(glide.data(), 2, clock->NowMs() + 450));
  for (int ms = 0; ms < 450; ms += 50) {
    EXPECT_TRUE(camera.UpdateTransition()) << ms;
    EXPECT_EQ(camera.GetPosition()->DistanceFrom(kSwingEye), 0.0f) << ms << " ms: it waits";
    clock->Advance(50);
  }
  clock->Advance(500);
  EXPECT_TRUE(camera.UpdateTransition());
  EXPECT_GT(camera.GetPosition()->DistanceFrom(kSwingEye), 1.0f) << "under way";
  clock->Advance(500);
  EXPECT_FALSE(camera.UpdateTransition());
  EXPECT_NEAR(camera.GetPosition()->DistanceFrom(kChaseEye), 0.0f, 0.01f);

  const std::vector<CameraTransition> cut = records(kLandingEye, kRest, 0);
  ASSERT_TRUE(camera.StartTransitionsAt(cut.data(), 2, clock->NowMs()));
  EXPECT_NEAR(camera.GetPosition()->DistanceFrom(kLandingEye), 0.0f, 0.01f) << "at once";
  clock->Advance(Camera::kCutHoldMs - 1);
  EXPECT_TRUE(camera.UpdateTransition()) << "held";
  clock->Advance(1);
  EXPECT_FALSE(camera.UpdateTransition());
  ASSERT_TRUE(camera.StartTransitionsAt(cut.data(), 2, clock->NowMs()));
  EXPECT_FALSE(camera.UpdateTransition()) << "a cut to where it stands is no cut";
  // A place given by hand (a digit's view, the mouse) ends a waiting move.
  ASSERT_TRUE(camera.StartTransitionsAt(glide.data(), 2, clock->NowMs() + 450));
  camera.PlaceAt(kSwingEye, kSwingTarget);
  EXPECT_FALSE(camera.UpdateTransition());
  clock->Advance(1000);
  EXPECT_FALSE(camera.UpdateTransition());
  EXPECT_EQ(camera.GetPosition()->DistanceFrom(kSwingEye), 0.0f);
}

// The flag view made the flag eleven times its size and nothing made it small again.
TEST_F(CameraMoveTest, AScaledFlagComesBackToItsSizeByItself) {
  Animator animator(800, 600);
  WavingFlag2 flag;
  const APosition hole(80.0f, 5.0f, 80.0f);
  flag.SetPos(&hole);
  animator.AddAnimation(&flag);
  RunFrame(animator);
  flag.ScaleUpAndDown(11.0f);
  EXPECT_FLOAT_EQ(flag.GetScale(), 11.0f);
  float before = flag.GetScale();
  for (std::int64_t ms = 100; ms < WavingFlag2::kScaleBackMs; ms += 100) {
    RunFrame(animator, 100);
    EXPECT_LT(flag.GetScale(), before) << ms;
    EXPECT_GT(flag.GetScale(), 1.0f) << ms;
    before = flag.GetScale();
  }
  RunFrame(animator, 100);
  EXPECT_FLOAT_EQ(flag.GetScale(), 1.0f);
  EXPECT_FLOAT_EQ(flag.GetPoleTop().y, hole.y + WavingFlag2::kPoleHeight);
  animator.RemoveAnimation(&flag);
}

/*
 * Checks how a sound's place relative to the listener becomes a gain for each ear. The tests build
 * sounds with At, pass them with a listener to PlaceSound and compare the gains with values worked
 * out by hand. A default listener stands at the origin looking along +z with +x on its right, and
 * the expected numbers depend on that.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Sound/SoundPlacement.h"

namespace {

using Platform::Sound::ListenerPlace;
using Platform::Sound::PlaceSound;
using Platform::Sound::SoundPlace;

SoundPlace At(float x, float y, float z, float nearest = 10.0f, float farthest = 1000.0f) {
  SoundPlace place;
  place.position = {x, y, z};
  place.nearest = nearest;
  place.farthest = farthest;
  return place;
}

// Inside the near distance the gain is 1; beyond it, near distance over distance, so 10 / 20 =
// 0.5. The ear away from the sound loses the sideways share: at (20, 0, 20) the distance is 28.28,
// the gain 0.3536, and the left ear keeps 1 - 0.7071 of it.
TEST(SoundPlacement, NearerIsLouderAndTheSideDecidesTheEar) {
  struct Case {
    const char* what;
    SoundPlace sound;
    float left, right;
  };
  // A NaN gain would fail EXPECT_NEAR, so the last row demands real silence for a position that is
  // not a number.
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"ahead within the near distance", At(0, 0, 5), 1.0f, 1.0f},
      {"ahead at twice the near distance", At(0, 0, 20), 0.5f, 0.5f},
      {"ahead at ten times it", At(0, 0, 100), 0.1f, 0.1f},
      {"past the far distance", At(0, 0, 1001), 0.0f, 0.0f},
      {"to the right", At(5, 0, 0), 0.0f, 1.0f},
      {"to the left", At(-5, 0, 0), 1.0f, 0.0f},
      {"behind", At(0, 0, -5), 1.0f, 1.0f},
      {"ahead and to the right, far", At(20, 0, 20), 0.3536f * (1 - 0.7071f), 0.3536f},
      {"on the listener", At(0, 0, 0), 1.0f, 1.0f},
      {"nowhere", At(kNaN, 0, 0), 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const auto gains = PlaceSound(c.sound, ListenerPlace{});
    EXPECT_NEAR(gains.left, c.left, 1e-3) << c.what;
    EXPECT_NEAR(gains.right, c.right, 1e-3) << c.what;
  }
}

TEST(SoundPlacement, TheListenersTurnAndPlaceMoveTheSound) {
  ListenerPlace facingRight;
  facingRight.front = {1, 0, 0};
  // Ahead of a listener turned right: heard in the middle; what was ahead is now on the left.
  EXPECT_NEAR(PlaceSound(At(5, 0, 0), facingRight).left, 1.0f, 1e-5);
  EXPECT_NEAR(PlaceSound(At(5, 0, 0), facingRight).right, 1.0f, 1e-5);
  EXPECT_NEAR(PlaceSound(At(0, 0, 5), facingRight).right, 0.0f, 1e-5);
  ListenerPlace moved;
  moved.position = {100, 0, 0};
  // The sound is 40 from the moved listener, hence 10 / 40 = 0.25; measured from the origin it
  // would be fainter.
  EXPECT_NEAR(PlaceSound(At(100, 0, 40), moved).left, 0.25f, 1e-5);
}

TEST(SoundPlacement, AConeFacingAwayGivesItsOuterVolume) {
  SoundPlace sound = At(0, 0, 5);
  // Cone angles are full widths, so the edges lie 45 and 90 degrees off the facing direction.
  // Between them the volume slides evenly: 67.5 degrees is half way from 1 to 0.2, which is 0.6.
  sound.innerCone = 90;
  sound.outerCone = 180;
  sound.outerVolume = 0.2f;
  sound.facing = {0, 0, -1};  // at the listener
  EXPECT_NEAR(PlaceSound(sound, ListenerPlace{}).left, 1.0f, 1e-5);
  sound.facing = {0, 0, 1};  // away
  EXPECT_NEAR(PlaceSound(sound, ListenerPlace{}).left, 0.2f, 1e-5);
  sound.facing = {1, 0, -1};  // 45 degrees off: at the inner cone's edge
  EXPECT_NEAR(PlaceSound(sound, ListenerPlace{}).left, 1.0f, 1e-4);
  sound.facing = {1, 0, -0.4142f};  // 67.5 degrees: half way to the outer edge
  EXPECT_NEAR(PlaceSound(sound, ListenerPlace{}).left, 0.6f, 1e-3);
}

}  // namespace

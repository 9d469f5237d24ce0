/*
 * Works out on the flat x/z plane where one shot ends and whether it drops: a ball already at the
 * hole goes onto the pin, and otherwise a scattered share of the distance gives a landing point
 * whose gap to the pin is measured again.
 */
#include "Engine/LeastShot.h"

#include <algorithm>
#include <cmath>

#include "model/Random.h"

namespace Engine {

namespace {

constexpr float kLongestShot = 260.0f * 36.0f;
constexpr float kApproachDistance = 120.0f * 36.0f;
// The share of the way a full shot and an approach or putt cover.
constexpr float kFullShare = 0.75f;
constexpr float kShortShare = 0.9f;
constexpr float kScatter = 0.08f;
// A ball that stops this near the pin drops into the cup.
constexpr float kHoleRadius = 18.0f;

float Signed(Random& random) { return static_cast<float>(random.GeneratePositive()) / 1073741823.5f - 1.0f; }

}  // namespace

LeastShotResult LeastShot(const Position& ball, const APosition& pin, Random& random) {
  const float dx = pin.x - ball.x;
  const float dz = pin.z - ball.z;
  const float distance = std::hypot(dx, dz);
  LeastShotResult result;
  result.ball = ball;
  if (distance <= kHoleRadius) {
    result.ball.UpdatePosition(pin);
    result.ball.SetAttribute(LIE_IN_THE_HOLE);
    result.holed = true;
    return result;
  }
  const float share = distance > kApproachDistance ? kFullShare : kShortShare;
  // At 4000 from the pin the share is 0.9, so a zero draw travels 3600. This draw comes before the
  // one across; swapping them changes what a seed gives.
  const float travel = std::min(distance * (share + kScatter * Signed(random)), kLongestShot);
  const float across = travel * kScatter * Signed(random);
  // The early return leaves distance above 18, so neither division is by zero.
  const float ux = dx / distance;
  const float uz = dz / distance;
  const APosition landed(ball.x + ux * travel - uz * across, ball.y, ball.z + uz * travel + ux * across);
  result.ball.UpdatePosition(landed);
  if (std::hypot(pin.x - landed.x, pin.z - landed.z) <= kHoleRadius) {
    result.ball.SetAttribute(LIE_IN_THE_HOLE);
    result.holed = true;
  }
  return result;
}

}  // namespace Engine

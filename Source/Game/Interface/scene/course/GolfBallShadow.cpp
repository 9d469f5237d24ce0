/*
 * Keeps the ball's shadow on the ground under the ball. GolfBallShadowAnimate places and scales
 * it, and passes the in-flight state to its GolfBallShadowFrame, which draws it fainter while that
 * is set.
 */
#include "scene/course/GolfBallShadow.h"

#include "Engine/Ground.h"
#include "model/device/Render3D.h"

GolfBallShadowFrame::GolfBallShadowFrame(CachableTextureC* texture) : TextureFrame3D(texture) { SetupPoints(); }

GolfBallShadowFrame::~GolfBallShadowFrame() = default;

CRect& GolfBallShadowFrame::Draw(Animator*) {
  ScopedDrawLabel label("ball shadow");
  return DrawWithOpacity(mBallFlight ? GetFade() * 0.5f : GetFade());
}

void GolfBallShadowFrame::SetupPoints() { SetSquare(kBallSize); }

GolfBallShadowAnimate::GolfBallShadowAnimate(CachableTextureC* texture)
    : TerrainSlopeAnimate(new GolfBallShadowFrame(texture)) {
  // 1.68 times 1.2 makes the shadow about 2.02 wide.
  GetShadowFrame()->ScaleXZ(1.2f, 1.2f);
  SetSortOrder(12);
  // Its ball owns it: the animator must never delete it.
  AutoDelete(false);
}

GolfBallShadowAnimate::~GolfBallShadowAnimate() = default;

void GolfBallShadowAnimate::ScaleShadow(float x, float z) {
  GetShadowFrame()->ScaleXZ(x, z);
  Touch(true);
}

void GolfBallShadowAnimate::BallFlight(bool inFlight) {
  GetShadowFrame()->BallFlight(inFlight);
  Touch(true);
}

void GolfBallShadowAnimate::FollowBall(const APosition& ball, float groundIfUnknown) {
  float ground = groundIfUnknown;
  // The height is preset, so the given one stands where the lookup finds no ground.
  Engine::GroundHeightAt(ball.x, ball.z, &ground);
  MoveAnim(APosition(ball.x, ground, ball.z));
}

GolfBallShadowFrame* GolfBallShadowAnimate::GetShadowFrame() const {
  // The cast holds because the constructor hands the base a GolfBallShadowFrame.
  return static_cast<GolfBallShadowFrame*>(GetSlopeFrame());
}

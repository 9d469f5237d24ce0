#pragma once
// The ball's shadow: a picture on the ground right below the ball, a little wider than the ball,
// drawn fainter while the ball is in the air.
#include "model/course/APosition.h"
#include "scene/course/TerrainSlopeAnimate.h"
#include "scene/course/TextureFrame3D.h"

class GolfBallShadowFrame : public TextureFrame3D {
 public:
  // The ball's width in world units, the shadow's size before scaling.
  static constexpr float kBallSize = 1.68f;

  explicit GolfBallShadowFrame(CachableTextureC* texture);
  GolfBallShadowFrame(const GolfBallShadowFrame&) = default;
  GolfBallShadowFrame& operator=(const GolfBallShadowFrame&) = default;
  ~GolfBallShadowFrame() override;

  void BallFlight(bool inFlight) { mBallFlight = inFlight; }
  bool IsBallFlight() const { return mBallFlight; }

  // Half as strong while the ball flies.
  CRect& Draw(Animator* animator) override;

 protected:
  void SetupPoints() override;

 private:
  bool mBallFlight = false;
};

class GolfBallShadowAnimate : public TerrainSlopeAnimate {
 public:
  // Makes its own shadow frame on the picture (not owned), scaled 1.2 in x and z, drawn in layer 12.
  explicit GolfBallShadowAnimate(CachableTextureC* texture);
  GolfBallShadowAnimate(const GolfBallShadowAnimate&) = default;
  GolfBallShadowAnimate& operator=(const GolfBallShadowAnimate&) = default;
  ~GolfBallShadowAnimate() override;

  void ScaleShadow(float x, float z);
  void BallFlight(bool inFlight);
  // Lies on the ground below the ball: the loaded course's ground, or the given height where no
  // course ground is known.
  void FollowBall(const APosition& ball, float groundIfUnknown);
  GolfBallShadowFrame* GetShadowFrame() const;
};

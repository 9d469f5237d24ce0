#pragma once
// The pin flag: a pole standing in the hole with a cloth that waves with the wind. The cloth is a
// grid of points worked out from the wind and the time since the flag started, and nothing else,
// so every run shows the same flag at the same time. It casts its shadow into the course's shadow
// map from the sun (without one, the cloth's outline lies straight below it on the ground). A
// ball that hits the pole sets the flag shaking for a moment. Drawn in the 3-D scene: the pole
// and shadow as lines, the cloth as a lit face with its outline.
#include <cstdint>

#include "model/course/APosition.h"
#include "model/players/BallFlight.h"
#include "scene/frames/Animation.h"

// The flag's shadow: the cloth's outline laid on the ground.
class WorldLines;

struct Flag1Shadow {
  static constexpr int kPoints = 4;
  APosition outline[kPoints];
};

class WavingFlag2 : public Animation, public CollidableObjectC {
 public:
  bool IsOnCourse() override { return true; }
  static constexpr int kColumns = 9;  // cloth points along the flag, from the pole out
  static constexpr int kRows = 5;     // cloth points down the flag
  static constexpr float kPoleHeight = 84.0f;
  static constexpr float kPoleRadius = 0.5f;
  static constexpr float kClothWidth = 20.0f;
  static constexpr float kClothHeight = 14.0f;
  static constexpr DWORD kShakeMs = 1000;
  // The wind at which the cloth stands straight out.
  static constexpr float kFullWind = 30.0f;

  // The pin in the hole at the origin, no wind.
  WavingFlag2();
  WavingFlag2(const WavingFlag2& other);
  WavingFlag2& operator=(const WavingFlag2& other);
  ~WavingFlag2() override;

  bool ForceNextFrame() override { return true; }

  using AnimFrame::Move;
  bool Move(const APosition& position) override;
  CRect& Draw(Animator* animator) override;

  // The pole's hit test: within the radius of the pole, between the hole and the pole's top,
  // while the pin is in the hole.
  void DetectObjectCollision(CollisionInfoS& info) override;
  void HandleObjectCollision(CollisionInfoS& info) override;

  bool IsPinInHole() const { return mPinOut == 0; }
  void PutInPin() { mPinOut = 0; }
  void TakeOutPin() { mPinOut = 1; }
  Flag1Shadow* GetFlagShadowPtr() const { return mShadow; }

  // Stands in the hole at the point (null: stays).
  void SetPos(const APosition* position);
  const APosition& GetPos() const { return mPosition; }
  // Sets the flag at once to the size against its normal size (a far camera shows a larger flag),
  // from where it goes back to its normal size by itself over kScaleBackMs, slowing as it comes:
  // about as long as a camera takes to come to the flag. A size that is not above 0 or not finite
  // is refused.
  void ScaleUpAndDown(float scale);
  static constexpr std::int64_t kScaleBackMs = 1200;
  // The size the flag stands at now.
  float GetScale() const { return mScale; }
  // Where the wind blows to (radians about the vertical axis, 0 along z) and its strength.
  void SetWind(float direction, float speed);

  // The cloth point (column from the pole, row from the top) as the last step left it.
  const APosition& GetClothPoint(int column, int row) const;
  APosition GetPoleTop() const;

 protected:
  bool NextFrame(float t) override;

 private:
  void Shape(std::int64_t ms);
  void DrawCloth(WorldLines& lines) const;
  // Lays the pole's and the cloth's shadow into the course's shadow map; false when none is laid.
  bool CastShadow() const;
  std::int64_t Elapsed() const;
  // The size on the way back from the last ScaleUpAndDown at the animation clock's time.
  float ScaleAt(std::uint64_t now) const;

  APosition mPosition;
  float mScale = 1.0f;
  float mScaledTo = 1.0f;
  std::uint64_t mScaledAt = 0;  // the animation clock at the last ScaleUpAndDown
  float mWindDirection = 0.0f;
  float mWindSpeed = 0.0f;
  std::int64_t mHitAt = -1;  // the flag's time of the last hit on the pole; -1 none
  BYTE mPinOut = 0;
  APosition mCloth[kColumns][kRows];
  Flag1Shadow* mShadow;
};

#pragma once
// A small burst of particles (sand, spray) thrown up from a point: each particle flies off in a
// direction the seed decides and falls back, fading until the burst's time is over. The same seed
// gives the same burst. Each particle is drawn as a puff facing the camera, in the 3-D scene;
// done when its time is over (and then, by default, deleted by its animator).
#include <vector>

#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "scene/frames/Animation.h"

class Particle1Manager : public Animation {
 public:
  bool IsOnCourse() override { return true; }
  // What the burst throws up: its puffs' colour and size.
  enum class Kind { Sand, Water };

  static constexpr int kMaxParticles = 64;
  static constexpr float kSandPuff = 5.0f;  // inches across
  static constexpr float kWaterPuff = 10.0f;
  static constexpr float kSpeed = 60.0f;     // world units a second
  static constexpr float kGravity = 120.0f;  // world units a second, a second

  // A burst of count particles (held to 1 to kMaxParticles) lasting the time in milliseconds
  // (at least 1).
  Particle1Manager(const APosition& origin, unsigned seed, int count = 16, DWORD milliseconds = 1000);
  Particle1Manager(const Particle1Manager&) = default;
  Particle1Manager& operator=(const Particle1Manager&) = default;
  ~Particle1Manager() override;

  bool Done() override;
  bool ForceNextFrame() override { return true; }

  using AnimFrame::Move;
  bool Move(const APosition& position) override;
  CRect& Draw(Animator* animator) override;

  void SetKind(Kind kind) { mKind = kind; }
  Kind GetKind() const { return mKind; }
  int GetCount() const { return static_cast<int>(mVelocities.size()); }
  // Where a particle is a time after the burst began.
  APosition ParticleAt(int index, float seconds) const;
  const APosition& GetOrigin() const { return mOrigin; }
  float GetShare() const { return mShare; }

 protected:
  bool NextFrame(float t) override;

 private:
  APosition mOrigin;
  DWORD mMilliseconds;
  float mShare = 0.0f;  // of the burst's time gone, 0 to 1
  Kind mKind = Kind::Sand;
  std::vector<APosition> mVelocities;
};

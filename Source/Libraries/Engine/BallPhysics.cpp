#include "Engine/BallPhysics.h"

#include <algorithm>
#include <cmath>

#include "Engine/ShotGround.h"
#include "model/course/Position.h"
#include "model/players/BallFlight.h"

namespace Engine {

namespace {

// The ball and the air, as published for a dimpled ball.
constexpr float kMass = 0.04593f;
constexpr float kRadius = 0.04267f / 2.0f;
constexpr float kArea = 3.14159265f * kRadius * kRadius;
constexpr float kAirDensity = 1.225f;
constexpr float kDrag = 0.25f;
constexpr float kGravity = 9.81f;
// Spin dies away by about 4 % a second in the air.
constexpr float kSpinDecay = 0.04f;
constexpr float kStep = 0.01f;
constexpr DWORD kStepMs = 10;
// No ball is in play longer than this.
constexpr int kMaxSteps = 60 * 100;
// A bounce slower than this into the ground turns into a roll.
constexpr float kRollOnset = 1.2f;
// Slopes are read over this span either side (inches).
constexpr float kSlopeSpan = 12.0f;
// The share of the ball's spin speed at its rim that a bounce takes off its speed along the ground.
constexpr float kSpinBite = 0.45f;
constexpr float kRpmToRadians = 2.0f * 3.14159265f / 60.0f;
// The flagstick: seven feet tall, half an inch thick; a ball meeting it slower than this
// (metres per second, across the ground) drops, a faster one comes off with this share of its speed.
constexpr float kFlagstickHeight = 2.13f;
constexpr float kFlagstickRadius = 0.0064f;
constexpr float kFlagstickStopSpeed = 3.0f;
constexpr float kFlagstickRestitution = 0.3f;

struct Vec {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec a) { return std::sqrt(Dot(a, a)); }

// Published lift of a spinning dimpled ball against the spin factor r*w/v.
float LiftCoefficient(float spinFactor) {
  const float s = std::min(spinFactor, 0.3f);
  return 1.99f * s - 3.25f * s * s;
}

// The ball's slowing in the air, in metres per second squared; w is the spin's length.
// Kept inline: called twice a step, its arguments passed in registers cost as much as its sums.
[[gnu::always_inline]] inline Vec AirAcceleration(Vec velocity, Vec spin, float w, Vec wind) {
  const Vec air = velocity - wind;
  const float speed = Length(air);
  Vec a{0.0f, -kGravity, 0.0f};
  if (speed < 1e-4f) return a;
  const float k = 0.5f * kAirDensity * kArea / kMass;
  a = a - air * (k * kDrag * speed);
  if (w > 1e-4f) {
    const Vec side = Cross(spin, air);
    const float sideLength = Length(side);
    if (sideLength > 1e-6f) a = a + side * (k * LiftCoefficient(kRadius * w / speed) * speed * speed / sideLength);
  }
  return a;
}

Vec InMetres(const APosition& p) { return {p.x / kInchesPerMetre, p.y / kInchesPerMetre, p.z / kInchesPerMetre}; }
APosition InInches(Vec p) { return APosition(p.x * kInchesPerMetre, p.y * kInchesPerMetre, p.z * kInchesPerMetre); }

class Ball {
 public:
  Ball(const ShotGround& ground, const APosition* cup, CBallFlight* path) : mGround(ground), mCup(cup), mPath(path) {}

  BallRest Play(const APosition& start, const Launch& launch, const WindVector& wind) {
    mStart = start;
    mPosition = InMetres(start);
    mPosition.y = GroundAt(mPosition);
    const float ce = std::cos(launch.elevation);
    const Vec along{std::sin(launch.heading), 0.0f, std::cos(launch.heading)};
    mVelocity = Vec{along.x * ce, std::sin(launch.elevation), along.z * ce} * launch.speed;
    mSpin = Cross(along, Vec{0.0f, 1.0f, 0.0f}) * (launch.backspin * kRpmToRadians) +
            Vec{0.0f, 1.0f, 0.0f} * (launch.sidespin * kRpmToRadians);
    mWind = Vec{wind.x, 0.0f, wind.z};
    // The ground's highest point with a margin over its rounding, and the cup's place, are read once.
    constexpr float kHeightRounding = 1.0f;
    mHighest = (mGround.Highest() + kHeightRounding) / kInchesPerMetre;
    if (mCup) {
      mCupAt = InMetres(*mCup);
      mCupBase = GroundAt(mCupAt);
    }
    if (mPath) mPath->BallFlightPath()->RemoveAll();
    Sample();
    mRolling = launch.elevation <= 0.0f;
    if (mRolling) mVelocity.y = 0.0f;
    for (int step = 0; step < kMaxSteps && !mResting; ++step) {
      if (mRolling) {
        Roll();
      } else {
        Fly();
      }
      mTime += kStepMs;
      Sample();
    }
    BallRest rest;
    rest.position = InInches(mPosition);
    rest.holed = mHoled;
    rest.lie = mHoled ? DWORD{LIE_IN_THE_HOLE} : LieAt(mPosition);
    rest.carry = mLanded ? mCarry : std::hypot(rest.position.x - start.x, rest.position.z - start.z);
    rest.timeMs = mTime;
    return rest;
  }

 private:
  float GroundAt(Vec p) const { return mGround.Height(p.x * kInchesPerMetre, p.z * kInchesPerMetre) / kInchesPerMetre; }
  DWORD LieAt(Vec p) const { return mGround.Lie(p.x * kInchesPerMetre, p.z * kInchesPerMetre); }
  // The rise of the ground per unit along x and z.
  void Slope(Vec p, float& gx, float& gz) const {
    const float x = p.x * kInchesPerMetre;
    const float z = p.z * kInchesPerMetre;
    gx = (mGround.Height(x + kSlopeSpan, z) - mGround.Height(x - kSlopeSpan, z)) / (2.0f * kSlopeSpan);
    gz = (mGround.Height(x, z + kSlopeSpan) - mGround.Height(x, z - kSlopeSpan)) / (2.0f * kSlopeSpan);
  }
  static bool Stops(DWORD lie) { return (lie & (LIE_WATER | LIE_OUT_OF_BOUNDS)) != 0; }

  void Sample() {
    if (mPath) mPath->AddSample(InInches(mPosition), mTime);
  }

  void Fly() {
    // Midpoint step: steady for the 10 ms steps of a golf shot.
    const float w = Length(mSpin);
    const Vec a1 = AirAcceleration(mVelocity, mSpin, w, mWind);
    const Vec midVelocity = mVelocity + a1 * (0.5f * kStep);
    const Vec a2 = AirAcceleration(midVelocity, mSpin, w, mWind);
    const Vec from = mPosition;
    mPosition = mPosition + midVelocity * kStep;
    mVelocity = mVelocity + a2 * kStep;
    mSpin = mSpin * (1.0f - kSpinDecay * kStep);
    if (MeetsFlagstick(from)) return;
    if (mPosition.y > mHighest) return;
    const float ground = GroundAt(mPosition);
    if (mPosition.y > ground) return;
    mPosition.y = ground;
    // Coming down into the cup, from a shot or a hop, slowly enough: it drops.
    if (mCup && OverCup(from, mPosition) && std::hypot(mVelocity.x, mVelocity.z) < kCupFromAirSpeed) {
      DropIntoCup();
      return;
    }
    if (!mLanded) {
      mLanded = true;
      const APosition here = InInches(mPosition);
      mCarry = std::hypot(here.x - mStart.x, here.z - mStart.z);
    }
    Bounce();
  }

  // The grass under the ball and the slope there; false (the ball rests) in water or out of bounds.
  bool GroundUnder(SurfaceFeel& feel, float& gx, float& gz) {
    const DWORD lie = LieAt(mPosition);
    if (Stops(lie)) {
      mResting = true;
      return false;
    }
    feel = FeelOf(lie);
    Slope(mPosition, gx, gz);
    return true;
  }

  void Bounce() {
    SurfaceFeel feel;
    float gx, gz;
    if (!GroundUnder(feel, gx, gz)) return;
    Vec normal{-gx, 1.0f, -gz};
    normal = normal * (1.0f / Length(normal));
    const float into = Dot(mVelocity, normal);
    const Vec along = mVelocity - normal * into;
    const float out = -into * feel.restitution;
    // Backspin bites: the ball keeps less of its speed along the ground.
    const float alongSpeed = Length(along);
    const float kept = alongSpeed * (1.0f - feel.grip);
    const float bite = std::min(kept, kSpinBite * kRadius * Length(mSpin));
    const Vec alongAfter = alongSpeed > 1e-6f ? along * ((kept - bite) / alongSpeed) : along;
    mVelocity = alongAfter + normal * std::max(out, 0.0f);
    mSpin = mSpin * 0.5f;
    if (out < kRollOnset) {
      mRolling = true;
      mVelocity.y = 0.0f;
    }
  }

  void Roll() {
    SurfaceFeel feel;
    float gx, gz;
    if (!GroundUnder(feel, gx, gz)) return;
    const float pullX = -kGravity * gx;
    const float pullZ = -kGravity * gz;
    const float speed = std::hypot(mVelocity.x, mVelocity.z);
    if (speed < feel.rolling * kStep) {
      // Too slow to go on: it stays unless the slope is steeper than the grass holds.
      if (std::hypot(pullX, pullZ) <= feel.rolling) {
        mResting = true;
        return;
      }
      mVelocity.x += pullX * kStep;
      mVelocity.z += pullZ * kStep;
    } else {
      const float slow = feel.rolling / speed;
      mVelocity.x += (pullX - mVelocity.x * slow) * kStep;
      mVelocity.z += (pullZ - mVelocity.z * slow) * kStep;
    }
    const Vec from = mPosition;
    mPosition.x += mVelocity.x * kStep;
    mPosition.z += mVelocity.z * kStep;
    mPosition.y = GroundAt(mPosition);
    if (mCup && OverCup(from, mPosition) && std::hypot(mVelocity.x, mVelocity.z) < kCupCaptureSpeed) DropIntoCup();
  }

  void DropIntoCup() {
    mPosition = Vec{mCupAt.x, mCupBase, mCupAt.z};
    mHoled = true;
    mResting = true;
  }

  // The flagstick stands in the cup: a ball in the air that meets it below its top drops into
  // the cup when slow, and is thrown back off it, most of its speed gone, when fast.
  bool MeetsFlagstick(Vec from) {
    if (!mCup) return false;
    const Vec cup = mCupAt;
    if (std::min(from.y, mPosition.y) - mCupBase > kFlagstickHeight) return false;
    const float reach = kFlagstickRadius + kRadius;
    if (!PassesWithin(from, mPosition, cup, reach)) return false;
    const float speed = std::hypot(mVelocity.x, mVelocity.z);
    if (speed < kFlagstickStopSpeed) {
      DropIntoCup();
      return true;
    }
    // Off the stick along the line from its centre to the ball (straight back for a dead-centre hit).
    float nx = from.x - cup.x;
    float nz = from.z - cup.z;
    const float away = std::hypot(nx, nz);
    if (away > 1e-6f) {
      nx /= away;
      nz /= away;
    } else {
      nx = -mVelocity.x / speed;
      nz = -mVelocity.z / speed;
    }
    const float into = mVelocity.x * nx + mVelocity.z * nz;
    if (into < 0.0f) {
      mVelocity.x = (mVelocity.x - 2.0f * into * nx) * kFlagstickRestitution;
      mVelocity.z = (mVelocity.z - 2.0f * into * nz) * kFlagstickRestitution;
    }
    mPosition.x = cup.x + nx * reach;
    mPosition.z = cup.z + nz * reach;
    return false;
  }

  // Whether the step from a to b passes within reach of a point, across the ground.
  static bool PassesWithin(Vec a, Vec b, Vec point, float reach) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    float t = 0.0f;
    if (length2 > 0.0f) t = std::clamp(((point.x - a.x) * dx + (point.z - a.z) * dz) / length2, 0.0f, 1.0f);
    const float nearX = a.x + dx * t - point.x;
    const float nearZ = a.z + dz * t - point.z;
    return nearX * nearX + nearZ * nearZ <= reach * reach;
  }

  // Whether the step from a to b passes over the cup.
  bool OverCup(Vec a, Vec b) const { return PassesWithin(a, b, mCupAt, kCupDiameter / 2.0f / kInchesPerMetre); }

  const ShotGround& mGround;
  const APosition* mCup;
  CBallFlight* mPath;
  APosition mStart;
  Vec mPosition, mVelocity, mSpin, mWind;
  float mHighest = 0.0f;  // metres
  Vec mCupAt;
  float mCupBase = 0.0f;
  DWORD mTime = 0;
  bool mRolling = false;
  bool mResting = false;
  bool mLanded = false;
  bool mHoled = false;
  float mCarry = 0.0f;
};

}  // namespace

SurfaceFeel FeelOf(DWORD lie) {
  if (lie & LIE_GREEN) return {0.25f, 0.55f, 0.55f};
  if (lie & LIE_FRINGE) return {0.30f, 0.45f, 1.1f};
  if (lie & (LIE_FAIRWAY | LIE_TEE_BOX)) return {0.30f, 0.30f, 2.4f};
  if (lie & LIE_BUNKER) return {0.05f, 0.85f, 8.0f};
  // Rough and anything else.
  return {0.15f, 0.65f, 5.0f};
}

BallRest PlayBall(const APosition& start, const Launch& launch, const WindVector& wind, const ShotGround& ground,
                  const APosition* cup, CBallFlight* path) {
  Ball ball(ground, cup, path);
  return ball.Play(start, launch, wind);
}

}  // namespace Engine

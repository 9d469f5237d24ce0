#pragma once
// The ball on the animator: it stands at a position, or plays its flight (a CBallFlight, not
// owned) on the frame clock from the moment it is struck until the flight's last sample, where it
// comes to rest and is done. Its shadow follows it on the ground; the ball makes the shadow,
// owns it, and places it on the ball's animator with itself. The animator never deletes a ball.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/course/APosition.h"
#include "model/course/Position.h"
#include "scene/course/TextureFrame3D.h"
#include "scene/frames/Animate.h"

class CBallFlight;
class CachableTextureC;
class GolfBallShadowAnimate;
class Particle1Manager;

// The ball's picture on the course: a square the ball's width, centred on the ball, drawn no
// smaller on the screen than the machine's ball size asks (BallSize: 0 the true size; n at least
// n + 1 pixels across, the true size wherever that is larger), so a ball far off or in flight can
// be followed. While the machine's tracer is on, the ball's trail is drawn behind it.
class GolfBallFrame : public TextureFrame3D {
 public:
  static constexpr int kTrailSize = 31;
  // The largest ball size taken: a ball of 16 pixels can be followed across any screen.
  static constexpr unsigned kLargestBallSize = 15;
  // The tracer: its colour, strongest at the ball and fading to its start.
  static constexpr COLORREF kTracerColor = 0x005AD6FF;
  static constexpr float kTracerNearAlpha = 0.9f;
  static constexpr float kTracerFarAlpha = 0.15f;

  explicit GolfBallFrame(CachableTextureC* texture);
  GolfBallFrame(const GolfBallFrame&) = default;
  GolfBallFrame& operator=(const GolfBallFrame&) = default;
  ~GolfBallFrame() override;

  // The fewest pixels across a ball of that BallSize is drawn with (0: its true size).
  static int LeastPixelsFor(unsigned ballSize);
  // The points of the trail, oldest first (at most kTrailSize).
  void SetTrail(const APosition* points, int count);
  int GetTrailCount() const { return mTrailCount; }

  CRect& Draw(Animator* animator) override;

 protected:
  void SetupPoints() override;
  // A ball looks round from every side.
  bool FacesCamera() const override { return true; }

 private:
  void DrawTracer(float opacity);

  APosition mTrail[kTrailSize];
  int mTrailCount = 0;
  // A full trail keeps every other point, and from then on takes every `mTrailStride`th frame.
  int mTrailStride = 1;
  int mTrailSkipped = 0;
};

class BallAnimate : public Animate {
 public:
  // The ball is drawn over its shadow.
  static constexpr SortOrder kBallLayer = 13;
  // The points of a flight the ball keeps: the whole flight from the strike, ever more thinly as
  // it goes on.
  static constexpr int kTrailSize = GolfBallFrame::kTrailSize;
  // A burst of sand or spray: its particles and time (milliseconds).
  static constexpr int kBurstParticles = 24;
  static constexpr DWORD kBurstMs = 900;
  // Within this height of the ground (inches) a flying ball meets it.
  static constexpr float kTouchHeight = 1.0f;

  // The pictures of the ball and its shadow (not owned; null draws nothing). The ball stands at
  // the origin, out of play, and is done.
  explicit BallAnimate(CachableTextureC* ballTexture = nullptr, CachableTextureC* shadowTexture = nullptr);
  // A copy has its own frame and shadow, stands on no animator and plays the same flight.
  BallAnimate(const BallAnimate& other);
  BallAnimate& operator=(const BallAnimate& other);
  ~BallAnimate() override;

  void AddTo(Animator* animator) override;
  void RemoveFrom(Animator* animator) override;
  bool InUse() override;
  bool Done() override { return mDone; }
  // Forcing a flying ball done ends its flight at the flight's last sample.
  bool ForceDone(bool done) override;
  bool AutoDelete() override { return false; }
  // The animator never deletes a ball: the ball and its shadow are taken off it instead.
  void ForceAutoDelete() override;

  // Stands at the position, at rest and in play; a flight ends where it is.
  virtual void BallMove(const Position* position);
  virtual bool BallInFlight() { return mInFlight; }
  virtual bool BallIsHidden() { return IsHidden(); }
  virtual bool BallInPlay() { return mInPlay; }
  virtual bool BallIsOnTee() { return mOnTee; }
  // The ball's turn about its axes in radians; the picture turns with the y turn.
  virtual void BallRotate(float x, float y, float z);
  // The club meets the ball: it flies from that sample of its flight on. Nothing without a
  // flight or for a sample outside it.
  virtual void BallAtImpact(int sample);

  // The flight the ball plays (not owned); the ball rests at its first sample until struck.
  void SetFlight(const CBallFlight* flight);
  // A struck ball leaves its place at that time of the frame clock (the flight's time 0), not
  // before: the club reaches it then.
  void LaunchAt(std::uint64_t ms) { mStrikeTime = static_cast<std::int64_t>(ms); }
  const CBallFlight* GetFlight() const { return mFlight; }
  // Team shot selection shows which balls are to choose from.
  void MarkBall(bool marked) { mMarked = marked; }
  bool IsMarked() const { return mMarked; }
  // Out of play and hidden, with its shadow.
  void PickupBall();
  // Back in play where it was, shown with its shadow.
  void PlaceBall();
  void SetOnTee(bool onTee) { mOnTee = onTee; }

  GolfBallShadowAnimate* GetShadow() const { return mShadow; }
  const Position& GetBallPosition() const { return mPosition; }
  const APosition& GetRotation() const { return mRotation; }
  // The points of the flight so far from the strike, oldest first, at most kTrailSize; kept until
  // the next strike or until the ball is placed elsewhere.
  int GetTrailCount() const { return mTrailCount; }
  const APosition& GetTrailPoint(int index) const { return mTrail[index]; }
  // The seed of a burst thrown up at `point`: the same place throws up the same burst, anywhere
  // on a course however far from its middle.
  static unsigned BurstSeed(const APosition& point);

 protected:
  bool NextFrame(float t) override;

 private:
  // Where the ball leaves or first meets a bunker or water, sand or spray flies up (on the ball's
  // animator; the ball keeps the burst until it is over).
  void Splash(const APosition& point);
  void MoveTo(const APosition& point);
  void Rest(const APosition& point);
  void AddTrailPoint(const APosition& point);
  void ClearTrail();
  void CopyState(const BallAnimate& other);

  Position mPosition;
  bool mInFlight = false;
  bool mInPlay = false;
  bool mDone = true;
  bool mOnTee = false;
  const CBallFlight* mFlight = nullptr;
  GolfBallShadowAnimate* mShadow;
  std::int64_t mStrikeTime = 0;  // the frame clock's time of the flight's time 0
  APosition mTrail[kTrailSize];
  int mTrailCount = 0;
  // A full trail keeps every other point, and from then on takes every `mTrailStride`th frame.
  int mTrailStride = 1;
  int mTrailSkipped = 0;
  bool mMarked = false;
  APosition mRotation;
  bool mAirborne = false;  // the flight has left the ground
  bool mLanded = false;    // and met it again
  // A copy throws up bursts of its own.
  std::vector<std::unique_ptr<Particle1Manager>> mBursts;
};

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
// be followed; under a bright sky with a dark rim a pixel wide round it, so it shows against that
// sky as against the grass. It takes the course's light, and no haze: it is to be followed however
// far it flies.
// While the machine's tracer is on, the ball's trail through the air is drawn behind it in the
// scene: a band of a few pixels, a bright warm core in a dark edge, unlike the pale rain.
class GolfBallFrame : public TextureFrame3D {
 public:
  static constexpr int kTrailSize = 31;
  // The largest ball size taken: a ball of 16 pixels can be followed across any screen.
  static constexpr unsigned kLargestBallSize = 15;
  // The tracer's core and edge, and their widths in pixels; the ball's rim.
  static constexpr DWORD kTracerCore = 0xFFFFDC50u;
  static constexpr DWORD kTracerEdge = 0xFF100A04u;
  static constexpr float kTracerCoreWidth = 2.0f;
  static constexpr float kTracerEdgeWidth = 5.0f;
  static constexpr COLORREF kBallRimColor = 0x00101418;
  // A whole pixel: half of one blended into a grey ring on a ball at its least size, too faint
  // against a blue sky.
  static constexpr float kRimPixels = 1.0f;
  static constexpr float kBallRimAlpha = 0.85f;

  explicit GolfBallFrame(CachableTextureC* texture);
  GolfBallFrame(const GolfBallFrame&) = default;
  GolfBallFrame& operator=(const GolfBallFrame&) = default;
  ~GolfBallFrame() override;

  // The fewest pixels across a ball of that BallSize is drawn with (0: its true size).
  static int LeastPixelsFor(unsigned ballSize);
  // The tracer stays this long after its ball comes to rest, then fades out over the next while.
  static constexpr DWORD kTracerHoldMs = 1500;
  static constexpr DWORD kTracerFadeMs = 500;

  // The points of the trail, oldest first (at most kTrailSize).
  void SetTrail(const APosition* points, int count);
  // Whether the trail is drawn (a flight through the air), whether its last piece runs on to the
  // ball (while it flies), and the frame clock's time the ball came to rest (-1 while it flies).
  void SetTracer(bool shown, bool toBall, std::int64_t restTime) {
    mTracerShown = shown;
    mTracerToBall = toBall;
    mTracerRestTime = restTime;
  }
  // The tracer's opacity at the frame clock's time: whole while the ball flies and kTracerHoldMs
  // after, then fading out; 0 when it is not drawn.
  float TracerOpacity(std::int64_t now) const;
  int GetTrailCount() const { return mTrailCount; }

  CRect& Draw(Animator* animator) override;

 protected:
  void SetupPoints() override;
  // A ball looks round from every side.
  bool FacesCamera() const override { return true; }

 private:
  void DrawTracer(float opacity);
  // The ball's rim: its square grown about its middle by that share of its width each side, drawn
  // in the rim's colour under it.
  void DrawRim(Animator* animator, float share);

  APosition mTrail[kTrailSize];
  int mTrailCount = 0;
  bool mTracerShown = false;
  bool mTracerToBall = false;
  std::int64_t mTracerRestTime = -1;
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
  static constexpr DWORD kTracerHoldMs = GolfBallFrame::kTracerHoldMs;
  static constexpr DWORD kTracerFadeMs = GolfBallFrame::kTracerFadeMs;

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
  // The points of the flight through the air so far, from the strike to where it first comes down
  // (its bounces and roll are left out: their zig-zag would only hide the line), oldest first, at
  // most kTrailSize. A flight that never leaves the ground (a putt) has a trail but no tracer. The
  // tracer is drawn while the ball flies and kTracerHoldMs after it rests, then fades out; the trail
  // goes when the next stroke is struck, when the ball is placed elsewhere, or when the round clears
  // it for the next golfer's address.
  int GetTrailCount() const { return mTrailCount; }
  const APosition& GetTrailPoint(int index) const { return mTrail[index]; }
  // A tracer shows at the frame clock's time.
  bool HasTracer() const;
  void ClearTracer() { ClearTrail(); }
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
  // The tracer as the flight stands handed to the frame, which fades it by the frame clock.
  void UpdateTracer();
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
  bool mAirborne = false;      // the flight has left the ground
  bool mLanded = false;        // and met it again
  std::int64_t mRestTime = 0;  // the frame clock's time the last flight ended
  // A copy throws up bursts of its own.
  std::vector<std::unique_ptr<Particle1Manager>> mBursts;
};

#pragma once
// A camera of the kernel: it follows a player, a game and a tee, and moves between views. A move
// (StartTransitions) runs on the program's clock: the camera's position along an approach path
// through the positions given, the point it looks at along a plain path to the target, both over
// the move's time. The camera is an animation so an animator can step it every frame (it always
// wants the next frame); any read through the camera command brings it up to the clock first.
// It is its own frame: drawn, it renders the loaded course as it sees it (with the golfers on it)
// into the animator's scene, under every picture of the displays.
#include <cstdint>
#include <numbers>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/settings/GameSettings.h"
#include "model/views/CameraTransition.h"
#include "scene/course/TransitionPath.h"
#include "scene/frames/Animation.h"

class PositionalObject;

class Camera : public Animation {
 public:
  // The course view lies under the displays' pictures, whatever order they came in.
  static constexpr SortOrder kViewOrder = -1;
  // The view's vertical field of view (radians).
  static constexpr float kFieldOfView = std::numbers::pi_v<float> / 4.0f;
  // How far above the ground a moving eye keeps (inches).
  static constexpr float kGroundClearance = 36.0f;

  // Camera ids name the kernel's letterbox record too.
  explicit Camera(int id);
  Camera(const Camera&) = default;
  Camera& operator=(const Camera&) = default;
  ~Camera() override;

  int GetId() const { return mId; }

  bool ForceNextFrame() override { return true; }
  // Renders the loaded course from where the camera stands towards what it looks at, into the
  // animator's open scene; the whole display is its rectangle. Nothing without a course's render.
  CRect& Draw(Animator* animator) override;

  int GetFollowingPlayer() const { return mFollowingPlayer; }
  void SetFollowingPlayer(int player) { mFollowingPlayer = player; }
  void SetFollowingGame(int game) { mFollowingGame = game; }
  int GetFollowingGame() const { return mFollowingGame; }
  void SetTeeType(TeeType tee) { mTeeType = tee; }
  TeeType GetTeeType() const { return mTeeType; }
  void Freeze(bool frozen) { mFrozen = frozen; }
  bool IsFrozen() const { return mFrozen; }
  // Whether the last step moved or turned the camera.
  bool IsViewChanged() const { return mViewChanged; }
  PositionalObject* GetAttachment() const { return mAttachment; }
  PositionalObject* GetTarget() const { return mTarget; }
  // The objects the camera stands by and looks at (not owned; null: none).
  void SetAttachment(PositionalObject* object) { mAttachment = object; }
  void SetTarget(PositionalObject* object) { mTarget = object; }
  const APosition* GetPosition() const { return &mPosition; }
  // The direction the camera looks in, of length 1.
  const APosition* GetOrientation() const { return &mOrientation; }
  float GetTerrainElevUnderCamera() const { return mTerrainElevUnderCamera; }
  // A camera placed by a move stands at an absolute location (its end), not on an attachment.
  bool IsAbsoluteLocation() const { return mAbsoluteLocationFlag; }
  APosition GetAbsoluteLocation() const { return mAbsoluteLocation; }
  void LimitCameraMovement(bool limit) { mLimitMovement = limit; }
  void Lock(bool locked) { mLocked = locked; }
  void SetFadeModeOverride(bool on) { mFadeModeOverride = on; }
  int GetSituation() const { return mSituation; }
  int GetAction() const { return mAction; }
  int GetResponse() const { return mResponse; }

  // The share of the view the letterbox bars cover now (the kernel's letterbox of this camera,
  // moving towards its amount over its time); 0 without a kernel or a letterbox.
  float GetLetterBoxAmount() const;
  // The cursor shown over the 3-D view.
  static HICON GetRenderCursor();

  // Stands at the position looking at the point, at once; a running move, a move waiting and a
  // chase end.
  void PlaceAt(const APosition& position, const APosition& lookAt);
  const APosition& GetLookAt() const { return mLookAt; }
  // Starts a move (see CameraTransition). False, the camera as it was, for no records, a count
  // below 1 or more records of one kind than a path holds.
  bool StartTransitions(const CameraTransition* records, int count);
  // The same move started at startMs of the program's clock (at once for a time come): until then
  // the camera stands as it is and counts as moving. A move of no time cuts to its end; the view
  // cut to is then held kCutHoldMs, counting as moving, so cuts never follow each other faster
  // than an eye takes them in. False as StartTransitions.
  bool StartTransitionsAt(const CameraTransition* records, int count, std::uint64_t startMs);
  static constexpr std::uint64_t kCutHoldMs = 500;
  // Follows the followed golfer's ball through its flight (the chase): it holds where it stands
  // until the ball leaves the club, comes over to the ball within blendMs, and then goes with it
  // from behind, along its way from the strike towards where it comes to rest and above it,
  // looking ahead past it; it settles behind the ball at rest. Nearer and lower for a short shot
  // (a putt is watched from a few yards with the cup ahead). A move or a place given later ends
  // it; asked again for the same flight it goes on as it was. False, nothing changed, without a
  // followed ball.
  bool Chase(DWORD blendMs);
  // Following a ball now.
  bool IsChasing() const { return mChase.on; }
  // How often the view has jumped: placed at once somewhere else, or a move that cut to its end
  // (a glide and the chase are no cuts).
  int GetCutCount() const { return mCutCount; }
  // How far behind and above the ball the chase keeps for a shot of that length (inches).
  static float ChaseBehind(float shotLength);
  static float ChaseAbove(float shotLength);
  // Brings the camera up to the program's clock; answers whether a move is still running (a move
  // waiting to start, a cut's hold and a chase coming over to its ball count).
  bool UpdateTransition();

 protected:
  bool NextFrame(float t) override;

 private:
  void SetView(const APosition& position, const APosition& lookAt);
  // Where the eye stands about what it looks at: distance, heading (about the vertical, 0 along
  // z towards x) and elevation above the point (radians).
  struct Orbit {
    float distance = 0.0f;
    float heading = 0.0f;
    float elevation = 0.0f;
  };
  static Orbit OrbitOf(const APosition& eye, const APosition& lookAt, const APosition& fallbackDirection);
  // The eye at the share of the way between the move's two orbits, about the look-at point, kept
  // above the ground.
  APosition OrbitPlace(const APosition& lookAt, float share) const;
  // The eye lifted over any golfer of the followed game it would pass through: near one it rises
  // smoothly to stand over his head, so a glide or the chase goes over him, not through him.
  APosition OverGolfers(const APosition& eye) const;

  int mId;
  int mFollowingPlayer = -1;
  int mFollowingGame = -1;
  TeeType mTeeType{};
  bool mFrozen = false;
  bool mViewChanged = false;
  PositionalObject* mAttachment = nullptr;
  PositionalObject* mTarget = nullptr;
  APosition mPosition;
  APosition mOrientation{0.0f, 0.0f, 1.0f};
  float mTerrainElevUnderCamera = 0.0f;
  bool mAbsoluteLocationFlag = false;
  APosition mAbsoluteLocation;
  bool mLimitMovement = false;
  bool mLocked = false;
  bool mFadeModeOverride = false;
  int mSituation = 0;
  int mAction = 0;
  int mResponse = 0;

  // StartTransitions as from the start given (a move that waited), the program's clock.
  bool StartTransitionsFrom(const CameraTransition* records, int count, std::uint64_t startMs);
  // Counts a jump of the view to that place, unless it stays as it is.
  void NoteCut(const APosition& position, const APosition& lookAt);
  // The chase's step at the time: false once it is over.
  bool UpdateChase(std::uint64_t nowMs);
  // It still holds for the launch or comes over to its ball.
  bool ChaseComingOver(std::uint64_t nowMs) const;
  void EndWaits();

  struct ChaseState {
    bool on = false;
    DWORD blendMs = 0;
    std::uint64_t launchMs = 0;  // the followed flight's launch (which flight it is)
    std::uint64_t askedMs = 0;   // when it was asked; it comes over from the later of the two
    APosition fromEye;           // where the camera stood when it was asked
    APosition fromLookAt;
    APosition eye;  // where it stood at its last step
    APosition lookAt;
    std::uint64_t lastMs = 0;
    std::uint64_t restMs = 0;  // when the ball was first seen at rest (0: not yet)
  };

  APosition mLookAt{0.0f, 0.0f, 1.0f};
  // A move waiting for its start, and the end of a cut's hold (the program's clock; 0 none).
  std::vector<CameraTransition> mWaiting;
  std::uint64_t mWaitingUntilMs = 0;
  std::uint64_t mHoldUntilMs = 0;
  ChaseState mChase;
  int mCutCount = 0;
  ApproachPath mMove;
  TransitionPath mTurn;
  // A move to one place: mMove runs the look-at point, the eye orbits it from mFrom to mTo and
  // ends exactly at mEnd looking at mEndLookAt; one that cuts stands there from its start.
  bool mOrbits = false;
  bool mCuts = false;
  Orbit mFrom;
  Orbit mTo;
  APosition mEnd;
  APosition mEndLookAt;
};

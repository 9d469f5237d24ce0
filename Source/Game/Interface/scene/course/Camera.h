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

#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/settings/GameSettings.h"
#include "scene/course/TransitionPath.h"
#include "scene/frames/Animation.h"

class PositionalObject;
struct CameraTransition;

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

  // Stands at the position looking at the point, at once; a running move ends.
  void PlaceAt(const APosition& position, const APosition& lookAt);
  const APosition& GetLookAt() const { return mLookAt; }
  // Starts a move (see CameraTransition). False, the camera as it was, for no records, a count
  // below 1 or more records of one kind than a path holds.
  bool StartTransitions(const CameraTransition* records, int count);
  // Brings the camera up to the program's clock; answers whether a move is still running.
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

  APosition mLookAt{0.0f, 0.0f, 1.0f};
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

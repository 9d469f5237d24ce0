#pragma once
// An animation of the frame library: it shows one frame and decides how it changes over time. It
// is placed on an animator (Animator), which keeps the animations of a display in sort order,
// runs them on every frame of the frame clock and draws them.
//
// Lifecycle, one animator frame at a time:
//  - placed on an animator, an animation starts at the next frame, or, after Restart with a start
//    time, at the first frame at or after that time (its timer starts then);
//  - every frame until it is done: fading and moving step, then NextFrame with the part of its
//    timer's interval gone;
//  - once Done, it is no longer stepped; the animator deletes it when AutoDelete answers true
//    (the default) and otherwise keeps drawing it as it stands;
//  - a hidden animation is stepped but not drawn; a paused one (the animator is paused) is
//    neither stepped nor does its time run.
//
// The animation owns its frame (unless the frame is the animation itself) and deletes it with
// itself. A copy shows the same frame and shares its ownership, so the frame lasts as long as
// the last element that shows it; a copy stands on no animator.
#include <cstdint>
#include <memory>

#include "Mfc/CRect.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/settings/FlagHandler.h"
#include "scene/frames/Timer.h"

class AnimFrame;
class Animator;
namespace Anim {
class AnimationList;
}

// The drawing layer of an animation: higher layers are drawn later, over lower ones.
using SortOrder = int;

enum FadeState : DWORD {
  FADESTATE_NONE = 0,
  FADESTATE_IN = 1,
  FADESTATE_OUT = 2,
};

class Animate {
 public:
  // Restart's start time for "at the next frame".
  static constexpr DWORD kStartAtOnce = 0xFFFFFFFF;

  // State bits.
  static constexpr DWORD kStarted = 0x01;
  static constexpr DWORD kPending = 0x02;  // restarted, waiting for its start time
  static constexpr DWORD kDone = 0x04;
  static constexpr DWORD kHidden = 0x08;
  static constexpr DWORD kAutoDelete = 0x10;
  static constexpr DWORD kTouched = 0x20;  // changed since it was last drawn
  static constexpr DWORD kPaused = 0x40;
  static constexpr DWORD kMoving = 0x80;

  // No frame yet (SetFirstFrame gives one).
  explicit Animate(SortOrder order = 0);
  // Shows the frame and owns it.
  Animate(AnimFrame* frame, SortOrder order);
  Animate(const Animate& other);
  Animate& operator=(const Animate& other);
  // Takes itself off its animator, so the animator never holds a gone animation.
  virtual ~Animate();

  // Fades from invisible to opaque, or from its present level to invisible, over the time in
  // milliseconds (0: at once).
  virtual void FadeIn(DWORD time);
  // A control of the screen names its kind (null: the element is none) and its id for the
  // renderer's record, which marks what it draws as the control's.
  virtual const char* RecordedControlKind() const { return nullptr; }
  virtual int RecordedControlId() const { return 0; }
  virtual bool RecordedControlDisabled() const { return false; }
  virtual void FadeOut(DWORD time);
  // The frame's opacity.
  virtual void Fade(float level);
  virtual void Hide();
  virtual void Show();
  virtual void AddTo(Animator* animator);
  virtual void RemoveFrom(Animator* animator);
  // Whether it stands on an animator.
  virtual bool InUse();
  // Starts again at the start time (the frame clock's milliseconds; kStartAtOnce: at the next
  // frame). It is no longer done.
  virtual void Restart(DWORD startTime);
  virtual bool Done();
  // Marks it done or not; answers whether that changed anything.
  virtual bool ForceDone(bool done);
  virtual bool ForceNextFrame();
  // Whether the animator deletes it once it is done.
  virtual bool AutoDelete();
  // Lets the animator delete it at its next frame.
  virtual void ForceAutoDelete();

  APosition CPos();
  WORD CFrame();
  WORD SFrame();
  void AutoDelete(bool on);
  void ChangeInterval(DWORD interval);
  void MoveAnim(const APosition& position);
  // Moves to (x, y, z), gliding there over the time in milliseconds (0: at once) from the start
  // point, or from where it stands when the start is (0, 0).
  void MoveAnim(int x, int y, int z, DWORD time, const CPoint& start);
  void ScaleAnim(float scale);
  // Shows another frame (owning it unless it is the animation itself) from the frame number.
  void SetFirstFrame(AnimFrame* frame, WORD frameNumber);
  void SwapAnim(WORD frame);
  // Asks for a redraw after its descriptor or frame changed.
  void TouchAnim() { Touch(true); }
  bool IsGolfer();
  // Whether its frame is a thing of the course (AnimFrame::IsOnCourse).
  bool IsOnCourse();

  void SetAnimator(Animator* animator) { mAnimator = animator; }
  Animator* GetAnimator() const { return mAnimator; }
  FadeState GetFadeState() const { return mFadeState; }
  SortOrder GetSortOrder() const { return mSortOrder; }
  void SetSortOrder(SortOrder order) { mSortOrder = order; }

  AnimFrame* GetFrame() const { return mFrame; }
  Timer& GetTimer() { return mTimer; }
  bool IsHidden() const { return mState.GetFlag(kHidden); }
  bool IsStarted() const { return mState.GetFlag(kStarted); }
  bool IsTouched() const { return mState.GetFlag(kTouched); }
  bool IsPaused() const { return mState.GetFlag(kPaused); }
  bool IsMoving() const { return mState.GetFlag(kMoving); }
  // The frame's opacity (1 without a frame).
  float GetFadeLevel() const;

 protected:
  // One step: t is the part of the timer's interval gone since the start. Answers whether the
  // animation changed and must be drawn again. The plain animation does not change.
  virtual bool NextFrame(float t);
  // Runs when the animation starts, its timer just started.
  virtual void StartAnim();
  virtual void Pause(bool paused);
  void Touch(bool on) { mState.SetFlag(kTouched, on); }
  // The point a part (0 to 1) of the way from one position to another.
  static APosition Between(const APosition& from, const APosition& to, float part);
  bool OwnsFrame() const { return mFrameShare != nullptr; }

  AnimFrame* mFrame = nullptr;
  DWORD mReserved = 0;
  Timer mTimer;
  Animator* mAnimator = nullptr;
  FadeState mFadeState = FADESTATE_NONE;
  FlagHandler mState;
  SortOrder mSortOrder = 0;
  WORD mReservedWord = 0;

 private:
  friend class Anim::AnimationList;

  // One animator frame at the frame clock's time now.
  void Advance(std::int64_t now);
  bool ShouldDraw() const;
  void DrawOn(Animator* animator);
  void StepFade(std::int64_t now);
  void StepMove(std::int64_t now);
  bool IsSelf(const AnimFrame* frame) const;
  void ReleaseFrame();

  // Holds the frame for this element and its copies; null without a frame or when the frame is
  // the element itself.
  std::shared_ptr<AnimFrame> mFrameShare;
  std::int64_t mStartAt = -1;  // -1: at once
  std::int64_t mFadeStart = 0;
  std::int64_t mFadeTime = 0;
  float mFadeFrom = 1.0f;
  APosition mMoveFrom;
  APosition mMoveTo;
  std::int64_t mMoveStart = 0;
  std::int64_t mMoveTime = 0;
};

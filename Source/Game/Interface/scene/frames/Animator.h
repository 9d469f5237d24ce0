#pragma once
// The animator of one display: it keeps the animations placed on it in sort order (equal orders
// in the order they came), runs their lifecycle once per Update at the frame clock's time and
// draws those that show, through the renderer (gpRenderer), as one scene.
//
// Pausing nests: Pause counts up, Play counts down, and the animator runs while the count is 0
// and it is not stopped; Play on a stopped animator runs it again whatever the count. While it
// does not run, Update does nothing and the animations' time stands still.
#include <functional>
#include <utility>
#include <vector>

#include "Animator/AnimationList.h"
#include "Win32/WinTypes.h"

class Animate;

class Animator {
 public:
  // A display the size of the renderer's target (0 by 0 without a renderer).
  Animator();
  Animator(int width, int height);
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;
  // The animations belong to their owners: they are let go, not deleted.
  ~Animator();

  // Places the animation (once) and answers it.
  Animate* AddAnimation(Animate* animate);
  void RemoveAnimation(Animate* animate);
  // Moves the animation to the place its present sort order gives it.
  void SortAnimation(Animate* animate);
  const std::vector<Animate*>& GetAnimations() const { return mAnimations.Items(); }

  // Play answers whether the animator runs afterwards; Pause and Stop always succeed.
  bool Play();
  bool Pause();
  bool Stop();
  bool IsPaused() const { return mPauseCount != 0; }
  bool IsStopped() const { return mStopped; }
  bool IsRunning() const { return !mStopped && mPauseCount == 0; }
  // One frame: the animations' lifecycle, then the scene.
  void Update();
  // Frames run so far.
  unsigned GetUpdateCount() const { return mUpdates; }
  // The animations that show drawn again as they stand, not stepped and not presented, into the
  // renderer's open scene (or one of their own): a measuring pass of the frame last made.
  void DrawAgain();
  // Runs once, right after the next frame is drawn, before anything moves on: where that frame is
  // measured (DrawAgain) as it was drawn.
  void AfterNextDraw(std::function<void()> measure) { mAfterDraw = std::move(measure); }

  // Whether a frame is presented once drawn.
  void SetPresent(bool present) { mPresent = present; }
  bool GetPresent() const { return mPresent; }
  // The renderer's clear flags for the start of every frame (0: draw over what is there).
  void SetClearFlags(DWORD flags) { mClearFlags = flags; }
  DWORD GetClearFlags() const { return mClearFlags; }
  void SetDisplaySize(int width, int height);
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  // Width over height; 0 for a display without height.
  float GetAspectRatio() const;

 private:
  void UpdatePaused();

  DWORD mPauseCount = 0;
  DWORD mClearFlags = 0;
  int mWidth = 0;
  int mHeight = 0;
  bool mPresent = true;
  bool mStopped = false;
  unsigned mUpdates = 0;
  Anim::AnimationList mAnimations;
  std::function<void()> mAfterDraw;
};

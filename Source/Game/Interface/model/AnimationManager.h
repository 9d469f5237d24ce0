#pragma once
// The kernel's animation manager: the 2-D animator of the front end and the
// animation mode that the render options choose.
#include "scene/Animator.h"

class CAnimationManager {
 public:
  CAnimationManager() : mDynamic(true) {}
  CAnimationManager(const CAnimationManager&) = delete;
  CAnimationManager& operator=(const CAnimationManager&) = delete;

  Animator* GetAnimator() { return &mAnimator; }
  // Dynamic: the front end's backgrounds move; static: they stand still.
  bool IsDynamic() const { return mDynamic; }
  void SetDynamic() { mDynamic = true; }
  void SetStatic() { mDynamic = false; }
  // Before a round: the front end's animations are let go.
  // Least form: only counts the clean-ups; the animations the kernel caches
  // for the front end come with the render kernel.
  void CleanUp() { ++mCleanUps; }
  int CleanUpCount() const { return mCleanUps; }

 private:
  Animator mAnimator;
  bool mDynamic;
  int mCleanUps = 0;
};

#pragma once
// The animator of one display: it keeps the animations placed on it in sort
// order and runs them.
#include <vector>

#include "scene/Animate.h"

// Least form: keeps its animations in sort order (equal layers in the order
// they came) and whether it runs, is paused or stopped, and counts the updates
// it ran; lacks advancing, drawing and deleting the animations, the display
// size, the clear flags and the present flag.
class Animator {
 public:
  Animator() = default;
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;
  ~Animator();

  // Places the animation (once) and answers it.
  Animate* AddAnimation(Animate* animate);
  void RemoveAnimation(Animate* animate);
  // Moves the animation to the place its present sort order gives it.
  void SortAnimation(Animate* animate);
  const std::vector<Animate*>& GetAnimations() const { return mAnimations; }

  bool Play();
  bool Pause();
  bool Stop();
  bool IsPaused() const { return mPauseCount != 0; }
  bool IsStopped() const { return mStopped; }
  // One update of the animations; only a running animator counts it.
  void Update();
  unsigned GetUpdateCount() const { return mUpdates; }

 private:
  void Insert(Animate* animate);

  std::vector<Animate*> mAnimations;
  unsigned mPauseCount = 0;
  bool mStopped = false;
  unsigned mUpdates = 0;
};

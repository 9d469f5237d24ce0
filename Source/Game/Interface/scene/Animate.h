#pragma once
// An animation of the frame library: it shows one frame and is placed on an
// animator, which draws the animations of one display in sort order.

class Animator;

// The drawing layer of an animation; higher layers are drawn later.
using SortOrder = int;

// Least form: the sort order and the animator it stands on, which is what the
// animation command and the animator rely on; lacks the frame, the timer,
// fading, showing and hiding, and the whole frame lifecycle.
class Animate {
 public:
  explicit Animate(SortOrder order = 0) : mAnimator(nullptr), mSortOrder(order) {}
  Animate(const Animate&) = delete;
  Animate& operator=(const Animate&) = delete;
  // Takes itself off its animator, so the animator never holds a gone animation.
  virtual ~Animate();

  void SetAnimator(Animator* animator) { mAnimator = animator; }
  Animator* GetAnimator() const { return mAnimator; }
  SortOrder GetSortOrder() const { return mSortOrder; }
  void SetSortOrder(SortOrder order) { mSortOrder = order; }

 private:
  Animator* mAnimator;
  SortOrder mSortOrder;
};

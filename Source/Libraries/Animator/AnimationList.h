#pragma once
// The animations of one animator in draw order, and the steps the animator runs on them: one
// frame of their lifecycle, pausing their time, drawing those that show.
#include <cstdint>
#include <vector>

class Animate;
class Animator;

namespace Anim {

class AnimationList {
 public:
  AnimationList() = default;
  AnimationList(const AnimationList&) = delete;
  AnimationList& operator=(const AnimationList&) = delete;

  // Places the animation once, after those of its sort order and below higher ones, and tells it
  // its animator. A paused list pauses it too.
  void Add(Animate* animate, Animator* owner);
  // Takes it off (it then stands on no animator); false when it was not here.
  bool Remove(Animate* animate);
  // Moves it to the place its present sort order gives it (the top of its layer).
  void Sort(Animate* animate);
  bool Contains(const Animate* animate) const;
  const std::vector<Animate*>& Items() const { return mItems; }

  // Stops or resumes the time of every animation.
  void SetPaused(bool paused);
  bool IsPaused() const { return mPaused; }
  // One frame at the frame clock's time now: every animation steps in draw order; one that is then
  // done and auto-deleting is taken off and deleted, once. Animations that others take off or add
  // during the frame are left to the next one.
  void Step(std::int64_t now);
  // Draws every animation that shows: the view of the course (below layer 0), the things of the
  // course, then the rest, each part in layer order.
  void DrawAll(Animator* animator);
  // Lets every animation go without deleting any.
  void DetachAll();

 private:
  void Insert(Animate* animate);

  std::vector<Animate*> mItems;
  std::vector<Animate*> mFrameBuffer;
  unsigned mChanges = 0;  // every placing and taking off, so a frame knows its copy is still true
  bool mPaused = false;
};

}  // namespace Anim

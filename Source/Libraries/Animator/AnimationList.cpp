#include "Animator/AnimationList.h"

#include <algorithm>

#include "scene/frames/Animate.h"

namespace Anim {

void AnimationList::Insert(Animate* animate) {
  const SortOrder order = animate->GetSortOrder();
  const auto after = std::upper_bound(mItems.begin(), mItems.end(), order, [](SortOrder value, const Animate* placed) {
    return value < placed->GetSortOrder();
  });
  mItems.insert(after, animate);
  ++mChanges;
}

void AnimationList::Add(Animate* animate, Animator* owner) {
  if (animate == nullptr) return;
  if (!Contains(animate)) {
    Insert(animate);
    if (mPaused) animate->Pause(true);
  }
  animate->SetAnimator(owner);
}

bool AnimationList::Remove(Animate* animate) {
  const auto found = std::find(mItems.begin(), mItems.end(), animate);
  if (found == mItems.end()) return false;
  mItems.erase(found);
  ++mChanges;
  // It leaves with its own time running again: it no longer belongs to a paused list.
  if (mPaused) animate->Pause(false);
  animate->SetAnimator(nullptr);
  return true;
}

void AnimationList::Sort(Animate* animate) {
  const auto found = std::find(mItems.begin(), mItems.end(), animate);
  if (found == mItems.end()) return;
  mItems.erase(found);
  Insert(animate);
}

bool AnimationList::Contains(const Animate* animate) const {
  return std::find(mItems.begin(), mItems.end(), animate) != mItems.end();
}

void AnimationList::SetPaused(bool paused) {
  if (paused == mPaused) return;
  mPaused = paused;
  for (Animate* animate : mItems) animate->Pause(paused);
}

void AnimationList::Step(std::int64_t now) {
  // The frame walks a copy made in a buffer kept between frames; a nested Step finds the buffer
  // taken and makes its own.
  std::vector<Animate*> frame = std::move(mFrameBuffer);
  frame.assign(mItems.begin(), mItems.end());
  // While nothing but this walk's own removals changed the list, every animation still to come in
  // the copy is still here, and the search for it can be skipped.
  unsigned seen = mChanges;
  const auto stillHere = [&](const Animate* animate) { return mChanges == seen || Contains(animate); };
  for (Animate* animate : frame) {
    if (!stillHere(animate)) continue;
    animate->Advance(now);
    if (stillHere(animate) && animate->Done() && animate->AutoDelete()) {
      // Only the removal of this one, which the walk has passed, keeps the copy true.
      const bool alone = mChanges == seen;
      Remove(animate);
      if (alone && mChanges == seen + 1) seen = mChanges;
      delete animate;
    }
  }
  frame.clear();
  mFrameBuffer = std::move(frame);
}

void AnimationList::DrawAll(Animator* animator) {
  // The view of the course (below layer 0) first, then the course's own things, which stand in that
  // view under every picture of the screen (its background too), then the rest by layer.
  const auto draw = [animator](Animate* animate) {
    if (animate->ShouldDraw()) animate->DrawOn(animator);
  };
  for (Animate* animate : mItems)
    if (animate->GetSortOrder() < 0) draw(animate);
  for (Animate* animate : mItems)
    if (animate->GetSortOrder() >= 0 && animate->IsOnCourse()) draw(animate);
  for (Animate* animate : mItems)
    if (animate->GetSortOrder() >= 0 && !animate->IsOnCourse()) draw(animate);
}

void AnimationList::DetachAll() {
  for (Animate* animate : mItems) {
    if (mPaused) animate->Pause(false);
    animate->SetAnimator(nullptr);
  }
  mItems.clear();
  ++mChanges;
}

}  // namespace Anim

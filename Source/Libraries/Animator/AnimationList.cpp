#include "Animator/AnimationList.h"

#include <algorithm>

#include "scene/Animate.h"

namespace Anim {

void AnimationList::Insert(Animate* animate) {
  const SortOrder order = animate->GetSortOrder();
  const auto after = std::upper_bound(
      mItems.begin(), mItems.end(), order,
      [](SortOrder value, const Animate* placed) { return value < placed->GetSortOrder(); });
  mItems.insert(after, animate);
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
  const std::vector<Animate*> frame = mItems;
  for (Animate* animate : frame) {
    if (!Contains(animate)) continue;
    animate->Advance(now);
    if (Contains(animate) && animate->Done() && animate->AutoDelete()) {
      Remove(animate);
      delete animate;
    }
  }
}

void AnimationList::DrawAll(Animator* animator) {
  for (Animate* animate : mItems)
    if (animate->ShouldDraw()) animate->DrawOn(animator);
}

void AnimationList::DetachAll() {
  for (Animate* animate : mItems) {
    if (mPaused) animate->Pause(false);
    animate->SetAnimator(nullptr);
  }
  mItems.clear();
}

}  // namespace Anim

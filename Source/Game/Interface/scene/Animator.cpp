/*
 * Keeps a list of borrowed animations ordered by layer and ties each one's back pointer to it:
 * adding sets the pointer, removal and destruction clear it.
 */
#include "scene/Animator.h"

#include <algorithm>

Animator::~Animator() {
  // The animations belong to their owners; they must not point at a gone animator.
  for (Animate* animate : mAnimations) animate->SetAnimator(nullptr);
}

void Animator::Insert(Animate* animate) {
  // The search finds the first higher layer, so a newcomer lands behind its equals: 5 into 1, 5, 9
  // goes just before 9.
  const auto after = std::upper_bound(
      mAnimations.begin(), mAnimations.end(), animate->GetSortOrder(),
      [](SortOrder order, const Animate* placed) { return order < placed->GetSortOrder(); });
  mAnimations.insert(after, animate);
}

Animate* Animator::AddAnimation(Animate* animate) {
  if (!animate) return nullptr;
  if (std::find(mAnimations.begin(), mAnimations.end(), animate) == mAnimations.end()) Insert(animate);
  animate->SetAnimator(this);
  return animate;
}

void Animator::RemoveAnimation(Animate* animate) {
  const auto found = std::find(mAnimations.begin(), mAnimations.end(), animate);
  if (found == mAnimations.end()) return;
  mAnimations.erase(found);
  animate->SetAnimator(nullptr);
}

void Animator::SortAnimation(Animate* animate) {
  const auto found = std::find(mAnimations.begin(), mAnimations.end(), animate);
  if (found == mAnimations.end()) return;
  // The entry leaves before it is placed again, because Insert's binary search needs a sorted
  // list.
  mAnimations.erase(found);
  Insert(animate);
}

bool Animator::Play() {
  // One Play lifts every pause, however many were counted.
  mPauseCount = 0;
  mStopped = false;
  return true;
}

bool Animator::Pause() {
  ++mPauseCount;
  return true;
}

bool Animator::Stop() {
  mStopped = true;
  return true;
}

void Animator::Update() {
  if (!mStopped && mPauseCount == 0) ++mUpdates;
}

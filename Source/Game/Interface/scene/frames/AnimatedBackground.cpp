/*
 * Keeps a background frame on an animator and swaps its picture. Placement goes through the base's
 * AddTo and RemoveFrom, and a copy shares the frame's ownership as Animate's copying does.
 */
#include "scene/frames/AnimatedBackground.h"

#include "scene/frames/Animator.h"
#include "scene/frames/BackgroundFrame.h"

AnimatedBackground::AnimatedBackground(BackgroundFrame* frame) : Animate(frame, kBackgroundOrder) {}

AnimatedBackground::~AnimatedBackground() = default;

// Hides the base's plain setter of the same name, which only stores the pointer; a call through an
// Animate pointer reaches that one.
void AnimatedBackground::SetAnimator(Animator* animator) {
  if (animator == GetAnimator()) return;
  RemoveFrom(GetAnimator());
  AddTo(animator);
}

void AnimatedBackground::SwapAnim(int bitmapId, HINSTANCE module, DWORD flags) {
  BackgroundFrame* frame = GetBackgroundFrame();
  if (frame == nullptr) return;
  // Both calls must run, so their answers are joined only afterwards. An id of 0x10005 swaps to
  // picture 5.
  const bool changed = frame->SetInstance(module, flags);
  const bool swapped = frame->Swap(static_cast<WORD>(bitmapId & 0xFFFF));
  if (changed || swapped) ForceRedraw();
}

void AnimatedBackground::ForceRedraw() { Touch(true); }

// Since this ignores kDone, ForceDone and ForceAutoDelete do not make the element count as done.
bool AnimatedBackground::Done() { return false; }

BackgroundFrame* AnimatedBackground::GetBackgroundFrame() const { return dynamic_cast<BackgroundFrame*>(GetFrame()); }

/*
 * Moves a background between animators, leaving the old one before joining the new, and swaps its
 * picture.
 */
#include "scene/BackgroundFrames.h"

#include "scene/Animator.h"

bool BackgroundFrame::SetInstance(HINSTANCE module, DWORD value) {
  const bool changed = module != mModule || value != mValue;
  mModule = module;
  mValue = value;
  return changed;
}

AnimatedBackground::AnimatedBackground(BackgroundFrame* frame) : Animate(frame, 0) {}

void AnimatedBackground::SetAnimator(Animator* animator) {
  if (GetAnimator() == animator) return;
  if (Animator* old = GetAnimator()) old->RemoveAnimation(this);
  if (animator) animator->AddAnimation(this);
}

void AnimatedBackground::SwapAnim(int bitmapId, HINSTANCE module, DWORD flags) {
  BackgroundFrame* frame = GetBackground();
  if (!frame) return;
  frame->SetFlags(flags);
  const bool changed = frame->SetInstance(module, flags);
  // Swap stands first so that it runs even when the module or flags changed; either change alone
  // is enough for a redraw.
  if (frame->Swap(static_cast<WORD>(bitmapId)) || changed) TouchAnim();
}

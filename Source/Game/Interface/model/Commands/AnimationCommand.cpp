/*
 * Forwards animation calls to the kernel's animator, which is looked up again on each call and not
 * kept. Without a kernel or an animator, those calls do nothing, and Play, Pause and Stop answer
 * false.
 */
#include "model/Commands/AnimationCommand.h"

#include "model/figures/AnimationManager.h"
#include "model/kernel/GolfKernel.h"
#include "scene/course/ColoredGrid.h"

Animator* CAnimationCommand::GetAnimator() { return mKernel ? mKernel->AnimationManager()->GetAnimator() : nullptr; }

void CAnimationCommand::AddAnimation(Animate* animate) {
  if (Animator* animator = GetAnimator()) animator->AddAnimation(animate);
}

void CAnimationCommand::RemoveAnimation(Animate* animate) {
  if (Animator* animator = GetAnimator()) animator->RemoveAnimation(animate);
}

void CAnimationCommand::SortAnimation(Animate* animate) {
  if (Animator* animator = GetAnimator()) animator->SortAnimation(animate);
}

bool CAnimationCommand::Play() {
  Animator* animator = GetAnimator();
  // False can mean that there is no animator or that the animator itself answered false.
  return animator && animator->Play();
}

bool CAnimationCommand::Pause() {
  Animator* animator = GetAnimator();
  return animator && animator->Pause();
}

bool CAnimationCommand::Stop() {
  Animator* animator = GetAnimator();
  return animator && animator->Stop();
}

void CAnimationCommand::UpdateAnimations() {
  if (Animator* animator = GetAnimator()) animator->Update();
}

void CAnimationCommand::SetPresent(bool present) {
  if (Animator* animator = GetAnimator()) animator->SetPresent(present);
}

void CAnimationCommand::SetDynamic() {
  // The mode belongs to the animation manager, so this works even while there is no animator.
  if (mKernel) mKernel->AnimationManager()->SetDynamic();
}

void CAnimationCommand::SetStatic() {
  if (mKernel) mKernel->AnimationManager()->SetStatic();
}

// The grid's visibility is static in ColoredGrid: it needs no kernel, and every command object
// shares it.
void CAnimationCommand::SetGridVisible(bool visible) { ColoredGrid::SetVisible(visible); }

bool CAnimationCommand::GetGridVisible() { return ColoredGrid::IsVisible(); }

/*
 * Takes a dying animation off the animator it stands on.
 */
#include "scene/Animate.h"

#include "scene/Animator.h"

Animate::~Animate() {
  if (mAnimator) mAnimator->RemoveAnimation(this);
}

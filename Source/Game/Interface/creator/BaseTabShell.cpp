/*
 * Ties the life and visibility of a page's elements to the page: subclasses list them, Show and
 * Hide pass the change on, and End and the destructor delete them.
 */
#include "creator/BaseTabShell.h"

#include "controls/AnimatedControlShell.h"
#include "scene/frames/Animate.h"

BaseTabShell::BaseTabShell(CAnimatedDisplayShell* owner, const RECT& rect) : TabShell(owner, rect) {}

BaseTabShell::~BaseTabShell() {
  // Pictures outlive End and go only here, unlike the controls.
  for (Animate* animate : mAnimations) delete animate;
}

void BaseTabShell::Start() { CGolfShell::Start(); }

int BaseTabShell::End() {
  for (CAnimatedControlShell* control : mControls) {
    // Taken off the screen before deletion, so the screen keeps no dangling pointer.
    RemoveControl(control);
    delete control;
  }
  mControls.clear();
  return CGolfShell::End();
}

bool BaseTabShell::Show() {
  if (!TabShell::Show()) return false;
  for (Animate* animate : mAnimations) ShowAnimation(animate);
  for (CAnimatedControlShell* control : mControls) AddControl(control);
  return true;
}

bool BaseTabShell::Hide() {
  if (!TabShell::Hide()) return false;
  for (Animate* animate : mAnimations) HideAnimation(animate);
  for (CAnimatedControlShell* control : mControls) HideControl(control);
  return true;
}

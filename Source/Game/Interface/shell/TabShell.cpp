/*
 * Tracks whether a page is shown and forwards its controls and pictures to the screen's display.
 * Show and Hide answer whether the flag changed, so a derived page can act on real changes alone,
 * and HitTest reads the same flag. The forwarding goes through mOwner unchecked, so the owner must
 * be non-null and outlive the page's calls.
 */
#include "shell/TabShell.h"

#include "controls/AnimatedControlShell.h"
#include "scene/frames/Animate.h"
#include "shell/AnimatedDisplayShell.h"

TabShell::TabShell(CAnimatedDisplayShell* owner, const RECT& rect) : CGolfShell(rect), mOwner(owner), mShown(false) {}

bool TabShell::HitTest(POINT point) { return mShown && CGolfShell::HitTest(point); }

bool TabShell::Show() {
  if (mShown) return false;
  mShown = true;
  // With no parent, or one that is not a CGolfShell, the page is still shown and the focus stays
  // as it was.
  if (auto* parent = dynamic_cast<CGolfShell*>(mParent)) parent->SetFocus(this);
  return true;
}

bool TabShell::Hide() {
  if (!mShown) return false;
  mShown = false;
  return true;
}

void TabShell::AddControl(CAnimatedControlShell* control) {
  mOwner->AddControl(control);
  control->SetNotifyTarget(this);
}

void TabShell::HoldControl(CAnimatedControlShell* control) {
  mOwner->InsertControl(control, false);
  control->SetNotifyTarget(this);
}

void TabShell::RemoveControl(CAnimatedControlShell* control) { mOwner->RemoveControl(control, false); }

void TabShell::HideControl(CAnimatedControlShell* control) { mOwner->HideControl(control); }

void TabShell::ShowControl(CAnimatedControlShell* control) { mOwner->ShowControl(control); }

void TabShell::ShowAnimation(Animate* picture) {
  mOwner->StartAnimation(picture);
  picture->Show();
}

void TabShell::HideAnimation(Animate* picture) { picture->Hide(); }

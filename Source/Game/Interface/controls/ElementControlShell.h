#pragma once
// A control that is its own drawable element: the control part first, the
// frame-library element second. Showing the element puts it on the owner's
// animator and marks the control shown; hiding it marks the control hidden.
// The control owns the element (and through it the element's descriptors):
// the animator never deletes it. Elements draw in the layer of the screens' panels (11), after
// those started before them, so a list or button is never hidden behind the panel it stands on.
#include <utility>

#include "controls/AnimatedControlShell.h"
#include "shell/AnimatedDisplayShell.h"

template <class Element>
class CElementControlShell : public CAnimatedControlShell, public Element {
 public:
  template <class... ElementArgs>
  explicit CElementControlShell(CAnimatedDisplayShell* owner, ElementArgs&&... elementArgs)
      : CAnimatedControlShell(owner), Element(std::forward<ElementArgs>(elementArgs)...) {
    Element::SetSortOrder(kControlSortOrder);
  }

  static constexpr int kControlSortOrder = 11;

  void AttachToDisplay() override { Show(); }
  void ShowOnDisplay(int) override { Show(); }
  void HideFromDisplay(int) override { Hide(); }

  void Show() override {
    MarkShown();
    if (mOwner) mOwner->StartAnimationAt(this, 0);
    Element::Show();
  }
  void Hide() override {
    MarkHidden();
    Element::Hide();
  }
  const char* RecordedControlKind() const override { return GetControlKind(); }
  int RecordedControlId() const override { return GetControlId(); }
  bool RecordedControlDisabled() const override { return IsDisabled(); }
  using Element::AutoDelete;
  bool AutoDelete() override { return false; }
};

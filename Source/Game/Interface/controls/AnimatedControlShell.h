#pragma once
// A widget of the front end: a plain shell in a display shell's child list whose
// drawable element stands on that display's animator.
#include "shell/Shell.h"

class CAnimatedDisplayShell;

// Least form: only what a display shell uses to place, show, hide and take off
// its controls (the owner, the shown, is-child, disabled and saved-disabled
// flags, Start/End, Enable/Disable, MarkShown/MarkHidden and the three display
// operations, empty here as in the plain control); lacks the notify target and
// Notify, the click sound, the priority member, the text id, hover help and
// RefreshHover, the cursor, CanTakeFocus, item data, the clipboard and
// CTextShell.
class CAnimatedControlShell : public CShell {
 public:
  explicit CAnimatedControlShell(CAnimatedDisplayShell* owner) : mOwner(owner) {}

  // is child := true / false around the base operations.
  void Start() override;
  int End() override;
  UINT GetPriority() override { return 5; }

  // Element kinds put their element on the owner, show it or hide it.
  virtual void AttachToDisplay() {}
  virtual void ShowOnDisplay(int) {}
  virtual void HideFromDisplay(int) {}
  virtual void Disable() { mDisabled = true; }
  virtual void Enable() { mDisabled = false; }
  virtual void MarkHidden() { mShown = false; }
  virtual void MarkShown() { mShown = true; }

  CAnimatedDisplayShell* GetOwner() const { return mOwner; }
  bool IsDisabled() const { return mDisabled; }
  bool IsShown() const { return mShown; }
  bool IsChild() const { return mIsChild; }
  // The disabled state to restore when a hidden control is shown again.
  bool GetSavedDisabled() const { return mSavedDisabled; }
  void SetSavedDisabled(bool disabled) { mSavedDisabled = disabled; }

 protected:
  CAnimatedDisplayShell* mOwner;
  bool mDisabled = false;
  bool mSavedDisabled = false;
  bool mShown = false;
  bool mIsChild = false;
};

#pragma once
// What a display shell needs of the controls it holds: they stand in its
// child list and put their elements on its animator, and it shows, hides,
// disables and enables them. The widget toolkit builds on this; the display
// shell knows its controls only through it.
#include "shell/Shell.h"

class CDisplayControl : public CShell {
 public:
  // Put the control's element on the owner display, show it, hide it.
  virtual void AttachToDisplay() = 0;
  virtual void ShowOnDisplay(int how) = 0;
  virtual void HideFromDisplay(int how) = 0;
  virtual void Disable() = 0;
  virtual void Enable() = 0;

  virtual bool IsDisabled() const = 0;
  virtual bool IsShown() const = 0;
  // Whether it stands in its parent's child list.
  virtual bool IsChild() const = 0;
  // The disabled state to restore when a hidden control is shown again.
  virtual bool GetSavedDisabled() const = 0;
  virtual void SetSavedDisabled(bool disabled) = 0;
};

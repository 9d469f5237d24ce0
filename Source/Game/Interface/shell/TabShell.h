#pragma once
// A page of a tabbed screen. The page is a child of its screen but puts its
// controls and pictures on the screen's display and receives the controls'
// commands; switching pages hides one page's controls and shows the other's.
// A hidden page is not hit by the mouse.
#include "shell/GolfShell.h"

class Animate;
class CAnimatedControlShell;
class CAnimatedDisplayShell;

class TabShell : public CGolfShell {
 public:
  TabShell(CAnimatedDisplayShell* owner, const RECT& rect);

  // Only while shown.
  bool HitTest(POINT point) override;
  // False when already shown; else shown, and the page takes its screen's
  // focus. Pages show their controls after calling it.
  virtual bool Show();
  // False when already hidden. Pages hide their controls after calling it.
  virtual bool Hide();

  // On the screen's display; its commands come to this page.
  void AddControl(CAnimatedControlShell* control);
  // On the screen's child list, hidden until the page shows it (the screen
  // ends and deletes it with its children); its commands come to this page.
  void HoldControl(CAnimatedControlShell* control);
  // Off the screen's child list, left alive.
  void RemoveControl(CAnimatedControlShell* control);
  void HideControl(CAnimatedControlShell* control);
  void ShowControl(CAnimatedControlShell* control);
  // Started on the screen's animator and shown.
  void ShowAnimation(Animate* picture);
  // Hidden; it stays on the animator.
  void HideAnimation(Animate* picture);

  bool IsShown() const { return mShown; }
  CAnimatedDisplayShell* GetOwner() const { return mOwner; }

 protected:
  CAnimatedDisplayShell* mOwner;
  bool mShown;
};

#pragma once
// The base of every page of the golfer creator: the page owns its pictures and texts and its
// controls, shows and hides them with itself, and at its end takes its controls off the screen
// and deletes them (the screen never deletes them itself).
#include <vector>

#include "shell/TabShell.h"

class Animate;
class CAnimatedControlShell;
class CButtonShell;

class BaseTabShell : public TabShell {
 public:
  BaseTabShell(CAnimatedDisplayShell* owner, const RECT& rect);
  // Deletes the page's pictures and texts.
  ~BaseTabShell() override;

  // Nothing of its own: subclasses build here.
  void Start() override;
  // Each control off the screen and deleted, then the children (the viewer among them).
  int End() override;
  // False, nothing done, when already shown; else the pictures, then the controls, shown.
  bool Show() override;
  // False when already hidden; else the pictures, then the controls, hidden.
  bool Hide() override;

  const std::vector<Animate*>& GetAnimations() const { return mAnimations; }
  const std::vector<CAnimatedControlShell*>& GetControls() const { return mControls; }

 protected:
  // The page owns what it lists.
  void AddAnimationElement(Animate* animate) { mAnimations.push_back(animate); }
  void AddControlElement(CAnimatedControlShell* control) { mControls.push_back(control); }

  std::vector<Animate*> mAnimations;
  std::vector<CAnimatedControlShell*> mControls;
  // The slot of the page's radio buttons: one of them selected at a time.
  CButtonShell* mSelected = nullptr;
};

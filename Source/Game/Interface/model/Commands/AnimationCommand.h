#pragma once
// The kernel's 2-D animator, through which the screens place and run their
// pictures, texts and controls.
#include "model/Commands/GolfCommand.h"

class Animate;
class Animator;

class CAnimationCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  // The animation is drawn by the animator from now on, in its sort order.
  void AddAnimation(Animate* animate);
  // It is no longer drawn.
  void RemoveAnimation(Animate* animate);
  // Its sort order changed: it moves to its new place.
  void SortAnimation(Animate* animate);
  // The animator runs, pauses or stops; true when it did.
  bool Play();
  bool Pause();
  bool Stop();
  // One update of the animator's animations.
  void UpdateAnimations();
  // Whether updated frames reach the screen; off, frames are drawn but not shown.
  void SetPresent(bool present);
  Animator* GetAnimator();
  // The kernel's animation mode, chosen by the render options.
  void SetDynamic();
  void SetStatic();
  // Shows or hides the putting grid.
  void SetGridVisible(bool visible);
  bool GetGridVisible();
};

#pragma once
// The front-end animation layer: a resident child of the root shell that runs
// the kernel's animator once per tick while it is animating. Other shells
// switch it with GM_STARTANIMATING and GM_STOPANIMATING; GM_RENDERSETTINGSCHANGED
// picks the kernel's dynamic or static animation mode from the render settings.
#include "shell/GolfShell.h"

enum AnimationShellState : int {
  ANIMATIONSHELL_IDLE = 101,       // no animation update
  ANIMATIONSHELL_ANIMATING = 102,  // the animator runs every tick
};

class AnimationShell : public CGolfShell {
 public:
  AnimationShell() = default;
  ~AnimationShell() override;

  // Idle at the front of the queue; neither starts children nor moves among
  // its siblings. A second start before the shell ends changes nothing, so a
  // start cascade from the parent cannot bury a queued animate behind idle.
  void Start() override;
  int End() override;
  // The current state goes back to the front of the queue, so the shell stays
  // in it until StartAnimating or StopAnimating clears the queue.
  bool Process() override;
  // Acts on the three messages it knows, then offers every message to the
  // children; it never consumes one itself.
  bool OnShellMessage(const ShellMessage& message) override;

  void StartAnimating();
  void StopAnimating();

 private:
  // The kernel's animation mode, through a command built for the call.
  static void SetDynamic();
  static void SetStatic();

  bool mStarted = false;
};

#pragma once
// The render quality governor: a resident child of the root shell that keeps
// the frame rate of the 3-D view near the player's target.
#include "shell/GolfShell.h"

// Least form: a resident child that the root keeps; lacks the hardware check
// (its command 101 does nothing yet), the per-hole speed test, the
// level-of-detail governor, golfer culling and the frame-rate texts.
class RenderSettingsShell : public CGolfShell {
 public:
  // The root passes 0.
  explicit RenderSettingsShell(int) {}
};

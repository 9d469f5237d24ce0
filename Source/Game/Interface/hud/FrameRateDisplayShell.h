#pragma once
// The frame-rate overlay of a round: diagnostic lines in the upper right corner.
#include "shell/GolfShell.h"

// Least form: a plain child of the level; lacks the R key, the ini switch and
// the frame-rate, polygon, memory and camera lines.
class FrameRateDisplayShell : public CGolfShell {
 public:
  FrameRateDisplayShell() = default;
};

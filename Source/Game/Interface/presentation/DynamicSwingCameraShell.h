#pragma once
// The camera every level builds: a dynamic camera that also runs the
// click-meter swing.
#include "presentation/DynamicCameraShell.h"

// Least form: the level's swing camera as a plain dynamic camera; lacks the
// click-meter box and the click-meter swing (states 300 and 301).
class DynamicSwingCameraShell : public DynamicCameraShell {
 public:
  using DynamicCameraShell::DynamicCameraShell;
  bool UsesClickMeter(PlayerTraitsInterp*) override { return false; }
};

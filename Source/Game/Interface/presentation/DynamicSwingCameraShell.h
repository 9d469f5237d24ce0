#pragma once
// The camera every level builds: a dynamic camera that also starts the swing
// of the viewed local human when the player clicks while set up for the shot.
#include "presentation/DynamicCameraShell.h"

class PlayerControlShell;

// Least form: the level's swing camera without the click meter; lacks the
// click-meter box, its swing, the pointer over the golfer (address and
// unaddress) and the space bar.
class DynamicSwingCameraShell : public DynamicCameraShell {
 public:
  using DynamicCameraShell::DynamicCameraShell;
  bool UsesClickMeter(PlayerTraitsInterp*) override { return false; }

  // States 300 (the swing starts) and 301 (waits for its end), then the dynamic camera's.
  bool Process() override;
  // A left press while the viewed local human is set up for the shot starts the swing.
  bool OnMouse(const ShellMouseEvent& event) override;

 private:
  // The controller of the viewed pair, or null.
  PlayerControlShell* CurrentControl();
  void SwingStart();
  void SwingWait();
};

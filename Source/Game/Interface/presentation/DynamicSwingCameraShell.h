#pragma once
// The camera every level builds: a dynamic camera that also carries the click
// meter. It shows the meter while the viewed player swings with clicks and
// hands it to him, tells his controller when the pointer rests on the golfer
// at the ball, and turns a click on the golfer, or the space bar, into the
// start of the swing, with the display and the pointer hidden until the
// controller sets up its next shot.
#include "presentation/DynamicCameraShell.h"

class ClickMeterShell;
class CPlayer;
class PlayerControlShell;

class DynamicSwingCameraShell : public DynamicCameraShell {
 public:
  // The meter's side and top-left on the 1024-pixel design screen (scaled by width / 1024).
  static constexpr float kMeterSize = 185.0f;
  static constexpr float kMeterLeft = 840.0f;
  static constexpr float kMeterTop = 545.0f;
  // The golfer's box reaches this far past the middle of the screen.
  static constexpr LONG kGolferReach = 100;

  explicit DynamicSwingCameraShell(const RECT& rect);
  ~DynamicSwingCameraShell() override;

  // Whether the player (null: the viewed one) is a local human who swings with clicks, outside a loaded replay.
  bool UsesClickMeter(PlayerTraitsInterp* traits) override;
  // The dynamic camera's views, and the meter reset for the new shot.
  void CameraViewTee() override;
  void CameraViewPreshot() override;

  // The meter shown and handed over, states 300 (the swing starts) and 301
  // (waits for its end), then the dynamic camera's states.
  bool Process() override;
  // Over the golfer at his ball (or the shown meter) the camera's cursor, and the controller told.
  bool OnSetCursor(const ShellMouseEvent& event) override;
  // The display fades take the meter with them.
  bool OnShellMessage(const ShellMessage& message) override;
  // Space with an idle meter starts the swing.
  bool OnKey(const ShellKeyEvent& event) override;
  // A left press over the golfer starts the swing.
  bool OnMouse(const ShellMouseEvent& event) override;

  // Shows the meter (true) or takes it off; answers whether it is shown.
  bool ShowClickMeter(bool show);
  // Whether the point (parent coordinates) is on the shown meter or the viewed golfer (his box
  // reaching past the screen's middle).
  bool IsPointOnGolferOrMeter(POINT point);
  // Whether the point (parent coordinates) is on the shown meter or the viewed golfer's body: what
  // stays his where the aiming arrow shows.
  bool IsPointOnGolferBodyOrMeter(POINT point);
  ClickMeterShell* GetClickMeterBox() const { return clickMeterBox; }

 protected:
  void OnChildLeaving(CShell* child) override;

 private:
  // The controller of the viewed pair, or null.
  PlayerControlShell* CurrentControl();
  // Executes the hiding of the aim arrow on the level's display, then state 300.
  void StartSwing();
  void SwingStart();
  void SwingWait();
  // The meter goes to that player (null: nobody); whoever held it before lets it go.
  void HandMeterTo(CPlayer* golfer);

  ClickMeterShell* clickMeterBox;
  // Who holds the meter: his game and index, looked up again before he lets it go.
  int meterGame;
  int meterPlayer;
};

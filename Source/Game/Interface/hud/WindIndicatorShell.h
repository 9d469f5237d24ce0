#pragma once
// The wind box (box 3): an arrow of the wind's direction relative to the
// camera's heading, so it turns with the view, and the wind's speed in the
// player's units. It updates on every tick.
#include "hud/IndicatorShell.h"

class WindIndicatorShell : public IndicatorShell {
 public:
  // The box's own command: update, and post it again.
  static constexpr int WIND_UPDATE = 101;
  static constexpr WORD kPanelBitmap = 12974;
  // The arrow stands above the box's top edge, on a plate of the box's own.
  static constexpr WORD kArrowPlateBitmap = 12973;
  // Sixteen arrows, one per 22.5 degrees from straight ahead, clockwise.
  static constexpr WORD kFirstArrowBitmap = 12975;

  // Clears the box's suppression, opens and places it, and starts updating.
  WindIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft);

  // WIND_UPDATE: UpdateWind; then the base processing.
  bool Process() override;
  // GM_REFRESHDISPLAYS (the units changed) prints the speed again at the next
  // update; no message is consumed.
  bool OnShellMessage(const ShellMessage& message) override;
  int QueryAtPoint(POINT, int) override { return 0; }

  // The wind of the round's first game against the renderer's heading.
  void UpdateWind();
  // The arrow for an angle from 0 to 2 pi: sector k covers (2k - 1) pi/16 to
  // (2k + 1) pi/16, sector 0 wrapping around 0.
  static WORD GetArrowBitmap(float angle);
  // The wind's direction (x, z) against the heading, brought into [0, 2 pi)
  // whatever the values; one that is not finite counts as 0.
  static float RelativeAngle(float windX, float windZ, float heading);
  // What the text shows of the kernel's speed: its magnitude, 0 when not finite.
  static float ShownSpeed(float windSpeed);

  WORD GetShownArrow() const { return mArrowBitmap; }
  AnimatedText* GetSpeedText() const { return mSpeedText; }

 private:
  WORD mArrowBitmap;
  ShowAnimate* mArrow;
  AnimatedText* mSpeedText;
  float mLastSpeed;
};

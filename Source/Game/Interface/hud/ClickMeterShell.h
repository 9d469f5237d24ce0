#pragma once
// The box that carries the three-click swing meter (box 8). The swing camera
// builds it, hands the meter to the player and drives it; the box lets the
// player drag the meter with the right button (anywhere on the screen, no
// rows) and fades it with the display. It opens whatever the registry says.
#include "hud/IndicatorShell.h"

class TriClickMeter;

class ClickMeterShell : public IndicatorShell {
 public:
  // The cursor while the meter is dragged, and once it is let go.
  static constexpr int kDraggingCursorId = 11007;
  static constexpr int kReleasedCursorId = 11008;

  // A meter of meterSize pixels square at the top-left, kept inside the owner's rectangle.
  ClickMeterShell(CAnimatedDisplayShell* owner, float meterSize, POINT topLeft);
  ~ClickMeterShell() override;

  TriClickMeter* GetMeter() const { return mMeter; }
  void ResetMeter();
  void FadeInMeter(DWORD ms);
  void FadeOutMeter(DWORD ms);

  // The box and the meter go to the top-left together.
  void SetRect(const RECT& origin, const SIZE& size) override;
  // The meter's own shape answers.
  bool HitTest(POINT point) override;
  // A move without the right button held ends the drag (the button went up
  // outside the window).
  bool OnMouse(const ShellMouseEvent& event) override;
  bool OnSetCursor(const ShellMouseEvent& event) override;
  void BeginDrag(POINT point) override;
  // Never past the left or top edge.
  void DragTo(int x, int y) override;
  // No rows: the meter stays where it was let go, and that place is saved.
  void EndDrag() override;

 private:
  int Side() const { return static_cast<int>(mMeterSize); }

  TriClickMeter* mMeter;
  float mMeterSize;
};

#pragma once
// The aim rotation button: the player turns his aim by grabbing the aiming
// arrow drawn on the terrain and dragging sideways. Its clickable area is
// wherever the arrow shows; while the left button is held every move turns
// the aim by the horizontal motion, the cursor hidden and held where the drag
// began, and the button notifies its target (the HUD root) with its command.
#include <functional>

#include "controls/ButtonShell.h"

class AimingArrow;
class Position;

class RotateBtnShell : public CButtonShell {
 public:
  static constexpr WORD kArrowTexture = 12019;
  // The arrow on the course (inches): it begins a little ahead of the ball, so the ball and the
  // club head stay clear, and runs along the aim; wide and long enough to grab from the golfer's
  // camera, small enough to leave the line of a putt in sight beyond it.
  static constexpr float kArrowAhead = 8.0f;
  static constexpr float kArrowWidth = 18.0f;
  static constexpr float kArrowLength = 64.0f;
  // One move turns the aim by at most range units of pixelsPerUnit pixels: half a turn.
  static constexpr int kRange = 30;
  static constexpr float kPixelsPerUnit = 20.0f;
  static constexpr int kMaxDragPixels = 600;
  // A hide asked for this soon after a show is ignored unless forced.
  static constexpr DWORD kHideGuardMs = 500;

  // No group, no caption, scale 1 and no hot key; the arrow is on the kernel's
  // animator, hidden.
  RotateBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info);
  // Takes the arrow off the animator and deletes it.
  ~RotateBtnShell() override;

  // The arrow at the ball, turned to the aim.
  void PlaceArrow(const Position* ball, float angle);
  // The turn of the last move: -pi/600 radians per pixel moved right, at most half a turn.
  float GetAngleOffset() const;
  void SetAngle(float angle) { mAngle = angle; }
  float GetAngle() const { return mAngle; }
  void SetAimArrowVisible(bool visible, bool force);

  // Always the control pointer.
  bool OnSetCursor(const ShellMouseEvent& event) override;
  // Only where the arrow shows and the golfer does not take the point, while enabled and not in
  // the end-of-hole delay.
  bool HitTest(POINT point) override;
  // The points (parent coordinates) where a press goes to the golfer: the arrow leaves them, so
  // a click on the golfer still swings while the arrow shows.
  void SetGolferArea(std::function<bool(POINT)> onGolfer) { mOnGolfer = std::move(onGolfer); }
  bool OnMouse(const ShellMouseEvent& event) override;
  bool CanTakeFocus() override { return false; }
  // Not moved with its parent.
  void OnParentRectChanged(const RECT& parentRect, const SIZE& size) override;

  bool IsDragging() const { return mDragging; }
  bool IsArrowShown() const { return mArrowShown; }
  int GetDragPixels() const { return mDragPixels; }
  AimingArrow* GetAimArrow() const { return mAimArrow; }
  // The arrow's last show time, module-wide; tests start from a fresh process.
  static void ResetProcessState();

 private:
  AimingArrow* mAimArrow;
  bool mDragging = false;
  bool mArrowShown = false;
  int mRange = kRange;
  float mPixelsPerUnit = kPixelsPerUnit;
  int mDragPixels = 0;
  POINT mGrabPoint{0, 0};
  float mAngle = 0.0f;
  std::function<bool(POINT)> mOnGolfer;
};

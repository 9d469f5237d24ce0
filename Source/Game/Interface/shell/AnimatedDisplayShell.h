#pragma once
// A display shell whose pictures, texts and control elements stand on the
// kernel's 2-D animator: the base of the screens, the message and loading
// boxes, the camera shells and the heads-up display. It shows its background
// through an animated background, places and takes off its controls and
// pictures, keeps its rectangle on the screen, and, when its background flags
// say resizable (BackgroundFrame::kResizable), can be resized by dragging its
// edges.
#include "model/Commands/AnimationCommand.h"
#include "shell/DisplayableShell.h"

class AnimatedBackground;
class CDisplayControl;
class Render3D;

class CAnimatedDisplayShell : public CDisplayableShell {
 public:
  // Drag state bits: the edges under the pointer, and sizing under way.
  static constexpr DWORD DRAG_LEFT = 1;
  static constexpr DWORD DRAG_TOP = 2;
  static constexpr DWORD DRAG_RIGHT = 4;
  static constexpr DWORD DRAG_BOTTOM = 8;
  static constexpr DWORD DRAG_SIZING = 16;

  CAnimatedDisplayShell(const RECT& rect, DWORD backgroundFlags);
  // Removes the children while this is still a display (they tell it they
  // leave), then DestroyAnimatedBackground, which takes the background off
  // the animator.
  ~CAnimatedDisplayShell() override;

  // Clamps the rectangle onto the screen (the children hear of it), starts as
  // a displayable shell and creates the animated background. Only the first
  // start of a life does this.
  void Start() override;
  int End() override;
  // The sizing cursors over the edges of a resizable display.
  bool OnSetCursor(const ShellMouseEvent& event) override;
  // Edge dragging; everything else goes to the children.
  bool OnMouse(const ShellMouseEvent& event) override;
  // The rectangle is clamped first.
  void SetRect(const RECT& origin, const SIZE& size) override;
  UINT GetPriority() override { return 100; }
  void RedrawBackground() override;
  // The animated background swaps its picture; before it exists (or once it
  // is gone) the bare background frame takes the picture.
  void SetBackground(WORD bitmapId, DWORD flags, HINSTANCE module) override;

  // Once: an animated background over the background frame, on the animator.
  virtual void CreateAnimatedBackground();
  // Deletes the animated background with its frame (or the bare frame).
  virtual void DestroyAnimatedBackground();
  virtual bool IsSizing();
  // Sizing: the display takes all input (modal) until EndSizing.
  virtual void BeginSizing();
  virtual void EndSizing();

  // Controls: placed as children, shown and hidden on the display.
  void AddControl(CDisplayControl* control);
  void InsertControl(CDisplayControl* control, bool show);
  // Showing restores the disabled state the control had when it was hidden;
  // hiding saves it and disables the control.
  void ShowControl(CDisplayControl* control);
  void HideControl(CDisplayControl* control);
  // Only for a child: hides it for good, then deletes it (destroy) or ends it
  // and leaves it to the caller.
  void RemoveControl(CDisplayControl* control, bool destroy);
  void AttachControl(CDisplayControl* control);
  // A control of this display is leaving its child list (it ends).
  virtual void OnControlEnded(CDisplayControl*) {}

  // Pictures on the animator.
  void StartAnimation(Animate* animate);
  // Starts it again at the start time (0: at the next frame) and places it.
  void StartAnimationAt(Animate* animate, DWORD startTime);
  void AddAnimation(Animate* animate);
  void RemoveAnimation(Animate* animate);
  void DetachAnimation(Animate* animate);
  void SortAnimation(Animate* animate);
  bool PlayAnimations();
  bool ResumeAnimations();
  bool PauseAnimations();
  bool StopAnimations();
  void AnimationsChanged() {}
  Render3D* GetRenderer();

  // Keeps the rectangle (in the parent's coordinates) between the minimum
  // size and the root's size, at least 50 pixels of it on the left of the
  // screen and inside the parent on the right and bottom, its top not above 0.
  // The edge that did not move stays where it was.
  void ClampRect(RECT& rect);
  // The system sizing cursor for the edges, or null for none.
  static HCURSOR GetSizingCursor(bool left, bool top, bool right, bool bottom);

  AnimatedBackground* GetAnimatedBackground() const { return mAnimatedBackground; }
  DWORD GetDragState() const { return mDragState; }

 protected:
  // The shell's access to the 2-D animator. Built for each call rather than
  // kept: the kernel is deleted before the root shell at shut-down, and a kept
  // command would reach the deleted kernel from the displays' destructors.
  static CAnimationCommand GetAnimationCommand() { return CAnimationCommand(); }

  AnimatedBackground* mAnimatedBackground;
  int mMinWidth;
  int mMinHeight;
  // The largest size is the root's size plus these.
  int mExtraMaxWidth;
  int mExtraMaxHeight;
  DWORD mDragState;
  // The pointer at the last drag step, in the parent's coordinates.
  POINT mLastDragPoint;

 private:
  // The edges under the point (parent coordinates), corners first.
  DWORD EdgesAt(POINT point) const;
  // One drag step to the point: the grabbed edges follow the pointer; where
  // the clamp refuses, the pointer is put back onto the edge.
  void DragTo(POINT point);
};

#pragma once
// A control the player drags with the right mouse button: a press starts the
// drag (when the control allows it there), each move while dragging moves the
// control by the pointer's travel, and the release ends it. The heads-up
// display's boxes build on it.
#include "controls/AnimatedControlShell.h"

class CMoveShell : public CAnimatedControlShell {
 public:
  // The cursor of a box under the pointer or being dragged.
  static constexpr int kDragCursorId = kControlCursorId;

  // The shell the drag moves (DragOwnerTo) is the owner.
  explicit CMoveShell(CAnimatedDisplayShell* owner);

  // Disabled: nothing. Right press, moves while dragging and the right
  // release drive the drag; the rest goes to the control's handling.
  bool OnMouse(const ShellMouseEvent& event) override;
  // The drag cursor.
  bool OnSetCursor(const ShellMouseEvent& event) override;

  // Points are in the owner's parent's coordinates.
  virtual void BeginDrag(POINT point);
  // While dragging: moves this control by the pointer's travel since the last point.
  virtual void DragTo(int x, int y);
  // The same for the moved shell.
  virtual void DragOwnerTo(int x, int y);
  virtual void EndDrag();
  // Whether a press at the point (the event's own coordinates) may start a drag.
  virtual bool CanDragAt(int x, int y);
  virtual bool CanDrag();

  bool IsDragging() const { return mDragging; }
  POINT GetGrabPoint() const { return mGrabPoint; }

 protected:
  // The event's point in the owner's parent's coordinates.
  POINT ToOwnerParent(POINT point) const;
  // Moves the shell by the travel from the grab point to (x, y), then takes (x, y) as the grab point.
  void MoveBy(CShell* shell, int x, int y);

  bool mDragging;
  POINT mGrabPoint;
  CShell* mMovedShell;
};

/*
 * Turns right-button events into movement of a control. OnMouse converts the pointer to the
 * owner's parent's coordinates and passes it to BeginDrag or DragTo, and MoveBy does the
 * arithmetic for both DragTo and DragOwnerTo. The shared state is the drag flag and the grab
 * point, which BeginDrag must set before a move has any effect.
 */
#include "hud/MoveShell.h"

#include "Win32/Cursor.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "shell/AnimatedDisplayShell.h"

CMoveShell::CMoveShell(CAnimatedDisplayShell* owner)
    : CAnimatedControlShell(owner), mDragging(false), mGrabPoint{0, 0}, mMovedShell(owner) {}

bool CMoveShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  switch (event.message) {
    case WM_MOUSEMOVE:
      if (!mDragging) break;
      {
        const POINT point = ToOwnerParent(event.point);
        DragTo(point.x, point.y);
      }
      return true;
    case WM_RBUTTONDOWN:
      if (!CanDrag() || !CanDragAt(event.point.x, event.point.y)) break;
      BeginDrag(ToOwnerParent(event.point));
      return true;
    case WM_RBUTTONUP: EndDrag(); return true;
    default: break;
  }
  return CAnimatedControlShell::OnMouse(event);
}

bool CMoveShell::OnSetCursor(const ShellMouseEvent&) {
  SetCursor(LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(kDragCursorId)));
  return true;
}

void CMoveShell::BeginDrag(POINT point) {
  mDragging = true;
  mGrabPoint = point;
}

void CMoveShell::DragTo(int x, int y) {
  if (mDragging) MoveBy(this, x, y);
}

void CMoveShell::DragOwnerTo(int x, int y) {
  if (mDragging && mMovedShell) MoveBy(mMovedShell, x, y);
}

void CMoveShell::EndDrag() { mDragging = false; }

bool CMoveShell::CanDragAt(int, int) { return true; }

bool CMoveShell::CanDrag() { return true; }

POINT CMoveShell::ToOwnerParent(POINT point) const {
  if (mOwner) mOwner->LocalToParentPoint(point);
  return point;
}

void CMoveShell::MoveBy(CShell* shell, int x, int y) {
  const RECT& rect = *shell->GetRect();
  // With the grab point at x 100 and the pointer at 107, a shell whose left is 40 goes to 47.
  const RECT origin{rect.left + x - mGrabPoint.x, rect.top + y - mGrabPoint.y, 0, 0};
  shell->SetRect(origin, SIZE{rect.right - rect.left, rect.bottom - rect.top});
  // The grab point follows the pointer, so the next move adds only the new travel instead of
  // counting this one again.
  mGrabPoint = POINT{x, y};
}

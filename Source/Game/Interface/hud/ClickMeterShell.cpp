/*
 * Wraps a TriClickMeter in a HUD box, forwarding resets, fades and hit tests to it and moving both
 * together through SetRect. While a right-button drag runs, OnMouse turns mouse moves into DragTo
 * calls, which work from mDragging and mGrabPoint. The place is saved when EndDrag runs, not at
 * each step.
 */
#include "hud/ClickMeterShell.h"

#include <algorithm>

#include "Win32/Cursor.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "scene/frames/TriClickMeter.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

void SetCursorResource(int id) { SetCursor(LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(id))); }

CRect OwnerRect(CAnimatedDisplayShell* owner) { return owner ? CRect(*owner->GetRect()) : CRect(); }

}  // namespace

ClickMeterShell::ClickMeterShell(CAnimatedDisplayShell* owner, float meterSize, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_CLICK_METER),
      mMeter(new TriClickMeter(OwnerRect(owner), meterSize, CPoint(topLeft.x, topLeft.y))),
      mMeterSize(meterSize) {
  // Open without asking the registry: the swing needs its meter.
  mOpen = true;
  // Side() drops the fraction: a meterSize of 150.7 gives a 150 by 150 box, while the meter gets
  // the full float.
  SetBoxSize(Side(), Side());
  MoveTo(topLeft);
}

// The box owns the meter, so a pointer taken from GetMeter() must not outlive it.
ClickMeterShell::~ClickMeterShell() { delete mMeter; }

void ClickMeterShell::ResetMeter() { mMeter->ResetMeter(); }

void ClickMeterShell::FadeInMeter(DWORD ms) { mMeter->FadeIn(ms); }

void ClickMeterShell::FadeOutMeter(DWORD ms) { mMeter->FadeOut(ms); }

void ClickMeterShell::SetRect(const RECT& origin, const SIZE& size) {
  IndicatorShell::SetRect(origin, size);
  mMeter->MoveInRect(CPoint(origin.left, origin.top));
}

bool ClickMeterShell::HitTest(POINT point) { return mMeter->PtInRect(CPoint(point.x, point.y)); }

bool ClickMeterShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  if (event.message == WM_MOUSEMOVE && mDragging) {
    if (event.keys == MK_RBUTTON) {
      const POINT point = ToOwnerParent(event.point);
      DragTo(point.x, point.y);
    } else {
      EndDrag();
    }
    return true;
  }
  // Other messages skip IndicatorShell's handling and go straight to its base.
  if (event.message == WM_RBUTTONDOWN || event.message == WM_RBUTTONUP) return IndicatorShell::OnMouse(event);
  return CAnimatedControlShell::OnMouse(event);
}

bool ClickMeterShell::OnSetCursor(const ShellMouseEvent&) {
  if (!mDragging) return false;
  SetCursorResource(kDraggingCursorId);
  return true;
}

void ClickMeterShell::BeginDrag(POINT point) {
  IndicatorShell::BeginDrag(point);
  SetCursorResource(kDraggingCursorId);
}

void ClickMeterShell::DragTo(int x, int y) {
  if (!mDragging) return;
  // Moves by the distance since the last grab point: left 100, grabbed at 110, mouse at 130 gives
  // 120. Negative results become 0.
  const POINT topLeft{std::max<LONG>(0, mRect.left + x - mGrabPoint.x),
                      std::max<LONG>(0, mRect.top + y - mGrabPoint.y)};
  WithoutSaving([&] { SetRect(RECT{topLeft.x, topLeft.y, 0, 0}, SIZE{Side(), Side()}); });
  // The next move is measured from here; keeping the old point would count this distance twice.
  mGrabPoint = POINT{x, y};
}

void ClickMeterShell::EndDrag() {
  // The meter stays where the drag left it: that place is the one saved.
  if (mDragging) SavePosition();
  mDragging = false;
  SetCursorResource(kReleasedCursorId);
}

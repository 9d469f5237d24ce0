/*
 * Turns sideways mouse motion into a change of aim, using an arrow on the animator that also sets
 * the clickable area. SetAimArrowVisible enables the button together with the arrow, and HitTest
 * and OnMouse refuse input while it is disabled. During a drag OnMouse stores the pixels of one
 * move before it calls OnClicked, so GetAngleOffset already answers for that move when the click
 * is handled.
 */
#include "hud/RotateBtnShell.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "Animator/FrameTickCount.h"
#include "Image/Image.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Position.h"
#include "model/device/TextureCacheC.h"
#include "model/settings/GameSettings.h"
#include "scene/course/TerrainSlopeAnimate.h"
#include "scene/frames/Profiler.h"
#include "shell/Shell.h"

namespace {

// When the arrow was last shown (frame clock).
DWORD gArrowShownAt = 0;

}  // namespace

void RotateBtnShell::ResetProcessState() { gArrowShownAt = 0; }

RotateBtnShell::RotateBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info)
    : CButtonShell(owner, info, nullptr, nullptr, false, 1.0f, 0),
      mAimArrow(new AimingArrow(GetTextureCache()->GetTexture(kArrowTexture, GetBmpInstance(), -1))) {
  SetClickSound(INTERFACESOUND_NONE);
  // The button keeps ownership: its destructor takes the arrow off the animator and then deletes
  // it.
  mAimArrow->AutoDelete(false);
  mAimArrow->SetShape(kArrowAhead, kArrowWidth, kArrowLength);
  CAnimationCommand().AddAnimation(mAimArrow);
  mAimArrow->SetVisible(false);
}

RotateBtnShell::~RotateBtnShell() {
  CAnimationCommand().RemoveAnimation(mAimArrow);
  delete mAimArrow;
}

void RotateBtnShell::PlaceArrow(const Position* ball, float angle) {
  mAimArrow->MoveAnim(*ball);
  mAimArrow->SetAimAngle(angle);
}

float RotateBtnShell::GetAngleOffset() const {
  // A move of 60 pixels right gives -60 / 20 / 30 * pi, a turn of -0.1 pi.
  return -static_cast<float>(mDragPixels) / mPixelsPerUnit / static_cast<float>(mRange) * std::numbers::pi_v<float>;
}

void RotateBtnShell::SetAimArrowVisible(bool visible, bool force) {
  const DWORD now = GetGlobalFrameTickCount();
  if (visible && !mArrowShown) gArrowShownAt = now;
  // Shown at 1000, an unforced hide at 1300 becomes a show, while one at 1500 goes through. The
  // start time is kept meanwhile, so repeated hides cannot extend the guard.
  if (!visible && !force && mArrowShown && now - gArrowShownAt < kHideGuardMs) visible = true;
  mAimArrow->SetVisible(visible);
  mArrowShown = visible;
  if (visible)
    Enable();
  else
    Disable();
}

bool RotateBtnShell::OnSetCursor(const ShellMouseEvent&) {
  SetCursor(LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(kControlCursorId)));
  return true;
}

bool RotateBtnShell::HitTest(POINT point) {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (IsDisabled() || (settings && settings->InEndHoleDelay())) return false;
  const CRect arrow = mAimArrow->GetBoundingRect();
  AssignRect(arrow);
  if (!arrow.PtInRect(point) || (mOnGolfer && mOnGolfer(point))) return false;
  SetAimArrowVisible(true, false);
  return true;
}

bool RotateBtnShell::OnMouse(const ShellMouseEvent& event) {
  if (IsDisabled()) return false;
  if (event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK) {
    mDragging = true;
    // ShowCursor changes a counter, and the pointer hides only once it is below zero.
    while (ShowCursor(FALSE) >= 0) {
    }
    mGrabPoint = event.point;
    // The grab point must be in screen coordinates, as GetCursorPos and SetCursorPos use them.
    if (CShell* owner = GetParent()) owner->LocalToScreenPoint(mGrabPoint);
    return true;
  }
  if (event.message == WM_MOUSEMOVE && mDragging) {
    if (event.keys & MK_LBUTTON) {
      POINT cursor;
      GetCursorPos(&cursor);
      mDragPixels = std::clamp(static_cast<int>(cursor.x - mGrabPoint.x), -kMaxDragPixels, kMaxDragPixels);
      // Putting the cursor back makes the next distance count from the grab point again, so moves
      // do not add up.
      SetCursorPos(mGrabPoint.x, mGrabPoint.y);
      OnClicked();
      // The arrow follows at once rather than at the next frame.
      CAnimationCommand().UpdateAnimations();
      Profiler::GetInstance().SetNextFrame();
    } else {
      mDragging = false;
      SetCursorPos(mGrabPoint.x, mGrabPoint.y);
      OnClicked();
      while (ShowCursor(TRUE) < 0) {
      }
    }
  }
  return CButtonShell::OnMouse(event);
}

void RotateBtnShell::OnParentRectChanged(const RECT& parentRect, const SIZE& size) {
  CShell::OnParentRectChanged(parentRect, size);
}

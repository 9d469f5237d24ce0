/*
 * Three buttons that light up under the pointer and react to the press, not the release. The first
 * is highlighted by a move over it and clicks at button down; the second turns a held press into
 * one click per Process tick; the third slides to a target and from then on animates like the
 * first. The selected button state serves as the highlight, and the held repeat depends on it.
 */
#include "controls/HighlightBtnShell.h"

#include "Win32/Messages.h"

CHighlightBtnShell::CHighlightBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group,
                                       TextInfo* caption, bool dimDisabled, float scale, int hotKey)
    : CButtonShell(owner, info, group, caption, dimDisabled, scale, hotKey) {
  mIgnoreReselect = true;
}

bool CHighlightBtnShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  switch (event.message) {
    case WM_MOUSEMOVE:
      if (HitTest(event.point)) {
        if (GetButtonState() != BUTTONSTATE_SELECTED) OnFocus(true);
      } else if (!mGroup) {
        Unhighlight();
      }
      return CAnimatedControlShell::OnMouse(event);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Click(); return true;
    default: return CAnimatedControlShell::OnMouse(event);
  }
}

void CHighlightBtnShell::OnFocus(bool gained) {
  // Acting from the normal state alone plays the sound once per highlight, not on every move.
  if (!gained || mDisabled || GetButtonState() != BUTTONSTATE_NORMAL) return;
  PlaySound(INTERFACESOUND_HIGHLIGHT);
  SetButtonState(BUTTONSTATE_SELECTED);
}

// ---------------------------------------------------------------------------

CContinuousActionBtn::CContinuousActionBtn(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group,
                                           TextInfo* caption, bool dimDisabled, float scale, int hotKey)
    : CHighlightBtnShell(owner, info, group, caption, dimDisabled, scale, hotKey), mHeld(false), mRepeating(false) {
  mClickSound = INTERFACESOUND_NONE;
}

bool CContinuousActionBtn::Process() {
  // A screen ticks its children while it runs a command, so the repeat's own
  // notify reaches this Process again: only the outer tick repeats.
  if (!mRepeating) {
    if (mHeld && GetButtonState() == BUTTONSTATE_SELECTED) {
      mRepeating = true;
      OnClicked();
      mRepeating = false;
    } else {
      // Losing the highlight ends the hold: bringing the pointer back does not resume the repeat
      // without a new press.
      mHeld = false;
    }
  }
  return CHighlightBtnShell::Process();
}

bool CContinuousActionBtn::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  switch (event.message) {
    // The press itself clicks nothing; the next Process tick makes the first click.
    case WM_LBUTTONDOWN: mHeld = true; return true;
    case WM_LBUTTONUP: mHeld = false; return true;
    default: return CHighlightBtnShell::OnMouse(event);
  }
}

// ---------------------------------------------------------------------------

CSlideHighlightBtnShell::CSlideHighlightBtnShell(CAnimatedDisplayShell* owner, const CPoint* target, ButtonInfo* info,
                                                 DWORD startTime, CButtonShell** group, float scale)
    : CHighlightBtnShell(owner, info, group, nullptr, false, scale, 0),
      mStart(info->position),
      mTarget(*target),
      mSliding(true),
      mRestartTime(startTime) {
  Restart(startTime);
}

bool CSlideHighlightBtnShell::NextFrame(float t) {
  if (!mSliding) return CHighlightBtnShell::NextFrame(t);
  mSliding = t < 1.0f;
  if (!mSliding) {
    Restart(mRestartTime);
    t = 1.0f;
  }
  // With a start of 100 and a target of 300, t = 0.25 gives 100 - 0.25 * (-200) = 150. A final t
  // above 1 was cut to 1, so the button lands on the target without overshooting.
  SetPosition(static_cast<int>(static_cast<float>(mStart.x) - t * static_cast<float>(mStart.x - mTarget.x)),
              static_cast<int>(static_cast<float>(mStart.y) - t * static_cast<float>(mStart.y - mTarget.y)));
  return true;
}

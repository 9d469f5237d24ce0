/*
 * Turns mouse messages into presses and clicks, with the button state itself as the memory of a
 * press: down selects, leaving the button sets it back to normal, and an up counts as a click only
 * if the state is still other than normal.
 */
#include "controls/PushButtonShell.h"

#include "Win32/Messages.h"
#include "scene/frames/TextInfo.h"

CPushButtonShell::CPushButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group,
                                   TextInfo* caption, bool dimDisabled, float scale, int hotKey)
    : CButtonShell(owner, info, group, caption, dimDisabled, scale, hotKey) {
  LightCaption(false);
}

void CPushButtonShell::LightCaption(bool lit) {
  TextInfo* caption = GetCaption();
  if (caption && caption->TurnOn(lit)) TouchAnim();
}

bool CPushButtonShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  switch (event.message) {
    case WM_MOUSEMOVE:
      if (HitTest(event.point)) {
        LightCaption(true);
      } else {
        LightCaption(false);
        if (GetButtonState() == BUTTONSTATE_SELECTED) SetButtonState(BUTTONSTATE_NORMAL);
      }
      return CAnimatedControlShell::OnMouse(event);
    case WM_LBUTTONDOWN:
      if (GetButtonState() != BUTTONSTATE_SELECTED) SetButtonState(BUTTONSTATE_SELECTED);
      return true;
    case WM_LBUTTONUP:
      if (GetButtonState() != BUTTONSTATE_NORMAL) {
        // The state goes back to normal before the click runs, so the click's handler sees a
        // released button.
        SetButtonState(BUTTONSTATE_NORMAL);
        Click();
      }
      return true;
    default: return CAnimatedControlShell::OnMouse(event);
  }
}

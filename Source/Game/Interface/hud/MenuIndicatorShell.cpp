/*
 * Shows a small labelled button and turns a press or the menu key into opening or closing a
 * separate tool bar, which it creates and deletes itself. Both inputs pass the same check and end
 * in one toggle that asks the bar whether it is shown, so no second open flag has to be kept in
 * step. Placing or fading the box also acts on the bar.
 */
#include "hud/MenuIndicatorShell.h"

#include "Win32/Messages.h"
#include "hud/GolfToolBar.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"

namespace {

constexpr float kBoxWidth = 60.0f;
constexpr float kBoxHeight = 34.0f;
constexpr float kLabelWidth = 61.0f;
constexpr float kLabelHeight = 30.0f;
constexpr float kFontSize = 10.0f;

}  // namespace

MenuIndicatorShell::MenuIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_MENU), mMenuBar(nullptr) {
  const int fontSize = Scale(kFontSize, mScaleX);
  mBackground = NewPicture(kPlainBitmap, 0);
  mLabel = NewText(0, SIZE{Scale(kLabelWidth, mScaleX), Scale(kLabelHeight, mScaleY)}, fontSize, fontSize, true);
  mLabel->SetText(kLabel);
  AddPart(mBackground, POINT{0, 0}, false);
  AddPart(mLabel, POINT{0, 0}, true);
  // Must exist before the box is placed or faded, since SetRect and HideMenuBar use the pointer
  // without a null check.
  mMenuBar = new GolfToolBar(owner, owner);
  gpMenuToolBar = mMenuBar;
  SetBoxSize(Scale(kBoxWidth, mScaleX), Scale(kBoxHeight, mScaleY));
  Open();
  MoveTo(topLeft);
}

MenuIndicatorShell::~MenuIndicatorShell() { delete mMenuBar; }

bool MenuIndicatorShell::HitTestMenuBar(POINT point) const { return mMenuBar->IsShown() && mMenuBar->HitTest(point); }

void MenuIndicatorShell::HideMenuBar() {
  if (mMenuBar->IsShown()) mMenuBar->Hide();
}

void MenuIndicatorShell::ToggleMenu() {
  if (mMenuBar->IsShown())
    mMenuBar->Hide();
  else
    mMenuBar->Show();
}

void MenuIndicatorShell::FadeOut(DWORD ms) {
  IndicatorShell::FadeOut(ms);
  HideMenuBar();
}

bool MenuIndicatorShell::TakesKeysAndClicks() { return !mDisabled && TakesOwnInput(); }

bool MenuIndicatorShell::OnKey(const ShellKeyEvent& event) {
  // A disabled box ends here, so the base handler is skipped too; a toggle below still falls
  // through to it.
  if (mDisabled) return false;
  if (event.message == WM_KEYDOWN && event.key == kMenuKey && TakesOwnInput()) ToggleMenu();
  return CShell::OnKey(event);
}

bool MenuIndicatorShell::OnMouse(const ShellMouseEvent& event) {
  if (!TakesKeysAndClicks()) return IndicatorShell::OnMouse(event);
  switch (event.message) {
    case WM_MOUSEMOVE: {
      // PtInRect leaves out the right and bottom edges: with left 3 and width 60, x = 62 lights
      // the box and 63 does not.
      const CRect box(mPosition, CSize(mBoxWidth, mBoxHeight));
      mBackground->SwapAnim(box.PtInRect(event.point) ? kHoverBitmap : kPlainBitmap);
      return IndicatorShell::OnMouse(event);
    }
    case WM_LBUTTONDOWN:
    // Windows can deliver the second of two quick presses as a double-click, which would otherwise
    // not toggle.
    case WM_LBUTTONDBLCLK: ToggleMenu(); return true;
    default: return IndicatorShell::OnMouse(event);
  }
}

void MenuIndicatorShell::SetRect(const RECT& origin, const SIZE& size) {
  mMenuBar->SetOrigin(origin.left, origin.top);
  IndicatorShell::SetRect(origin, size);
}

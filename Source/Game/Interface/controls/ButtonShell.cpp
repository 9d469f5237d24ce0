/*
 * Turns presses and hot keys into a button's state changes and its command. Apart from a
 * double-click command, a press ends in Click, which sets the new state before it calls OnClicked,
 * so a handler reads the state after the click. SetButtonState fits the requested state to
 * mDisabled and, when the result is selected, updates the group slot and the owner's focus. The
 * slot is shared by the buttons of a group and must outlive them.
 */
#include "controls/ButtonShell.h"

#include "Win32/Messages.h"
#include "scene/frames/TextInfo.h"

CButtonShell::CButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group, TextInfo* caption,
                           bool dimDisabled, float scale, int hotKey)
    : CElementControlShell(owner, info, caption, dimDisabled, scale),
      mAlwaysToggle(false),
      mGroup(nullptr),
      mToggle(false),
      mIgnoreReselect(false),
      mDoubleClickCommand(0),
      mHotKey(hotKey),
      mHotKeyDown(false) {
  const CRect& rect = info->rect;
  // Called from a constructor, this runs this class's SetRect even for a derived button with its
  // own override.
  SetRect(RECT{info->position.x, info->position.y, 0, 0}, SIZE{rect.Width(), rect.Height()});
  SetGroup(group);
  if (caption) {
    CRect placed = rect;
    placed.OffsetRect(info->position.x, info->position.y);
    caption->GetRect() = placed;
  }
  mClickSound = INTERFACESOUND_CLICK;
}

CButtonShell::~CButtonShell() {
  if (mGroup && *mGroup == this) *mGroup = nullptr;
}

// A button that starts selected takes the slot directly, without deselecting the one named there
// or asking for focus.
void CButtonShell::SetGroup(CButtonShell** group) {
  mGroup = group;
  if (group && GetButtonInfo()->state == BUTTONSTATE_SELECTED) *group = this;
}

// ---------------------------------------------------------------------------
// States

void CButtonShell::SetButtonState(ButtonState state) {
  ButtonState mapped = state;
  if (mDisabled) {
    if (state == BUTTONSTATE_NORMAL) mapped = BUTTONSTATE_DISABLED;
    if (state == BUTTONSTATE_SELECTED) mapped = BUTTONSTATE_DISABLED_SELECTED;
  } else {
    if (state == BUTTONSTATE_DISABLED) mapped = BUTTONSTATE_NORMAL;
    if (state == BUTTONSTATE_DISABLED_SELECTED) mapped = BUTTONSTATE_SELECTED;
  }
  AnimatedButton::SetButtonState(mapped);
  // A disabled button asked for BUTTONSTATE_SELECTED shows BUTTONSTATE_DISABLED_SELECTED and stops
  // here, so neither the group slot nor the focus moves.
  if (mapped != BUTTONSTATE_SELECTED) return;
  if (mGroup) {
    CButtonShell* previous = *mGroup;
    // The nested call asks for the normal state and returns before the group code, so it goes only
    // one step deep.
    if (previous && previous != this) previous->SetButtonState(BUTTONSTATE_NORMAL);
    *mGroup = this;
  }
  if (mOwner) mOwner->SetFocus(this);
}

// A hidden button only records the flag in mSavedDisabled, and its state is still mapped by the
// old mDisabled. For a shown one the flag must change before SetButtonState reads it.
void CButtonShell::SetEnabledInState(bool disabled, ButtonState state) {
  if (mShown) {
    SetDisabled(disabled);
    if (TextInfo* caption = GetCaption()) caption->Disable(disabled);
    TouchAnim();
  } else {
    mSavedDisabled = disabled;
  }
  SetButtonState(state);
}

// ---------------------------------------------------------------------------
// Input

void CButtonShell::Click() {
  const ButtonState state = GetButtonState();
  // With mToggle and no group the button flips each time. In a group, a selected one without
  // mAlwaysToggle falls to the branch below, where mIgnoreReselect keeps it silent.
  if (state == BUTTONSTATE_NORMAL || (mToggle && !mGroup) || mAlwaysToggle) {
    SetButtonState(mToggle && state == BUTTONSTATE_SELECTED ? BUTTONSTATE_NORMAL : BUTTONSTATE_SELECTED);
    OnClicked();
  } else if (!mIgnoreReselect) {
    OnClicked();
  }
}

bool CButtonShell::OnKey(const ShellKeyEvent& event) {
  if (mDisabled) return false;
  if (mHotKey != 0 && static_cast<int>(event.key) == mHotKey) {
    if (event.message == WM_KEYDOWN) {
      mHotKeyDown = true;
    } else if (event.message == WM_KEYUP && mHotKeyDown) {
      mHotKeyDown = false;
      Click();
      return true;
    }
  }
  return CShell::OnKey(event);
}

bool CButtonShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  switch (event.message) {
    case WM_LBUTTONDOWN: Click(); return true;
    // Windows sends this in place of the second button-down, after the first has already clicked;
    // without a command, a check box outside a group therefore flips twice.
    case WM_LBUTTONDBLCLK:
      if (mDoubleClickCommand != 0)
        Notify(mDoubleClickCommand);
      else
        Click();
      return true;
    default: return CElementControlShell::OnMouse(event);
  }
}

// ---------------------------------------------------------------------------
// Place and caption

void CButtonShell::SetRect(const RECT& origin, const SIZE& size) {
  CElementControlShell::SetRect(origin, size);
  MoveAnim(origin.left, origin.top, 0, 0, CPoint(0, 0));
}

void CButtonShell::MoveTo(int x, int y, int z, DWORD time, const CPoint& start) {
  // Only the control is placed at once; the element glides there from the start point.
  const SIZE size{mRect.right - mRect.left, mRect.bottom - mRect.top};
  // The base version is named because this class's SetRect would put the element at its goal at
  // once.
  CElementControlShell::SetRect(RECT{x, y, x + size.cx, y + size.cy}, size);
  MoveAnim(x, y, z, time, start);
}

void CButtonShell::SetPosition(int x, int y) {
  const SIZE size{mRect.right - mRect.left, mRect.bottom - mRect.top};
  SetRect(RECT{x, y, x + size.cx, y + size.cy}, size);
}

void CButtonShell::SetLabelText(const char* text) {
  if (TextInfo* caption = GetCaption()) caption->SetText(text);
  TouchAnim();
}

// ---------------------------------------------------------------------------
// Radio button

CRadioButtonShell::CRadioButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, CButtonShell** group,
                                     TextInfo* caption, float scale, int hotKey)
    : CButtonShell(owner, info, group, caption, true, scale, hotKey) {
  mIgnoreReselect = true;
}

bool CRadioButtonShell::IsChecked() const {
  // Disabling a checked button turns its state into BUTTONSTATE_DISABLED_SELECTED, which still
  // counts as checked.
  const ButtonState state = GetButtonState();
  return state == BUTTONSTATE_SELECTED || state == BUTTONSTATE_DISABLED_SELECTED;
}

/*
 * Keeps a fixed array of strings and shows one of them through the inherited text. A string added
 * with AddString is not displayed until SetCurrent or Step selects it, and both keep mCurrent
 * below mCount. Mouse presses go through Step and then Notify, so whoever hears the command
 * already finds the new index. A disabled control ignores presses and CycleNext, while SetCurrent
 * still works.
 */
#include "controls/CycleTextShell.h"

#include "Language/Language.h"
#include "Win32/Messages.h"
#include "scene/frames/TextInfo.h"

CycleTextShell::CycleTextShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId)
    : CTextShell(owner, info), mCount(0), mCurrent(0), mCommandId(commandId) {
  mClickSound = INTERFACESOUND_CLICK;
  if (!info) return;
  info->TurnOn(false);
  if (!info->Text().IsEmpty()) {
    mStrings[0] = info->Text();
    mCount = 1;
  }
}

int CycleTextShell::AddString(const char* text) {
  if (mCount >= kMaxStrings) return -1;
  mStrings[mCount] = text;
  return mCount++;
}

int CycleTextShell::AddStringId(UINT textId) {
  CString text;
  GetString(textId, text);
  return AddString(text);
}

void CycleTextShell::SetCurrent(int index) {
  if (index < 0 || index >= mCount) return;
  mCurrent = index;
  SetText(mStrings[mCurrent]);
}

void CycleTextShell::Step(int step) {
  if (mCount == 0) return;
  // The remainder of a negative number is negative in C++, so mCount is added before the second
  // remainder. With three strings, stepping back from 0 gives -1 and then 2, the last one.
  mCurrent = ((mCurrent + step) % mCount + mCount) % mCount;
  SetText(mStrings[mCurrent]);
}

void CycleTextShell::CycleNext() {
  if (!mDisabled) Step(1);
}

void CycleTextShell::Clear() {
  mCount = 0;
  mCurrent = 0;
  for (CString& text : mStrings) text.Empty();
  ClearItemData();
}

bool CycleTextShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  switch (event.message) {
    case WM_MOUSEMOVE:
      if (TextInfo* info = GetTextInfo(); info && info->TurnOn(HitTest(event.point))) TouchAnim();
      return CTextShell::OnMouse(event);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      // Without strings there is nothing to cycle to.
      if (mCount == 0) return true;
      Step(event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK ? 1 : -1);
      Notify(mCommandId);
      return true;
    default: return CTextShell::OnMouse(event);
  }
}

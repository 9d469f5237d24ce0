/*
 * Carries the behaviour common to controls: hover help, command delivery, integer item data and
 * plain-text clipboard access. A mouse move onto the control sends its help text to the root shell
 * once, and mHovering remembers that until the pointer leaves or the control is disabled or
 * hidden, each of which takes the text back. Notify plays the click sound and runs the command on
 * the notify target, which is the owner at first.
 */
#include "controls/AnimatedControlShell.h"

#include <algorithm>
#include <cstring>

#include "Utils/Utils.h"
#include "Win32/Clipboard.h"
#include "Win32/Cursor.h"
#include "Win32/GlobalMemory.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ShellRegistry.h"

CAnimatedControlShell::CAnimatedControlShell(CAnimatedDisplayShell* owner)
    : mOwner(owner),
      mNotifyTarget(owner),
      mClickSound(INTERFACESOUND_NONE),
      mPriority(5),
      mTextId(0),
      mDisabled(false),
      mSavedDisabled(false),
      mHovering(false),
      mHelpTextId(-1),
      mShown(false),
      mIsChild(false) {}

CAnimatedControlShell::~CAnimatedControlShell() = default;

void CAnimatedControlShell::Start() {
  mIsChild = true;
  CShell::Start();
}

int CAnimatedControlShell::End() {
  mIsChild = false;
  // The child flag is already down here, so the owner finds IsChild() false while it handles the
  // end.
  if (mOwner) mOwner->OnControlEnded(this);
  return CShell::End();
}

bool CAnimatedControlShell::OnSetCursor(const ShellMouseEvent&) {
  if (!mShown) return false;
  SetCursor(LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(kControlCursorId)));
  return true;
}

// ---------------------------------------------------------------------------
// Hover help

bool CAnimatedControlShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  if (mHelpTextId != -1 && event.message == WM_MOUSEMOVE) {
    const bool inside = HitTest(event.point);
    if (inside && !mHovering) {
      SendToRootShell(GM_SHOWHELPTEXT, mHelpTextId);
      mHovering = true;
    } else if (!inside && mHovering) {
      SendToRootShell(GM_RESTOREHELPTEXT, 0);
      mHovering = false;
    }
  }
  return CShell::OnMouse(event);
}

void CAnimatedControlShell::RefreshHover() {
  SendToRootShell(GM_RESTOREHELPTEXT, 0);
  SendToRootShell(GM_SHOWHELPTEXT, mHelpTextId);
  mHovering = true;
}

void CAnimatedControlShell::EndHover() {
  // A control that announced nothing stays silent, or it would wipe the help text of another one.
  if (!mHovering) return;
  mHovering = false;
  SendToRootShell(GM_RESTOREHELPTEXT, 0);
}

void CAnimatedControlShell::SetDisabled(bool disabled) {
  mDisabled = disabled;
  if (disabled) EndHover();
}

void CAnimatedControlShell::MarkHidden() {
  mShown = false;
  EndHover();
}

// ---------------------------------------------------------------------------
// Commands and sounds

CAnimatedControlShell* CAnimatedControlShell::SetNotifyTarget(CShell* target) {
  mNotifyTarget = target;
  return this;
}

void CAnimatedControlShell::Notify(int command) {
  PlayClickSound();
  // The copy keeps the close message on the target that refused the command, even if the command
  // set another target meanwhile.
  CShell* target = mNotifyTarget;
  if (command == 0 || !target) return;
  // The command may end this control or its target; both stay alive until the call returns.
  CShellUseGuard guard(target);
  if (!target->ExecuteCommand(command)) target->PostCommand(SHELL_CLOSE);
}

void CAnimatedControlShell::PlaySound(InterfaceSounds sound) {
  if (sound != INTERFACESOUND_NONE) CSoundCommand().Play(sound);
}

// ---------------------------------------------------------------------------
// Item data

void CAnimatedControlShell::SetItemData(int index, int value) {
  if (index < 0) return;
  const auto at = static_cast<std::size_t>(index);
  // Writing 7 at index 2 of empty data gives 0, 0, 7; a search for 0 then finds the filler at
  // index 0.
  if (at >= mItemData.size()) mItemData.resize(at + 1, 0);
  mItemData[at] = value;
}

int CAnimatedControlShell::GetItemData(int index) const {
  // A stored -1 reads the same as an index outside the data.
  if (index < 0 || static_cast<std::size_t>(index) >= mItemData.size()) return -1;
  return mItemData[static_cast<std::size_t>(index)];
}

int CAnimatedControlShell::FindItemData(int value) {
  const auto found = std::find(mItemData.begin(), mItemData.end(), value);
  return found == mItemData.end() ? -1 : static_cast<int>(found - mItemData.begin());
}

// ---------------------------------------------------------------------------
// Clipboard

bool CAnimatedControlShell::GetClipboardText(CString& out) {
  if (!OpenClipboard(GetMainHWND())) return false;
  bool copied = false;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    if (const auto* text = static_cast<const char*>(GlobalLock(block))) {
      // Another program's block need not end in a zero: stop at its end.
      const SIZE_T size = GlobalSize(block);
      const void* end = std::memchr(text, '\0', size);
      // A block of 16 bytes holding "abc" and its zero gives 3; one without a zero gives all 16.
      const SIZE_T length = end ? static_cast<SIZE_T>(static_cast<const char*>(end) - text) : size;
      out = CString(text, static_cast<int>(std::min<SIZE_T>(length, 0x7FFFFFFF)));
      // The handle stays the clipboard's property: it is unlocked here but not freed.
      GlobalUnlock(block);
      copied = true;
    }
  }
  CloseClipboard();
  return copied;
}

bool CAnimatedControlShell::SetClipboardText(const CString& text) {
  const auto length = static_cast<SIZE_T>(text.GetLength());
  // SetClipboardData needs a moveable block; the extra byte holds the closing zero.
  HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, length + 1);
  if (!block) return false;
  auto* memory = static_cast<char*>(GlobalLock(block));
  if (!memory) {
    GlobalFree(block);
    return false;
  }
  std::memcpy(memory, text.GetString(), length + 1);
  GlobalUnlock(block);
  // The clipboard is opened only once the block is filled, so a failed allocation leaves its
  // contents alone.
  if (!OpenClipboard(GetMainHWND())) {
    GlobalFree(block);
    return false;
  }
  const bool set = EmptyClipboard() && SetClipboardData(CF_TEXT, block) != nullptr;
  // Once SetClipboardData succeeds the system owns the block, so it is freed only on failure.
  if (!set) GlobalFree(block);
  CloseClipboard();
  return set;
}

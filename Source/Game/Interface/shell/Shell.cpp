/*
 * Base behaviour of every node in the shell tree: a command queue feeding one state, rectangles
 * relative to the parent, and input handlers that decline by default. PopCommand moves the queue's
 * head into the state and Process reports whether the shell stays open, with SHELL_CLOSE in either
 * place meaning it does not. CShellUseGuard and DeleteShell share a use count and a pending flag,
 * so a shell removed during a call into it is freed only after that call returns.
 */
#include "shell/Shell.h"

#include "Win32/Rect.h"
#include "shell/ShellRegistry.h"

CShell::CShell() : CShell(RECT{0, 0, 0, 0}) {}

CShell::CShell(const RECT& rect) : mContext(0), mParent(nullptr), mRect(rect), mState(SHELL_IDLE), mExitCode(0) {}

// A shell deleted without being ended must not stay behind in the modal list
// or the timers, where input and timer ticks would reach freed memory.
CShell::~CShell() { ForgetDeletedShell(this); }

void CShell::Start() {}

int CShell::End() {
  // OnEnd runs first, while the shell still has its parent and its registrations; the parent link
  // is cleared last.
  OnEnd();
  UnregisterShell(this);
  mState = SHELL_CLOSE;
  mParent = nullptr;
  return mExitCode;
}

int CShell::GetExitCode() { return mExitCode; }

void CShell::SetExitCode(int code) { mExitCode = code; }

bool CShell::ExecuteCommand(int code) {
  // Overwrites the state without touching the queue, so commands already waiting still run on
  // later ticks.
  mState = code;
  return Process();
}

// The queue's head is checked too, because PostCommandFront can put SHELL_CLOSE there without
// setting the state.
bool CShell::Process() { return mState != SHELL_CLOSE && PeekCommand() != SHELL_CLOSE; }

bool CShell::OnSetCursor(const ShellMouseEvent&) { return false; }

bool CShell::OnShellMessage(const ShellMessage&) { return false; }

bool CShell::OnKey(const ShellKeyEvent&) { return false; }

bool CShell::OnMouse(const ShellMouseEvent&) { return false; }

void CShell::SetContext(INT_PTR context) { mContext = context; }

bool CShell::OnTimer(int) { return false; }

bool CShell::CanTakeFocus() { return true; }

void CShell::SetRect(const RECT& origin, const SIZE& size) {
  ::SetRect(&mRect, origin.left, origin.top, origin.left + size.cx, origin.top + size.cy);
}

void CShell::OnParentRectChanged(const RECT&, const SIZE&) {}

void CShell::OnFocus(bool) {}

int CShell::GetState() { return mState; }

int CShell::PopCommand() {
  if (mCommands.IsEmpty()) {
    // Resetting to idle keeps the last command from being carried out again on every following
    // tick.
    mState = SHELL_IDLE;
  } else {
    mState = static_cast<int>(mCommands[0]);
    mCommands.RemoveAt(0);
  }
  return mState;
}

int CShell::FindCommand(int code, bool remove) {
  for (int i = 0; i < mCommands.GetSize(); ++i) {
    if (static_cast<int>(mCommands[i]) == code) {
      if (remove) mCommands.RemoveAt(i);
      // The index is where the command stood before any removal, so after one it names the next
      // entry or the end of the queue.
      return i;
    }
  }
  return -1;
}

int CShell::PeekCommand() { return mCommands.IsEmpty() ? SHELL_IDLE : static_cast<int>(mCommands[0]); }

int CShell::FindLastCommand(int code, bool remove) {
  // The upper bound of an empty array is -1, so the loop is skipped. Walking down finds the newest
  // match: for 7 in a queue of 7, 5, 7 it answers 2, where FindCommand answers 0.
  for (int i = mCommands.GetUpperBound(); i >= 0; --i) {
    if (static_cast<int>(mCommands[i]) == code) {
      if (remove) mCommands.RemoveAt(i);
      return i;
    }
  }
  return -1;
}

void CShell::PostCommand(int code) {
  if (code == SHELL_CLOSE) {
    UnregisterShell(this);
    // Closing overtakes whatever waits: a queue of 5, 7 becomes -1, 5, 7. The array holds unsigned
    // values, so -1 survives only through the casts back to int where entries are read.
    mCommands.InsertAt(0, static_cast<UINT>(SHELL_CLOSE));
    mState = SHELL_CLOSE;
  } else {
    mCommands.Add(static_cast<UINT>(code));
  }
}

void CShell::PostCommandFront(int code) { mCommands.InsertAt(0, static_cast<UINT>(code)); }

void CShell::ClearCommands() { mCommands.RemoveAll(); }

void CShell::AssignRect(const RECT& rect) { mRect = rect; }

RECT* CShell::GetRect() { return &mRect; }

void CShell::OnEnd() {}

UINT CShell::GetPriority() { return 0xFFFFFFFFu; }

int CShell::QueryAtPoint(POINT, int fallback) { return fallback; }

bool CShell::GetToolTipText(POINT, CString&) { return false; }

bool CShell::IsShellAtPoint(POINT point, CShell* shell) { return HitTest(point) && shell == this; }

RECT& CShell::ParentToLocalRect(RECT& rect) {
  OffsetRect(&rect, -mRect.left, -mRect.top);
  return rect;
}

POINT& CShell::ParentToLocalPoint(POINT& point) {
  // For a shell at (100, 50), the parent's point (120, 60) becomes (20, 10) here.
  point.x -= mRect.left;
  point.y -= mRect.top;
  return point;
}

RECT& CShell::LocalToParentRect(RECT& rect) {
  OffsetRect(&rect, mRect.left, mRect.top);
  return rect;
}

POINT& CShell::LocalToParentPoint(POINT& point) {
  point.x += mRect.left;
  point.y += mRect.top;
  return point;
}

bool CShell::HitTest(POINT point) { return PtInRect(&mRect, point) != FALSE; }

namespace {

// Applies one conversion of the shell and then of each ancestor up to the root.
template <typename Value>
Value& ThroughAncestors(CShell* shell, Value& (CShell::*convert)(Value&), Value& value) {
  // The walk starts at the shell in both directions; that is right for screen-to-local too,
  // because the base conversions only add or subtract offsets and their order doesn't change the
  // sum. The parent links must be intact: after End the walk stops at the shell itself.
  for (; shell; shell = shell->GetParent()) (shell->*convert)(value);
  return value;
}

}  // namespace

RECT& CShell::ScreenToLocalRect(RECT& rect) { return ThroughAncestors(this, &CShell::ParentToLocalRect, rect); }

POINT& CShell::ScreenToLocalPoint(POINT& point) { return ThroughAncestors(this, &CShell::ParentToLocalPoint, point); }

RECT& CShell::LocalToScreenRect(RECT& rect) { return ThroughAncestors(this, &CShell::LocalToParentRect, rect); }

POINT& CShell::LocalToScreenPoint(POINT& point) { return ThroughAncestors(this, &CShell::LocalToParentPoint, point); }

CShellUseGuard::CShellUseGuard(CShell* shell) : mShell(shell) {
  if (mShell) ++mShell->mUseCount;
}

CShellUseGuard::~CShellUseGuard() {
  // Guards nest, so only the one that brings the count to 0 may delete, and only when DeleteShell
  // was called meanwhile.
  if (mShell && --mShell->mUseCount == 0 && mShell->mDeletePending) delete mShell;
}

void DeleteShell(CShell* shell) {
  // The pending test must come before the count is looked at, leaving the one deletion to the last
  // guard.
  if (!shell || shell->mDeletePending || shell->mCallerOwned) return;
  if (shell->mUseCount > 0) {
    shell->mDeletePending = true;
  } else {
    delete shell;
  }
}

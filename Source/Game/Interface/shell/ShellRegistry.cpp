/*
 * Keeps the root pointer, the modal list and the timer list that the shell tree shares. Pushing a
 * modal shell captures the input through the root; taking the last one off releases it, unless the
 * root reports the front end. TickShellTimers lets due targets run, and removals made meanwhile
 * only clear a record's target until the outermost pass sweeps. The lists hold bare shell
 * pointers, so a shell must be taken out of them before its memory goes.
 */
#include "shell/ShellRegistry.h"

#include "Mfc/Afx.h"
#include "shell/GolfShell.h"
#include "shell/RootServices.h"
#include "shell/Shell.h"

namespace {

CShell* gpRootShell = nullptr;
// Newest first; the shells are not owned.
CTypedPtrList<CPtrList, CShell*> gModalShellList(10);
// Owns the timer records.
CTypedPtrList<CPtrList, CShellTimer*> gShellTimerList(10);
// Firing passes under way. While one runs, removed timers are only marked
// (target null) and unlinked when the outermost pass ends, so a target's
// OnTimer may end shells (its own timers included) without the pass stepping
// onto a freed record.
int gTimerPasses = 0;

void DeleteDeadTimers() {
  POSITION pos = gShellTimerList.GetHeadPosition();
  while (pos) {
    POSITION at = pos;
    CShellTimer* timer = gShellTimerList.GetNext(pos);
    if (!timer->target) {
      gShellTimerList.RemoveAt(at);
      delete timer;
    }
  }
}

bool RemoveModalEntries(CShell* shell) {
  bool removed = false;
  POSITION pos = gModalShellList.GetHeadPosition();
  while (pos) {
    POSITION at = pos;
    // The walk goes on after a match, since a shell can be pushed twice: the list B, A, B loses
    // both B entries and keeps A.
    if (gModalShellList.GetNext(pos) == shell) {
      gModalShellList.RemoveAt(at);
      removed = true;
    }
  }
  return removed;
}

// Outside the front end the input capture ends with the last modal shell.
void ReleaseCaptureWhenNoModal() {
  CRootServices* root = GetRootServices();
  if (root && !root->IsInFrontEnd() && gModalShellList.IsEmpty()) root->CaptureFocus(false);
}

}  // namespace

CShell* GetRootShell() { return gpRootShell; }

// Also null when the root's class does not implement CRootServices, so callers test the result.
CRootServices* GetRootServices() { return dynamic_cast<CRootServices*>(gpRootShell); }

bool SendToRootShell(int id, LPARAM param) {
  CShell* root = gpRootShell;
  if (!root) return false;
  CShellUseGuard inUse(root);
  return root->OnShellMessage(ShellMessage{0, id, 0, param});
}

void TickBelowRoot() {
  auto* root = dynamic_cast<CGolfShell*>(gpRootShell);
  if (!root) return;
  CShellUseGuard inUse(root);
  // The qualified name bypasses an override of Process in the root's own class.
  root->CGolfShell::Process();
}

void SetRootShell(CShell* shell) { gpRootShell = shell; }

CShell* GetTopModalShell() { return gModalShellList.IsEmpty() ? nullptr : gModalShellList.GetHead(); }

void PushModalShell(CShell* shell) {
  if (CRootServices* root = GetRootServices()) root->CaptureFocus(true);
  gModalShellList.AddHead(shell);
}

bool RemoveModalShell(CShell* shell) {
  const bool removed = RemoveModalEntries(shell);
  ReleaseCaptureWhenNoModal();
  return removed;
}

CShellTimer::CShellTimer(CShell* target, int timerId, UINT interval)
    : target(target), timerId(timerId), interval(interval), lastTick(0) {}

bool CShellTimer::Tick(DWORD now) {
  if (!target) return false;
  // Unsigned subtraction stays right when the tick count wraps past zero. With interval 500 and
  // lastTick 1000, a tick at 1500 still waits and one at 1600 fires.
  if (now - lastTick <= interval) return true;
  // Set before the call, so a nested pass started from OnTimer does not at once find this timer
  // due again.
  lastTick = now;
  CShellUseGuard inUse(target);
  return target->OnTimer(timerId);
}

void AddShellTimer(CShell* shell, int timerId, UINT interval) {
  gShellTimerList.AddTail(new CShellTimer(shell, timerId, interval));
}

void TickShellTimers(DWORD now) {
  ++gTimerPasses;
  for (POSITION pos = gShellTimerList.GetHeadPosition(); pos;) {
    CShellTimer* timer = gShellTimerList.GetNext(pos);
    if (timer->target && !timer->Tick(now)) timer->target = nullptr;
  }
  if (--gTimerPasses == 0) DeleteDeadTimers();
}

void RemoveShellTimers(CShell* shell) {
  for (POSITION pos = gShellTimerList.GetHeadPosition(); pos;) {
    CShellTimer* timer = gShellTimerList.GetNext(pos);
    if (timer->target == shell) timer->target = nullptr;
  }
  if (gTimerPasses == 0) DeleteDeadTimers();
}

void UnregisterShell(CShell* shell) {
  RemoveModalShell(shell);
  RemoveShellTimers(shell);
}

void ForgetDeletedShell(CShell* shell) {
  // Cleared first, so when the root itself is being deleted GetRootServices answers null and no
  // CaptureFocus call reaches it.
  if (gpRootShell == shell) gpRootShell = nullptr;
  if (RemoveModalEntries(shell)) ReleaseCaptureWhenNoModal();
  RemoveShellTimers(shell);
}

bool IsShellAtScreenPoint(POINT point, CShell* shell) {
  if (!gpRootShell) return false;
  gpRootShell->ScreenToLocalPoint(point);
  gpRootShell->LocalToParentPoint(point);
  return gpRootShell->IsShellAtPoint(point, shell);
}

void ResetShellRegistry() {
  gpRootShell = nullptr;
  gModalShellList.RemoveAll();
  // GetNext moves pos on before the record is deleted. This must not run inside a firing pass,
  // which would still hold a position in the list.
  for (POSITION pos = gShellTimerList.GetHeadPosition(); pos;) delete gShellTimerList.GetNext(pos);
  gShellTimerList.RemoveAll();
  gTimerPasses = 0;
}

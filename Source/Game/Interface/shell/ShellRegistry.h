#pragma once
// The process-wide registries of the shell tree: the root shell through which
// any shell reaches the root, the modal list of shells that capture the input
// while they are up (newest first), and the shell timers fired from the main
// window's 100 ms timer. User-interface thread only.
#include "Win32/WinTypes.h"

class CShell;

// The root shell, or null before it exists (or after it is deleted).
CShell* GetRootShell();
void SetRootShell(CShell* shell);

// Hands the message {0, id, 0, param} to the root shell's OnShellMessage;
// false without a root shell or when no shell took it.
bool SendToRootShell(int id, LPARAM param);
// One tick of the shell tree below the root: the root's children run, the
// root's own per-tick work does not. Nothing without a root shell.
void TickBelowRoot();

// The newest modal shell, or null when none is up.
CShell* GetTopModalShell();
// Captures the input on the root, then puts the shell at the head; a shell
// pushed twice is in the list twice.
void PushModalShell(CShell* shell);
// Removes every occurrence; outside the front end an emptied list releases the
// input capture. True when the shell was in the list.
bool RemoveModalShell(CShell* shell);

// A periodic call-back: the target's OnTimer(timer id) once more than the
// interval has passed since it last fired.
class CShellTimer {
 public:
  CShellTimer(CShell* target, int timerId, UINT interval);

  // Answers whether to keep the timer: true while it is not due, else what the
  // target's OnTimer answers.
  bool Tick(DWORD now);

  CShell* target;  // null once the timer has been removed during a firing pass
  int timerId;
  UINT interval;   // milliseconds
  DWORD lastTick;  // 0 until it first fires, so a new timer fires at the next tick
};

void AddShellTimer(CShell* shell, int timerId, UINT interval);
// Fires the due timers and drops those whose target answers false.
void TickShellTimers(DWORD now);
void RemoveShellTimers(CShell* shell);

// A closing shell leaves the modal list and the timers.
void UnregisterShell(CShell* shell);
// Drops whatever a shell being deleted still holds in the registries (the root
// pointer, modal entries, timers), so nothing reaches it afterwards.
void ForgetDeletedShell(CShell* shell);

// Whether the shell is under the screen point, asked through the root.
bool IsShellAtScreenPoint(POINT point, CShell* shell);

// Empties the registries (the timers are deleted; no shell is), for a test
// that starts afresh.
void ResetShellRegistry();

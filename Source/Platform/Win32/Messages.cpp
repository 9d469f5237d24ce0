/*
 * Puts the Windows message calls on top of the backend's queue, window table and input state. A
 * message is posted with a time and cursor position, retrieved by PeekMessageA or GetMessageA,
 * then given to TranslateMessage, which may post a character message, and to DispatchMessageA,
 * which calls the window or timer procedure. These functions mostly check arguments and set the
 * last error before handing the work to the backend. TranslateMessage should see a key message
 * soon after its retrieval, since it reads the current key state and not one stored in the
 * message.
 */
#include "Win32/Messages.h"

#include <unistd.h>

#include "Host/Backend.h"
#include "Win32/Input.h"

using Platform::Host::Backend;
using Platform::Host::MessageFilter;
using Platform::Host::TheBackend;

namespace {

bool IsThreadOnlyFilter(HWND hwnd) { return hwnd == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)); }

// Null and the thread-only value -1 are filters, not windows, so they pass without a lookup.
bool ValidFilterWindow(HWND hwnd) {
  return !hwnd || IsThreadOnlyFilter(hwnd) || TheBackend().windows.Find(hwnd) != nullptr;
}

}  // namespace

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Backend& b = TheBackend();
  if (hwnd && !b.windows.Exists(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Time and cursor are fixed at posting, so they tell when the message was made and not when it
  // was read.
  b.queue.Post(MSG{hwnd, message, wParam, lParam, Platform::Host::MessageTime(), b.input.cursor});
  return TRUE;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return TheBackend().windows.Send(hwnd, message, wParam, lParam);
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  if (!ValidFilterWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  if (!TheBackend().queue.Peek(*msg, MessageFilter{hwnd, filterMin, filterMax}, remove)) return FALSE;
  // A message that is only looked at must not change what GetMessagePos and GetMessageTime report.
  if (remove) TheBackend().input.TookMessage(msg->pt, msg->time);
  return TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg || !ValidFilterWindow(hwnd)) {
    SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    // -1 is nonzero, so a loop that only tests the result for truth does not stop on this error.
    return -1;
  }
  const bool got = TheBackend().queue.Get(*msg, MessageFilter{hwnd, filterMin, filterMax});
  // Runs before the result is examined, so WM_QUIT updates the input state too.
  TheBackend().input.TookMessage(msg->pt, msg->time);
  return got ? TRUE : FALSE;
}

DWORD GetMessagePos() {
  const POINT& point = TheBackend().input.messagePoint;
  // Each coordinate is cut to 16 bits: x -5 and y 10 give 0x000AFFFB, so callers must sign-extend
  // the halves.
  return static_cast<DWORD>(MAKELPARAM(point.x, point.y));
}

LONG GetMessageTime() { return static_cast<LONG>(TheBackend().input.messageTime); }

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  const UINT m = msg->message;
  // Releases count as key messages but never post a character.
  if (m == WM_KEYUP || m == WM_SYSKEYUP) return TRUE;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return FALSE;
  const Platform::Host::InputState& keys = TheBackend().input;
  const bool shift = keys.ThreadDown(VK_SHIFT);
  // The low bit of a key state is the toggle, so this asks whether Caps Lock is on, not whether it
  // is held down.
  const bool capsLock = (keys.ThreadKeyState(VK_CAPITAL) & 1) != 0;
  // Ctrl with Alt is AltGr on other layouts; on ours it types nothing special.
  const bool control = keys.ThreadDown(VK_CONTROL) && !keys.ThreadDown(VK_MENU);
  const int c = Platform::Host::CharacterOf(static_cast<int>(msg->wParam), shift, capsLock, control);
  // A window's own text events bring the printable characters of its keys; keys still bring the
  // control ones, and a script's keys (which have no text events) bring all of theirs.
  const bool typedByWindow = keys.LastKeyTypesOwnText() && c >= 0x20 && c != 0x7F;
  if (c != 0 && !typedByWindow) {
    // The character keeps the key's window, lParam, time and position, as if made at the same
    // moment.
    TheBackend().queue.Post(MSG{msg->hwnd, m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(c), msg->lParam,
                                msg->time, msg->pt});
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  Backend& b = TheBackend();
  // When no procedure is registered for this window and id, the message goes on to the window
  // procedure below.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    // A timer with its own procedure: call the one registered, never an address from the queue.
    if (TIMERPROC proc = b.queue.TimerProc(msg->hwnd, msg->wParam)) {
      // The procedure gets the time of the call, not the time stored in the message.
      proc(msg->hwnd, WM_TIMER, msg->wParam, Platform::Host::MessageTime());
      return 0;
    }
  }
  // Thread messages have no window procedure to go to, so they end here with 0.
  if (!msg->hwnd) return 0;
  return b.windows.Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) { TheBackend().queue.PostQuit(exitCode); }

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return TheBackend().windows.DefaultProc(hwnd, message, wParam, lParam);
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  Backend& b = TheBackend();
  // A null window is allowed: such a timer belongs to no window.
  if (hwnd && !b.windows.Find(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return b.queue.SetTimer(hwnd, id, elapseMs, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (TheBackend().queue.KillTimer(hwnd, id)) return TRUE;
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
  // The module and thread arguments are ignored, and the hook type is checked before the
  // procedure.
  if (idHook != WH_GETMESSAGE) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (!proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return TheBackend().queue.AddHook(proc);
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  return TheBackend().queue.CallNextHook(hook, code, wParam, lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  if (TheBackend().queue.RemoveHook(hook)) return TRUE;
  SetLastError(ERROR_INVALID_HOOK_HANDLE);
  return FALSE;
}

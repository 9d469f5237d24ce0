#pragma once
// The message queue of the user-interface thread: messages and their
// parameters, posting, sending, peeking, waiting, timers and message hooks.
//
// There is one queue for the process (the program has one user-interface
// thread). Posting may happen from any thread; everything else belongs to the
// user-interface thread. Retrieval order is Windows': posted messages, then
// input (keys and mouse), then WM_QUIT, then due timers. A blocking wait
// (GetMessageA) runs on the one clock of Host/Clock.h; see Host/Headless.h for
// how it behaves on a fake clock.
#include "Win32/WinTypes.h"

#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using PMSG = MSG*;
using LPMSG = MSG*;

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT(CALLBACK*)(int, WPARAM, LPARAM);

// Window messages, with Windows' values.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_DISPLAYCHANGE = 0x007E;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSDEADCHAR = 0x0107;
// The classic end of the keyboard range: the program flushes 256 to 264.
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// The classic end of the mouse range, before the wheel: the program flushes 512 to 521.
constexpr UINT WM_MOUSELAST = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// PeekMessageA options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// WM_ACTIVATE states.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// WM_SIZE types.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND commands.
constexpr WPARAM SC_CLOSE = 0xF060;

// Hit-test codes (WM_SETCURSOR, WM_NCHITTEST).
constexpr int HTERROR = -2;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;

// The flags word (high word of the LPARAM) of key messages.
constexpr WORD KF_EXTENDED = 0x0100;
constexpr WORD KF_DLGMODE = 0x0800;
constexpr WORD KF_MENUMODE = 0x1000;
constexpr WORD KF_ALTDOWN = 0x2000;
constexpr WORD KF_REPEAT = 0x4000;
constexpr WORD KF_UP = 0x8000;

// Mouse key flags (WPARAM of mouse messages).
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;

// Packing of message parameters. LPARAM and WPARAM are built from a 32-bit
// value (zero-extended), as Windows does.
constexpr WPARAM MAKEWPARAM(int low, int high) {
  return static_cast<WPARAM>(MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high)));
}
constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high)));
}
constexpr LRESULT MAKELRESULT(int low, int high) {
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high)));
}
// Signed client coordinates of a mouse message.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))); }
constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return static_cast<SHORT>(HIWORD(wp)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM wp) { return LOWORD(wp); }

// The key LPARAM of WM_KEYDOWN/UP, WM_SYSKEYDOWN/UP and the character messages:
// bits 0-15 repeat count, 16-23 scan code, 24 extended key, 29 context (Alt
// down), 30 previous key state, 31 transition (1 on release).
constexpr LPARAM MakeKeyLParam(int repeat, int scanCode, bool extended, bool altDown, bool wasDown, bool released) {
  return static_cast<LPARAM>((static_cast<DWORD>(repeat) & 0xFFFF) | ((static_cast<DWORD>(scanCode) & 0xFF) << 16) |
                             (extended ? 1u << 24 : 0u) | (altDown ? 1u << 29 : 0u) | (wasDown ? 1u << 30 : 0u) |
                             (released ? 1u << 31 : 0u));
}

// Posts to a window's queue (a null window posts a thread message). False with
// ERROR_INVALID_WINDOW_HANDLE for a window that does not exist. Safe from any thread.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window procedure at once and answers its result (0 for a window
// that does not exist).
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Answers whether a message waits. A null window takes messages of any window
// and thread messages; (HWND)-1 only thread messages. Filters of 0 and 0 take
// every message. With PM_REMOVE the message is taken out of the queue.
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message and takes it out of the queue: FALSE for WM_QUIT, -1
// for an invalid window, TRUE otherwise. WM_QUIT is taken whatever the filter.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Where the cursor was (screen coordinates, x in the low word, y in the high
// word) when the message taken out of the queue last was made.
DWORD GetMessagePos();
// The time (the tick count, in milliseconds) at which the message taken out of the queue last
// was made; compare two of them by their difference, which holds across the count's wrap.
LONG GetMessageTime();
// Posts WM_CHAR (WM_SYSCHAR for WM_SYSKEYDOWN) for a key that types a
// character, read with the thread's key state. Nonzero for every key message.
BOOL TranslateMessage(const MSG* msg);
// Hands a message to its window procedure (or the timer's procedure) and
// answers the result.
LRESULT DispatchMessageA(const MSG* msg);
// WM_QUIT with this exit code is retrieved once no other posted or input
// message waits.
void PostQuitMessage(int exitCode);
// The default handling of a message.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The id of the calling thread.
DWORD GetCurrentThreadId();

// Timers: WM_TIMER arrives when the queue is read and the period has passed,
// at most one pending per timer; the next period counts from the last due
// time. A null window gets a new id, which is answered; otherwise the id is
// answered and an existing timer of that window and id starts anew.
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Message hooks. Only WH_GETMESSAGE: the hook sees every message that
// GetMessageA and PeekMessageA answer, with code HC_ACTION, WPARAM PM_REMOVE
// or PM_NOREMOVE and LPARAM the address of the MSG (which it may change).
constexpr int WH_GETMESSAGE = 3;
constexpr int HC_ACTION = 0;
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
BOOL UnhookWindowsHookEx(HHOOK hook);

constexpr DWORD ERROR_INVALID_HOOK_HANDLE = 1404;
constexpr DWORD ERROR_INVALID_HOOK_FILTER = 1426;

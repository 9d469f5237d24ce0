/*
 * Answers the window calls from one shared backend, whose window table holds the state and whose
 * settings describe the screen. Calls that change a window pass straight through to the table,
 * while most queries look up the Window record and read it. An unknown handle sets the last error
 * in the geometry calls and GetParent; the visible, enabled, minimized and maximized queries just
 * answer FALSE.
 */
#include "Win32/Windowing.h"

#include "Host/Backend.h"

using Platform::Host::TheBackend;
using Platform::Host::Window;

namespace {

// Leaves the last error alone on success, so an older code can still be there after a call that
// worked.
Window* FindOrFail(HWND hwnd) {
  Window* w = TheBackend().windows.Find(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* wndClass) {
  if (!wndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return TheBackend().windows.RegisterClass(*wndClass);
}

// The instance is ignored; the name alone selects the class.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE) { return TheBackend().windows.UnregisterClass(className); }

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return TheBackend().windows.Create(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance,
                                     param);
}

BOOL DestroyWindow(HWND hwnd) { return TheBackend().windows.Destroy(hwnd); }
BOOL IsWindow(HWND hwnd) { return TheBackend().windows.Exists(hwnd); }

BOOL IsWindowVisible(HWND hwnd) {
  // Visible only when every parent is too.
  for (Window* w = TheBackend().windows.Find(hwnd); w; w = TheBackend().windows.Find(w->parent)) {
    if (!w->visible) return FALSE;
    // A window without WS_CHILD ends the walk even if it has a parent, so hiding that parent does
    // not make it count as hidden.
    if (!(w->style & WS_CHILD)) return TRUE;
  }
  // Reached for an unknown handle, or when a child's parent is not found.
  return FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const Window* w = TheBackend().windows.Find(hwnd);
  return w && w->enabled;
}

BOOL IsIconic(HWND hwnd) {
  const Window* w = TheBackend().windows.Find(hwnd);
  return w && w->minimized;
}

BOOL IsZoomed(HWND hwnd) {
  const Window* w = TheBackend().windows.Find(hwnd);
  return w && w->maximized;
}

BOOL ShowWindow(HWND hwnd, int command) { return TheBackend().windows.Show(hwnd, command); }

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return TheBackend().windows.SetPosition(hwnd, insertAfter, x, y, cx, cy, flags);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) { return TheBackend().windows.Enable(hwnd, enable != FALSE); }

// Null while the program is in the background, whereas GetActiveWindow answers without that check.
HWND GetForegroundWindow() {
  const auto& windows = TheBackend().windows;
  return windows.InForeground() ? windows.Active() : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) { return TheBackend().windows.SetForeground(hwnd); }
HWND GetActiveWindow() { return TheBackend().windows.Active(); }
HWND SetActiveWindow(HWND hwnd) { return TheBackend().windows.SetActive(hwnd); }
HWND SetFocus(HWND hwnd) { return TheBackend().windows.SetFocus(hwnd); }
HWND GetFocus() { return TheBackend().windows.Focus(); }

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  // A null rect fails before the handle is looked up, so the last error is not touched.
  if (!rect || !FindOrFail(hwnd)) return FALSE;
  *rect = TheBackend().windows.ScreenRect(hwnd);
  return TRUE;
}

// The stored rect carries the window's position, so only its size is used: {10, 20, 110, 70}
// answers {0, 0, 100, 50}.
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  const Window* w = FindOrFail(hwnd);
  if (!rect || !w) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!point || !FindOrFail(hwnd)) return FALSE;
  // With no frame, the window's screen corner is also its client origin. For a corner at (100,
  // 50), client point (5, 5) becomes (105, 55); ScreenToClient subtracts the same corner.
  const RECT r = TheBackend().windows.ScreenRect(hwnd);
  point->x += r.left;
  point->y += r.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!point || !FindOrFail(hwnd)) return FALSE;
  const RECT r = TheBackend().windows.ScreenRect(hwnd);
  point->x -= r.left;
  point->y -= r.top;
  return TRUE;
}

HWND GetParent(HWND hwnd) {
  const Window* w = FindOrFail(hwnd);
  // Null can mean no parent or an unknown handle; only the latter sets the last error.
  return w ? w->parent : nullptr;
}

int GetSystemMetrics(int index) {
  const auto& settings = TheBackend().settings;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return settings.screen.width;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN: return settings.screen.height;
    case SM_SWAPBUTTON: return settings.buttonsSwapped ? 1 : 0;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return Platform::Host::kDoubleClickSize;
    // An index not handled above answers 0 and sets no error, so callers cannot tell it from a
    // real 0.
    default: return 0;
  }
}

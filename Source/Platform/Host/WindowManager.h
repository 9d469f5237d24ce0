#pragma once
// Backend internals: window classes, windows, activation and focus. The
// program uses Win32/Windowing.h.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Win32/Windowing.h"

namespace Platform::Host {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HCURSOR cursor = nullptr;
};

struct Window {
  HWND handle = nullptr;
  WindowClass windowClass;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;
  RECT rect{};        // in the parent's client coordinates, or the screen's for top-level windows
  RECT normalRect{};  // the rectangle to restore after maximising
  std::string title;
  bool visible = false;
  bool enabled = true;
  bool topmost = false;
  bool minimized = false;
  bool maximized = false;
  bool destroying = false;

  bool TopLevel() const { return (style & WS_CHILD) == 0; }
};

class WindowManager {
 public:
  void Reset();

  ATOM RegisterClass(const WNDCLASSA& wndClass);
  bool UnregisterClass(LPCSTR name);
  HWND Create(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
              HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
  bool Destroy(HWND hwnd);

  // The user-interface thread's view; null for a window that does not exist.
  Window* Find(HWND hwnd);
  // Safe from any thread.
  bool Exists(HWND hwnd) const;
  LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  bool Show(HWND hwnd, int command);
  bool SetPosition(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  bool Enable(HWND hwnd, bool enable);

  HWND Focus() const { return mFocus; }
  HWND SetFocus(HWND hwnd);
  HWND Active() const { return mActive; }
  bool InForeground() const { return mForeground; }
  HWND SetActive(HWND hwnd);
  bool SetForeground(HWND hwnd);
  // The user switched to (true) or away from (false) the program.
  void SwitchForeground(bool toProgram);

  RECT ScreenRect(HWND hwnd);
  // The deepest visible, not minimised window under a screen point, or null.
  HWND WindowFromPoint(POINT point);
  HWND TopLevelOf(HWND hwnd);
  // The program's main window: its oldest top-level window still alive; null without one.
  HWND MainWindow();

 private:
  const WindowClass* FindClass(LPCSTR name) const;
  HWND AddWindow(Window window);
  void RemoveWindow(HWND hwnd);
  void Activate(HWND hwnd);
  // The window to activate when the given one stops being active.
  HWND NextToActivate(HWND leaving);
  void BringToTop(HWND hwnd);
  bool IsDescendant(HWND hwnd, HWND ancestor);
  void SendSize(HWND hwnd, WPARAM type);
  std::vector<HWND> TopLevelWindows() const;

  mutable std::mutex mMutex;  // guards insertion and removal, for Exists
  std::map<HWND, Window> mWindows;
  std::vector<WindowClass> mClasses;
  std::vector<HWND> mZOrder;  // top-level windows, topmost first
  HWND mActive = nullptr;
  HWND mFocus = nullptr;
  HWND mLastActive = nullptr;
  bool mForeground = true;
  ATOM mNextAtom = 0xC000;
};

}  // namespace Platform::Host

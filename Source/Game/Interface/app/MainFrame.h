#pragma once
// The program's one window object: it owns the full-screen window and hands
// what happens in it to the shell tree.
#include "Win32/WinTypes.h"

class CAppShell;

// Least form: only what the root shell calls (the window handle, EnableInput,
// MakeTopmost, and Close posting WM_QUIT and forgetting the root); lacks the
// window's creation and procedure, the display, the accelerators, the input,
// timer, tool-tip, quit and in-round menu handling, and the fonts Close releases.
class CMainFrame {
 public:
  CMainFrame() = default;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  HWND GetWindow() const { return mWindow; }
  void SetWindow(HWND window) { mWindow = window; }
  // The root shell, not owned; null once Close has run.
  CAppShell* GetAppShell() const { return mAppShell; }
  void SetAppShell(CAppShell* shell) { mAppShell = shell; }

  // With true the window takes input again; with false nothing changes.
  void EnableInput(bool enable);
  // Above every other window, without moving or sizing it.
  void MakeTopmost();
  // Posts WM_QUIT while the window still exists, so the main loop stops, and
  // forgets the root shell.
  void Close();

 private:
  HWND mWindow = nullptr;
  CAppShell* mAppShell = nullptr;
};

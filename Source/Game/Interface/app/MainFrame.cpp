#include "app/MainFrame.h"

#include "Win32/Messages.h"
#include "Win32/Windowing.h"

void CMainFrame::EnableInput(bool enable) {
  if (enable) EnableWindow(mWindow, TRUE);
}

void CMainFrame::MakeTopmost() { SetWindowPos(mWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

void CMainFrame::Close() {
  if (IsWindow(mWindow)) PostQuitMessage(0);
  mAppShell = nullptr;
}

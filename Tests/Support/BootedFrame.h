#pragma once
// The application object as start-up leaves it, for tests that run the main
// loop or the main frame: the window class, the accelerators, the main frame
// with its window and timer, the started root shell and the application's pump.
// The kernel is the test's own (a BootedKernel); the rest goes when this does.
#include <memory>

#include "AppShell.h"
#include "Language/Language.h"
#include "Win32/Windowing.h"
#include "app/GolfApp.h"
#include "app/MainFrame.h"
#include "shell/MessagePump.h"

namespace Support {

// A started root on a plain 800x600 window of its own class, without the
// application's pump or accelerators: for tests of the root shell itself.
inline HWND StartRootOnWindow(CMainFrame& frame, CAppShell& root, const char* className) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  HWND window =
      CreateWindowExA(0, className, "Main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  frame.SetWindow(window);
  frame.SetAppShell(&root);
  root.Start();
  return window;
}

struct BootedFrame {
  static constexpr const char* kClassName = "QL Wnd Class";
  static constexpr UINT kTitleId = 129;

  BootedFrame() {
    CGolfApp::ResetProcessState();
    CAppShell::ResetProcessState();
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainFrameWindowProc;
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
    RegisterMainFrameAccelerators();
    gApp.mainFrame = std::make_unique<CMainFrame>();
    gApp.appShell = std::make_unique<CAppShell>(gApp.mainFrame.get());
    gApp.mainFrame->SetAppShell(gApp.appShell.get());
    created = gApp.mainFrame->Create(GetTxtInstance(), kTitleId, kClassName);
    gApp.appShell->Start();
    gApp.InstallPump();
  }
  ~BootedFrame() {
    gApp.ExitInstance();
    UnregisterClassA(kClassName, nullptr);
    SetMessagePump(nullptr);
    CGolfApp::ResetProcessState();
    CAppShell::ResetProcessState();
  }
  BootedFrame(const BootedFrame&) = delete;
  BootedFrame& operator=(const BootedFrame&) = delete;

  CMainFrame& Frame() { return *gApp.mainFrame; }
  CAppShell& Root() { return *gApp.appShell; }
  HWND Window() { return gApp.mainFrame->GetWindow(); }

  bool created = false;
};

}  // namespace Support

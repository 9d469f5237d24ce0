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

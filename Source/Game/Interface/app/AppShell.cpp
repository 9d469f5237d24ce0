#include "app/AppShell.h"

#include "shell/ShellRegistry.h"

CAppShell::CAppShell(CMainFrame* owner)
    : CGolfShell(RECT{0, 0, 640, 480}), inFrontEnd(false), mainFrame(owner), inputCaptured(false) {
  SetRootShell(this);
}

void CAppShell::CaptureFocus(bool capture) { inputCaptured = capture; }

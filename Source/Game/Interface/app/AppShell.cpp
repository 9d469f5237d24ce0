/*
 * Registers the shell as the root of the tree on construction and hangs the animation layer
 * beneath it at the start.
 */
#include "app/AppShell.h"

#include "shell/AnimationShell.h"
#include "shell/ShellRegistry.h"

CAppShell::CAppShell(CMainFrame* owner)
    : CDisplayableShell(RECT{0, 0, 640, 480}, 0),
      inFrontEnd(false),
      mainFrame(owner),
      inputCaptured(false),
      animationShell(nullptr) {
  SetRootShell(this);
}

void CAppShell::Start() {
  // A second pass would add another animation layer and lose the pointer to the first.
  if (IsStarted()) return;
  CDisplayableShell::Start();
  animationShell = new AnimationShell;
  AddChild(animationShell);
  animationShell->PostCommandFront(ANIMATIONSHELL_ANIMATING);
}

void CAppShell::CaptureFocus(bool capture) { inputCaptured = capture; }

bool CAppShell::SendToSession(int, LPARAM) { return false; }

#include "scores/EndGameShell.h"

#include "AppShell.h"

EndGameShell::EndGameShell(CAppShell* owner) : CGolfShell(RECT{0, 0, 800, 600}), mOwner(owner) {}

bool EndGameShell::Process() {
  if (GetState() > SHELL_IDLE) {
    SetExitCode(APPSHELL_ROUND_OVER);
    return false;
  }
  return CGolfShell::Process();
}

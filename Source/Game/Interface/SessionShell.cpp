#include "SessionShell.h"

#include "AppShell.h"

void SessionShell::RemoveAllChildren() {
  CGolfShell::RemoveAllChildren();
  level = nullptr;
  flag = 0;
}

int SessionShell::OnQuit() { return APPSHELL_ROUND_OVER; }

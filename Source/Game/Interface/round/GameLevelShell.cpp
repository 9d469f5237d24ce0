#include "round/GameLevelShell.h"

#include "app/MainFrame.h"
#include "hud/InterfaceControlShell.h"

bool GameLevelShell::ExecuteMenuCommand(int command) {
  if (command != kMenuCommandQuit || !gpMainFrame) return false;
  gpMainFrame->RequestQuit();
  return true;
}

void GameLevelShell::OnChildLeaving(CShell* child) {
  if (child == mInterfaceControl) mInterfaceControl = nullptr;
  CGolfShell::OnChildLeaving(child);
}

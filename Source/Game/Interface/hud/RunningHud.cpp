#include "hud/RunningHud.h"

#include "AppShell.h"
#include "SessionShell.h"
#include "round/GameLevelShell.h"
#include "shell/ShellRegistry.h"

InterfaceControlShell* RunningHud() {
  auto* root = dynamic_cast<CAppShell*>(GetRootShell());
  if (!root || !root->sessionShell || !root->sessionShell->level) return nullptr;
  return root->sessionShell->level->GetInterfaceControl();
}

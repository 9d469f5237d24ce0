/*
 * Follows the chain from root shell through session and level to the HUD, answering null at the
 * first missing link.
 */
#include "hud/RunningHud.h"

#include "AppShell.h"
#include "SessionShell.h"
#include "round/GameLevelShell.h"
#include "shell/ShellRegistry.h"

GameLevelShell* RunningLevel() {
  auto* root = dynamic_cast<CAppShell*>(GetRootShell());
  return root && root->sessionShell ? root->sessionShell->level : nullptr;
}

InterfaceControlShell* RunningHud() {
  GameLevelShell* level = RunningLevel();
  return level ? level->GetInterfaceControl() : nullptr;
}

/*
 * Walks from the root shell through the session to the level afresh on each call, passing a
 * missing link on as null or false.
 */
#include "round/RunningRound.h"

#include "AppShell.h"
#include "GameShell.h"
#include "SessionShell.h"
#include "hud/RunningHud.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"
#include "shell/ShellRegistry.h"

GameLevelShell* RunningLevel() {
  // The cast also gives null for a root of another type, which then counts as no round.
  auto* root = dynamic_cast<CAppShell*>(GetRootShell());
  return root && root->sessionShell ? root->sessionShell->level : nullptr;
}

InterfaceControlShell* LevelHud(const GameLevelShell* level) { return level ? level->GetInterfaceControl() : nullptr; }

InterfaceControlShell* RunningHud() { return LevelHud(RunningLevel()); }

bool StartPlayerTurn(int gameId, int playerIndex) {
  GameLevelShell* level = RunningLevel();
  GameShell* game = level ? level->GetGameShell(gameId) : nullptr;
  PlayerControlShell* control = game ? game->FindPlayerControl(playerIndex) : nullptr;
  if (!control) return false;
  control->PostCommand(PLAYERCONTROL_START_TURN);
  // Reports only that a controller was found and the command posted.
  return true;
}

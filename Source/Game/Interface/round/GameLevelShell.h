#pragma once
// The level of a round inside the session shell: the course, the games and
// the heads-up display.
#include "shell/GolfShell.h"

class InterfaceControlShell;

// Least form: a plain shell; lacks the level's loading, its games and HUD
// (GetInterfaceControl stays null, the viewed game is 0) and the in-round menu
// commands (ExecuteMenuCommand handles none).
class GameLevelShell : public CGolfShell {
 public:
  GameLevelShell() = default;

  // The level's HUD root; null until the level is loaded.
  InterfaceControlShell* GetInterfaceControl() const { return nullptr; }
  // The game (pairing) on screen.
  int GetViewedGameId() const { return 0; }
  // An in-round menu command; false when the level does not handle it.
  bool ExecuteMenuCommand(int) { return false; }
};

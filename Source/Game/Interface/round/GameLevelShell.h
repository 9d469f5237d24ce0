#pragma once
// The level of a round inside the session shell: the course, the games and
// the heads-up display.
#include "shell/GolfShell.h"

class InterfaceControlShell;

// The in-round menu's command that quits the program.
constexpr int kMenuCommandQuit = 28286;

// Least form: a plain shell holding the HUD root it is given; lacks the
// level's loading, its games and the building of its HUD (the viewed game is
// 0) and every in-round menu command but quitting.
class GameLevelShell : public CGolfShell {
 public:
  GameLevelShell() = default;

  // The level's HUD root, a child; null until the level has one.
  InterfaceControlShell* GetInterfaceControl() const { return mInterfaceControl; }
  void SetInterfaceControl(InterfaceControlShell* hud) { mInterfaceControl = hud; }
  // The game (pairing) on screen.
  int GetViewedGameId() const { return 0; }
  // An in-round menu command; false when the level does not handle it. Quitting
  // is left to the main frame's next timer tick, outside the menu's own call.
  bool ExecuteMenuCommand(int command);

 protected:
  void OnChildLeaving(CShell* child) override;

 private:
  InterfaceControlShell* mInterfaceControl = nullptr;
};

#pragma once
// A level for tests of what the root and the main frame do during a round: it
// stands without games (its pacing walk always goes on) and its HUD root shows
// game 0, player 0.
#include "hud/InterfaceControlShell.h"
#include "presentation/CameraShell.h"
#include "round/GameLevelShell.h"

class StandingLevel : public GameLevelShell {
 public:
  explicit StandingLevel(SessionShell* session) : GameLevelShell(session) {
    AddSwingCamera();
    auto* root = new InterfaceControlShell(cameras.front());
    root->SelectGame(0);
    root->SelectPlayer(0);
    AddChild(root);
    SetInterfaceControl(root);
  }

 protected:
  bool ProcessGames() override { return true; }
};

#pragma once
// The browser of games on the local network. The LAN lobby lists those games and joins them, so
// this screen is the way into it: it starts a LAN session, whose lobby opens, under the name the
// player last logged in with; a player who has never logged in is asked for a name first.
#include "shell/GameScreen.h"

class CFindLANGameShell : public CGameScreen {
 public:
  explicit CFindLANGameShell(CShell* parent);

  // Chooses the way on and closes at once.
  void Start() override;

  CShell* GetParentShell() const { return mParentShell; }
};

#pragma once
// The common ground of screens whose own subsystem is not built yet: each is
// a plain 800x600 game screen that draws nothing, so the front end's
// navigation can be driven and tested before the screen itself exists.
#include "shell/GameScreen.h"

class LeastFormScreen : public CGameScreen {
 public:
  // With a next screen, the screen closes with it at its first tick, for the
  // screens the front end cannot stop at; with 0 it stays open until closed.
  explicit LeastFormScreen(CShell* parent, int nextScreen = 0);

  bool Process() override;

  // The parent handed to the constructor (null when it takes none).
  CShell* GetParentShell() const { return mParentShell; }

 private:
  bool mClosesAtOnce;
};

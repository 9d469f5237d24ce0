#pragma once
// The in-round camera shells: the level drives its camera with camera states
// posted to the camera's queue and ticks it itself.
#include "shell/GolfShell.h"

// Least form: keeps the focus it is given and the states posted to it;
// lacks the camera states, the kernel camera and the views.
class CameraShell : public CGolfShell {
 public:
  explicit CameraShell(const RECT& rect) : CGolfShell(rect) {}

  // The game and player the camera turns to next.
  void SetNextFocus(int game, int player) {
    mNextGame = game;
    mNextPlayer = player;
  }
  int GetNextGame() const { return mNextGame; }
  int GetNextPlayer() const { return mNextPlayer; }

 private:
  int mNextGame = -1;
  int mNextPlayer = -1;
};

// Least form: the level's swing camera as a plain camera; lacks the dynamic
// camera scripts, the free camera and the click-meter swing.
class DynamicSwingCameraShell : public CameraShell {
 public:
  using CameraShell::CameraShell;
};

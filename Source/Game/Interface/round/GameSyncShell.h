#pragma once
// A child of every game shell that would report a game out of step with its
// peers; its check never finds one, so it stays silent for the game's life.
#include "shell/GolfShell.h"

class GameShell;

class GameSyncShell : public CGolfShell {
 public:
  explicit GameSyncShell(GameShell* owner) : game(owner) {}

  // Nothing to start, not even the base start.
  void Start() override {}
  // Runs no children and never ends by itself.
  bool Process() override { return true; }

  GameShell* GetGame() const { return game; }

 private:
  GameShell* game;
};

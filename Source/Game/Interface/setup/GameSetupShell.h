#pragma once
// The game setup screen: type of play, holes, rules and side games.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the type-of-play choices, its tabs and the settings they write.
class GameSetupShell : public LeastFormScreen {
 public:
  explicit GameSetupShell(CShell* parent) : LeastFormScreen(parent) {}
};

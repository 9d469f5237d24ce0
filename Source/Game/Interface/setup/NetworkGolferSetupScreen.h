#pragma once
// The who's-playing screen of a network game.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the golfer lists and their exchange with the peers.
class NetworkGolferSetupScreen : public LeastFormScreen {
 public:
  NetworkGolferSetupScreen() : LeastFormScreen(nullptr) {}
};

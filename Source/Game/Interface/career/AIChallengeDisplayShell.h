#pragma once
// The wager against a computer golfer.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the opponent, the wager and starting the match.
class AIChallengeDisplayShell : public LeastFormScreen {
 public:
  AIChallengeDisplayShell() : LeastFormScreen(nullptr) {}
};

#pragma once
// The pairing screen of a round: who plays with whom, before the first hole.
#include "AppShell.h"
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the
// pairings, their editing and starting the round.
class CPairingShell : public LeastFormScreen {
 public:
  explicit CPairingShell(CAppShell* owner) : LeastFormScreen(owner) {}
};

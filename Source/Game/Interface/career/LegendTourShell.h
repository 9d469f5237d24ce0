#pragma once
// The legend tour screen.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the legends and starting a match.
class LegendTourShell : public LeastFormScreen {
 public:
  explicit LegendTourShell(CShell* parent) : LeastFormScreen(parent) {}
};

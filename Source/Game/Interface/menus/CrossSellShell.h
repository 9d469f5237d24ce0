#pragma once
// The cross-sell screen shown on the way out.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks its pages and the way on.
class CrossSellShell : public LeastFormScreen {
 public:
  explicit CrossSellShell(CShell* parent) : LeastFormScreen(parent) {}
};

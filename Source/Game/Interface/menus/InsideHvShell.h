#pragma once
// The maker's promotional screen.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks its pages.
class CInsideHvShell : public LeastFormScreen {
 public:
  explicit CInsideHvShell(CShell* parent) : LeastFormScreen(parent) {}
};

#pragma once
// The lessons screen.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the lessons and starting one.
class LessonsShell : public LeastFormScreen {
 public:
  explicit LessonsShell(CShell* parent) : LeastFormScreen(parent) {}
};

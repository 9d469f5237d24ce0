#pragma once
// The course and conditions screen.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the course list, the conditions and the settings they write.
class CourseSettingsShell : public LeastFormScreen {
 public:
  explicit CourseSettingsShell(CShell* parent) : LeastFormScreen(parent) {}
};

#pragma once
// A network client's wait while the host picks the course.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the wait box and the host's messages.
class WaitForCourseSetupShell : public LeastFormScreen {
 public:
  WaitForCourseSetupShell() : LeastFormScreen(nullptr) {}
};

#pragma once
// The 3-D viewer and editor of a composite course.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the 3-D view, the sliders and saving the course.
class CFViewerShell : public LeastFormScreen {
 public:
  CFViewerShell() : LeastFormScreen(nullptr) {}
};

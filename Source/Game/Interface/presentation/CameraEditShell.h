#pragma once
// The developer's editor of the camera views.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the camera views, their editing and saving them to the registry.
class CameraEditShell : public LeastFormScreen {
 public:
  CameraEditShell() : LeastFormScreen(nullptr) {}
};

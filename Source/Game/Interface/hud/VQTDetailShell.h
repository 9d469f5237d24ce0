#pragma once
// The help list about the swing feedback panel.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the help list and its pictures.
class VQTDetailShell : public LeastFormScreen {
 public:
  explicit VQTDetailShell(CShell* parent) : LeastFormScreen(parent) {}
};

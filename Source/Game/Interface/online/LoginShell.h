#pragma once
// The login form of the online service.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the form and the login.
class CLoginShell : public LeastFormScreen {
 public:
  CLoginShell() : LeastFormScreen(nullptr) {}
};

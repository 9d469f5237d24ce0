#pragma once
// The legal page shown while the bitmaps are precached.
#include "AppShell.h"
#include "shell/LeastFormScreen.h"

// Least form: closes with the title at its first tick, so the start goes on;
// lacks the legal picture, its phases and its own clock.
class LegalShell : public LeastFormScreen {
 public:
  explicit LegalShell(CShell* parent) : LeastFormScreen(parent, APPSHELL_TITLE) {}
};

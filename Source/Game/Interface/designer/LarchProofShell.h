#pragma once
// The list of the career player's LarchProof courses.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the list, buying, creating, renaming and playing courses.
class LarchProofShell : public LeastFormScreen {
 public:
  explicit LarchProofShell(CShell* parent) : LeastFormScreen(parent) {}
};

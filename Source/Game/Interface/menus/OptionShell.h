#pragma once
// The options screen with its video, graphics detail, game and sound tabs, in
// its front-end or in-round variant.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks the tabs,
// the settings they change and saving them.
class OptionShell : public LeastFormScreen {
 public:
  explicit OptionShell(bool frontEnd) : LeastFormScreen(nullptr), mFrontEnd(frontEnd) {}

  bool IsFrontEndVariant() const { return mFrontEnd; }

 private:
  bool mFrontEnd;
};

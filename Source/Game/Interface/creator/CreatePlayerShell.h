#pragma once
// The golfer creator with its tabs, the 3-D viewer and the equipment shop.
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that stays open until closed; lacks every tab,
// the viewer, the shop and saving the golfer.
class CreatePlayerShell : public LeastFormScreen {
 public:
  // 0 new player, 1 edit player, 2 new career pro, 3 edit career pro.
  explicit CreatePlayerShell(int mode) : LeastFormScreen(nullptr), mMode(mode) {}

  int GetMode() const { return mMode; }

 private:
  int mMode;
};

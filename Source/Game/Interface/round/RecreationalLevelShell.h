#pragma once
// The level of every ordinary round: the base level with the golfers'
// introduction scripts.
#include "round/GameLevelShell.h"

class RecreationalLevelShell : public GameLevelShell {
 public:
  using GameLevelShell::GameLevelShell;
  // The base load; then, on the viewed game, the men's ("cm1", and "cm2" for
  // more than one golfer) and the women's ("cf1", "cf2") introduction scripts.
  int LoadLevel(LoadStatus* box, bool resume) override;
};

#pragma once
// The record book's trophy ball page of the career golfer.
#include "shell/TabShell.h"

class CareerPlayer;

// Least form: an empty page that keeps its golfer; lacks
// the nineteen balls, their detail pop-up and replays.
class TrophyBallTab : public TabShell {
 public:
  TrophyBallTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
      : TabShell(owner, rect), mGolfer(golfer) {}

  CareerPlayer* GetGolfer() const { return mGolfer; }

 private:
  CareerPlayer* mGolfer;
};

#pragma once
// The record book's tourney results page of the career golfer.
#include "shell/TabShell.h"

class CareerPlayer;

// Least form: an empty page that keeps its golfer; lacks
// the results of the career's tourneys.
class TourneyTab : public TabShell {
 public:
  TourneyTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
      : TabShell(owner, rect), mGolfer(golfer) {}

  CareerPlayer* GetGolfer() const { return mGolfer; }

 private:
  CareerPlayer* mGolfer;
};

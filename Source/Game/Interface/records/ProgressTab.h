#pragma once
// The record book's career progress page of the career golfer.
#include "shell/TabShell.h"

class CareerPlayer;

// Least form: an empty page that keeps its golfer; lacks
// the rank, tour level, attributes and earnings it shows.
class ProgressTab : public TabShell {
 public:
  ProgressTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
      : TabShell(owner, rect), mGolfer(golfer) {}

  CareerPlayer* GetGolfer() const { return mGolfer; }

 private:
  CareerPlayer* mGolfer;
};

#pragma once
// World-tour scenarios and the legend tour: a world tour and one of its
// scenarios; nothing is selected until the selecting calls are built.
#include "model/Commands/GolfCommand.h"

class WTCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  int GetWorldTourId() const { return mWorldTourId; }
  int GetScenarioId() const { return mScenarioId; }

 private:
  int mWorldTourId = -1;
  int mScenarioId = -1;
};

#pragma once
// World-tour scenarios and the legend tour: a world tour and one of its
// scenarios; nothing is selected until the selecting calls are built.
#include "model/Commands/GolfCommand.h"

class WTCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  int GetWorldTourId() const { return mWorldTourId; }
  int GetScenarioId() const { return mScenarioId; }

  // The running event, by its tour name. Least form: the kernel knows events
  // by name only (KernelState::worldTourEvents); their files and scenarios
  // come with the world-tour kernel.
  void RemoveAll();
  bool LoadFromFile(const char* tourName);
  bool IsSavedMidRound();

 private:
  int mWorldTourId = -1;
  int mScenarioId = -1;
};

#pragma once
// World-tour scenarios and the legend tour: a world tour (the tour file's
// record, TourCommand) and one of its scenarios (its events).
#include <cstddef>

#include "Win32/WinTypes.h"
#include "model/Commands/TourCommand.h"

class WTCommand : public TourCommand {
 public:
  WTCommand();
  // On world tour `worldTour` (0 is the loaded one).
  explicit WTCommand(int worldTour);
  // On the loaded record of that kernel.
  explicit WTCommand(CGolfKernel* kernel);

  int GetWorldTourId() const { return mRecordId; }
  int GetScenarioId() const { return GetEventId(); }

  bool IsValidWorldTour() { return IsValid(); }
  bool SelectScenario(int scenario) { return SelectEvent(scenario); }
  // A valid world tour is loaded and a scenario of it was selected.
  bool IsValidScenario();
  // The selected scenario's name and description; empty without one.
  const char* ScenarioName();
  const char* ScenarioDescription();
  // The selected scenario is being played: nothing kept mid-round any more.
  bool ScenarioBegin();
  // The session's golfers record the scenario's round; once its rounds are
  // played it is completed and the tour moves on.
  bool ScenarioFinish();

  // The world-tour scenario and legend-tour files, 0 to kTourFiles - 1, as
  // file names (no folder); false, the buffer empty, for another number.
  static constexpr int kTourFiles = 5;
  static bool GetScenarioFileName(int file, char* name, std::size_t size = MAX_PATH);
  static bool GetLTFileName(int file, char* name, std::size_t size = MAX_PATH);
};

#include "model/Commands/WTCommand.h"

#include "Engine/KernelState.h"
#include "Engine/TourRules.h"

WTCommand::WTCommand() : WTCommand(0) {}

WTCommand::WTCommand(int worldTour) : TourCommand(&Engine::KernelState::worldTour, worldTour) {}

bool WTCommand::ScenarioBegin() {
  Engine::TourRecord* record = Record();
  if (!record || !Event()) return false;
  record->savedMidRound = false;
  return true;
}

bool WTCommand::ScenarioFinish() {
  Engine::KernelState* state = State();
  Engine::TourRecord* record = Record();
  Engine::TourEvent* event = Event();
  if (!state || !event || event->completed) return false;
  Engine::RecordRound(*state, *event);
  record->savedMidRound = false;
  if (event->AllRoundsPlayed()) {
    event->completed = true;
    record->AdvanceCurrentEvent();
  }
  return true;
}

WTCommand::WTCommand(CGolfKernel* kernel) : TourCommand(kernel, &Engine::KernelState::worldTour) {}

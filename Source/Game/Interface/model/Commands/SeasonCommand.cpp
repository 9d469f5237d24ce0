#include "model/Commands/SeasonCommand.h"

#include "Engine/KernelState.h"

SeasonCommand::SeasonCommand() : SeasonCommand(0) {}

SeasonCommand::SeasonCommand(int season) : TourCommand(&Engine::KernelState::season, season) {}

SeasonCommand::SeasonCommand(CGolfKernel* kernel) : TourCommand(kernel, &Engine::KernelState::season) {}

int SeasonCommand::TournamentNumRounds() {
  const Engine::TourEvent* event = Event();
  return event ? event->rounds : 0;
}

CString SeasonCommand::TournamentOpponents() {
  const Engine::TourEvent* event = Event();
  return event ? CString(event->opponents.c_str()) : CString();
}

bool SeasonCommand::TournamentFinish() { return EventFinish() && SaveToFile(); }

CString SeasonCommand::Name() {
  const Engine::TourRecord* record = Record();
  return record ? CString(record->path.c_str()) : CString();
}

bool SeasonCommand::LoadMidRound() {
  const Engine::TourRecord* record = Record();
  return record && record->savedMidRound && SelectCurrentEvent();
}

int SeasonCommand::RoundUIEligibilitySelection() {
  const Engine::TourEvent* event = Event();
  return event ? event->eligibilityRule : 0;
}

int SeasonCommand::RoundUICutSelection() {
  const Engine::TourEvent* event = Event();
  return event ? event->cutRule : 0;
}

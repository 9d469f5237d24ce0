/*
 * Answers questions about one season record and the event selected in it, mostly by reading fields
 * through Record and Event, with 0, false or an empty string when these give null. LoadFromFile
 * must come first: it takes the record's current event into currentTournament and selects it. That
 * copy does not follow the record by itself; SettleUnfinishedPlayoffs is the other place that
 * refreshes it.
 */
#include "model/Commands/SeasonCommand.h"

#include "Engine/KernelState.h"
#include "Engine/TourRules.h"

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

// The season is saved only if the event could be finished, so false can also mean that it was
// finished but not written.
bool SeasonCommand::TournamentFinish() { return EventFinish() && SaveToFile(); }

std::vector<std::string> SeasonCommand::SettleUnfinishedPlayoffs() {
  std::vector<std::string> winners = TourCommand::SettleUnfinishedPlayoffs();
  // Re-aims only when the selected event is the one the season stood at; a different selection is
  // left alone.
  if (!winners.empty() && GetEventId() == currentTournament) {
    currentTournament = Record()->currentEvent;
    SelectEvent(currentTournament);
  }
  return winners;
}

CString SeasonCommand::Name() {
  const Engine::TourRecord* record = Record();
  return record ? CString(record->path.c_str()) : CString();
}

// The selection changes only when a round was saved, so it survives a false answer for lack of
// one.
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

bool SeasonCommand::LoadFromFile(const char* path) {
  // Reset before the load, so that a failed one does not leave the previous season's tournament
  // number behind.
  currentTournament = -1;
  if (!TourCommand::LoadFromFile(path)) return false;
  currentTournament = Record()->currentEvent;
  SelectEvent(currentTournament);
  return true;
}

bool SeasonCommand::IsTournamentCompleted() {
  const Engine::TourRecord* record = Record();
  if (!record) return false;
  return Event() ? IsEventCompleted() : record->IsCompleted();
}

// Also withdraws an earlier wish to quit. Both flags change in memory only; nothing is saved here.
bool SeasonCommand::TournamentBegin() {
  Engine::TourRecord* record = Record();
  if (!record || !IsValidRound()) return false;
  record->roundInProgress = true;
  record->userQuitting = false;
  return true;
}

bool SeasonCommand::IsRoundInProgress() {
  const Engine::TourRecord* record = Record();
  return record && record->roundInProgress;
}

bool SeasonCommand::TournamentSimulateSuddenDeath(const char* name) {
  return name && DecideSuddenDeath(std::vector<std::string>{name});
}

bool SeasonCommand::IsCompleted() {
  const Engine::TourRecord* record = Record();
  return record && record->IsCompleted();
}

bool SeasonCommand::IsTournamentCourseValid() {
  Engine::KernelState* state = State();
  const GUID course = RoundCourseGUID();
  return state && course != GUID{} && state->courseManager.GetCourseInfo(course) != nullptr;
}

int SeasonCommand::RoundRulesNumHoles() {
  const Engine::TourEvent* event = Event();
  return event ? event->holes : 0;
}

int SeasonCommand::RoundRulesTypeOfPlay() {
  const Engine::TourEvent* event = Event();
  return event ? event->typeOfPlay : 0;
}

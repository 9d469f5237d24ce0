#include "model/Commands/CareerCommand.h"

#include "Engine/KernelState.h"
#include "Engine/TourRules.h"

CareerCommand::CareerCommand() : CareerCommand(0) {}

CareerCommand::CareerCommand(int career) : TourCommand(&Engine::KernelState::career, career) {}

bool CareerCommand::IsCompleted() {
  const Engine::TourRecord* record = Record();
  return record && record->IsCompleted();
}

bool CareerCommand::EventBegin() {
  Engine::TourRecord* record = Record();
  if (!record || !Event()) return false;
  record->userQuitting = false;
  return true;
}

int CareerCommand::RoundRulesTypeOfPlay() {
  const Engine::TourEvent* event = Event();
  return event ? event->typeOfPlay : 0;
}

int CareerCommand::ConvertCareerPlayType(int careerTypeOfPlay) {
  return careerTypeOfPlay >= 1 && careerTypeOfPlay <= 16 ? careerTypeOfPlay : 0;
}

bool CareerCommand::UserIsQuitting() {
  const Engine::TourRecord* record = Record();
  return record && record->userQuitting;
}

void CareerCommand::UserIsQuitting(bool quitting) {
  if (Engine::TourRecord* record = Record()) record->userQuitting = quitting;
}

bool CareerCommand::EventSimulateSuddenDeath(CTeam* team) {
  Engine::TourEvent* event = Event();
  return event && team && Engine::DecideSuddenDeath(*event, *team) && Engine::SaveTourRecord(*Record());
}

bool CareerCommand::EventAbort() {
  Engine::TourRecord* record = Record();
  Engine::TourEvent* event = Event();
  if (!record) return false;
  record->savedMidRound = false;
  if (event) event->aborted = true;
  return Engine::SaveTourRecord(*record);
}

bool CareerCommand::IsAborted() {
  const Engine::TourEvent* event = Event();
  return event && event->aborted;
}

CareerCommand::CareerCommand(CGolfKernel* kernel) : TourCommand(kernel, &Engine::KernelState::career) {}

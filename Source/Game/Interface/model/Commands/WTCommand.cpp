#include "model/Commands/WTCommand.h"

#include <cstdio>

#include "Engine/KernelState.h"
#include "Engine/TourRules.h"

WTCommand::WTCommand() : WTCommand(0) {}

WTCommand::WTCommand(int worldTour) : TourCommand(&Engine::KernelState::worldTour, worldTour) {}

bool WTCommand::IsValidScenario() {
  const Engine::TourRecord* record = Record();
  return record && record->valid && mEventId >= 0 && Event();
}

const char* WTCommand::ScenarioName() {
  const Engine::TourEvent* event = IsValidScenario() ? Event() : nullptr;
  return event ? event->name.c_str() : "";
}

const char* WTCommand::ScenarioDescription() {
  const Engine::TourEvent* event = IsValidScenario() ? Event() : nullptr;
  return event ? event->description.c_str() : "";
}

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

namespace {

bool TourFileName(const char* stem, int file, char* name, std::size_t size) {
  if (!name || size == 0) return false;
  *name = '\0';
  if (file < 0 || file >= WTCommand::kTourFiles) return false;
  const int written = std::snprintf(name, size, "%s%d.wtf", stem, file);
  if (written > 0 && written < static_cast<int>(size)) return true;
  *name = '\0';
  return false;
}

}  // namespace

bool WTCommand::GetScenarioFileName(int file, char* name, std::size_t size) {
  return TourFileName("Scenario", file, name, size);
}

bool WTCommand::GetLTFileName(int file, char* name, std::size_t size) { return TourFileName("LegendTour", file, name, size); }
